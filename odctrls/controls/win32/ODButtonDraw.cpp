// Drawing the skinned button: background, border, icon or picture and
// text into a back buffer, then onto the button.
#include "odctrls/controls/win32/ODButton.h"
#include "base/win32/RectConvert.h"

// Gathers the flags for the colour choice. Pressed, focused and disabled are those DrawItem last
// stored, so it must update them before anything asks for a colour.
ODButtonState CODButton::State() const
{
    ODButtonState state;
    state.hovering = m_bHovering != FALSE;
    state.pressed = m_bPressed != FALSE;
    state.focused = m_bFocused != FALSE;
    state.disabled = m_bDisabled != FALSE;
    return state;
}

// Composes the whole button in a memory bitmap and copies it over in one step, so no half-drawn
// state shows. The helpers read the button's state from members, not from the draw structure,
// which is why the flags are set before any drawing.
void CODButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    const CRect item = lpDrawItemStruct->rcItem;
    const int width = item.Width();
    const int height = item.Height();
    if (width <= 0 || height <= 0)
        return;
    const HDC target = lpDrawItemStruct->hDC;
    kel::MemoryDC memory(target);
    // Made compatible with the target, not the memory DC, which starts with a monochrome bitmap
    // and would give a monochrome buffer.
    kel::BitmapHandle bitmap(::CreateCompatibleBitmap(target, width, height));
    if (!memory || !bitmap)
        return;
    // The guard is declared after the bitmap and so is destroyed before it; GDI does not delete a
    // bitmap that is still selected. The font below follows the same order.
    kel::SelectGuard selectBitmap(memory.Get(), bitmap.Get());
    kel::FontHandle font(::CreateFontIndirect(&m_LogFont));
    kel::SelectGuard selectFont(memory.Get(), font.Get());
    CDC* pDC = CDC::FromHandle(memory.Get());

    const UINT state = lpDrawItemStruct->itemState;
    // For a check box or radio, pressed also means checked, which selects the "in" picture. For a
    // push button it means held down or its menu open.
    if (m_bCheckBox)
        m_bPressed = (state & ODS_SELECTED) || m_bChecked;
    else if (m_bRadio)
        m_bPressed = (state & ODS_CHECKED) || m_bChecked;
    else
        m_bPressed = (state & ODS_SELECTED) || m_bMenuShown;
    m_bFocused = (state & ODS_FOCUS) != 0;
    m_bDisabled = (state & ODS_DISABLED) != 0;
    ::SetBkMode(memory.Get(), TRANSPARENT);

    CRect rect(0, 0, width, height);
    if (m_bTransparent) {
        // The parent is read only while no background is held; later paints reuse the stored
        // pixels.
        if (!m_Background) {
            // The parent's pixels under the button, taken on first use.
            const HWND parent = ::GetParent(GetSafeHwnd());
            kel::WindowDC parentDc(parent);
            CRect inParent = item;
            ::MapWindowPoints(GetSafeHwnd(), parent, reinterpret_cast<POINT*>(&inParent), 2);
            CaptureFrom(parentDc.Get(), inParent.TopLeft(), width, height, target);
        }
        kel::MemoryDC source(target);
        kel::SelectGuard select(source.Get(), m_Background.Get());
        ::BitBlt(memory.Get(), 0, 0, width, height, source.Get(), 0, 0, SRCCOPY);
    } else {
        DrawBackground(pDC, &rect);
    }
    const CRect focusRect = rect;
    DrawBorder(pDC, rect); // inside the default frame when there is one

    CString text;
    GetWindowText(text);
    const bool hasText = !text.IsEmpty();
    // Starts as the whole button, and DrawIcon or DrawImage replaces it with the room left beside
    // the picture. If both are present, the image's result is the one the text uses.
    CRect textRect(0, 0, width, height);
    if (m_hIconIn)
        DrawIcon(pDC, CRect(0, 0, width, height), hasText, &textRect);
    if (m_In.bitmap)
        DrawImage(pDC, CRect(0, 0, width, height), hasText, &textRect);
    if (hasText)
        DrawText(pDC, text, textRect);
    if (m_bFocused && (!m_bFlat || m_bDrawFocus)) {
        CRect focus = focusRect;
        focus.InflateRect(1, 1);
        ::DrawFocusRect(memory.Get(), &focus);
    }
    ::BitBlt(target, item.left, item.top, width, height, memory.Get(), 0, 0, SRCCOPY);
}

void CODButton::DrawBackground(CDC* pDC, CRect* pRect)
{
    const HDC dc = pDC->GetSafeHdc();
    if (!m_bFlat && (m_bFocused || m_bDefault)) {
        kel::BrushHandle black(::CreateSolidBrush(RGB(0, 0, 0)));
        ::FrameRect(dc, pRect, black.Get());
        // The border is then drawn inside the black frame: an 80x24 button leaves the rectangle
        // from 1,1 to 79,23.
        pRect->DeflateRect(1, 1);
    }
    const COLORREF fill = m_crColors[ODButtonBackSlot(State())];
    // This value means no fill at all, not white.
    if (fill == 0xFFFFFFFF)
        return;
    kel::BrushHandle brush(::CreateSolidBrush(fill));
    // GetWindowRgn copies into a region that must already exist. A button with a shaped window is
    // filled along its shape; ERROR means it has none and the rectangle is used.
    kel::RegionHandle region(::CreateRectRgn(0, 0, 0, 0));
    if (::GetWindowRgn(GetSafeHwnd(), region.Get()) != ERROR)
        ::FillRgn(dc, region.Get(), brush.Get());
    else
        ::FillRect(dc, pRect, brush.Get());
}

void CODButton::DrawBorder(CDC* pDC, const CRect& rect)
{
    const HDC dc = pDC->GetSafeHdc();
    // A WS_BORDER button gets its one solid line in every state, pressed or hovering included,
    // since this case returns before the others.
    if (GetStyle() & WS_BORDER) {
        const COLORREF color = m_crColors[kODBtnSolidBorder];
        if (color == 0xFFFFFFFF)
            return;
        kel::BrushHandle brush(::CreateSolidBrush(color));
        kel::RegionHandle region(::CreateRectRgn(0, 0, 0, 0));
        if (::GetWindowRgn(GetSafeHwnd(), region.Get()) != ERROR)
            ::FrameRgn(dc, region.Get(), brush.Get(), 1, 1);
        else
            ::FrameRect(dc, &rect, brush.Get());
        return;
    }
    if (m_bPressed) {
        if (m_bFlat) {
            if (m_bDrawBorder)
                pDC->Draw3dRect(&rect, m_crColors[kODBtn3DBottomRight], m_crColors[kODBtn3DTopLeft]);
        } else {
            kel::BrushHandle brush(::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW)));
            ::FrameRect(dc, &rect, brush.Get());
        }
        return;
    }
    if (!m_bFlat) {
        // The classic raised edge: the highlight outside and the light
        // colour inside on the left and top, the darkest shadow outside
        // and the shadow inside on the bottom and right.
        pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        pDC->Draw3dRect(&inner, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    } else if (m_bHovering && m_bDrawBorder) {
        pDC->Draw3dRect(&rect, m_crColors[kODBtn3DTopLeft], m_crColors[kODBtn3DBottomRight]);
    }
}

// Where a picture goes in the client area (moved while the button is held
// down), with what is left beside it for the text.
POINT CODButton::PlacePicture(const CRect& client, int width, int height, bool hasText, CRect* pText) const
{
    const ODBtnLayout layout =
        ODLayoutButtonPicture(kel::ToQVRect(client), width, height, m_nAlign, hasText, m_ptMargin.x, m_ptMargin.y);
    POINT at{layout.pictureX, layout.pictureY};
    // Check boxes and radios are left out because for them pressed can mean merely checked, and a
    // checked picture must not shift. Only the picture moves here; DrawText adds the same offset
    // to the text itself.
    if (m_bPressed && !m_bCheckBox && !m_bRadio) {
        at.x += m_ptPressed.x;
        at.y += m_ptPressed.y;
    }
    *pText = kel::ToWinRect(layout.text);
    return at;
}

void CODButton::DrawIcon(CDC* pDC, const CRect& client, bool hasText, CRect* pText)
{
    // The "out" icon needs a button at rest and an icon of its own; otherwise the "in" icon and
    // its size are used together.
    const bool useOut = !m_bPressed && !m_bHovering && m_hIconOut;
    const HICON icon = useOut ? m_hIconOut.Get() : m_hIconIn.Get();
    const SIZE size = useOut ? m_szIconOut : m_szIconIn;
    const POINT at = PlacePicture(client, size.cx, size.cy, hasText, pText);
    ::DrawStateA(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, at.x, at.y, size.cx,
                 size.cy, DST_ICON | (m_bDisabled ? DSS_DISABLED : DSS_NORMAL));
}

void CODButton::DrawImage(CDC* pDC, const CRect& client, bool hasText, CRect* pText)
{
    // Hovering does not count for check boxes and radios, where the "in" picture stands for
    // checked and would show a false state. Without an "out" picture the "in" one serves
    // throughout.
    const bool useIn = m_bPressed || (!m_bCheckBox && !m_bRadio && m_bHovering) || !m_Out.bitmap;
    const Picture& picture = useIn ? m_In : m_Out;
    const POINT at = PlacePicture(client, picture.width, picture.height, hasText, pText);
    kel::MemoryDC source(pDC->GetSafeHdc());
    kel::SelectGuard select(source.Get(), picture.bitmap.Get());
    // Pixels of the key colour are skipped so the background shows through; without a key the
    // picture is copied whole.
    if (picture.key != kNoKey)
        ::TransparentBlt(pDC->GetSafeHdc(), at.x, at.y, picture.width, picture.height, source.Get(), 0, 0,
                         picture.width, picture.height, picture.key);
    else
        ::BitBlt(pDC->GetSafeHdc(), at.x, at.y, picture.width, picture.height, source.Get(), 0, 0, SRCCOPY);
}

void CODButton::DrawText(CDC* pDC, const CString& text, CRect rect)
{
    const HDC dc = pDC->GetSafeHdc();
    if (m_bPressed && !m_bCheckBox && !m_bRadio)
        rect.OffsetRect(m_ptPressed.x, m_ptPressed.y);
    // Measured in a copy, because DT_CALCRECT overwrites the rectangle and the original is still
    // needed for centring.
    CRect measured = rect;
    ::DrawTextA(dc, text, text.GetLength(), &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    CRect placed = measured;
    // DT_WORDBREAK text cannot be centred vertically by DrawText itself, so the measured block is
    // moved: 16 pixels of text in a height of 24 starts 4 down.
    placed.OffsetRect(0, rect.top + (rect.Height() - measured.Height()) / 2 - measured.top);
    // In a width of 70, a block 40 wide moves 15 to the right. Without centring it keeps the left
    // edge of its room.
    if (m_bCentreText)
        placed.OffsetRect(rect.left + (rect.Width() - measured.Width()) / 2 - measured.left, 0);
    placed.OffsetRect(m_ptText.x, m_ptText.y);
    // A negative slot means the state has no colour of its own in the table, and the fixed
    // disabled text colour is used.
    const int slot = ODButtonTextSlot(State());
    ::SetTextColor(dc, slot < 0 ? kODBtnDisabledText : m_crColors[slot]);
    ::DrawTextA(dc, text, text.GetLength(), &placed, DT_WORDBREAK | DT_CENTER);
}
