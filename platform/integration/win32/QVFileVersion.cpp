/*
 * Loads a file's version block once in the constructor, notes where its fixed part lies and which
 * translation comes first, and answers later string queries from that copy.
 */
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
        // The two extra zero bytes end a string that runs to the block's end; BlockSize counts
        // them too.
        m_Block.assign(size + 2, 0);
    } catch (const std::bad_alloc&) {
        m_AllocationFailed = true;
        return;
    }
    if (!GetFileVersionInfoA(path.c_str(), 0, size, m_Block.data()))
        return;
    UINT len = 0;
    void* fixed = nullptr;
    // Points into m_Block, so it holds only while that buffer is neither resized nor freed.
    if (VerQueryValueA(m_Block.data(), "\\", &fixed, &len) && len >= sizeof(VS_FIXEDFILEINFO))
        m_Fixed = static_cast<VS_FIXEDFILEINFO*>(fixed);
    void* translation = nullptr;
    if (VerQueryValueA(m_Block.data(), "\\VarFileInfo\\Translation", &translation, &len) && len >= 4)
        m_Translation = *static_cast<const std::uint32_t*>(translation);
}

std::string CQVFileVersion::Value(const char* name, std::uint32_t translation) const
{
    if (m_Block.empty())
        return std::string();
    char query[96];
    // Low word first: 0x04B00409 asks for 040904b0, language then code page.
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s",
                  static_cast<unsigned>(translation & 0xFFFF), static_cast<unsigned>(translation >> 16),
                  name);
    void* value = nullptr;
    UINT len = 0;
    // A value that cannot be queried reads as the empty text.
    if (!VerQueryValueA(const_cast<char*>(m_Block.data()), query, &value, &len) || value == nullptr || len == 0)
        return std::string();
    return std::string(static_cast<const char*>(value));
}
