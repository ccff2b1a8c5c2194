#include "ui/win32/QVDlgRgnCache.h"

#include <cstring>
#include <new>

CQVDlgRgnCache& CQVDlgRgnCache::Instance()
{
    static CQVDlgRgnCache cache;
    return cache;
}

HRGN CQVDlgRgnCache::Find(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const Entry& e : m_entries)
        if (::lstrcmpiA(e.name, name) == 0)
            return e.region;
    return nullptr;
}

bool CQVDlgRgnCache::Add(const char* name, HRGN region)
{
    if (name == nullptr || region == nullptr || std::strlen(name) > kMaxName)
        return false;
    Entry e = {};
    std::memcpy(e.name, name, std::strlen(name));
    e.region = region;
    try {
        // Room for ten more at a time.
        if (m_entries.size() == m_entries.capacity())
            m_entries.reserve(m_entries.size() + 10);
        m_entries.insert(m_entries.begin(), e);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
