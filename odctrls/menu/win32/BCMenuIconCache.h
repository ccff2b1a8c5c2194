// The icon menu's process-wide icon cache: one image list of the first
// icon size asked for, with the command id of every image beside it. Under
// the XP look each icon is followed by a faded and a shadow companion made
// from it on the button face colour.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "odctrls/menu/BCImageCacheIndex.h"
#include "base/win32/GdiHandles.h"

namespace kel {

class BCMenuIconCache
{
public:
    static BCMenuIconCache& Get();

    // The first image of a command, or -1.
    int Lookup(UINT nID) const { return m_Index.Lookup(nID); }
    // Puts image `index` of `source` in the cache under the command (its
    // images are replaced when it has some); the image's index, or -1 when
    // the image cannot be taken.
    int Add(HIMAGELIST source, int index, UINT nID, int cx, int cy, bool withCompanions, bool luna);
    bool HasCompanions(int index) const { return m_Index.HasCompanions(index); }
    HIMAGELIST List() const { return m_List.Get(); }

private:
    ImageListHandle m_List;
    BCImageCacheIndex m_Index;
};

// A copy of an icon drawn on the button face colour with every pixel that
// is not the face colour turned by `shade`: the faded and shadow
// companions, and the disabled look's mask source.
BitmapHandle BCIconOnFace(HICON icon, int cx, int cy, COLORREF (*shade)(COLORREF, bool), bool luna);

} // namespace kel
