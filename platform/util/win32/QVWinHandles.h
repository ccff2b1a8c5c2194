// Owners of the Win32 handles the file functions open: each closes its
// handle on every path.
#pragma once

#include <windows.h>

#include <string>

class CQVFileHandle
{
public:
    explicit CQVFileHandle(HANDLE h) : m_h(h) {}
    ~CQVFileHandle()
    {
        if (m_h != INVALID_HANDLE_VALUE && m_h != nullptr)
            CloseHandle(m_h);
    }
    CQVFileHandle(const CQVFileHandle&) = delete;
    CQVFileHandle& operator=(const CQVFileHandle&) = delete;

    HANDLE Get() const { return m_h; }
    bool Valid() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }

private:
    HANDLE m_h;
};

// A folder enumeration: the first entry on construction, the rest by Next.
class CQVFindHandle
{
public:
    CQVFindHandle(const std::string& pattern, WIN32_FIND_DATAA* data) : m_h(FindFirstFileA(pattern.c_str(), data)) {}
    ~CQVFindHandle()
    {
        if (m_h != INVALID_HANDLE_VALUE)
            FindClose(m_h);
    }
    CQVFindHandle(const CQVFindHandle&) = delete;
    CQVFindHandle& operator=(const CQVFindHandle&) = delete;

    bool Valid() const { return m_h != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAA* data) { return FindNextFileA(m_h, data) != FALSE; }

private:
    HANDLE m_h;
};
