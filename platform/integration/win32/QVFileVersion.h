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

    bool IsValid() const { return m_Fixed != nullptr; }
    const VS_FIXEDFILEINFO* Fixed() const { return m_Fixed; }
    // The first "\VarFileInfo\Translation" entry: language low, code page high.
    std::uint32_t Translation() const { return m_Translation; }
    // A string value of the file's own first translation; empty when missing.
    std::string Value(const char* name) const { return Value(name, m_Translation); }
    // A string value of the given translation (language low, code page high).
    std::string Value(const char* name, std::uint32_t translation) const;
    // 0 when GetFileVersionInfoSize gave 0.
    DWORD BlockSize() const { return static_cast<DWORD>(m_Block.size()); }
    bool AllocationFailed() const { return m_AllocationFailed; }

private:
    std::vector<char> m_Block;
    VS_FIXEDFILEINFO* m_Fixed = nullptr;
    std::uint32_t m_Translation = 0;
    bool m_AllocationFailed = false;
};
