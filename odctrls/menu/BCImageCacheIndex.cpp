/*
 * Keeps a flat list of command ids in which a position is also the image index, so ids must be
 * added in the same order as the images.
 */
#include "odctrls/menu/BCImageCacheIndex.h"

#include <algorithm>

int BCImageCacheIndex::Lookup(std::uint32_t id) const
{
    const auto it = std::find(m_Ids.begin(), m_Ids.end(), id);
    return it == m_Ids.end() ? -1 : static_cast<int>(it - m_Ids.begin());
}

bool BCImageCacheIndex::HasCompanions(int index) const
{
    // The last index that can pass is Count() - 3: with 5 entries, index 2 passes and 3 does not.
    if (index < 0 || index + 2 >= Count()) return false;
    const std::uint32_t id = m_Ids[static_cast<std::size_t>(index)];
    return m_Ids[static_cast<std::size_t>(index) + 1] == id && m_Ids[static_cast<std::size_t>(index) + 2] == id;
}

BCImageCacheIndex::Slot BCImageCacheIndex::Add(std::uint32_t id, bool withCompanions)
{
    const int found = Lookup(id);
    if (found >= 0) {
        // The companions are replaced only where they already follow.
        return Slot{found, true, withCompanions && HasCompanions(found) ? 3 : 1};
    }
    const int index = Count();
    const int images = withCompanions ? 3 : 1;
    // A triple stores its id three times, so Lookup still finds the icon first.
    m_Ids.insert(m_Ids.end(), static_cast<std::size_t>(images), id);
    return Slot{index, false, images};
}
