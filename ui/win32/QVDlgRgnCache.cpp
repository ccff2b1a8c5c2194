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
            return e.region.Get();
    return nullptr;
}

bool CQVDlgRgnCache::Add(const char* name, kel::RegionHandle& region)
{
    if (name == nullptr || !region || std::strlen(name) > kMaxName)
        return false;
    try {
        // Room for ten more at a time.
        if (m_entries.size() == m_entries.capacity())
            m_entries.reserve(m_entries.size() + 10);
        m_entries.insert(m_entries.begin(), Entry{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    Entry& e = m_entries.front();
    std::memcpy(e.name, name, std::strlen(name));
    e.region = std::move(region);
    return true;
}
