/*
 * Gives a record a private one-image copy of an icon from a list, or clears it, keeping the image
 * list, its index and the marker in step.
 */
#include "odctrls/menu/win32/BCMenuData.h"

#include <commctrl.h>

void BCMenuData::TakeOwnImage(HIMAGELIST list, int index, int cx, int cy)
{
    // The old image goes first, so a null list or a failure below leaves the record with none. For
    // the same reason `list` must not be the record's own list.
    DropOwnImage();
    if (list == nullptr) return;
    kel::IconHandle icon(::ImageList_GetIcon(list, index, ILD_NORMAL));
    if (!icon) return;
    kel::ImageListHandle own(::ImageList_Create(cx, cy, ILC_COLORDDB | ILC_MASK, 1, 1));
    if (!own || ::ImageList_AddIcon(own.Get(), icon.Get()) < 0) return;
    m_OwnImages = std::move(own);
    m_nOwnImage = 0;
    m_nOwnMarker = 0;
}

void BCMenuData::DropOwnImage()
{
    m_OwnImages.Reset();
    m_nOwnImage = -1;
    m_nOwnMarker = -1;
}
