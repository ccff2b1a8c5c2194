/*
 * Joins the list's model to its window. The model calls back through the host methods to send
 * notices, repaint and scroll, while window messages are turned into model calls or into layout
 * and painting. The header is made by Create or, for a subclassed window, by PreSubclassWindow,
 * and the same step sets the style bits, font, colours and layout in that order. Handlers that
 * move cells, such as scrolling and sizing, first accept an open edit. Once m_bDestroying is set,
 * the host methods stop scrolling and repainting, but notices still go to the parent.
 */
#include "odctrls/lists/win32/ODListCtrl.h"
#include "odctrls/lists/win32/ODWindowClass.h"
#include "odctrls/lists/win32/ODListColumnChooser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/listctrl/ODListInput.h"
#include "odctrls/listctrl/win32/ODListNotifier.h"
#include "odctrls/paint/win32/ODImageList.h"
#include "odctrls/win32/ODInit.h"
#include "base/GbkText.h"

namespace {

constexpr const char* kListCtrlClassName = "ODListCtrl";
constexpr UINT kHeaderId = 0xFF00;
constexpr std::uintptr_t kListCtrlTag = 0x1009;
// The class's background brush: the system colour brush of value 5.
const HBRUSH kClassBrush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(5));

// Runs a measurement on the window's DC with the font selected (the DC's
// own when null); -1 without a window or a DC.
template <class Measure>
int MeasureWithFont(HWND wnd, HFONT font, Measure measure)
{
    if (wnd == nullptr)
        return -1;
    const kel::WindowDC dc(wnd);
    if (dc.Get() == nullptr)
        return -1;
    // Declared after the DC, so it is destroyed before it, while the DC is still held.
    const kel::SelectGuard keep(dc.Get(), font);
    return measure(dc.Get());
}

} // namespace

IMPLEMENT_DYNCREATE(CODListCtrl, CWnd)

BEGIN_MESSAGE_MAP(CODListCtrl, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(LVM_FINDITEMA, OnFindItem)
    ON_MESSAGE(LVM_GETITEMTEXTA, OnGetItemText)
    ON_MESSAGE(LVM_SETITEMTEXTA, OnSetItemText)
    ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
    ON_MESSAGE(WM_GETFONT, OnGetFontMsg)
    ON_WM_HSCROLL()
    ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
    ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_STYLECHANGED, OnStyleChangedMsg)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_CHAR()
    ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChange)
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CODListCtrl::CODListCtrl() : CODListModel(nullptr)
{
    // Registered here, so that a dialog's control of this class can be
    // created before the grid subclasses it.
    if (!kel::ODEnsureWindowClass(kListCtrlClassName, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, kClassBrush))
        AfxThrowResourceException();
    // The model starts with a null host because the host interface is the last base class and is
    // not yet constructed when the model is; here it can be called.
    SetHost(this);
    ResetColors();
    m_nWheelLines = GetWheelScrollLines();
}

CODListCtrl::~CODListCtrl()
{
    if (m_pColumnChooser != nullptr)
        m_pColumnChooser->DetachListCtrl();
    // The model's own destructor runs after this body, when the host part is already gone, so the
    // link has to be cut here.
    SetHost(nullptr);
}

BOOL CODListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Has to be set before the window is created: MFC calls PreSubclassWindow during creation, and
    // without the flag that call would make a header too.
    m_bCreated = TRUE;
    // Lets an object whose window was destroyed be given a new one that scrolls and repaints
    // again.
    m_bDestroying = FALSE;
    if (!CWnd::Create(kListCtrlClassName, nullptr, dwStyle | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    if (!CreateHeader()) {
        // A grid is not left without its header: the window goes as well, and the caller sees a
        // plain failure.
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

int CODListCtrl::CreateHeader()
{
    ODTagWindow(GetSafeHwnd(), "ODListCtrl", kListCtrlTag);
    if (!m_Header.Create(WS_CHILD | WS_VISIBLE | CCS_TOP | HDS_BUTTONS | HDS_DRAGDROP | HDS_FULLDRAG,
                         CRect(0, 0, 0, 0), this, kHeaderId))
        return 0;
    // The window's own style bits, as given at creation.
    SetOwnStyle(GetStyle() & 0xFFFF);
    // The parent's font when it has one; the library's otherwise.
    CWnd* parent = GetParent();
    const HFONT parentFont =
        parent != nullptr ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT)) : nullptr;
    // Follows SetOwnStyle because the row height is worked out from the style bits, and comes
    // before the header's WM_SETFONT because it makes m_Font. It does not redraw, as Layout runs
    // below anyway.
    OnSetFont(parentFont, FALSE);
    m_Header.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_Font.Get()), FALSE);
    // The skin's colours and pictures, over any colour set before.
    ApplyTheme();
    Layout();
    return 1;
}

void CODListCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // This method has no result to return, so a subclassed window whose header cannot be made
    // reports it by an exception.
    if (!m_bCreated && !CreateHeader())
        AfxThrowMemoryException();
    // A grid that does not sort turns its header's border option off.
    if ((GetOwnStyle() & ODLCS_NOSORT) != 0) {
        m_Header.SetOption(3, 0);
        m_Header.Invalidate(FALSE);
    }
}

DWORD CODListCtrl::GetListStyle() const
{
    return (GetStyle() & 0xFFFF0000u) | GetOwnStyle();
}

CODImageList* CODListCtrl::SetImageHighlightColor(COLORREF color)
{
    if (m_pImageList)
        m_pImageList->SetHighlightColor(color);
    return m_pImageList.get();
}

int CODListCtrl::GetTextHeight(HFONT hFont, int lines)
{
    return MeasureWithFont(GetSafeHwnd(), hFont, [lines](HDC dc) {
        TEXTMETRICA metrics{};
        ::GetTextMetricsA(dc, &metrics);
        return (metrics.tmHeight + metrics.tmExternalLeading) * lines;
    });
}

int CODListCtrl::MeasureTextHeight(HFONT hFont, LPCSTR text, const RECT* pRect)
{
    // Works on a copy, since DT_CALCRECT writes the measured size into the rectangle and the
    // caller's must stay as it was. The result is DrawText's return value, the height of the text.
    RECT rect = pRect != nullptr ? *pRect : RECT{0, 0, GetTotalWidth(), 0};
    return MeasureWithFont(GetSafeHwnd(), hFont, [&rect, text](HDC dc) {
        return ::DrawTextA(dc, text != nullptr ? text : "", -1, &rect,
                           DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP);
    });
}

void CODListCtrl::OnSetFont(HFONT hFont, BOOL bRedraw)
{
    LOGFONT logFont{};
    // No font, or a handle that GetObject cannot read as a font, gives the library's font, so the
    // steps below have a filled description to work from.
    if (hFont == nullptr || ::GetObjectA(hFont, sizeof logFont, &logFont) == 0)
        logFont = ODLibraryLogFont(-12);
    m_LogFont = logFont;
    m_LogBoldFont = logFont;
    m_LogBoldFont.lfWeight = FW_BOLD;
    // The grid makes a font of its own from the description. The handle passed in stays the
    // caller's and need not outlive this call.
    m_Font.Reset(::CreateFontIndirectA(&m_LogFont));
    m_BoldFont.Reset(nullptr);
    TEXTMETRICA metrics{};
    {
        const kel::WindowDC dc(GetSafeHwnd());
        const kel::SelectGuard keep(dc.Get(), m_Font.Get());
        ::GetTextMetricsA(dc.Get(), &metrics);
    }
    // The line height, the style bits and the height of the cell images together decide the row
    // height, so a list without images passes 0 for them.
    const int height = kel::ODListRowHeight(metrics.tmHeight + metrics.tmExternalLeading, GetOwnStyle(),
                                            m_pImageList ? m_pImageList->GetImageHeight() : 0);
    SetRowHeight(height);
    // State pictures are squares two pixels smaller than the row is high: a row of 18 pixels gives
    // 16 by 16.
    SetStateImageSize(height - 2, height - 2);
    if (bRedraw && GetSafeHwnd() != nullptr) {
        Layout();
        Invalidate(FALSE);
    }
}

// --- Host of the store ------------------------------------------------------------

bool CODListCtrl::HasParent() const
{
    return GetSafeHwnd() != nullptr && ODListHasParent(GetSafeHwnd());
}

std::int32_t CODListCtrl::SendToParent(const ODLCNOTIFY& notify)
{
    return GetSafeHwnd() != nullptr ? ODListSendNotify(GetSafeHwnd(), notify) : 0;
}

void CODListCtrl::InvalidateRow(std::int32_t row)
{
    if (m_bDestroying)
        return;
    InvalidateItems(row, -2, FALSE);
}

void CODListCtrl::InvalidateAll()
{
    if (GetSafeHwnd() != nullptr && !m_bDestroying)
        Invalidate(FALSE);
}

void CODListCtrl::UpdateNow()
{
    if (GetSafeHwnd() != nullptr && !m_bDestroying)
        UpdateWindow();
}

void CODListCtrl::ShowRow(std::int32_t row, bool partial)
{
    if (row < 0 || GetSafeHwnd() == nullptr || m_bDestroying)
        return;
    // At least 1, so that in a window too low for one whole row the sum below still puts the
    // wanted row at the top.
    const int page = std::max(RowsPerPage(), 1);
    // A row cut off by the bottom edge is enough here. With top row 10, five whole rows and a
    // sixth cut off, row 15 stays as it is when partial is set; otherwise the list scrolls to 15 -
    // 5 + 1 = 11 and shows rows 11 to 15 whole.
    if (partial && row >= m_nTopRow && row < m_nTopRow + GetCountPerPage(FALSE))
        return;
    if (row < m_nTopRow)
        ScrollToRow(row);
    else if (row >= m_nTopRow + page)
        ScrollToRow(row - page + 1);
}

void CODListCtrl::OnMetricsChanged()
{
    if (GetSafeHwnd() == nullptr || m_bDestroying)
        return;
    // Rows came or went: the last page stays filled, and an emptied list
    // starts again at its top.
    m_nTopRow = std::clamp(m_nTopRow, 0, LastTopRow());
    UpdateScrollBar();
    Invalidate(FALSE);
}


LRESULT CODListCtrl::OnFindItem(WPARAM wParam, LPARAM lParam)
{
    const int item = static_cast<int>(wParam);
    const auto* find = reinterpret_cast<const LVFINDINFOA*>(lParam);
    if (find == nullptr)
        return -1;
    // Only data, text, partial match and wrapping carry over to the model's search; other list
    // view flags, such as LVFI_NEARESTXY, have no effect.
    ODLCFINDINFO info{};
    if ((find->flags & LVFI_PARAM) != 0) {
        info.flags |= ODLCFI_DATA;
        // The model compares item data as 32 bits, so only the low half of a 64-bit value takes
        // part.
        info.lParam = static_cast<std::uint32_t>(find->lParam);
    }
    if ((find->flags & LVFI_STRING) != 0) {
        info.flags |= ODLCFI_TEXT;
        info.pszText = find->psz;
    }
    if ((find->flags & LVFI_PARTIAL) != 0)
        info.flags |= ODLCFI_PARTIAL;
    if ((find->flags & LVFI_WRAP) != 0)
        info.flags |= ODLCFI_WRAP;
    // The search starts after the given item; -1 starts at the top.
    std::int32_t found = FindItem(&info, 0, item == -1 ? -2 : item);
    if (found == -1) {
        // Row -1 is the default record, not an item: its match would
        // read as "not found", so the search goes on with the items.
        // Having wrapped round, it stops short of the start item.
        found = FindItem(&info, 0, -1);
        if (found == item)
            found = -2;
    }
    // The model's negative answers all become -1, the list view's answer for nothing found.
    return found >= 0 ? found : -1;
}

LRESULT CODListCtrl::OnGetItemText(WPARAM wParam, LPARAM lParam)
{
    const int item = static_cast<int>(wParam);
    auto* record = reinterpret_cast<LVITEMA*>(lParam);
    if (record == nullptr || record->pszText == nullptr || item < 0 || record->iSubItem < 0)
        return 0;
    if (record->cchTextMax <= 0)
        return 0;
    const std::string text = GetItemText(item, record->iSubItem);
    // Cut between characters: a lead byte alone at the end would join
    // whatever the caller appends.
    kel::CopyGbkField(record->pszText, static_cast<std::size_t>(record->cchTextMax), text.c_str());
    // The length of what was copied, not of the cell's whole text, which may have been cut to fit.
    return static_cast<LRESULT>(std::strlen(record->pszText));
}

LRESULT CODListCtrl::OnSetItemText(WPARAM wParam, LPARAM lParam)
{
    const int item = static_cast<int>(wParam);
    const auto* record = reinterpret_cast<const LVITEMA*>(lParam);
    if (record == nullptr || record->pszText == nullptr || item < 0 || record->iSubItem < 0)
        return 0;
    return SetItemText(item, record->iSubItem, record->pszText);
}

LRESULT CODListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        LoadTheme();
        ApplyTheme();
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // A new column order from the header waits until its drag is over and is then taken in with
    // the next message to arrive, before that message is handled.
    if (m_bOrderChanged && m_Header.GetSafeHwnd() != nullptr && !m_Header.IsDragging())
        ApplyHeaderOrder();
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CODListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHEADERA*>(lParam);
    // Every WM_NOTIFY record begins with an NMHDR, so reading hdr through this cast is valid for
    // any sender. The rest is read as an edit record only after both the window and the code
    // match.
    if (m_hEdit != nullptr && header->hdr.hwndFrom == m_hEdit && static_cast<int>(header->hdr.code) == ODLCN_ENDEDIT) {
        *pResult = OnEditEnded(reinterpret_cast<ODLCNMEDIT*>(lParam));
        return TRUE;
    }
    // A notice from the header may be about to move, size or sort the columns under the editor, so
    // the edit is accepted first, with the text taken from the editor.
    if (header->hdr.hwndFrom == m_Header.GetSafeHwnd() && m_hEdit != nullptr)
        EndEditLabel(TRUE, nullptr);
    LRESULT result = 0;
    if (header->hdr.hwndFrom == m_Header.GetSafeHwnd() && OnHeaderNotify(header, &result)) {
        *pResult = result;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CODListCtrl::OnPaint()
{
    Paint();
}

LRESULT CODListCtrl::OnSetFontMsg(WPARAM wParam, LPARAM lParam)
{
    Default();
    OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam));
    return 0;
}

LRESULT CODListCtrl::OnGetFontMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The cells' font, which the cell tip and the editors measure with.
    return reinterpret_cast<LRESULT>(m_Font.Get());
}

void CODListCtrl::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    // The editor is a window of its own over a cell, so it is closed before the cells move away
    // beneath it.
    EndEditLabel(TRUE, nullptr);
    ScrollSideways(nSBCode);
}

void CODListCtrl::OnVScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    EndEditLabel(TRUE, nullptr);
    ScrollRows(nSBCode);
}

LRESULT CODListCtrl::OnQueryNewPalette(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    Invalidate(FALSE);
    return Default();
}

LRESULT CODListCtrl::OnPaletteChanged(WPARAM wParam, LPARAM /*lParam*/)
{
    // wParam names the window that changed the palette. The grid skips its own change, which would
    // otherwise make it repaint in answer to itself.
    if (reinterpret_cast<HWND>(wParam) != GetSafeHwnd())
        Invalidate(FALSE);
    return Default();
}

void CODListCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Makes room for the edge that OnNcPaint draws. With a border of 1 pixel and an edge of 2,
    // each side shrinks by 1 here and by 1 more in the default handling, 2 in all.
    if ((GetStyle() & WS_BORDER) != 0 && lpncsp != nullptr) {
        // The sunken edge takes the place of the plain border; the
        // default handling then takes the border and the grid's own
        // scroll bars. The window rectangle comes first in either form.
        auto* rect = reinterpret_cast<RECT*>(lpncsp);
        ::InflateRect(rect, ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXEDGE),
                      ::GetSystemMetrics(SM_CYBORDER) - ::GetSystemMetrics(SM_CYEDGE));
    }
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CODListCtrl::OnNcPaint()
{
    Default();
    if ((GetStyle() & WS_BORDER) == 0)
        return;
    // Drawing here counts from the window's corner, not the screen's, so the rectangle is moved to
    // the origin: (100, 50, 300, 250) becomes (0, 0, 200, 200). The default handling ran first, so
    // the edge lies over the plain border it drew.
    const kel::WindowDC dc = kel::WindowDC::WholeWindow(GetSafeHwnd());
    RECT rect{};
    GetWindowRect(&rect);
    ::OffsetRect(&rect, -rect.left, -rect.top);
    ::DrawEdge(dc.Get(), &rect, EDGE_SUNKEN, BF_RECT);
}

BOOL CODListCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the background as erased, so that Windows does not fill it before each paint, which
    // would flicker.
    return TRUE;
}

LRESULT CODListCtrl::OnStyleChangedMsg(WPARAM wParam, LPARAM lParam)
{
    // A change of the extended style arrives with GWL_EXSTYLE and gets the default handling only.
    if (wParam == static_cast<WPARAM>(GWL_STYLE) && lParam != 0)
        OnStyleChanged(*reinterpret_cast<const STYLESTRUCT*>(lParam));
    return Default();
}

void CODListCtrl::OnDestroy()
{
    // The parent hears of every item's deletion before the window goes.
    m_bDestroying = TRUE;
    DeleteAllItems();
    CWnd::OnDestroy();
}

void CODListCtrl::OnSize(UINT nType, int cx, int cy)
{
    EndEditLabel(TRUE, nullptr);
    Layout();
    CWnd::OnSize(nType, cx, cy);
}

void CODListCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    std::int32_t column = -1;
    const std::int32_t row = GetFocusCell(&column);
    // The typed character is passed on as the key that starts the edit. A space, a focus on no
    // single cell, or an edit that does not begin leaves the character to the default handling.
    if (m_bTypeToEdit && column >= 0 && nChar != VK_SPACE && EditLabel(row, column, nChar))
        return;
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

LRESULT CODListCtrl::OnSettingChange(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_nWheelLines = GetWheelScrollLines();
    return Default();
}

BOOL CODListCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    // Through WM_VSCROLL, which ends an open edit first.
    const kel::ODListWheelScroll scroll = kel::ODListWheel(zDelta, m_nWheelLines, std::max(GetRowCount(), 1));
    const UINT code = scroll.bPages ? (scroll.nSteps > 0 ? SB_PAGEUP : SB_PAGEDOWN)
                                    : (scroll.nSteps > 0 ? SB_LINEUP : SB_LINEDOWN);
    // One message is posted for each step, so -3 line steps become three SB_LINEDOWN. Zero steps
    // post nothing, and the wheel message still counts as handled.
    for (std::int32_t i = 0; i < std::abs(scroll.nSteps); ++i)
        PostMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
    return TRUE;
}

HFONT CODListCtrl::BoldFont()
{
    if (!m_BoldFont)
        m_BoldFont.Reset(::CreateFontIndirectA(&m_LogBoldFont));
    return m_BoldFont.Get();
}

UINT CODListCtrl::OnGetDlgCode()
{
    // In a dialog the arrow keys then reach the grid instead of moving the focus between controls;
    // Tab is not asked for and still leaves the grid.
    return DLGC_WANTARROWS;
}

void CODListCtrl::OnSetFocus(CWnd* pOldWnd)
{
    m_bHasFocus = TRUE;
    Invalidate(FALSE);
    CWnd::OnSetFocus(pOldWnd);
}

void CODListCtrl::OnKillFocus(CWnd* pNewWnd)
{
    // The grid's own windows (its in-place editor) keep the focused
    // look of the selection.
    const HWND next = kelmfc::SafeHwnd(pNewWnd);
    m_bHasFocus = next != nullptr && ::IsChild(GetSafeHwnd(), next) ? TRUE : FALSE;
    // Sent even when the focus goes to the grid's own editor; the parent can tell by the window
    // handle in the last argument, 0 for none. Window handles have only 32 significant bits, so
    // the cast loses nothing.
    SendNotify(ODLCN_KILLFOCUS, -2, 0, 0, static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(next)));
    Invalidate(FALSE);
    CWnd::OnKillFocus(pNewWnd);
}
