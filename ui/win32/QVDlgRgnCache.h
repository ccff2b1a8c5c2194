// The program-wide list of shaped dialog regions, one per background image
// name, shared by every skinned dialog. Entries are never removed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CQVDlgRgnCache
{
public:
    static constexpr std::size_t kMaxName = 63;

    static CQVDlgRgnCache& Instance();
    // The region cached under `name` (case-insensitive), or null.
    HRGN Find(const char* name) const;
    // Caches `region` under `name` at the front of the list; false when the
    // name does not fit an entry or the list cannot grow (the caller keeps
    // the region then).
    bool Add(const char* name, HRGN region);
    std::size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        char name[kMaxName + 1];
        HRGN region;
    };
    std::vector<Entry> m_entries;
};
