/*
 * Paints a window frame in two layers and computes the matching window regions. Paint lays solid
 * strips along the four sides, then draws the skin images over them; both region builders walk the
 * same images through SlotRect, so drawing and shape agree on where each one sits. An image's own
 * size decides its slot, so the images should be loaded before a region is built.
 */
#include "odctrls/paint/win32/ODFrameSkin.h"

#include <utility>

#include "base/win32/GdiHandles.h"
#include "base/win32/RectConvert.h"

CODFrameSkin::CODFrameSkin()
    : m_Colors{::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW),
               ::GetSysColor(COLOR_3DDKSHADOW)}
{
}

RECT CODFrameSkin::SlotRect(ODFrameSlot slot, const RECT& rect) const
{
    const SIZE size = m_Images[static_cast<int>(slot)].GetSize();
    return kel::ToWinRect(ODFrameSlotRect(slot, kel::ToQVRect(rect), size.cx, size.cy));
}

void CODFrameSkin::Paint(CDC* pDC, const RECT* rect)
{
    if (pDC == nullptr || rect == nullptr)
        return;
    const ODBorderWidths widths{m_Widths[0], m_Widths[1], m_Widths[2], m_Widths[3]};
    if (widths.IsZero())
        return;
    kel::QVRect strips[4];
    ODFrameColorStrips(kel::ToQVRect(*rect), widths, strips);
    for (const kel::QVRect& s : strips) {
        const RECT r = kel::ToWinRect(s);
        if (!::IsRectEmpty(&r))
            pDC->FillSolidRect(&r, m_Colors[0]);
    }
    for (int i = 0; i < static_cast<int>(ODFrameSlot::kCount); ++i) {
        const ODFrameSlot slot = static_cast<ODFrameSlot>(i);
        // Slots up to kBottom are the edges, which repeat along their side; corners keep the draw
        // mode they already have.
        if (slot <= ODFrameSlot::kBottom)
            m_Images[i].SetDrawMode(CODGifImage::kTiled);
        const RECT r = SlotRect(slot, *rect);
        m_Images[i].Draw(pDC, &r, 0);
    }
}

HRGN CODFrameSkin::BuildRegion(const RECT* rect)
{
    // The caller owns the returned region, which is empty rather than null when rect is null.
    HRGN all = ::CreateRectRgn(0, 0, 0, 0);
    if (rect == nullptr)
        return all;
    for (int i = 0; i < static_cast<int>(ODFrameSlot::kCount); ++i) {
        const RECT r = SlotRect(static_cast<ODFrameSlot>(i), *rect);
        if (::IsRectEmpty(&r))
            continue;
        // GetRegion hands over a new region for each image, so the handle frees it once it is
        // merged.
        const kel::RegionHandle part(m_Images[i].GetRegion(&r, 0));
        ::CombineRgn(all, all, part.Get(), RGN_OR);
    }
    return all;
}

HRGN CODFrameSkin::BuildRegionEx(const RECT* rect)
{
    if (rect == nullptr)
        return nullptr;
    kel::RegionHandle all(::CreateRectRgn(0, 0, 0, 0));
    // Tells "no image has key-coloured parts" (null) from a merged region that happens to be
    // empty.
    bool any = false;
    for (int i = 0; i < static_cast<int>(ODFrameSlot::kCount); ++i) {
        const RECT r = SlotRect(static_cast<ODFrameSlot>(i), *rect);
        const kel::RegionHandle part(m_Images[i].GetTransparentRegion(&r, 0));
        if (!part)
            continue;
        ::CombineRgn(all.Get(), all.Get(), part.Get(), RGN_OR);
        any = true;
    }
    return any ? all.Release() : nullptr;
}

void CODFrameSkin::SetBorderWidths(int oldWidths[4], const int widths[4])
{
    // The old widths are copied out before the new ones are read, so passing one array for both
    // leaves the widths unchanged.
    if (oldWidths != nullptr)
        GetBorderWidths(oldWidths);
    if (widths != nullptr)
        for (int i = 0; i < 4; ++i)
            m_Widths[i] = widths[i];
}

void CODFrameSkin::GetBorderWidths(int widths[4]) const
{
    if (widths != nullptr)
        for (int i = 0; i < 4; ++i)
            widths[i] = m_Widths[i];
}

COLORREF CODFrameSkin::SetColor(COLORREF color, int index)
{
    if (index < 0 || index > 3)
        return static_cast<COLORREF>(-1);
    return std::exchange(m_Colors[index], color);
}

COLORREF CODFrameSkin::GetColor(int index) const
{
    return index < 0 || index > 3 ? static_cast<COLORREF>(-1) : m_Colors[index];
}

int CODFrameSkin::SetOption(int option)
{
    return std::exchange(m_nOption, option);
}
