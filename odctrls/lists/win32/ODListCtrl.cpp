#include "odctrls/lists/win32/ODListCtrl.h"
#include "odctrls/lists/win32/ODListEditHost.h"
#include "odctrls/lists/win32/ODWindowClass.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/listctrl/ODListInput.h"
#include "odctrls/listctrl/win32/ODListNotifier.h"
#include "odctrls/listctrl/win32/ODListSystem.h"
#include "odctrls/controls/win32/SBContainerWnd.h"
#include "odctrls/lists/ODHeaderColumns.h"
#include "odctrls/paint/win32/ODImageList.h"
#include "odctrls/win32/ODInit.h"
#include "base/GbkText.h"

namespace {

constexpr const char* kClassName = "ODListCtrl";
constexpr UINT kHeaderId = 0xFF00;
constexpr std::uintptr_t kListCtrlTag = 0x1009;
// The class's background brush: the system colour brush of value 5.
const HBRUSH kClassBrush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(5));

bool KeyDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

} // namespace

IMPLEMENT_DYNCREATE(CODListCtrl, CWnd)

CODListCtrl::CODListCtrl() : CODListModel(nullptr)
{
    // Registered here, so that a dialog's control of this class can be
    // created before the grid subclasses it.
    if (!kel::ODEnsureWindowClass(kClassName, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, kClassBrush))
        AfxThrowResourceException();
    SetHost(this);
    ResetColors();
    m_nWheelLines = ODGetWheelScrollLines();
}

CODListCtrl::~CODListCtrl()
{
    SetHost(nullptr);
}

BOOL CODListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_bCreated = TRUE;
    m_bDestroying = FALSE;
    if (!CWnd::Create(kClassName, nullptr, dwStyle | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    if (!CreateHeader()) {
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
    if (!m_bCreated && !CreateHeader())
        AfxThrowMemoryException();
}

void CODListCtrl::OnSetFont(HFONT hFont, BOOL bRedraw)
{
    LOGFONT logFont{};
    if (hFont == nullptr || ::GetObjectA(hFont, sizeof logFont, &logFont) == 0)
        logFont = ODLibraryLogFont(-12);
    m_LogFont = logFont;
    m_LogBoldFont = logFont;
    m_LogBoldFont.lfWeight = FW_BOLD;
    m_Font.Reset(::CreateFontIndirectA(&m_LogFont));
    TEXTMETRICA metrics{};
    {
        const kel::WindowDC dc(GetSafeHwnd());
        const kel::SelectGuard keep(dc.Get(), m_Font.Get());
        ::GetTextMetricsA(dc.Get(), &metrics);
    }
    const int height = kel::ODListRowHeight(metrics.tmHeight + metrics.tmExternalLeading, GetOwnStyle(),
                                            m_pImageList ? m_pImageList->GetImageHeight() : 0);
    SetRowHeight(height);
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

void CODListCtrl::ShowRow(std::int32_t row)
{
    if (row < 0 || GetSafeHwnd() == nullptr || m_bDestroying)
        return;
    const int page = std::max(RowsPerPage(), 1);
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

// --- Geometry and scrolling ---------------------------------------------------------

int CODListCtrl::HeaderHeight() const
{
    if (m_Header.GetSafeHwnd() == nullptr || !m_Header.IsWindowVisible())
        return 0;
    RECT rect{};
    m_Header.GetWindowRect(&rect);
    return rect.bottom - rect.top;
}

RECT CODListCtrl::TopRowBand() const
{
    RECT client{};
    GetClientRect(&client);
    const int top = std::min(client.bottom, client.top + HeaderHeight());
    if ((GetOwnStyle() & ODLCS_DEFAULTROW) == 0)
        return RECT{client.left, top, client.right, top};
    const int height = GetRowHeight() + 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME);
    return RECT{client.left, top, client.right, std::min(client.bottom, static_cast<LONG>(top + height))};
}

RECT CODListCtrl::ItemsArea() const
{
    RECT client{};
    GetClientRect(&client);
    client.top = TopRowBand().bottom;
    return client;
}

int CODListCtrl::LastTopRow()
{
    std::int32_t last = GetRowCount() - 1;
    if (last <= 0)
        return 0;
    const RECT area = ItemsArea();
    std::int32_t first = -1;
    RowsInView(area.bottom - area.top, 0, true, &first, &last, true);
    return first >= 0 ? first : last;
}

int CODListCtrl::RowsPerPage()
{
    const RECT area = ItemsArea();
    return RowsInView(area.bottom - area.top, m_nTopRow, true, nullptr, nullptr, false);
}

void CODListCtrl::Layout()
{
    RECT client{};
    GetClientRect(&client);
    WINDOWPOS pos{};
    HDLAYOUT layout{&client, &pos};
    m_Header.Layout(&layout);
    const int width = std::max(static_cast<int>(client.right), GetTotalWidth());
    m_Header.SetWindowPos(nullptr, -m_nScrollX, 0, width, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollBar();
    const int maxX = std::max(GetTotalWidth() - static_cast<int>(client.right - client.left), 0);
    if (m_nScrollX > maxX)
        ScrollToX(maxX);
}

CSBContainerWnd* CODListCtrl::Container() const
{
    return dynamic_cast<CSBContainerWnd*>(GetParent());
}

void CODListCtrl::SetBar(int bar, SCROLLINFO* info)
{
    // Past the range the bar is hidden; the container's bars are ours.
    const bool needed = info->nMax > info->nMin && static_cast<int>(info->nPage) <= info->nMax - info->nMin;
    if (CSBContainerWnd* container = Container()) {
        container->SetScrollInfo(bar, info, TRUE);
        container->ShowScrollBar(bar, needed ? TRUE : FALSE);
        if (bar == SB_VERT && !needed && m_Header.GetSafeHwnd() != nullptr)
            m_Header.Invalidate();
        return;
    }
    ::SetScrollInfo(GetSafeHwnd(), bar, info, TRUE);
    ::ShowScrollBar(GetSafeHwnd(), bar, needed ? TRUE : FALSE);
}

int CODListCtrl::TrackPosition(int bar) const
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    BOOL read = FALSE;
    if (CSBContainerWnd* container = Container())
        read = container->GetScrollInfo(bar, &info, SIF_TRACKPOS);
    else
        read = ::GetScrollInfo(GetSafeHwnd(), bar, &info);
    if (!read)
        return 0;
    return std::min(info.nTrackPos, bar == SB_VERT ? GetRowCount() : GetTotalWidth());
}

void CODListCtrl::ScrollToX(int x)
{
    const RECT area = ItemsArea();
    const int width = area.right - area.left;
    m_nScrollX = std::clamp(x, 0, std::max(GetTotalWidth() - width, 0));
    if (GetSafeHwnd() == nullptr)
        return;
    RECT client{};
    GetClientRect(&client);
    const int headerWidth = std::max(static_cast<int>(client.right), GetTotalWidth());
    if (m_Header.GetSafeHwnd() != nullptr)
        m_Header.SetWindowPos(nullptr, -m_nScrollX, 0, headerWidth, HeaderHeight(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollBar();
    InvalidateRect(&area, FALSE);
}

void CODListCtrl::OnHScroll(UINT code)
{
    const RECT area = ItemsArea();
    const int width = area.right - area.left;
    int x = m_nScrollX;
    switch (code) {
    case SB_LINELEFT:
        x -= width / 8;
        break;
    case SB_LINERIGHT:
        x += width / 8;
        break;
    case SB_PAGELEFT:
        x -= width;
        break;
    case SB_PAGERIGHT:
        x += width;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        x = TrackPosition(SB_HORZ);
        break;
    case SB_TOP:
        x = 0;
        break;
    case SB_BOTTOM:
        x = GetTotalWidth();
        break;
    default:
        return;
    }
    ScrollToX(x);
}

void CODListCtrl::EnsureColumnVisible(int position)
{
    if (position < 0 || position >= GetColumnCount())
        return;
    const RECT area = ItemsArea();
    const int left = GetPositionLeft(position);
    const int right = left + GetColumnWidth(GetColumnIndex(position));
    if (left < m_nScrollX || right > m_nScrollX + (area.right - area.left))
        ScrollToX(left);
}

void CODListCtrl::UpdateScrollBar()
{
    const int page = std::max(RowsPerPage(), 1);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(GetRowCount() - 1, 0);
    info.nPage = static_cast<UINT>(page);
    info.nPos = m_nTopRow;
    SetBar(SB_VERT, &info);
    const RECT area = ItemsArea();
    const int width = area.right - area.left;
    SCROLLINFO horz{};
    horz.cbSize = sizeof(horz);
    horz.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    horz.nMax = GetTotalWidth() > width ? GetTotalWidth() - 1 : 0;
    horz.nPage = static_cast<UINT>(std::max(width, 0));
    horz.nPos = m_nScrollX;
    SetBar(SB_HORZ, &horz);
}

void CODListCtrl::ScrollToRow(int row)
{
    const int page = std::max(RowsPerPage(), 1);
    const int top = std::clamp(row, 0, std::max(GetRowCount() - page, 0));
    if (top == m_nTopRow)
        return;
    m_nTopRow = top;
    UpdateScrollBar();
    const RECT area = ItemsArea();
    InvalidateRect(&area, FALSE);
}

void CODListCtrl::OnVScroll(UINT code)
{
    const int page = std::max(RowsPerPage(), 1);
    int top = m_nTopRow;
    switch (code) {
    case SB_LINEUP:
        --top;
        break;
    case SB_LINEDOWN:
        ++top;
        break;
    case SB_PAGEUP:
        top -= page;
        break;
    case SB_PAGEDOWN:
        top += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = TrackPosition(SB_VERT);
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        top = GetRowCount();
        break;
    default:
        return;
    }
    ScrollToRow(top);
}

// --- Painting ----------------------------------------------------------------------

// --- Input ----------------------------------------------------------------------------

void CODListCtrl::OnButtonDown(CPoint point)
{
    SetFocus();
    const RECT area = ItemsArea();
    const int rowHeight = std::max(GetRowHeight(), 1);
    const int row = point.y >= area.top ? m_nTopRow + (point.y - area.top) / rowHeight : -2;
    const int position = PositionAt(point.x - static_cast<int>(area.left) + m_nScrollX);
    ODLCHITTEST hit{};
    hit.x = point.x;
    hit.y = point.y;
    ODLCVIEWAREA view{};
    const RECT list = ItemsArea();
    view.rcList = ODLCRECT{list.left, list.top, list.right, list.bottom};
    const RECT band = TopRowBand();
    view.rcBand = ODLCRECT{band.left, band.top, band.right, band.bottom};
    view.cyBandFrame = 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME);
    view.nTopRow = m_nTopRow;
    view.nScrollX = m_nScrollX;
    HitTest(&hit, view);
    if ((hit.flags & ODLCHT_EXPANDBOX) != 0 && hit.pNode != nullptr) {
        // The parent may refuse; the press then counts as a plain click.
        if (SendNotify(ODLCN_ITEMEXPANDING, hit.iItem, hit.iSubItem, 0, 0) == 0) {
            Expand(hit.pNode, 2);
            SendNotify(ODLCN_ITEMEXPANDED, hit.iItem, hit.iSubItem, 0, 0);
            UpdateScrollBar();
            Invalidate(FALSE);
            return;
        }
    }
    if ((hit.flags & ODLCHT_DEFAULTROW) != 0) {
        // The fixed top row takes the focus but no selection.
        SetFocusCell(-1, position);
        Invalidate(FALSE);
        NotifyItemClick(ODLCN_CLICK, KeyDown(VK_CONTROL) ? MK_CONTROL : 0, hit);
        return;
    }
    hit.iItem = -2;
    hit.iRow = row;
    hit.iPosition = position;
    if (row < 0 || row >= GetRowCount()) {
        ClearSelection();
    } else {
        std::int32_t focusColumn = -1;
        const std::int32_t focusRow = GetFocusCell(&focusColumn);
        const bool ctrl = KeyDown(VK_CONTROL);
        const bool shift = KeyDown(VK_SHIFT);
        hit.iItem = OrderToIndex(row);
        const kel::ODListSelectStep step = kel::ODListClickSelect(row, m_nAnchorRow, ctrl, shift);
        SelectRange(step.nFrom, step.nTo, step.bSelect, step.bKeepOthers, step.bToggle, true);
        m_nAnchorRow = step.nAnchor;
        SetFocusCell(row, position);
        // A plain click on the cell that already had the focus edits it.
        if (!ctrl && !shift && position >= 0 && focusRow == row && focusColumn == position)
            EditLabel(row, position, 1);
    }
    NotifyItemClick(ODLCN_CLICK, KeyDown(VK_CONTROL) ? MK_CONTROL : 0, hit);
}

int CODListCtrl::PositionAt(int x) const
{
    for (int position = 0; position < GetColumnCount(); ++position) {
        const int left = GetPositionLeft(position);
        if (x >= left && x < left + GetColumnWidth(GetColumnIndex(position)))
            return position;
    }
    return -1;
}

RECT CODListCtrl::CellRect(int row, int position) const
{
    const RECT area = ItemsArea();
    const int top = area.top + (row - m_nTopRow) * GetRowHeight();
    const int left = area.left - m_nScrollX + GetPositionLeft(position);
    return RECT{left, top, left + GetColumnWidth(GetColumnIndex(position)), top + GetRowHeight()};
}

int CODListCtrl::EditLabel(int row, int position, UINT key)
{
    if (row < 0 || row >= GetRowCount() || position < 0 || position >= GetColumnCount())
        return 0;
    // A read-only row keeps its cells as they are.
    if ((GetItemState(OrderToIndex(row)) & ODLCIS_READONLY) != 0)
        return 0;
    if (m_hEdit != nullptr)
        EndEditLabel(TRUE, nullptr);
    m_nEditItem = OrderToIndex(row);
    m_nEditSubItem = GetColumnIndex(position);
    std::string text = GetItemText(m_nEditItem, m_nEditSubItem);
    ODLCNMEDIT record{};
    record.hdr.hwndFrom = GetSafeHwnd();
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = static_cast<UINT>(ODLCN_BEGINEDIT);
    record.iItem = m_nEditItem;
    record.iSubItem = m_nEditSubItem;
    record.rcCell = CellRect(row, position);
    record.nKey = key;
    record.pszText = text.data();
    record.nData = GetItemData(m_nEditItem);
    if (NotifyEdit(&record) != 0) {
        // The parent edits the cell itself, in its own window if it gave one.
        if (record.hwndEdit == nullptr || !::IsWindow(record.hwndEdit))
            return 0;
        m_hEdit = record.hwndEdit;
        ::SetFocus(m_hEdit);
        return 1;
    }
    RECT place = record.rcCell;
    place.left += GetCellMargin() - 2;
    place.top += 2;
    auto* editor = new CODListEditHost(m_nEditItem, m_nEditSubItem);
    if (!editor->CreateOver(this, place, text.c_str(), m_Font.Get())) {
        delete editor;
        return 0;
    }
    m_hEdit = editor->GetSafeHwnd();
    editor->SetFocus();
    editor->StartEdit(key);
    return 1;
}

void CODListCtrl::EndEditLabel(BOOL bAccept, const ODLCNMEDIT* pRecord)
{
    const HWND edit = m_hEdit;
    if (edit == nullptr)
        return;
    m_hEdit = nullptr;
    if (bAccept && !IsVirtual()) {
        if (pRecord != nullptr && pRecord->pszText != nullptr) {
            SetItemText(m_nEditItem, m_nEditSubItem, pRecord->pszText);
        } else if (::IsWindow(edit)) {
            char text[256] = {};
            if (::GetWindowTextA(edit, text, sizeof(text)) > 0 || ::GetLastError() == 0)
                SetItemText(m_nEditItem, m_nEditSubItem, text);
        }
    }
    if (::IsWindow(edit))
        ::PostMessageA(edit, WM_CLOSE, 0, 0);
    if (::GetFocus() != GetSafeHwnd())
        m_bHasFocus = FALSE;
    InvalidateRow(ItemToRow(m_nEditItem));
}

LRESULT CODListCtrl::NotifyEdit(ODLCNMEDIT* pRecord)
{
    CWnd* parent = GetParent();
    const std::int32_t code = static_cast<std::int32_t>(pRecord->hdr.code);
    if (parent == nullptr || (GetNotifyMask() & ODNotifyBit(code)) == 0)
        return 0;
    pRecord->hdr.hwndFrom = GetSafeHwnd();
    pRecord->hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    return parent->SendMessage(WM_NOTIFY, pRecord->hdr.idFrom, reinterpret_cast<LPARAM>(pRecord));
}

LRESULT CODListCtrl::OnEditEnded(ODLCNMEDIT* pRecord)
{
    if (m_hEdit == nullptr || pRecord->hwndEdit != m_hEdit)
        return 0;
    ODLCNMEDIT forward = *pRecord;
    forward.hdr.hwndFrom = GetSafeHwnd();
    forward.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    forward.iItem = m_nEditItem;
    forward.iSubItem = m_nEditSubItem;
    forward.nData = GetItemData(m_nEditItem);
    if (NotifyEdit(&forward) != 0)
        EndEditLabel(FALSE, nullptr);
    else
        EndEditLabel(pRecord->nKey != VK_ESCAPE, pRecord);
    return 0;
}

void CODListCtrl::OnKey(UINT key)
{
    m_bTypeToEdit = FALSE;
    if (SendNotify(ODLCN_KEYDOWN, GetFocusCell(nullptr), 0, static_cast<std::int32_t>(key), 0) != 0)
        return;
    kel::ODListNavKey nav;
    switch (key) {
    case VK_UP: nav = kel::ODListNavKey::Up; break;
    case VK_DOWN: nav = kel::ODListNavKey::Down; break;
    case VK_PRIOR: nav = kel::ODListNavKey::PageUp; break;
    case VK_NEXT: nav = kel::ODListNavKey::PageDown; break;
    case VK_HOME: nav = kel::ODListNavKey::Home; break;
    case VK_END: nav = kel::ODListNavKey::End; break;
    case VK_SPACE: {
        const int focus = GetFocusCell(nullptr);
        if (focus >= 0)
            SelectRange(focus, focus, true, true, KeyDown(VK_CONTROL), true);
        return;
    }
    case VK_LEFT:
    case VK_RIGHT:
        OnSideKey(key == VK_RIGHT);
        return;
    case VK_ESCAPE:
        return;
    default:
        m_bTypeToEdit = !KeyDown(VK_CONTROL);
        return;
    }
    kel::ODListRowView view;
    view.nFocusRow = GetFocusCell(nullptr);
    view.nRowCount = GetRowCount();
    view.nFirstVisible = m_nTopRow;
    view.nLastVisible = std::min(m_nTopRow + std::max(RowsPerPage(), 1) - 1, GetRowCount() - 1);
    bool scrollFirst = false;
    std::optional<std::int32_t> target = kel::ODListKeyTarget(nav, view, &scrollFirst);
    if (scrollFirst) {
        OnVScroll(nav == kel::ODListNavKey::PageUp ? SB_PAGEUP : SB_PAGEDOWN);
        view.nFirstVisible = m_nTopRow;
        view.nLastVisible = std::min(m_nTopRow + std::max(RowsPerPage(), 1) - 1, GetRowCount() - 1);
        target = kel::ODListKeyTarget(nav, view, nullptr);
    }
    if (!target || *target < 0)
        return;
    const bool ctrl = KeyDown(VK_CONTROL);
    const bool shift = KeyDown(VK_SHIFT);
    kel::ODListSelectStep step;
    if (nav == kel::ODListNavKey::Home || nav == kel::ODListNavKey::End)
        step = kel::ODListEdgeSelect(nav == kel::ODListNavKey::End, GetRowCount() - 1, m_nAnchorRow, ctrl, shift);
    else
        step = kel::ODListKeySelect(*target, m_nAnchorRow, ctrl, shift);
    SelectRange(step.nFrom, step.nTo, step.bSelect, step.bKeepOthers, step.bToggle, true);
    m_nAnchorRow = step.nAnchor;
    ShowRow(step.nFrom);
}

void CODListCtrl::OnSideKey(bool right)
{
    std::int32_t column = -1;
    GetFocusCell(&column);
    // A tree without a focused column walks its nodes; any other list
    // scrolls sideways by one eighth of the items area.
    if (IsTree() && column <= 0) {
        OnTreeKey(right);
        return;
    }
    if (column < 0)
        OnHScroll(right ? SB_LINERIGHT : SB_LINELEFT);
}

void CODListCtrl::OnTreeKey(bool right)
{
    const std::int32_t row = GetFocusCell(nullptr);
    if (row < 0)
        return;
    ODLCNODE* node = GetItemNode(OrderToIndex(row));
    if (node == nullptr)
        return;
    ODLCNODE* target = nullptr;
    if (right) {
        if (HasChildren(node) == 0)
            return;
        if (node->bExpanded == 0) {
            Expand(node, 1);
            UpdateScrollBar();
            Invalidate(FALSE);
            return;
        }
        target = node->pFirstChild;
    } else {
        if (HasChildren(node) != 0 && node->bExpanded != 0) {
            Expand(node, 0);
            UpdateScrollBar();
            Invalidate(FALSE);
            return;
        }
        target = GetNextTreeItem(node, 3); // the parent, none at the top
    }
    const std::int32_t item = target != nullptr ? GetNodeItem(target) : -1;
    const std::int32_t targetRow = item >= 0 ? ItemToRow(item) : -1;
    if (targetRow < 0)
        return;
    SelectRange(targetRow, targetRow, true, false, false, true);
    m_nAnchorRow = targetRow;
    ShowRow(targetRow);
}

// --- Header ------------------------------------------------------------------------------

void CODListCtrl::SyncHeader()
{
    if (m_Header.GetSafeHwnd() == nullptr)
        return;
    if (HeaderHoldsShownColumns()) {
        for (int index = 0; index < m_Header.GetItemCount(); ++index) {
            char title[kTextBuffer] = {};
            HDITEMA item{};
            item.mask = HDI_WIDTH | HDI_TEXT | HDI_LPARAM;
            item.pszText = title;
            item.cchTextMax = sizeof title;
            if (!m_Header.GetItem(index, &item))
                continue;
            const ODLCCOLUMN* record = GetColumn(static_cast<int>(item.lParam));
            HDITEMA update{};
            if (item.cxy != record->cx) {
                update.mask |= HDI_WIDTH;
                update.cxy = record->cx;
            }
            if (record->strText != title) {
                update.mask |= HDI_TEXT;
                update.pszText = const_cast<char*>(record->strText.c_str());
            }
            if (update.mask != 0)
                m_Header.SetItem(index, &update);
        }
    } else {
        RebuildHeader();
    }
    Layout();
    Invalidate(FALSE);
}

bool CODListCtrl::HeaderHoldsShownColumns()
{
    const int count = m_Header.GetItemCount();
    if (count != GetColumnCount())
        return false;
    for (int position = 0; position < count; ++position) {
        HDITEMA item{};
        item.mask = HDI_LPARAM;
        const int index = static_cast<int>(m_Header.SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(position)));
        if (!m_Header.GetItem(index, &item) || static_cast<int>(item.lParam) != GetColumnIndex(position))
            return false;
    }
    return true;
}

void CODListCtrl::RebuildHeader()
{
    // The sort mark names a header item: the column under it is found again
    // after the rebuild, and a column no longer shown takes the mark along.
    BOOL ascending = TRUE;
    const int marked = m_Header.GetSortColumn(&ascending);
    HDITEMA markedItem{};
    markedItem.mask = HDI_LPARAM;
    const int sorted = marked >= 0 && m_Header.GetItem(marked, &markedItem) ? static_cast<int>(markedItem.lParam) : -1;
    while (m_Header.GetItemCount() > 0)
        m_Header.DeleteItem(0);
    for (int position = 0; position < GetColumnCount(); ++position) {
        const int column = GetColumnIndex(position);
        const ODLCCOLUMN* record = GetColumn(column);
        HDITEMA item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM;
        item.cxy = record->cx;
        item.pszText = const_cast<char*>(record->strText.c_str());
        // The title always shows; the column's alignment and picture carry over.
        item.fmt = HDF_STRING | static_cast<int>(record->nFormat & (HDF_JUSTIFYMASK | HDF_IMAGE));
        if ((record->nFormat & HDF_IMAGE) != 0) {
            item.mask |= HDI_IMAGE;
            item.iImage = record->iImage;
        }
        item.lParam = column;
        m_Header.InsertItem(position, &item);
        ODHDCOLUMN limits;
        limits.dwFlags = (record->nFormat >> 16) & 0xFFu;
        limits.cxMin = record->cxMin;
        limits.cxMax = record->cxMax;
        limits.strTip = GetColumnTip(column);
        limits.nData2 = column;
        m_Header.SetColumnRecord(position, &limits);
    }
    // The items were made again in display order.
    m_Header.SetSortColumn(sorted >= 0 ? ColumnToPosition(sorted) : -1, ascending);
}

void CODListCtrl::OnColumnsChanged()
{
    if (m_bHeaderChanging || m_bDestroying || GetSafeHwnd() == nullptr)
        return;
    SyncHeader();
}

BOOL CODListCtrl::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    EndEditLabel(TRUE, nullptr);
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    const DWORD wanted = (GetStyle() & ~remove) | add;
    CWnd::ModifyStyle(remove, add, flags);
    // Asking for the style the window has already is no refusal.
    return GetStyle() == wanted ? TRUE : FALSE;
}

void CODListCtrl::OnStyleChanged(const STYLESTRUCT& change)
{
    // Only the own bits the change touched: others set on the grid alone
    // stay as they are.
    const std::uint32_t changed = (change.styleOld ^ change.styleNew) & 0xFFFFu;
    if (changed == 0)
        return;
    SetOwnStyle((GetOwnStyle() & ~changed) | (change.styleNew & changed));
    if (m_Header.GetSafeHwnd() == nullptr || m_bDestroying)
        return;
    Layout();
    Invalidate(FALSE);
}

void CODListCtrl::SetStretchWidth(int width)
{
    CODListModel::SetStretchWidth(width);
    SyncHeader();
}

void CODListCtrl::ApplyHeaderOrder()
{
    m_bOrderChanged = FALSE;
    const int count = m_Header.GetItemCount();
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 0 ||
        !m_Header.SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order.data())))
        return;
    for (int position = 0; position < count; ++position) {
        HDITEMA item{};
        item.mask = HDI_LPARAM;
        if (m_Header.GetItem(order[static_cast<std::size_t>(position)], &item))
            MoveColumn(static_cast<int>(item.lParam), position);
    }
    // The stretch went to the column now first: the header shows it there.
    if (GetStretchWidth() > 0)
        SyncHeader();
    Invalidate(FALSE);
}

BOOL CODListCtrl::OnHeaderNotify(const NMHEADERA* pHeader, LRESULT* pResult)
{
    *pResult = 0;
    HDITEMA item{};
    item.mask = HDI_LPARAM | HDI_WIDTH;
    const bool known = pHeader->iItem >= 0 && m_Header.GetItem(pHeader->iItem, &item);
    const int column = known ? static_cast<int>(item.lParam) : -1;
    switch (pHeader->hdr.code) {
    case HDN_ITEMCLICKA: {
        if (column < 0)
            return TRUE;
        ODLCNOTIFY click;
        click.code = ODLCN_COLUMNCLICK;
        click.nInfo = column;
        click.iItem = -2;
        click.iSubItem = column;
        if (NotifyParent(click) == 0 && !IsVirtual() && (GetOwnStyle() & ODLCS_NOSORT) == 0) {
            std::int32_t sorted = -1;
            bool ascending = true;
            GetSortColumn(&sorted, &ascending);
            SortItems(column, sorted == column ? !ascending : true);
            m_Header.SetSortColumn(pHeader->iItem, sorted == column ? !ascending : TRUE);
            Invalidate(FALSE);
        }
        return TRUE;
    }
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
        if (column >= 0 && pHeader->pitem != nullptr && (pHeader->pitem->mask & HDI_WIDTH) != 0) {
            m_bHeaderChanging = TRUE;
            SetColumnWidth(column, item.cxy);
            m_bHeaderChanging = FALSE;
            if (!m_Header.IsDragging())
                ScrollToX(m_nScrollX);
            SendNotify(ODLCN_COLUMNCHANGED, -2, column, 0, 0);
            Invalidate(FALSE);
        }
        return TRUE;
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW: {
        ODLCNOTIFY notify;
        notify.code = ODLCN_DIVIDERDBLCLICK;
        notify.nInfo = column;
        notify.iItem = -2;
        notify.iSubItem = column;
        if (column >= 0 && NotifyParent(notify) == 0 && !IsVirtual())
            FitColumnToContent(column);
        return TRUE;
    }
    case HDN_ENDDRAG:
        // The header reorders itself after this answer; the new order is
        // taken when it has.
        m_bOrderChanged = TRUE;
        PostMessage(WM_NULL);
        Invalidate(FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

void CODListCtrl::FitColumnToContent(int column)
{
    const ODLCCOLUMN* record = GetColumn(column);
    const int position = ColumnToPosition(column);
    if (record == nullptr || position < 0 || (record->nFormat & (ODHDCOLUMN::kFixedWidth << 16)) != 0)
        return;
    const kel::WindowDC dc(GetSafeHwnd());
    const kel::SelectGuard keep(dc.Get(), m_Font.Get());
    // Bold rows are drawn in the bold font, so they are measured in it.
    kel::FontHandle bold;
    int widest = 0;
    for (int item = 0; item < GetItemCount(); ++item) {
        ODLCITEM cell{};
        char text[kTextBuffer] = {};
        if (!ReadCell(item, column, &cell, text))
            continue;
        int width = 2 * GetCellMargin();
        if ((cell.mask & ODLCIF_IMAGE) != 0 && m_pImageList)
            width += m_pImageList->GetImageWidth() + GetCellMargin();
        if ((cell.mask & ODLCIF_STATEIMAGE) != 0)
            width += GetStateImageWidth() + GetCellMargin();
        if ((cell.mask & ODLCIF_TEXT) != 0) {
            const bool isBold = (cell.nState & ODLCIS_BOLD) != 0;
            if (isBold && !bold)
                bold.Reset(::CreateFontIndirectA(&m_LogBoldFont));
            SIZE extent{};
            {
                const kel::SelectGuard font(dc.Get(), isBold ? bold.Get() : nullptr);
                ::GetTextExtentPoint32A(dc.Get(), text, static_cast<int>(std::strlen(text)), &extent);
            }
            width += extent.cx;
        }
        if (position == 0 && cell.iIndent >= 0)
            width += cell.iIndent * GetRowHeight();
        widest = std::max(widest, width);
    }
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = widest;
    m_Header.SetItem(position, &item);
}

LRESULT CODListCtrl::OnListViewMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int item = static_cast<int>(wParam);
    switch (message) {
    case LVM_FINDITEMA: {
        const auto* find = reinterpret_cast<const LVFINDINFOA*>(lParam);
        if (find == nullptr)
            return -1;
        ODLCFINDINFO info{};
        if ((find->flags & LVFI_PARAM) != 0) {
            info.flags |= ODLCFI_DATA;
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
        return found >= 0 ? found : -1;
    }
    case LVM_GETITEMTEXTA: {
        auto* record = reinterpret_cast<LVITEMA*>(lParam);
        if (record == nullptr || record->pszText == nullptr || item < 0 || record->iSubItem < 0)
            return 0;
        if (record->cchTextMax <= 0)
            return 0;
        const std::string text = GetItemText(item, record->iSubItem);
        // Cut between characters: a lead byte alone at the end would join
        // whatever the caller appends.
        kel::CopyGbkField(record->pszText, static_cast<std::size_t>(record->cchTextMax), text.c_str());
        return static_cast<LRESULT>(std::strlen(record->pszText));
    }
    case LVM_SETITEMTEXTA: {
        const auto* record = reinterpret_cast<const LVITEMA*>(lParam);
        if (record == nullptr || record->pszText == nullptr || item < 0 || record->iSubItem < 0)
            return 0;
        return SetItemText(item, record->iSubItem, record->pszText);
    }
    default:
        return 0;
    }
}

LRESULT CODListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        LoadTheme();
        ApplyTheme();
        return CWnd::WindowProc(message, wParam, lParam);
    }
    if (m_bOrderChanged && m_Header.GetSafeHwnd() != nullptr && !m_Header.IsDragging())
        ApplyHeaderOrder();
    switch (message) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHEADERA*>(lParam);
        if (header != nullptr && m_hEdit != nullptr && header->hdr.hwndFrom == m_hEdit &&
            static_cast<int>(header->hdr.code) == ODLCN_ENDEDIT)
            return OnEditEnded(reinterpret_cast<ODLCNMEDIT*>(lParam));
        if (header != nullptr && header->hdr.hwndFrom == m_Header.GetSafeHwnd() && m_hEdit != nullptr)
            EndEditLabel(TRUE, nullptr);
        LRESULT result = 0;
        if (header != nullptr && header->hdr.hwndFrom == m_Header.GetSafeHwnd() && OnHeaderNotify(header, &result))
            return result;
        break;
    }
    case WM_PAINT:
        Paint();
        return 0;
    case LVM_FINDITEMA:
    case LVM_GETITEMTEXTA:
    case LVM_SETITEMTEXTA:
        return OnListViewMessage(message, wParam, lParam);
    case WM_SETFONT:
        CWnd::WindowProc(message, wParam, lParam);
        OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam));
        return 0;
    case WM_GETFONT:
        // The cells' font, which the cell tip and the editors measure with.
        return reinterpret_cast<LRESULT>(m_Font.Get());
    case WM_HSCROLL:
        EndEditLabel(TRUE, nullptr);
        OnHScroll(LOWORD(wParam));
        return 0;
    case WM_QUERYNEWPALETTE:
        Invalidate(FALSE);
        break;
    case WM_PALETTECHANGED:
        if (reinterpret_cast<HWND>(wParam) != GetSafeHwnd())
            Invalidate(FALSE);
        break;
    case WM_NCCALCSIZE:
        if ((GetStyle() & WS_BORDER) != 0 && lParam != 0) {
            // The sunken edge takes the place of the plain border; the
            // default handling then takes the border and the grid's own
            // scroll bars.
            auto* rect = reinterpret_cast<RECT*>(lParam);
            ::InflateRect(rect, ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXEDGE),
                          ::GetSystemMetrics(SM_CYBORDER) - ::GetSystemMetrics(SM_CYEDGE));
        }
        break;
    case WM_NCPAINT:
        if ((GetStyle() & WS_BORDER) != 0) {
            CWnd::WindowProc(message, wParam, lParam);
            const kel::WindowDC dc = kel::WindowDC::WholeWindow(GetSafeHwnd());
            RECT rect{};
            GetWindowRect(&rect);
            ::OffsetRect(&rect, -rect.left, -rect.top);
            ::DrawEdge(dc.Get(), &rect, EDGE_SUNKEN, BF_RECT);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE) && lParam != 0)
            OnStyleChanged(*reinterpret_cast<const STYLESTRUCT*>(lParam));
        break;
    case WM_DESTROY:
        // The parent hears of every item's deletion before the window goes.
        m_bDestroying = TRUE;
        DeleteAllItems();
        break;
    case WM_SIZE:
        EndEditLabel(TRUE, nullptr);
        Layout();
        break;
    case WM_VSCROLL:
        EndEditLabel(TRUE, nullptr);
        OnVScroll(LOWORD(wParam));
        return 0;
    case WM_CHAR: {
        std::int32_t column = -1;
        const std::int32_t row = GetFocusCell(&column);
        if (m_bTypeToEdit && column >= 0 && wParam != VK_SPACE && EditLabel(row, column, static_cast<UINT>(wParam)))
            return 0;
        break;
    }
    case WM_SETTINGCHANGE:
        m_nWheelLines = ODGetWheelScrollLines();
        break;
    case WM_MOUSEWHEEL: {
        const kel::ODListWheelScroll scroll =
            kel::ODListWheel(GET_WHEEL_DELTA_WPARAM(wParam), m_nWheelLines, std::max(GetRowCount(), 1));
        if (scroll.bPages)
            ScrollToRow(m_nTopRow - scroll.nSteps * std::max(RowsPerPage(), 1));
        else
            ScrollToRow(m_nTopRow - scroll.nSteps);
        return 1;
    }
    case WM_LBUTTONDOWN:
        OnButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONDBLCLK: {
        ODLCHITTEST hit{};
        hit.x = GET_X_LPARAM(lParam);
        hit.y = GET_Y_LPARAM(lParam);
        const RECT area = ItemsArea();
        const int row = hit.y >= area.top ? m_nTopRow + (hit.y - static_cast<int>(area.top)) / std::max(GetRowHeight(), 1) : -2;
        hit.iRow = row;
        hit.iItem = row >= 0 && row < GetRowCount() ? OrderToIndex(row) : -2;
        if (NotifyItemClick(ODLCN_DBLCLICK, static_cast<std::int32_t>(wParam), hit) != 0)
            break;
        return 0;
    }
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
        m_bHasFocus = TRUE;
        Invalidate(FALSE);
        break;
    case WM_KILLFOCUS:
        // The grid's own windows (its in-place editor) keep the focused
        // look of the selection.
        m_bHasFocus = wParam != 0 && ::IsChild(GetSafeHwnd(), reinterpret_cast<HWND>(wParam)) ? TRUE : FALSE;
        SendNotify(ODLCN_KILLFOCUS, -2, 0, 0, static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(
                                                    reinterpret_cast<HWND>(wParam))));
        Invalidate(FALSE);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
