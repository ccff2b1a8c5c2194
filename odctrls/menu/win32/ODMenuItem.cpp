/*
 * Measures and paints one menu row from what the row object holds: up to three pictures, a colour
 * table and a font. Measure reports the sizes of the side pictures and the text, while Draw
 * receives the column widths from its caller and places the same parts inside them. Both make a
 * font from m_Font for each call, so the measured text width holds for the painted text. In each
 * slot an own image that is not empty wins over the image list.
 */
#include "odctrls/menu/win32/ODMenuItem.h"

#include "base/win32/GdiHandles.h"
#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/paint/win32/ODGifImage.h"
#include "odctrls/paint/win32/ODImageList.h"

CODMenuItem::CODMenuItem()
{
    // Every entry starts as none, so a kind and state that is never assigned paints nothing.
    for (auto& kind : m_Colors)
        for (COLORREF& c : kind) c = static_cast<COLORREF>(-1);
    // A COLORREF keeps red in the low byte: this is red 0x31, green 0x6A, blue 0xC5.
    m_Colors[kODMenuColorBk][ODMenuRowHighlighted] = 0xC56A31;
    m_Colors[kODMenuColorEdge][ODMenuRowHighlighted] = 0xC56A31;
    m_Colors[kODMenuColorText][ODMenuRowHighlighted] = 0xFFFFFF;
    // Read once here, so a later change of the system colours does not reach an existing row.
    m_Colors[kODMenuColorText][ODMenuRowDisabled] = ::GetSysColor(COLOR_BTNSHADOW);
    m_Font = ODLibraryLogFont(12);
}

SIZE CODMenuItem::PictureSize(int slot) const
{
    if (m_pImages[slot] && !m_pImages[slot]->IsEmpty()) return m_pImages[slot]->GetSize();
    if (m_pImageList && m_wListIndex[slot] != kNoIndex)
        return SIZE{m_pImageList->GetImageWidth(), m_pImageList->GetImageHeight()};
    // A zero width tells Draw to skip the slot.
    return SIZE{0, 0};
}

void CODMenuItem::DrawPicture(CDC* pDC, int slot, int x, int y, int state) const
{
    if (m_pImages[slot] && !m_pImages[slot]->IsEmpty()) {
        const SIZE size = m_pImages[slot]->GetSize();
        RECT rect{x, y, x + size.cx, y + size.cy};
        m_pImages[slot]->Draw(pDC, &rect, state);
    } else if (m_pImageList && m_wListIndex[slot] != kNoIndex) {
        m_pImageList->DrawItem(pDC, m_wListIndex[slot], x, y, CODImageList::kTransparent);
    }
}

SIZE CODMenuItem::MeasuredSize(int slot) const
{
    if (m_pImages[slot] && !m_pImages[slot]->IsEmpty()) return m_pImages[slot]->GetSize();
    // With an image list every row keeps room for the list's pictures, so
    // the icon and right columns stay one width whichever rows have one.
    if (m_pImageList) return SIZE{m_pImageList->GetImageWidth(), m_pImageList->GetImageHeight()};
    return SIZE{0, 0};
}

ODMenuRowSizes CODMenuItem::Measure(CDC* pDC, const ODMenuRow& row) const
{
    ODMenuRowSizes sizes;
    const SIZE left = MeasuredSize(kLeft);
    const SIZE right = MeasuredSize(kRight);
    sizes.leftCx = left.cx;
    sizes.leftCy = left.cy;
    sizes.rightCx = right.cx;
    sizes.rightCy = right.cy;
    if (!row.szText.empty()) {
        // Locals are destroyed in reverse order, so the guard ends before the font handle does.
        // Keep this order: GDI objects must not be deleted while selected into a DC.
        kel::FontHandle font(::CreateFontIndirectA(&m_Font));
        kel::SelectGuard select(pDC->GetSafeHdc(), font.Get());
        SIZE text{};
        ::GetTextExtentPoint32A(pDC->GetSafeHdc(), row.szText.c_str(), static_cast<int>(row.szText.size()), &text);
        sizes.textCx = text.cx;
        sizes.textCy = text.cy;
    }
    return sizes;
}

// Paints back to front: fill, background picture, edge, left picture, text, right picture. Moving
// a step changes what covers what.
void CODMenuItem::Draw(CDC* pDC, const RECT& rect, const ODMenuRow& row, int iconWidth, int indent,
                       int rightWidth) const
{
    const HDC dc = pDC->GetSafeHdc();
    // The state indexes the colour table, so a value outside it falls back to 0.
    const int s = row.nState < 0 || row.nState >= kODMenuStates ? 0 : row.nState;
    const int height = rect.bottom - rect.top;
    const COLORREF none = static_cast<COLORREF>(-1);

    if (m_Colors[kODMenuColorBk][s] != none) pDC->FillSolidRect(&rect, m_Colors[kODMenuColorBk][s]);
    if (m_pImages[kBackground] && !m_pImages[kBackground]->IsEmpty()) {
        m_pImages[kBackground]->Draw(pDC, &rect, s);
    } else if (m_pImageList && m_wListIndex[kBackground] != kNoIndex) {
        m_pImageList->DrawItem(pDC, m_wListIndex[kBackground], rect.left, rect.top, CODImageList::kTransparent);
    }
    if (m_Colors[kODMenuColorEdge][s] != none) {
        kel::PenHandle pen(::CreatePen(PS_SOLID, 1, m_Colors[kODMenuColorEdge][s]));
        kel::SelectGuard select(dc, pen.Get());
        // Right and bottom lie outside a RECT, hence the -1. A polyline leaves the inside
        // untouched, so the background painted above survives.
        const POINT corners[5] = {{rect.left, rect.top},
                                  {rect.right - 1, rect.top},
                                  {rect.right - 1, rect.bottom - 1},
                                  {rect.left, rect.bottom - 1},
                                  {rect.left, rect.top}};
        ::Polyline(dc, corners, 5);
    }

    const SIZE left = PictureSize(kLeft);
    if (left.cx > 0) {
        // Centred in the icon column, then moved one pixel: a 16 wide picture in a 24 wide column
        // starts at rect.left + 4 + 1.
        const int x = rect.left + (iconWidth - left.cx) / 2 + 1;
        const int y = rect.top + (height - left.cy) / 2 + 1;
        DrawPicture(pDC, kLeft, x, y, s);
        if (m_pImages[kLeft] && !m_pImages[kLeft]->IsEmpty() && m_Colors[kODMenuColorImageFrame][s] != none) {
            kel::PenHandle pen(::CreatePen(PS_SOLID, 1, m_Colors[kODMenuColorImageFrame][s]));
            kel::SelectGuard select(dc, pen.Get());
            ::Rectangle(dc, x - 1, y - 1, x + left.cx + 1, y + left.cy + 1);
        }
    }

    if (!row.szText.empty()) {
        RECT text{rect.left + iconWidth + indent, rect.top + 1, rect.right - rightWidth, rect.bottom - 1};
        kel::FontHandle font(::CreateFontIndirectA(&m_Font));
        kel::SelectGuard select(dc, font.Get());
        kel::DcColorsGuard colors(dc);
        const int oldMode = ::SetBkMode(dc, TRANSPARENT);
        // A disabled row takes the disabled text colour whatever its state, while its fill and
        // edge still follow the state.
        const COLORREF color = m_Colors[kODMenuColorText][row.bEnabled ? s : ODMenuRowDisabled];
        if (color != none) ::SetTextColor(dc, color);
        ::DrawTextA(dc, row.szText.c_str(), static_cast<int>(row.szText.size()), &text,
                    DT_SINGLELINE | DT_VCENTER);
        ::SetBkMode(dc, oldMode);
    }

    const SIZE right = PictureSize(kRight);
    if (right.cx > 0) {
        // Counted from the right edge: with rect.right 200, rightWidth 20 and a picture 8 wide, x
        // is 200 - 6 - 1 - 8 = 185.
        const int x = rect.right - (rightWidth - right.cx) / 2 - 1 - right.cx;
        const int y = rect.top + (height - right.cy) / 2 + 1;
        DrawPicture(pDC, kRight, x, y, s);
    }
}
