// The program-wide list of shaped dialog regions, one per background image
// name, shared by every skinned dialog. Entries are never removed; the
// cache owns their regions for the life of the program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/win32/GdiHandles.h"

class CQVDlgRgnCache
{
public:
    static constexpr std::size_t kMaxName = 63;

    static CQVDlgRgnCache& Instance();
    // The region cached under `name` (case-insensitive), or null.
    HRGN Find(const char* name) const;
    // Takes `region` and caches it under `name` at the front of the list;
    // false when the name does not fit an entry or the list cannot grow
    // (`region` stays with the caller then).
    bool Add(const char* name, kel::RegionHandle& region);
    std::size_t Count() const { return m_Entries.size(); }

private:
    struct Entry {
        char name[kMaxName + 1];
        kel::RegionHandle region;
    };
    std::vector<Entry> m_Entries;
};
