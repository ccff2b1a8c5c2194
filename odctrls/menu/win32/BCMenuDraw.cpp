// The icon menu's measuring and painting in its two looks.
#include "odctrls/menu/win32/BCMenu.h"

#include "odctrls/menu/BCMenuLook.h"
#include "odctrls/menu/win32/BCMenuIconCache.h"

namespace {

// FillRect leaves out the right and bottom edges, so a RECT from x to x + 1 paints exactly one
// column. The strips and strokes below count on this.
void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    kel::BrushHandle brush(::CreateSolidBrush(color));
    ::FillRect(dc, &rect, brush.Get());
}

// The border is one pixel wide, lies inside the rectangle and leaves the interior alone, so it is
// drawn after a Fill of the same rectangle.
void Outline(HDC dc, const RECT& rect, COLORREF color)
{
    kel::BrushHandle brush(::CreateSolidBrush(color));
    ::FrameRect(dc, &rect, brush.Get());
}

// Top-left edges in one colour, bottom-right in the other.
void Draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    // The first two strips stop one pixel short, so the top-right and bottom-left corners belong
    // to the bottom-right colour. In a 20 by 20 square the top strip covers x 0 to 18 and the
    // right strip x 19.
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    Fill(dc, RECT{rect.left, rect.top, rect.left + w - 1, rect.top + 1}, topLeft);
    Fill(dc, RECT{rect.left, rect.top, rect.left + 1, rect.top + h - 1}, topLeft);
    Fill(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    Fill(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

COLORREF Sys(int index) { return ::GetSysColor(index); }

// The label is the text before the first TAB; the accelerator the text
// after the last one.
void DrawLabelAndAccelerator(HDC dc, const std::wstring& text, RECT area, int rightGap)
{
    // For "Open\tCtrl+O" the TAB is at 4: the label is "Open" and the accelerator starts at 5.
    // With two TABs the part between them is not drawn. Without a TAB, substr takes the whole text
    // as the label and the function returns early.
    const std::size_t first = text.find(L'\t');
    const std::wstring label = text.substr(0, first);
    ::DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (first == std::wstring::npos) return;
    const std::wstring accelerator = text.substr(text.rfind(L'\t') + 1);
    area.right -= rightGap;
    ::DrawTextW(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &area,
                DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
}

} // namespace

// Windows asks for the size before there is a DC to paint on, so the look is judged by the screen
// here, while DrawItem judges it by its own DC. A null struct or record leaves the sizes as they
// came in.
void BCMenu::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    const auto* data = mis != nullptr ? reinterpret_cast<const BCMenuData*>(mis->itemData) : nullptr;
    if (data == nullptr) return;
    const bool xp = UseXpLook() != FALSE;
    const int margin = BCMenuMargin(xp, s_bXpSpacing != FALSE);
    const int cyMenu = ::GetSystemMetrics(SM_CYMENU);
    BCMenuRowSize size;
    if (data->IsSeparator()) {
        size = BCMeasureSeparator(cyMenu, m_nIconY, margin);
    } else {
        CWnd* main = AfxGetMainWnd();
        kel::WindowDC dc(main != nullptr && main->GetSafeHwnd() ? main->GetSafeHwnd() : ::GetDesktopWindow());
        // Locals are destroyed in reverse order: guard, font, DC. A font must be out of the DC
        // before it is deleted, so keep this order of declaration.
        kel::FontHandle font = MenuFont();
        kel::SelectGuard hold(dc.Get(), font.Get());
        // The whole text is measured, TAB and accelerator included, so the width has room for both
        // parts. Only text.cx is used; the row height is worked out from the system menu height,
        // the icon height and the margin.
        SIZE text{};
        ::GetTextExtentPoint32W(dc.Get(), data->m_szText.c_str(), static_cast<int>(data->m_szText.size()), &text);
        size = BCMeasureItem(xp, cyMenu, m_nIconX, m_nIconY, margin, text.cx);
    }
    mis->itemWidth = static_cast<UINT>(size.cx);
    mis->itemHeight = static_cast<UINT>(size.cy);
}

void BCMenu::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (dis == nullptr || dis->itemData == 0) return;
    if (UseXpLook(dis->hDC))
        DrawItemXp(dis);
    else
        DrawItemClassic(dis);
}

// The record's own image wins over the cache. The list is only lent to the caller. On false,
// `list` and `index` have still been overwritten and must not be used; an index of -1, the
// default, ends up there.
bool BCMenu::IconOf(const BCMenuData& data, HIMAGELIST& list, int& index) const
{
    if (data.m_nOwnMarker == 0 && data.m_OwnImages) {
        list = data.m_OwnImages.Get();
        index = data.m_nOwnImage;
        return true;
    }
    list = kel::BCMenuIconCache::Get().List();
    index = data.m_nGlobalImage;
    return list != nullptr && index >= 0 && index < ::ImageList_GetImageCount(list);
}

// Paints the icon as an embossed shape: it is turned into a one-bit mask, and the mask is then
// stamped twice in system colours. If the icon or its bitmap can't be made, nothing is drawn.
void BCMenu::DrawDisabledIcon(HDC dc, HIMAGELIST list, int index, POINT at) const
{
    kel::IconHandle icon(::ImageList_GetIcon(list, index, ILD_NORMAL));
    if (!icon) return;
    const int cx = m_nIconX, cy = m_nIconY;
    kel::BitmapHandle onFace = kel::BCIconOnFace(icon.Get(), cx, cy, nullptr, false);
    if (!onFace) return;
    kel::MemoryDC source(dc);
    kel::SelectGuard holdSource(source.Get(), onFace.Get());
    // The mask: 1 where the icon shows the face or the highlight colour
    // (background), 0 on the picture.
    kel::MemoryDC maskDc(dc);
    kel::BitmapHandle mask;
    // Copying colour to monochrome gives 1 where a pixel equals the source DC's background colour,
    // else 0. The first copy marks the face colour and SRCPAINT ORs in the highlight colour, so a
    // pixel matching either ends as 1 and the rest stay 0.
    if (m_nDisabledStyle == 0) {
        mask.Reset(::CreateBitmap(cx, cy, 1, 1, nullptr));
        kel::SelectGuard holdMask(maskDc.Get(), mask.Get());
        ::SetBkColor(source.Get(), Sys(COLOR_BTNFACE));
        ::BitBlt(maskDc.Get(), 0, 0, cx, cy, source.Get(), 0, 0, SRCCOPY);
        ::SetBkColor(source.Get(), Sys(COLOR_3DHILIGHT));
        ::BitBlt(maskDc.Get(), 0, 0, cx, cy, source.Get(), 0, 0, SRCPAINT);
    } else {
        // BITMAPINFO has room for one colour only, and a one-bit DIB needs two. Entry 0 stays
        // black through the zero initialisation and entry 1 is set to white.
        struct
        {
            BITMAPINFOHEADER header;
            RGBQUAD colors[2];
        } info{};
        info.header.biSize = sizeof info.header;
        info.header.biWidth = cx;
        info.header.biHeight = cy;
        info.header.biPlanes = 1;
        info.header.biBitCount = 1;
        info.colors[1] = RGBQUAD{255, 255, 255, 0};
        void* bits = nullptr;
        mask.Reset(::CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
        // No background colour is set in this branch: GDI maps each pixel to black or white
        // through the colour table, so light parts of the picture can drop out of the shape too.
        kel::SelectGuard holdMask(maskDc.Get(), mask.Get());
        ::BitBlt(maskDc.Get(), 0, 0, cx, cy, source.Get(), 0, 0, SRCCOPY);
    }
    if (!mask) return;
    kel::SelectGuard holdMask(maskDc.Get(), mask.Get());
    // When a monochrome source is stretched to colour, 0 bits take the text colour and 1 bits the
    // background colour. The raster operation needs pure black and white here, so both are set now
    // and put back at the end, as the DC is the caller's.
    const COLORREF text = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF back = ::SetBkColor(dc, RGB(255, 255, 255));
    // The operation is ((D xor P) and S) xor P. A white mask pixel gives back D, the destination;
    // a black one gives P, the brush.
    constexpr DWORD kPatternWhereMaskIsBlack = 0xB8074A;
    // The highlight goes first, one pixel right and down, and the shadow colour then covers it
    // where they overlap. A picture pixel at (5,5) leaves highlight at (6,6) and shadow at (5,5),
    // so a 16 by 15 icon can touch 17 by 16 pixels.
    for (const auto& [brushColor, offset] : {std::pair{Sys(COLOR_3DHILIGHT), 1}, std::pair{Sys(COLOR_BTNSHADOW), 0}}) {
        kel::BrushHandle brush(::CreateSolidBrush(brushColor));
        kel::SelectGuard holdBrush(dc, brush.Get());
        ::BitBlt(dc, at.x + offset, at.y + offset, cx, cy, maskDc.Get(), 0, 0, kPatternWhereMaskIsBlack);
    }
    ::SetTextColor(dc, text);
    ::SetBkColor(dc, back);
}

void BCMenu::DrawCheckGlyph(HDC dc, const RECT& box, const BCMenuData& data, int dotLeft, int tickLeft) const
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_CHECKMARKS;
    // A custom checked bitmap on the Windows item serves as the sign for a dot; the bitmap itself
    // is never painted. Without one, or when the lookup by command id fails, the tick is drawn.
    const bool dot = ::GetMenuItemInfoW(m_hMenu, static_cast<UINT>(data.m_nID), FALSE, &info) &&
                     info.hbmpChecked != nullptr;
    const COLORREF ink = Sys(COLOR_MENUTEXT);
    const int top = box.top + 4;
    if (dot) {
        kel::PenHandle pen(::CreatePen(PS_SOLID, 1, ink));
        kel::BrushHandle brush(::CreateSolidBrush(ink));
        kel::SelectGuard p(dc, pen.Get());
        kel::SelectGuard b(dc, brush.Get());
        ::Ellipse(dc, box.left + dotLeft, top, box.left + dotLeft + 6, top + 6);
        return;
    }
    // A tick of seven short strokes: down for three, up for four.
    static constexpr int kTops[7] = {2, 3, 4, 3, 2, 1, 0};
    // Each stroke is one pixel wide and three high. The third column reaches lowest, rows 4 to 6,
    // and the last covers rows 0 to 2, so the tick fills 7 by 7 pixels.
    for (int i = 0; i < 7; ++i) {
        const int x = box.left + tickLeft + i;
        Fill(dc, RECT{x, top + kTops[i], x + 1, top + kTops[i] + 3}, ink);
    }
}

// DrawItem has already ruled out a null record. The background is laid first, then the icon or
// check mark, then the text, and the finished row is copied to the item's DC.
void BCMenu::DrawItemXp(LPDRAWITEMSTRUCT dis)
{
    const auto& data = *reinterpret_cast<const BCMenuData*>(dis->itemData);
    const bool luna = IsLunaTheme() != FALSE;
    const int margin = BCMenuMargin(true, s_bXpSpacing != FALSE);
    const COLORREF iconColumn = luna ? Sys(COLOR_BTNFACE) : LightenColor(Sys(COLOR_BTNFACE), 0.25);
    const COLORREF textArea = Sys(COLOR_WINDOW);
    const COLORREF frame = Sys(COLOR_HIGHLIGHT);
    const COLORREF fill = LightenColor(Sys(COLOR_HIGHLIGHT), luna ? 0.7 : 0.85);
    const bool disabled = (dis->itemState & ODS_GRAYED) != 0;
    // A greyed item counts as selected only when the setting allows it, so all later tests of
    // `selected` already include that rule.
    const bool selected = (dis->itemState & ODS_SELECTED) != 0 && (!disabled || s_bSelectDisabledXp);
    const bool checked = (dis->itemState & ODS_CHECKED) != 0;
    const COLORREF disabledText =
        luna || selected ? Sys(COLOR_GRAYTEXT) : LightenColor(Sys(COLOR_GRAYTEXT), 0.4);

    // Painted off screen over the item rectangle, then copied at once.
    const RECT item = dis->rcItem;
    // From here on coordinates start at 0,0 in the buffer; item.left and item.top come back only
    // in the final copy. If the buffer can't be made, the item is left unpainted.
    const int w = item.right - item.left, h = item.bottom - item.top;
    kel::BitmapDC buffer;
    if (!buffer.Open(dis->hDC) || !buffer.Hold(kel::BitmapHandle(::CreateCompatibleBitmap(dis->hDC, w, h)))) return;
    const HDC dc = buffer.Get();
    kel::FontHandle font = MenuFont();
    kel::SelectGuard holdFont(dc, font.Get());
    const RECT row{0, 0, w, h};
    // With a 16 by 15 icon and margin 7 the column is 23 wide. In a row 22 high, `square` is then
    // {1,1,22,21}, the icon lands at (3,3) and the text starts at 31.
    const int columnWidth = m_nIconX + margin;
    const RECT strip{0, 0, columnWidth, h};

    if (data.IsSeparator()) {
        Fill(dc, row, textArea);
        Fill(dc, strip, iconColumn);
        Outline(dc, strip, iconColumn);
        // The line starts a margin to the right of the icon column, at 30 for a 23 wide column, so
        // it doesn't cross it.
        RECT line{columnWidth + margin, h / 2, w, h / 2 + 2};
        ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    } else {
        if (selected) {
            Fill(dc, row, fill);
            Outline(dc, row, frame);
        } else {
            Fill(dc, row, textArea);
            Fill(dc, strip, iconColumn);
            Outline(dc, strip, iconColumn);
        }
        const RECT square{1, 1, columnWidth - 1, h - 1};
        const POINT at{square.left + (square.right - square.left - m_nIconX) / 2,
                       square.top + (square.bottom - square.top - m_nIconY) / 2};
        HIMAGELIST list = nullptr;
        int index = -1;
        if (IconOf(data, list, index)) {
            // Cached icons may have a faded copy at index + 1 and a shadow at index + 2. A
            // record's own list holds a single image, so those indices must not be used with it.
            const bool own = data.m_nOwnMarker == 0;
            const bool companions =
                !own && s_bXpSpacing && kel::BCMenuIconCache::Get().HasCompanions(index);
            // The order of the tests sets the priority: disabled, then selected, then checked. A
            // disabled item therefore shows no check background behind its icon.
            if (disabled) {
                Fill(dc, square, selected ? fill : iconColumn);
                DrawDisabledIcon(dc, list, index, at);
                // The emboss reaches one pixel past the icon, so the row's frame is drawn again
                // over it.
                if (selected) Outline(dc, row, frame);
            } else if (selected) {
                Fill(dc, square, fill);
                // A checked icon moves up and left inside its framed square. With companions the
                // shadow goes down and right first and the icon on top: for (3,3) they land at
                // (4,4) and (2,2), two pixels apart.
                if (checked) {
                    Outline(dc, square, frame);
                    ::ImageList_Draw(list, index, dc, at.x - 1, at.y - 1, ILD_TRANSPARENT);
                } else if (companions) {
                    ::ImageList_Draw(list, index + 2, dc, at.x + 1, at.y + 1, ILD_TRANSPARENT);
                    ::ImageList_Draw(list, index, dc, at.x - 1, at.y - 1, ILD_TRANSPARENT);
                } else {
                    ::ImageList_Draw(list, index, dc, at.x, at.y, ILD_TRANSPARENT);
                }
            } else if (checked) {
                Fill(dc, square, LightenColor(Sys(COLOR_HIGHLIGHT), 0.85));
                Outline(dc, square, Sys(COLOR_HIGHLIGHT));
                ::ImageList_Draw(list, index, dc, at.x - 1, at.y - 1, ILD_TRANSPARENT);
            } else {
                Fill(dc, square, iconColumn);
                Outline(dc, square, iconColumn);
                ::ImageList_Draw(list, companions ? index + 1 : index, dc, at.x, at.y, ILD_TRANSPARENT);
            }
        } else if (checked) {
            // The stored number only tells whether check images were set, -1 being unset. The
            // image drawn is fixed: 0 for normal, 1 for highlighted.
            const int checkImage = selected ? m_nCheckHighlight : m_nCheckNormal;
            if (checkImage > 0 && m_pCheckImages && *m_pCheckImages) {
                Fill(dc, square, iconColumn);
                ::ImageList_Draw(m_pCheckImages->Get(), selected ? 1 : 0, dc, at.x, at.y, ILD_TRANSPARENT);
            } else {
                // The drawn check box is 16 by 16 whatever the icon size. In a column 23 wide and
                // a row 22 high it starts at (3,3).
                const int left = (columnWidth - 16) / 2, top = (h - 16) / 2;
                const RECT box{left, top, left + 16, top + 16};
                Fill(dc, box, LightenColor(Sys(COLOR_HIGHLIGHT), 0.85));
                Outline(dc, box, Sys(COLOR_HIGHLIGHT));
                DrawCheckGlyph(dc, box, data, 5, 5);
            }
        }
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, disabled ? disabledText : Sys(COLOR_MENUTEXT));
        // The accelerator ends one icon width before the row's right edge, at 184 for a row 200
        // wide and 16 pixel icons.
        DrawLabelAndAccelerator(dc, data.m_szText, RECT{columnWidth + 8, 0, w, h}, m_nIconX);
    }
    ::BitBlt(dis->hDC, item.left, item.top, w, h, dc, 0, 0, SRCCOPY);
}

// Unlike the XP look this paints straight onto the item's DC, in its own coordinates, so the text
// colour and background mode are put back at the end. The separator returns before either is
// changed.
void BCMenu::DrawItemClassic(LPDRAWITEMSTRUCT dis)
{
    const auto& data = *reinterpret_cast<const BCMenuData*>(dis->itemData);
    const HDC dc = dis->hDC;
    const RECT row = dis->rcItem;
    const COLORREF menuColor = Sys(IsLunaTheme() ? COLOR_BTNFACE : COLOR_MENU);
    const bool disabled = (dis->itemState & ODS_GRAYED) != 0;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0 && (!disabled || s_bSelectDisabledClassic);
    const bool checked = (dis->itemState & ODS_CHECKED) != 0;
    const int h = row.bottom - row.top;

    Fill(dc, row, menuColor);
    if (data.IsSeparator()) {
        RECT line{row.left, row.top + h / 2, row.right, row.top + h / 2 + 2};
        ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    HIMAGELIST list = nullptr;
    int index = -1;
    const bool hasIcon = IconOf(data, list, index);
    if (selected) {
        // With an icon or check mark the highlight starts past the square: at 21 for 16 pixel
        // icons, whose square is 20 wide. Otherwise it covers the whole row.
        const RECT band{hasIcon || checked ? row.left + m_nIconX + 5 : row.left, row.top, row.right, row.bottom};
        Fill(dc, band, Sys(COLOR_HIGHLIGHT));
    }
    // For a 16 by 15 icon in a row 22 high the square is 20 by 20, one pixel below the row's top,
    // with the icon 2 pixels in from its left and top.
    const int side = m_nIconX + 4;
    const RECT square{row.left, row.top + (h - side) / 2, row.left + side, row.top + (h - side) / 2 + side};
    if (hasIcon) {
        // Swapping the two edge colours makes the difference: shadow at the top left looks pressed
        // in for a checked item, highlight there looks raised for a selected one.
        if (checked) {
            Fill(dc, square, LightenColor(menuColor, 0.6));
            Draw3dRect(dc, square, Sys(COLOR_BTNSHADOW), Sys(COLOR_3DHILIGHT));
        } else if (selected) {
            Draw3dRect(dc, square, Sys(COLOR_3DHILIGHT), Sys(COLOR_BTNSHADOW));
        }
        const POINT at{square.left + 2, square.top + (side - m_nIconY) / 2};
        if (disabled)
            DrawDisabledIcon(dc, list, index, at);
        else
            ::ImageList_Draw(list, index, dc, at.x, at.y, ILD_TRANSPARENT);
    } else if (checked) {
        Fill(dc, square, menuColor);
        if (GetWinVersion() >= 2) {
            RECT edge = square;
            ::DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
        }
        DrawCheckGlyph(dc, square, data, 5, 4);
    }
    kel::FontHandle font = MenuFont();
    kel::SelectGuard holdFont(dc, font.Get());
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldText = ::GetTextColor(dc);
    const RECT text{row.left + side + 4, row.top, row.right, row.bottom};
    // Disabled text is drawn twice: here in the highlight colour one pixel right and down, then in
    // grey by the shared call below. The grey must come last, so that it lies on top.
    if (disabled) {
        ::SetTextColor(dc, Sys(COLOR_3DHILIGHT));
        DrawLabelAndAccelerator(dc, data.m_szText, RECT{text.left + 1, text.top + 1, text.right + 1, text.bottom + 1},
                                m_nIconX);
        ::SetTextColor(dc, Sys(COLOR_GRAYTEXT));
    } else {
        ::SetTextColor(dc, Sys(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    }
    DrawLabelAndAccelerator(dc, data.m_szText, text, m_nIconX);
    ::SetTextColor(dc, oldText);
    ::SetBkMode(dc, oldMode);
}
