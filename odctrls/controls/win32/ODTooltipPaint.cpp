// Painting the rich tooltip: the background (solid, gradient, texture or
// bitmap), the shadow and border of its shape, and the markup text.
#include "odctrls/controls/win32/ODTooltip.h"

#include "base/win32/GdiHandles.h"
#include "odctrls/controls/win32/ODTipDcSurface.h"
#include "odctrls/controls/ODTipTexture.h"

#include <cstdlib>

namespace {

// The colour (from * 64 + i * (to - from)) / 64 of band i, per channel.
COLORREF BandColor(COLORREF from, COLORREF to, int i)
{
    // Signed arithmetic lets a channel fall as well as rise. From 0 to 255, band 32 gives 127 and
    // band 63 gives 251, so the last band stops just short of the end colour.
    auto channel = [i](int a, int b) { return (a * 64 + i * (b - a)) / 64; };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

} // namespace

BOOL CODTooltip::OnEraseBkgnd(CDC*)
{
    // Leaves the window's pixels alone, because OnPaint copies them first and draws the shadow
    // over them.
    return FALSE;
}

void CODTooltip::OnPaint()
{
    // Constructed before the early return because it validates the window; otherwise Windows would
    // keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!(IsValidTool(m_nPendingTool) || m_nPendingTool == kHelpTip))
        return;
    // The pending tool becomes the shown one even if nothing can be drawn below. A later paint
    // with no pending tool returns above without drawing.
    m_nShownTool = m_nPendingTool;
    m_nPendingTool = -1;
    if (IsWindowVisible() && m_hTipRgn) {
        RECT rect;
        GetClientRect(&rect);
        // The last column and row are left out: a client area of 201 by 101 is painted as 200 by
        // 100.
        rect.right -= 1;
        rect.bottom -= 1;
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (width > 0 && height > 0) {
            kel::MemoryDC memory(dc.GetSafeHdc());
            kel::BitmapHandle bitmap(::CreateCompatibleBitmap(dc.GetSafeHdc(), width, height));
            if (memory && bitmap) {
                // Declared last so it is destroyed first, taking the bitmap out of the DC before
                // either is released.
                kel::SelectGuard select(memory.Get(), bitmap.Get());
                ::BitBlt(memory.Get(), 0, 0, width, height, dc.GetSafeHdc(), 0, 0, SRCCOPY);
                // The buffer already holds the window's present pixels, so the shadow has
                // something to darken and the corners outside the shape go back unchanged.
                PaintTip(CDC::FromHandle(memory.Get()), rect);
                ::BitBlt(dc.GetSafeHdc(), 0, 0, width, height, memory.Get(), 0, 0, SRCCOPY);
            }
        }
    }
    // The regions serve one painting; another needs a new tip region before it draws anything.
    m_hTipRgn.Reset();
    m_hShadowRgn.Reset();
}

void CODTooltip::FillGradient(CDC* pDC, int left, int top, int right, int bottom, COLORREF crFrom, COLORREF crTo,
                              BOOL bHorizontal)
{
    if (pDC == nullptr)
        return;
    const int start = bHorizontal ? left : top;
    const int extent = bHorizontal ? right - left : bottom - top;
    for (int i = 0; i < 64; ++i) {
        // Each band ends where the next begins and the last ends exactly at the extent, so no gap
        // is left. For 100 pixels the first bands are 0 to 1, 1 to 3 and 3 to 4; below 64 pixels
        // some bands are empty and skipped.
        const int from = start + ((extent * i) >> 6);
        const int to = start + ((extent * (i + 1)) >> 6);
        if (from >= to)
            continue;
        const RECT band = bHorizontal ? RECT{from, top, to, bottom} : RECT{left, from, right, to};
        pDC->FillSolidRect(&band, BandColor(crFrom, crTo, i));
    }
}

void CODTooltip::DrawEffect(RECT rect, UINT nEffect, UINT nGranularity, int nPercent, COLORREF crTint)
{
    // The texture takes its colours from the current record, unlike the gradients, which use the
    // palette. Only the rectangle's size matters. The result stays in m_Texture for
    // DrawBackground, so this must run before the paint that shows it.
    ODTipTextureColors colors;
    colors.begin = m_Current.crBegin;
    colors.middle = m_Current.crMid;
    colors.end = m_Current.crEnd;
    colors.tint = crTint;
    colors.percent = nPercent;
    ODBuildTipTexture(m_Texture, rect.right - rect.left, rect.bottom - rect.top, nEffect, nGranularity, colors,
                      []() { return std::rand() & kODTipRandMax; });
}

void CODTooltip::DrawBackground(CDC* pDC, const RECT& r)
{
    const HDC dc = pDC->GetSafeHdc();
    // A bitmap takes precedence over gradients and textures; the effect then only picks tiling
    // (18), its own size (16) or stretching (any other value).
    if (m_Current.hBitmap != nullptr) {
        BITMAP bm = {};
        ::GetObject(m_Current.hBitmap, sizeof(bm), &bm);
        if (m_Current.nEffect == 18) {
            kel::BrushHandle brush(::CreatePatternBrush(m_Current.hBitmap));
            ::FillRect(dc, &r, brush.Get());
            return;
        }
        kel::MemoryDC source(dc);
        kel::SelectGuard select(source.Get(), m_Current.hBitmap);
        if (m_Current.nEffect == 16)
            ::BitBlt(dc, r.left, r.top, bm.bmWidth, bm.bmHeight, source.Get(), 0, 0, SRCCOPY);
        else
            ::StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source.Get(), 0, 0, bm.bmWidth,
                         bm.bmHeight, SRCCOPY);
        return;
    }
    const COLORREF begin = m_crColors[kColorBkBegin];
    const COLORREF mid = m_crColors[kColorBkMid];
    const COLORREF end = m_crColors[kColorBkEnd];
    // Both halves share this edge, so an odd width leaves no gap: 0 to 101 splits into 50 and 51
    // pixels.
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    switch (m_Current.nEffect) {
    case 1:
        FillGradient(pDC, r.left, r.top, r.right, r.bottom, begin, end, TRUE);
        break;
    case 2:
        FillGradient(pDC, r.left, r.top, r.right, r.bottom, begin, end, FALSE);
        break;
    case 3:
        FillGradient(pDC, r.left, r.top, midX, r.bottom, begin, end, TRUE);
        FillGradient(pDC, midX, r.top, r.right, r.bottom, end, begin, TRUE);
        break;
    case 4:
        FillGradient(pDC, r.left, r.top, r.right, midY, begin, end, FALSE);
        FillGradient(pDC, r.left, midY, r.right, r.bottom, end, begin, FALSE);
        break;
    case 5:
        FillGradient(pDC, r.left, r.top, midX, r.bottom, begin, mid, TRUE);
        FillGradient(pDC, midX, r.top, r.right, r.bottom, mid, end, TRUE);
        break;
    case 6:
        FillGradient(pDC, r.left, r.top, r.right, midY, begin, mid, FALSE);
        FillGradient(pDC, r.left, midY, r.right, r.bottom, mid, end, FALSE);
        break;
    default:
        // Reached by the texture effects and by plain ones; without a texture the first background
        // colour fills the rectangle. The texture is drawn at the DC's origin, which is where
        // OnPaint's rectangle starts.
        if (!m_Texture.IsEmpty())
            m_Texture.Draw(dc, 0, 0);
        else
            pDC->FillSolidRect(&r, begin);
        break;
    }
}

// Works from back to front: shadow, clipped background, border, icon, then text. The rectangle
// shrinks along the way, so moving a step changes the space the later ones get.
void CODTooltip::PaintTip(CDC* pDC, const RECT& client)
{
    const HDC dc = pDC->GetSafeHdc();
    RECT rect = client;
    ::SetBkMode(dc, TRANSPARENT);
    if ((m_Current.nStyles & kStyleShadow) && m_hShadowRgn) {
        kel::BrushHandle brush(::CreateSolidBrush(m_crColors[kColorShadow]));
        // R2_MASKPEN ANDs the shadow colour with the pixels below, so it can only darken: 0x808080
        // over white gives 0x808080. The old mode is restored so the drawing after it is not
        // masked.
        const int rop = ::SetROP2(dc, R2_MASKPEN);
        ::FillRgn(dc, m_hShadowRgn.Get(), brush.Get());
        ::SetROP2(dc, rop);
        // The body gives up the right and bottom strips where the shadow shows.
        rect.right -= m_nSizes[kSizeShadowX];
        rect.bottom -= m_nSizes[kSizeShadowY];
    }
    ::SelectClipRgn(dc, m_hTipRgn.Get());
    // The background fills a plain rectangle; the clip region gives it the tip's outline and is
    // lifted again before the border and text.
    DrawBackground(pDC, rect);
    ::SelectClipRgn(dc, nullptr);
    {
        kel::BrushHandle border(::CreateSolidBrush(m_crColors[kColorBorder]));
        ::FrameRgn(dc, m_hTipRgn.Get(), border.Get(), m_nSizes[kSizeBorderX], m_nSizes[kSizeBorderY]);
    }
    ::InflateRect(&rect, -m_nSizes[kSizeMarginX], -m_nSizes[kSizeMarginY]);
    // Directions 2 and up keep the tail's room at the top, the others at the bottom. With balloon
    // sizes, a shadow, direction 3 and a height of 100, the content runs from 28 (12 + 16) to 84
    // (100 - 4 - 12).
    if (m_nDirection >= 2)
        rect.top += m_nSizes[kSizeTailHeight];
    else
        rect.bottom -= m_nSizes[kSizeTailHeight];

    RECT text = rect;
    if (m_Current.hIcon != nullptr && m_szIcon.cx != 0) {
        int y = rect.top;
        // Centring wins if both icon flags are set. A 32 pixel icon in content from 28 to 84
        // starts at 40.
        if (m_Current.nStyles & kStyleIconVCenter)
            y = rect.top + (rect.bottom - rect.top - m_szIcon.cy) / 2;
        else if (m_Current.nStyles & kStyleIconBottom)
            y = rect.bottom - m_szIcon.cy;
        ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(m_Current.hIcon), 0, rect.left, y,
                     m_szIcon.cx, m_szIcon.cy, DST_ICON | DSS_NORMAL);
        text.left = rect.left + m_szIcon.cx + m_nSizes[kSizeMarginX];
    }
    // Here the bottom flag wins over centring. Both rely on m_szText already holding this text's
    // measured height.
    if (m_Current.nStyles & kStyleTextBottom)
        text.top = text.bottom - m_szText.cy;
    else if (m_Current.nStyles & kStyleTextVCenter)
        text.top = text.top + (text.bottom - text.top - m_szText.cy) / 2;
    SIZE size;
    // Draws with the line sizes in m_Lines, so the same text must have been measured before; the
    // returned size is not used.
    ParseMarkup(&size, pDC, text, m_Current.strText, FALSE);
}

void CODTooltip::ParseMarkup(SIZE* pSize, CDC* pDC, RECT rect, const CString& strText, BOOL bMeasure)
{
    if (pSize == nullptr || pDC == nullptr)
        return;
    ODTipDcSurface surface(pDC->GetSafeHdc(), *this, m_LogFont);
    const ODTipFontBase font = surface.Metrics();
    const char* text = strText;
    // m_Lines carries the line sizes from a measuring call to the drawing call. The rectangle's
    // bottom is not passed, so height does not limit the layout.
    const ODTipSize size = ODLayoutTipMarkup(text, static_cast<std::size_t>(strText.GetLength()), rect.left,
                                             rect.top, rect.right, bMeasure != FALSE, font, m_Lines, surface);
    pSize->cx = size.cx;
    pSize->cy = size.cy;
}
