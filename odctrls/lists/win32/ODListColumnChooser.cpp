/*
 * Lists the columns that a list control is not showing and lets the user drag one onto the header
 * to show it. Fill adds the hidden columns with the column index as item data. A drag then runs
 * from BeginDrag, which notes the column and builds the picture, through Dragging, which moves it
 * and asks the header for a position, to Dropped, which shows the column and refills the box.
 * EndDrag is the shared clean-up for a drop, a cancel, a detach and the window's destruction. The
 * list is not owned, and its pointer may be null at any time.
 */
#include "odctrls/lists/win32/ODListColumnChooser.h"

#include "base/win32/GdiHandles.h"
#include "odctrls/lists/win32/ODHeaderDragWnd.h"
#include "odctrls/lists/win32/ODListCtrl.h"

namespace {

constexpr UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS;

} // namespace

CODListColumnChooser::CODListColumnChooser()
{
    m_DragItem.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    // The item points into this object's own buffer for good; BeginDrag only rewrites the buffer
    // and the width.
    m_DragItem.pszText = m_szDragText;
    m_DragItem.cchTextMax = sizeof m_szDragText;
    m_DragItem.fmt = HDF_STRING;
}

CODListColumnChooser::~CODListColumnChooser()
{
    // Detaches only if the list still refers to this box, so another chooser attached in the
    // meantime is left in place.
    if (m_pList != nullptr && m_pList->GetColumnChooser() == this)
        m_pList->AttachColumnChooser(nullptr);
}

int CODListColumnChooser::SetListCtrl(CODListCtrl* pList)
{
    if (pList == nullptr)
        return 0;
    m_pList = pList;
    // The old entries hold column numbers of the previous list. The box stays empty until Fill is
    // called.
    if (GetSafeHwnd() != nullptr)
        ResetContent();
    return 1;
}

void CODListColumnChooser::DetachListCtrl()
{
    // Cleared first so that EndDrag leaves the list's header alone and only removes the picture.
    m_pList = nullptr;
    EndDrag();
}

int CODListColumnChooser::Fill()
{
    ResetContent();
    if (m_pList == nullptr)
        return 1;
    for (int column = 0; column < m_pList->GetDefinedColumnCount(); ++column) {
        if (m_pList->IsColumnShown(column) != 0 || IncludeColumn(column) == 0)
            continue;
        const ODLCCOLUMN* record = m_pList->GetColumn(column);
        const int at = AddString(record != nullptr ? record->strText.c_str() : "");
        // The entry's place in the box is not the column's number, since shown and excluded
        // columns are skipped. If columns 1 and 4 are hidden, entry 1 carries 4.
        if (at >= 0)
            SetItemData(at, static_cast<DWORD_PTR>(column));
    }
    return 1;
}

CWnd* CODListColumnChooser::GetDragWindow() const
{
    return m_pDragWnd && m_pDragWnd->GetSafeHwnd() != nullptr ? m_pDragWnd.get() : nullptr;
}

void CODListColumnChooser::PreSubclassWindow()
{
    CDragListBox::PreSubclassWindow();
    // A box being created has no entry height yet: it comes with WM_CREATE.
    m_bRaiseOnCreate = !RaiseItemHeight();
}

// Adds 2 pixels for the button edge, so 16 becomes 18. Each call adds 2 more, so it may succeed
// only once per window.
bool CODListColumnChooser::RaiseItemHeight()
{
    const int height = static_cast<int>(SendMessage(LB_GETITEMHEIGHT, 0));
    if (height <= 0)
        return false;
    SendMessage(LB_SETITEMHEIGHT, 0, MAKELPARAM(height + 2, 0));
    return true;
}

void CODListColumnChooser::DrawItem(LPDRAWITEMSTRUCT pDraw)
{
    if (pDraw == nullptr)
        return;
    const HDC dc = pDraw->hDC;
    RECT rect = pDraw->rcItem;
    // An empty box can still be asked to draw, with item number -1; only the background is painted
    // then.
    if (GetCount() <= 0 || static_cast<int>(pDraw->itemID) < 0) {
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_WINDOW));
        return;
    }
    // Each entry looks like a header button: the list's 3D colours on a
    // static edge, the system's push button otherwise.
    if ((GetExStyle() & WS_EX_STATICEDGE) != 0 && m_pList != nullptr) {
        // Two insets of 1 pixel here match the single inset of 2 in the other branch, so the text
        // sits in the same place either way.
        CDC* pDC = CDC::FromHandle(dc);
        pDC->Draw3dRect(&rect, m_pList->GetThemeColor(kel::kLc3DHilight), m_pList->GetThemeColor(kel::kLc3DDarkShadow));
        ::InflateRect(&rect, -1, -1);
        pDC->FillSolidRect(&rect, m_pList->GetThemeColor(kel::kLc3DFace));
        ::InflateRect(&rect, -1, -1);
    } else {
        ::DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH);
        ::InflateRect(&rect, -2, -2);
    }
    const int column = static_cast<int>(pDraw->itemData);
    const bool locked = IsColumnLocked(column) != 0;
    CString text;
    GetText(static_cast<int>(pDraw->itemID), text);
    const kel::DcColorsGuard colours(dc);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    if ((pDraw->itemState & ODS_SELECTED) != 0) {
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNSHADOW));
        ::SetTextColor(dc, ::GetSysColor(locked ? COLOR_3DFACE : COLOR_3DHILIGHT));
        ::DrawTextA(dc, text, text.GetLength(), &rect, kTextFlags);
    } else if (locked) {
        // Embossed: a light copy one pixel down and right under the shadow.
        RECT light = rect;
        ::OffsetRect(&light, 1, 1);
        ::SetTextColor(dc, ::GetSysColor(COLOR_3DHILIGHT));
        ::DrawTextA(dc, text, text.GetLength(), &light, kTextFlags);
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
        ::DrawTextA(dc, text, text.GetLength(), &rect, kTextFlags);
    } else {
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::DrawTextA(dc, text, text.GetLength(), &rect, kTextFlags);
    }
    ::SetBkMode(dc, oldMode);
}

// FALSE refuses the drag: for an empty box, no list, a point outside the entries or a locked
// column.
BOOL CODListColumnChooser::BeginDrag(CPoint pt)
{
    if (GetCount() <= 0 || m_pList == nullptr)
        return FALSE;
    const int index = ItemFromPt(pt);
    if (index < 0)
        return FALSE;
    const int column = static_cast<int>(GetItemData(index));
    if (IsColumnLocked(column) != 0)
        return FALSE;
    m_nDragColumn = column;
    // The picture: the entry's rectangle, as wide as the box, showing the
    // column's title as a header item.
    RECT client{};
    GetClientRect(&client);
    RECT item{};
    GetItemRect(index, &item);
    item.left = client.left;
    item.right = client.right;
    ClientToScreen(&item);
    CString text;
    GetText(index, text);
    ::lstrcpynA(m_szDragText, text, sizeof m_szDragText);
    m_DragItem.cxy = item.right - item.left;
    // The text and width must be in m_DragItem by now, as the picture takes them from it here.
    m_pDragWnd = std::make_unique<CODHeaderDragWnd>(&m_pList->GetHeader(), m_DragItem);
    // A picture that cannot be created does not stop the drag; it goes on with the cursor alone.
    if (!m_pDragWnd->CreateDrag(item))
        m_pDragWnd.reset();
    // Both rectangles are taken once, in screen coordinates, and serve for the whole drag.
    GetWindowRect(&m_rcSelf);
    m_pList->GetHeader().GetWindowRect(&m_rcHeader);
    m_nDropPosition = -1;
    return TRUE;
}

UINT CODListColumnChooser::Dragging(CPoint pt)
{
    if (m_nDragColumn < 0 || m_pList == nullptr)
        return DL_STOPCURSOR;
    if (CWnd* picture = GetDragWindow()) {
        static_cast<CODHeaderDragWnd*>(picture)->CentreOn(pt);
        // Shown without activation, so the drag is not disturbed by a change of active window.
        picture->ShowWindow(SW_SHOWNA);
    }
    // Over the box itself the header is not asked, and the last drop position stays as it was.
    if (::PtInRect(&m_rcSelf, pt))
        return DL_MOVECURSOR;
    // The header marks the divider nearest the point and returns its index, which Dropped uses as
    // the new column's position.
    m_nDropPosition = static_cast<int>(
        m_pList->GetHeader().SendMessage(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y)));
    return ::PtInRect(&m_rcHeader, pt) ? DL_MOVECURSOR : DL_STOPCURSOR;
}

void CODListColumnChooser::EndDrag()
{
    if (m_pList != nullptr)
        m_pList->GetHeader().SetHotDivider(-1);
    if (m_pDragWnd && m_pDragWnd->GetSafeHwnd() != nullptr)
        m_pDragWnd->DestroyWindow();
    m_pDragWnd.reset();
    m_nDragColumn = -1;
}

void CODListColumnChooser::CancelDrag(CPoint)
{
    EndDrag();
}

void CODListColumnChooser::Dropped(int, CPoint pt)
{
    // Column and position are read before EndDrag, which sets the column back to -1. A release
    // outside the header counts as no position.
    const int column = m_nDragColumn;
    const int position = ::PtInRect(&m_rcHeader, pt) ? m_nDropPosition : -1;
    EndDrag();
    if (column < 0 || m_pList == nullptr)
        return;
    if (m_pList->GetColumnCount() == 0)
        m_pList->ShowColumn(column, 0); // the first column, wherever it was dropped
    else if (position >= 0)
        m_pList->ShowColumn(column, position);
    else
        return;
    // The header is brought in line with the new column first; Fill then drops that column from
    // the box.
    m_pList->SyncHeader();
    Fill();
}

LRESULT CODListColumnChooser::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A disabled box gets the button face colour as its background, to look inactive.
    if (message == WM_ERASEBKGND && !IsWindowEnabled()) {
        RECT client{};
        GetClientRect(&client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    if (message == WM_DESTROY)
        EndDrag();
    if (message == WM_CREATE && m_bRaiseOnCreate) {
        // The base class handles WM_CREATE first because the entry height can be read only after
        // that. Clearing the flag keeps the height from being raised twice.
        const LRESULT result = CDragListBox::WindowProc(message, wParam, lParam);
        m_bRaiseOnCreate = false;
        RaiseItemHeight();
        return result;
    }
    return CDragListBox::WindowProc(message, wParam, lParam);
}
