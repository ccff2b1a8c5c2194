/*
 * Turns the drawing requests of the tooltip markup into GDI calls on a borrowed device context.
 * The constructor selects a font made from the base LOGFONT, and each later font is that base with
 * its weight and attributes replaced. One guard holds the DC's own font for the object's whole
 * life, so the DC must outlive this object. Image requests are sorted by tag name and end in an
 * icon, bitmap or image-list routine; each returns the size it takes up and skips the drawing when
 * only measuring, so both passes share the size calculation.
 */
#include "odctrls/controls/win32/ODTipDcSurface.h"

#include "graphics/win32/IconUtil.h"
#include "odctrls/controls/win32/ODTooltip.h"
#include "odctrls/paint/win32/ODResourceNames.h"

#include <commctrl.h>

ODTipDcSurface::ODTipDcSurface(HDC dc, const CODTooltip& tip, const LOGFONT& baseFont)
    : m_Dc(dc), m_Tip(tip), m_Base(baseFont)
{
    // If the font cannot be made, the DC keeps its own font and m_Restore stays empty until
    // SelectTipFont succeeds.
    m_Font.Reset(::CreateFontIndirect(&m_Base));
    if (m_Font)
        m_Restore.emplace(m_Dc, m_Font.Get());
}

// Members are destroyed in reverse order: m_Restore puts the old font back first, then m_Font
// deletes the one that was selected.
ODTipDcSurface::~ODTipDcSurface() = default;

// Height and width come from the font now in the DC, so this describes the base font only before
// SelectTipFont picks another. The weight and attributes come from the base LOGFONT.
ODTipFontBase ODTipDcSurface::Metrics() const
{
    TEXTMETRIC tm = {};
    ::GetTextMetrics(m_Dc, &tm);
    ODTipFontBase base;
    base.height = tm.tmHeight;
    base.aveCharWidth = tm.tmAveCharWidth;
    // A weight of 0 means "don't care" to GDI, so it is reported as FW_NORMAL, 400.
    base.weight = m_Base.lfWeight > 0 ? m_Base.lfWeight : FW_NORMAL;
    base.italic = m_Base.lfItalic != 0;
    base.underline = m_Base.lfUnderline != 0;
    base.strikeOut = m_Base.lfStrikeOut != 0;
    return base;
}

ODTipSize ODTipDcSurface::TextExtent(const std::string& run)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_Dc, run.data(), static_cast<int>(run.size()), &size);
    return ODTipSize{size.cx, size.cy};
}

void ODTipDcSurface::DrawText(std::int32_t x, std::int32_t y, const std::string& run)
{
    ::TextOutA(m_Dc, x, y, run.data(), static_cast<int>(run.size()));
}

void ODTipDcSurface::SelectTipFont(std::int32_t weight, bool italic, bool underline, bool strikeOut)
{
    LOGFONT lf = m_Base;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeOut ? 1 : 0;
    kel::FontHandle font(::CreateFontIndirect(&lf));
    // On failure the font selected before stays in use.
    if (!font)
        return;
    // The guard already holds the DC's original font, so later fonts are selected directly; a
    // second guard would remember one of our own fonts instead.
    if (m_Restore)
        ::SelectObject(m_Dc, font.Get());
    else
        m_Restore.emplace(m_Dc, font.Get());
    // Deletes the previous font, which is possible only now that the new one has replaced it in
    // the DC.
    m_Font = std::move(font);
}

void ODTipDcSurface::SetTextColor(std::uint32_t color)
{
    ::SetTextColor(m_Dc, color);
}

void ODTipDcSurface::SetTextBack(std::uint32_t color, bool opaque)
{
    ::SetBkColor(m_Dc, color);
    ::SetBkMode(m_Dc, opaque ? OPAQUE : TRANSPARENT);
}

std::uint32_t ODTipDcSurface::TableColor(std::uint32_t index)
{
    return m_Tip.GetColor(static_cast<int>(index));
}

void ODTipDcSurface::DrawHLine(std::int32_t left, std::int32_t right, std::int32_t y)
{
    // The rule takes the current text colour. LineTo leaves out the end point, so the pixel at
    // right is not drawn.
    kel::PenHandle pen(::CreatePen(PS_SOLID, 1, ::GetTextColor(m_Dc)));
    kel::SelectGuard select(m_Dc, pen.Get());
    ::MoveToEx(m_Dc, left, y, nullptr);
    ::LineTo(m_Dc, right, y);
}

ODTipSize ODTipDcSurface::DrawIcon(UINT id, int cx, int cy, std::int32_t x, std::int32_t bottom, bool measure)
{
    // Id 0 stands for no picture and takes no room; a failed load is treated the same way.
    if (id == 0)
        return ODTipSize();
    const kel::IconHandle icon(static_cast<HICON>(
        ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy, 0)));
    if (!icon)
        return ODTipSize();
    const SIZE iconSize = GetIconSize(icon.Get());
    ODTipSize size;
    size.cx = iconSize.cx;
    size.cy = iconSize.cy;
    if (!measure)
        ::DrawStateA(m_Dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon.Get()), 0, x, bottom - size.cy, cx, cy,
                     DST_ICON | DSS_NORMAL);
    return size;
}

ODTipSize ODTipDcSurface::DrawBitmap(UINT id, int cx, int cy, bool masked, COLORREF mask, std::int32_t x,
                                     std::int32_t bottom, bool measure)
{
    if (id == 0)
        return ODTipSize();
    kel::BitmapHandle bitmap(static_cast<HBITMAP>(
        ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0)));
    BITMAP bm = {};
    if (!bitmap || ::GetObject(bitmap.Get(), sizeof(bm), &bm) == 0)
        return ODTipSize();
    // A zero dimension falls back to the bitmap's own. A 16 by 16 bitmap with cx 32 and cy 0
    // becomes 32 by 16 and is stretched in width only.
    const ODTipSize size{cx != 0 ? cx : bm.bmWidth, cy != 0 ? cy : bm.bmHeight};
    if (measure)
        return size;
    kel::MemoryDC source(m_Dc);
    kel::SelectGuard select(source.Get(), bitmap.Get());
    // Sits on the line's bottom: with bottom at 30 and a height of 16 it starts at 14.
    const int top = bottom - size.cy;
    // TransparentBlt scales as well as masks, so a masked bitmap needs no separate stretch case.
    if (masked) {
        ::TransparentBlt(m_Dc, x, top, size.cx, size.cy, source.Get(), 0, 0, bm.bmWidth, bm.bmHeight, mask);
    } else if (size.cx != bm.bmWidth || size.cy != bm.bmHeight) {
        ::StretchBlt(m_Dc, x, top, size.cx, size.cy, source.Get(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    } else {
        ::BitBlt(m_Dc, x, top, size.cx, size.cy, source.Get(), 0, 0, SRCCOPY);
    }
    return size;
}

ODTipSize ODTipDcSurface::DrawNamedImage(const ODTipToken& tag, int cx, int cy, std::int32_t x,
                                         std::int32_t bottom, bool measure)
{
    const ODTIPIMAGE* image = m_Tip.GetImage(m_Tip.FindImage(CString(tag.value.c_str())));
    if (image == nullptr)
        return ODTipSize();
    // Kind 0 is an icon; the others are bitmaps, and only kind 2 uses the mask colour stored with
    // the image.
    if (image->nKind == 0)
        return DrawIcon(image->nResourceId, cx, cy, x, bottom, measure);
    return DrawBitmap(image->nResourceId, cx, cy, image->nKind == 2, image->crMask, x, bottom, measure);
}

ODTipSize ODTipDcSurface::DrawImageListImage(std::uint32_t index, std::int32_t x, std::int32_t lineTop,
                                             bool measure)
{
    SIZE size = {0, 0};
    const HIMAGELIST list = m_Tip.GetImageList(&size);
    // The index is compared unsigned, so a huge value is refused rather than turning negative in
    // the later cast to int.
    if (list == nullptr || index >= static_cast<std::uint32_t>(::ImageList_GetImageCount(list)))
        return ODTipSize();
    if (!measure) {
        // ImageList_GetIcon makes a new icon, which the handle destroys after drawing.
        const kel::IconHandle icon(::ImageList_GetIcon(list, static_cast<int>(index), ILD_NORMAL));
        if (icon)
            ::DrawIconEx(m_Dc, x, lineTop, icon.Get(), size.cx, size.cy, 0, nullptr, DI_NORMAL);
    }
    return ODTipSize{size.cx, size.cy};
}

ODTipSize ODTipDcSurface::Image(const ODTipToken& tag, std::int32_t x, std::int32_t lineTop,
                                std::int32_t lineHeight, bool measure)
{
    // Keeps the low 15 bits, so a size lies between 0 and 32767 and cannot be negative; 0x8010
    // becomes 16.
    const int cx = static_cast<int>(tag.AttributeNumber("cx", 0) & 0x7FFF);
    const int cy = static_cast<int>(tag.AttributeNumber("cy", 0) & 0x7FFF);
    const std::int32_t bottom = lineTop + lineHeight;
    if (tag.Is("icon"))
        return DrawIcon(tag.Number(0), cx, cy, x, bottom, measure);
    if (tag.Is("bmp")) {
        bool masked = false;
        // The presence of the attribute alone turns masking on; its value only chooses the colour,
        // with 0xFF00FF as the default.
        for (const ODTipAttribute& a : tag.attributes)
            masked = masked || CString(a.name.c_str()).CompareNoCase("mask") == 0;
        return DrawBitmap(tag.Number(0), cx, cy, masked, tag.AttributeNumber("mask", 0xFF00FF), x, bottom, measure);
    }
    if (tag.Is("img"))
        return DrawNamedImage(tag, cx, cy, x, bottom, measure);
    if (tag.Is("ilst"))
        return DrawImageListImage(tag.Number(0), x, lineTop, measure);
    return ODTipSize();
}
