/*
 * Keeps named regions in one program-wide list that Add fills and Find searches from the front,
 * lending out a handle the cache still owns.
 */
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
    for (const Entry& e : m_Entries)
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
        if (m_Entries.size() == m_Entries.capacity())
            m_Entries.reserve(m_Entries.size() + 10);
        // Going in at the front, a repeated name hides its older entry from Find.
        m_Entries.insert(m_Entries.begin(), Entry{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    Entry& e = m_Entries.front();
    // Entry{} zeroed all 64 bytes, so a name of up to 63 stays terminated.
    std::memcpy(e.name, name, std::strlen(name));
    e.region = std::move(region);
    return true;
}
