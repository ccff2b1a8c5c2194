// RAII reader of a file's version block.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class CQVFileVersion
{
public:
    // Empty when the file has no version block.
    explicit CQVFileVersion(const std::string& path);

    bool IsValid() const { return m_fixed != nullptr; }
    const VS_FIXEDFILEINFO* Fixed() const { return m_fixed; }
    // The first "\VarFileInfo\Translation" entry: language low, code page high.
    std::uint32_t Translation() const { return m_translation; }
    // A string value of the file's own first translation; empty when missing.
    std::string Value(const char* name) const;
    // 0 when GetFileVersionInfoSize gave 0.
    DWORD BlockSize() const { return static_cast<DWORD>(m_block.size()); }
    bool AllocationFailed() const { return m_allocationFailed; }

private:
    std::vector<char> m_block;
    VS_FIXEDFILEINFO* m_fixed = nullptr;
    std::uint32_t m_translation = 0;
    bool m_allocationFailed = false;
};
