#include "platform/integration/win32/QVFileVersion.h"

#include <cstdio>
#include <new>

CQVFileVersion::CQVFileVersion(const std::string& path)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0)
        return;
    try {
        m_block.assign(size + 2, 0);
    } catch (const std::bad_alloc&) {
        m_allocationFailed = true;
        return;
    }
    if (!GetFileVersionInfoA(path.c_str(), 0, size, m_block.data()))
        return;
    UINT len = 0;
    void* fixed = nullptr;
    if (VerQueryValueA(m_block.data(), "\\", &fixed, &len) && len >= sizeof(VS_FIXEDFILEINFO))
        m_fixed = static_cast<VS_FIXEDFILEINFO*>(fixed);
    void* translation = nullptr;
    if (VerQueryValueA(m_block.data(), "\\VarFileInfo\\Translation", &translation, &len) && len >= 4)
        m_translation = *static_cast<const std::uint32_t*>(translation);
}

std::string CQVFileVersion::Value(const char* name) const
{
    if (m_block.empty())
        return std::string();
    char query[96];
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s",
                  static_cast<unsigned>(m_translation & 0xFFFF), static_cast<unsigned>(m_translation >> 16),
                  name);
    void* value = nullptr;
    UINT len = 0;
    // A value that cannot be queried reads as the empty text.
    if (!VerQueryValueA(const_cast<char*>(m_block.data()), query, &value, &len) || value == nullptr || len == 0)
        return std::string();
    return std::string(static_cast<const char*>(value));
}
