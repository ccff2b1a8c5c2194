// One item of the icon menu: its wide text, how it was added, and where
// its icon comes from (an image list of its own, or the process-wide
// icon cache). The menu owns its records and hands each to Windows as the
// item's data.
#pragma once

#include <windows.h>

#include <string>

#include "base/win32/GdiHandles.h"

struct BCMenuData
{
    std::wstring m_szText;
    int m_nOwnImage = -1;     // index in m_OwnImages
    int m_nGlobalImage = -1;  // index in the process-wide cache
    int m_nOwnMarker = -1;    // 0 while the record has its own image
    UINT m_nFlags = 0;        // the MF_ flags the item was added with
    UINT_PTR m_nID = 0;       // command id, or a popup's HMENU
    kel::ImageListHandle m_OwnImages;

    bool IsSeparator() const { return (m_nFlags & MF_SEPARATOR) != 0; }
    bool IsPopup() const { return (m_nFlags & MF_POPUP) != 0; }
    // The record's own image taken from a list at an index, or none.
    void TakeOwnImage(HIMAGELIST list, int index, int cx, int cy);
    void DropOwnImage();
};
