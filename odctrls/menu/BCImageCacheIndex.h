// The command ids beside the icon menu's process-wide image list: one id
// per image, an icon of the XP look followed by its faded and shadow
// companions under the same id. A command keeps one entry however many
// toolbars give it an icon; a later icon replaces the earlier one.
#pragma once

#include <cstdint>
#include <vector>

class BCImageCacheIndex
{
public:
    // Where a command's icon goes.
    struct Slot
    {
        int nIndex = -1;           // the icon's image
        bool bReplace = false;     // replace the images from nIndex on, else append
        int nImages = 1;           // 1, or 3 with the companions
    };

    // The first image of the command, or -1.
    int Lookup(std::uint32_t id) const;
    // Decides where the icon of a command goes and records it; withCompanions
    // for the XP look's triples.
    Slot Add(std::uint32_t id, bool withCompanions);
    // Whether the two images after the command's icon are its companions.
    bool HasCompanions(int index) const;
    int Count() const { return static_cast<int>(m_Ids.size()); }

private:
    std::vector<std::uint32_t> m_Ids;
};
