/*
 * Keeps command icons in one shared image list, with an index that maps each command to its
 * images. Add copies an icon out of the caller's list and, when asked, first has BCIconOnFace
 * render a faded and a shadow version. An icon with companions takes three consecutive slots, so
 * the list and the index must change together.
 */
#include "odctrls/menu/win32/BCMenuIconCache.h"

#include "odctrls/menu/BCMenuLook.h"

namespace kel {

namespace {

COLORREF Faded(COLORREF pixel, bool) { return LightenColor(pixel, 0.3); }

// Drops the pixel's own colour, so the whole icon becomes a flat silhouette in one shade.
COLORREF Shadow(COLORREF, bool luna)
{
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    return luna ? shadow : LightenColor(shadow, 0.49);
}

} // namespace

BCMenuIconCache& BCMenuIconCache::Get()
{
    static BCMenuIconCache cache;
    return cache;
}

BitmapHandle BCIconOnFace(HICON icon, int cx, int cy, COLORREF (*shade)(COLORREF, bool), bool luna)
{
    WindowDC screen;
    BitmapDC dc;
    if (!dc.Open(screen.Get()) || !dc.Hold(BitmapHandle(::CreateCompatibleBitmap(screen.Get(), cx, cy))))
        return {};
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    BrushHandle faceBrush(::CreateSolidBrush(face));
    RECT all{0, 0, cx, cy};
    ::FillRect(dc.Get(), &all, faceBrush.Get());
    ::DrawIconEx(dc.Get(), 0, 0, icon, cx, cy, 0, nullptr, DI_NORMAL);
    if (shade != nullptr) {
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                const COLORREF pixel = ::GetPixel(dc.Get(), x, y);
                // Pixels still in the face colour stay untouched, because Add later passes that
                // colour as the transparent one.
                if (pixel != face) ::SetPixel(dc.Get(), x, y, shade(pixel, luna));
            }
    }
    BitmapHandle out(::CreateCompatibleBitmap(screen.Get(), cx, cy));
    MemoryDC copy(screen.Get());
    {
        // The guard's scope ends before the return, so the bitmap is no longer selected in a DC
        // when the caller gets it.
        SelectGuard hold(copy.Get(), out.Get());
        ::BitBlt(copy.Get(), 0, 0, cx, cy, dc.Get(), 0, 0, SRCCOPY);
    }
    return out;
}

int BCMenuIconCache::Add(HIMAGELIST source, int index, UINT nID, int cx, int cy, bool withCompanions, bool luna)
{
    if (source == nullptr || index < 0 || index >= ::ImageList_GetImageCount(source)) return -1;
    IconHandle icon(::ImageList_GetIcon(source, index, ILD_NORMAL));
    if (!icon) return -1;
    if (!m_List) m_List.Reset(::ImageList_Create(cx, cy, ILC_COLORDDB | ILC_MASK, 0, 1));
    if (!m_List) return -1;
    // The list keeps the size of the call that created it, so companions are drawn at that size
    // and not at this call's cx and cy.
    int listX = cx, listY = cy;
    ::ImageList_GetIconSize(m_List.Get(), &listX, &listY);
    BitmapHandle faded, shadow;
    if (withCompanions) {
        faded = BCIconOnFace(icon.Get(), listX, listY, Faded, luna);
        shadow = BCIconOnFace(icon.Get(), listX, listY, Shadow, luna);
        // Leaves before the index is touched, so a failed rendering leaves no entry behind.
        if (!faded || !shadow) return -1;
    }
    const BCImageCacheIndex::Slot slot = m_Index.Add(nID, withCompanions);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    if (slot.bReplace) {
        ::ImageList_ReplaceIcon(m_List.Get(), slot.nIndex, icon.Get());
        if (slot.nImages == 3) {
            // ImageList_Replace wants a mask; a masked add at the end, moved
            // into place, keeps the face colour transparent.
            for (int k = 1; k <= 2; ++k) {
                // For a command at index 3, the faded image moves to 4 and the shadow to 5; the
                // temporary image at the end is then removed.
                const int at = ::ImageList_AddMasked(m_List.Get(), k == 1 ? faded.Get() : shadow.Get(), face);
                if (at < 0) continue;
                ::ImageList_Copy(m_List.Get(), slot.nIndex + k, m_List.Get(), at, ILCF_MOVE);
                ::ImageList_Remove(m_List.Get(), at);
            }
        }
        return slot.nIndex;
    }
    const int at = ::ImageList_AddIcon(m_List.Get(), icon.Get());
    if (slot.nImages == 3) {
        ::ImageList_AddMasked(m_List.Get(), faded.Get(), face);
        ::ImageList_AddMasked(m_List.Get(), shadow.Get(), face);
    }
    return at < 0 ? -1 : slot.nIndex;
}

} // namespace kel
