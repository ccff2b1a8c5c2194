/*
 * Runs a combo from a field and a button inside one window and a separate popup list. Creation
 * makes the list, then the button, then the field, and the layout code sizes them from the stored
 * button width and field height. Items live in the popup's list box; the combo copies the chosen
 * item's text into the field and, in the drop-list style, paints the item itself. Choices come
 * back from the popup as WM_COMMAND, pass through FollowSelection and leave as CBN_ notices.
 * m_State holds whether the list is open and which notices a close or a selection owes.
 */
#include "odctrls/lists/win32/ODComboBox.h"

#include <cstring>

#include "odctrls/ODThemeLoaders.h"
#include "odctrls/controls/win32/ODControlClass.h"
#include "odctrls/lists/win32/ODComboSkin.h"
#include "odctrls/paint/win32/ODImageList.h"
#include "base/win32/GdiHandles.h"
#include "base/win32/RectConvert.h"

IMPLEMENT_DYNAMIC(CODComboBox, CODNcMgrWnd)

namespace {

constexpr const char* kComboBoxClassName = "ODComboBox";
// Placeholder styles that a replacing combo keeps: the kind of combo.
constexpr DWORD kReplacedStyle = 0x50810000;

} // namespace

// Shared by the class. An instance copies the colour into m_crBk, while the image numbers are read
// again whenever the button is skinned.
COLORREF CODComboBox::s_crBk = ::GetSysColor(COLOR_WINDOW);
int CODComboBox::s_nImageDropBtnIn = 0;
int CODComboBox::s_nImageDropBtnOut = 0;

namespace {

// The class settings are read with the skin, so that a combo is skinned
// from its first paint on.
const bool g_comboBoxLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::ComboBox, &CODComboBox::LoadTheme);

} // namespace

void CODComboBox::LoadTheme()
{
    ODReadComboSkin(s_crBk, s_nImageDropBtnIn, s_nImageDropBtnOut);
}

void CODComboBox::RegisterClass()
{
    ODRegisterControlClass(kComboBoxClassName, CS_HREDRAW | CS_VREDRAW);
}

CODComboBox::CODComboBox() : m_crBk(s_crBk)
{
    RegisterClass();
    // The popup reaches the combo through this pointer when a key or a list choice arrives, so it
    // is set before any window exists.
    m_DropList.SetOwnerCombo(this);
}

CODComboBox::~CODComboBox()
{
    // The popup is not a child of the combo window, so destroying that window does not take the
    // popup along.
    if (m_DropList.GetSafeHwnd() != nullptr)
        m_DropList.DestroyWindow();
}

const char* CODComboBox::ClassName() const
{
    return kComboBoxClassName;
}

BOOL CODComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Set before CreateParts, because CreateDropList sizes the popup from it.
    m_nDropWidth = rect.right - rect.left;
    if (!CreateEx(0, ClassName(), nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    if (!CreateParts())
        return FALSE;
    RecalcLayout();
    return TRUE;
}

BOOL CODComboBox::ReplaceWindow(HWND placeholder)
{
    if (!::IsWindow(placeholder))
        return FALSE;
    return CreateFromDlgItem(static_cast<UINT>(::GetDlgCtrlID(placeholder)),
                             CWnd::FromHandle(::GetParent(placeholder)));
}

// Takes over a dialog's placeholder combo: id, rectangle, z-order, items, item data and selection.
// The placeholder is found by handle before the new window is created, since for a while both
// carry the same id. A failure before the copying leaves the placeholder in place.
BOOL CODComboBox::CreateFromDlgItem(UINT nID, CWnd* pParentWnd)
{
    if (pParentWnd == nullptr)
        return FALSE;
    HWND item = ::GetDlgItem(pParentWnd->GetSafeHwnd(), static_cast<int>(nID));
    if (item == nullptr)
        return FALSE;
    RECT drop{};
    ::SendMessageA(item, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop));
    m_nDropWidth = drop.right - drop.left;
    m_nDropHeight = drop.bottom - drop.top;
    // GetWindowRect answers in screen coordinates, while a child window is created in its parent's
    // client coordinates. Both corners are mapped as two points.
    RECT rect;
    ::GetWindowRect(item, &rect);
    ::MapWindowPoints(nullptr, pParentWnd->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    // The placeholder's kind is kept: a drop-down list stays read-only.
    const DWORD kind = static_cast<DWORD>(::GetWindowLongPtrA(item, GWL_STYLE)) & 3;
    // Only the drop-down list kind (3) is carried over: 0x50810000 becomes 0x50810003. Kinds 1 and
    // 2 add nothing and give a combo with an editable field.
    if (!CreateEx(0, ClassName(), nullptr, kReplacedStyle | (kind == CBS_DROPDOWNLIST ? kind : 0), rect, pParentWnd,
                  nID))
        return FALSE;
    if (!CreateParts()) {
        DestroyWindow();
        return FALSE;
    }
    RecalcLayout();
    ::SetWindowPos(GetSafeHwnd(), item, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    // The width is unchanged, but this call also hands it to the popup's scroll container and fits
    // the field to the button.
    SetButtonWidth(m_nButtonWidth);
    for (int i = 0; i < static_cast<int>(::SendMessageA(item, CB_GETCOUNT, 0, 0)); ++i) {
        const int length = static_cast<int>(::SendMessageA(item, CB_GETLBTEXTLEN, i, 0));
        // A negative length is the error answer, and that item is left out.
        if (length < 0)
            continue;
        // One byte more than the length, for the terminator that CB_GETLBTEXT writes.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        ::SendMessageA(item, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        // The data goes to the returned index, not to i, because a skipped item shifts the
        // positions after it.
        const int added = AddString(text.c_str());
        if (added >= 0)
            SetItemData(added, static_cast<DWORD>(::SendMessageA(item, CB_GETITEMDATA, i, 0)));
    }
    const int selected = static_cast<int>(::SendMessageA(item, CB_GETCURSEL, 0, 0));
    if (selected >= 0 && selected < GetCount()) {
        CString text;
        ReadItemText(selected, text);
        // The selection is set directly in the list, with its notice off, rather than through
        // SetCurSel, which would send the parent the notices m_State asks for.
        if (CODListBox* pList = ListBox()) {
            const BOOL notify = pList->SetNotify(FALSE);
            pList->SetCurSel(selected);
            pList->SetNotify(notify);
        }
        m_Edit.SetText(text);
    }
    // The placeholder is destroyed last, as items and selection were read from it up to this
    // point.
    UpdateWindow();
    ::DestroyWindow(item);
    return TRUE;
}

void CODComboBox::PreSubclassWindow()
{
    CODNcMgrWnd::PreSubclassWindow();
    ODTagComboWindow(GetSafeHwnd());
}

BOOL CODComboBox::CreateParts()
{
    // The order matters: CreateEdit ends the field where the button begins, so the button must
    // exist by then. The first failure stops the chain.
    return CreateDropList() && CreateDropButton() && CreateEdit();
}

BOOL CODComboBox::CreateDropList()
{
    CWnd* pParent = GetParent();
    // Created without WS_VISIBLE, so it stays hidden until PlaceDropList shows it. The position
    // here is provisional; GetDropRect works out the real one at each opening.
    return m_DropList.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_BORDER,
                               CRect(0, 0, m_nDropWidth, m_nDropHeight), pParent, 0);
}

void CODComboBox::GetButtonImages(int* pIn, int* pOut) const
{
    *pIn = s_nImageDropBtnIn;
    *pOut = s_nImageDropBtnOut;
}

void CODComboBox::ApplyButtonSkin()
{
    int in = 0;
    int out = 0;
    // Asked through the virtual, so a derived class can supply other images and still share the
    // skinning below.
    GetButtonImages(&in, &out);
    m_DropButton.SetBitmaps(TRUE, ODGetImage(in, "GIF"), static_cast<COLORREF>(-1), ODGetImage(out, "GIF"),
                            static_cast<COLORREF>(-1));
    m_DropButton.SetMargins(0, 0);
    m_DropButton.SetDrawBorder(FALSE, TRUE);
    m_DropButton.SetPressedOffset(0, 0);
}

BOOL CODComboBox::CreateDropButton()
{
    CRect client;
    GetClientRect(&client);
    // The button is a strip at the right edge: with a client width of 200 and a button width of 20
    // it starts at 180.
    client.left = client.right - m_nButtonWidth;
    if (!m_DropButton.Create("", WS_CHILD | WS_VISIBLE, client, this, kButtonId))
        return FALSE;
    ApplyButtonSkin();
    return TRUE;
}

BOOL CODComboBox::CreateEdit()
{
    CRect client;
    GetClientRect(&client);
    CRect button;
    m_DropButton.GetWindowRect(&button);
    ScreenToClient(&button);
    CRect field(client.left, client.top, button.left, client.bottom);
    DWORD style = 0;
    // The drop-list style still gets a field, empty in size and read-only, because the combo's
    // text is kept there and GetText and WM_GETTEXT read it.
    if (IsDropListStyle()) {
        field.SetRectEmpty();
        style = ES_READONLY;
    }
    if (!m_Edit.Create(style, field, this, kEditId))
        return FALSE;
    int old[4];
    const int none[4] = {0, 0, 0, 0};
    m_Edit.SetBorderWidths(old, none);
    return TRUE;
}

// Fits the combo's height to m_nFieldHeight and leaves its width alone. It does nothing before the
// window exists; the stored height is then applied by the call that ends creation.
void CODComboBox::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    // MoveWindow wants a child's position in its parent's client coordinates.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&window);
    // The frame's share, window height less client height, is kept and the field height added.
    // With a window of 24, a client of 20 and a field height of 22 the new height is 26.
    MoveWindow(window.left, window.top, window.Width(), window.Height() - client.Height() + m_nFieldHeight, TRUE);
    if (m_Edit.GetSafeHwnd() != nullptr) {
        if (IsDropListStyle()) {
            m_Edit.ShowWindow(SW_HIDE);
        } else {
            CRect field;
            m_Edit.GetWindowRect(&field);
            ScreenToClient(&field);
            m_Edit.MoveWindow(field.left, field.top, field.Width(), m_nFieldHeight);
            m_Edit.ShowWindow(SW_SHOW);
        }
    }
    if (m_DropButton.GetSafeHwnd() != nullptr) {
        CRect button;
        m_DropButton.GetWindowRect(&button);
        ScreenToClient(&button);
        m_DropButton.MoveWindow(button.left, button.top, button.Width(), m_nFieldHeight);
    }
}

// Stores the width and applies it to the parts that exist; before creation the stored value simply
// waits for CreateDropButton.
void CODComboBox::SetButtonWidth(int width)
{
    m_nButtonWidth = width;
    CRect client;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    if (m_DropButton.GetSafeHwnd() != nullptr)
        m_DropButton.MoveWindow(client.right - width, client.top, width, client.Height());
    if (CSBContainerWnd* pContainer = DropWnd()->GetContainer())
        pContainer->SetScrollSizes(width, width);
    if (m_Edit.GetSafeHwnd() != nullptr) {
        CRect field;
        m_Edit.GetWindowRect(&field);
        ScreenToClient(&field);
        // The field keeps its left edge and reaches up to the button: 200 - 20 - 0 gives a width
        // of 180.
        m_Edit.MoveWindow(field.left, field.top, client.right - width - field.left, field.Height());
    }
}

void CODComboBox::OnSize()
{
    CRect window;
    GetWindowRect(&window);
    // A resize resets the drop width to the combo's own width, so a value from SetDroppedWidth
    // lasts only until the next change of size.
    m_nDropWidth = window.Width();
    CRect client;
    GetClientRect(&client);
    // WM_SIZE can arrive while CreateEx is still running, before the parts exist, hence the handle
    // tests.
    if (m_DropButton.GetSafeHwnd() != nullptr)
        m_DropButton.MoveWindow(client.right - m_nButtonWidth, client.top, m_nButtonWidth, client.Height());
    if (m_Edit.GetSafeHwnd() != nullptr && !IsDropListStyle())
        m_Edit.MoveWindow(client.left, client.top, client.Width() - m_nButtonWidth, client.Height());
}

BOOL CODComboBox::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    const BOOL result = CWnd::ModifyStyle(remove, add, flags);
    // The style bits decide whether the field is shown, so a change of kind needs a new layout.
    RecalcLayout();
    return result;
}

// Sends the notice synchronously, as a system control would: the parent's handler has run when
// this returns, and it may have called back into the combo. Callers therefore update the field
// first.
LRESULT CODComboBox::NotifyParent(UINT code)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || GetSafeHwnd() == nullptr)
        return 0;
    return pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), code),
                                reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// ---- list operations ----

int CODComboBox::AddString(const char* text)
{
    CODListBox* pList = ListBox();
    // The list box exists only once the popup has been created; until then the list operations
    // answer with their failure value.
    return pList ? pList->AddString(text, 0) : -1;
}

int CODComboBox::InsertString(int index, const char* text)
{
    CODListBox* pList = ListBox();
    return pList ? pList->InsertString(index, text) : -1;
}

int CODComboBox::InsertItem(int index, const ODLBITEM* pItem)
{
    CODListBox* pList = ListBox();
    return pList ? pList->InsertItem(index, pItem) : -1;
}

int CODComboBox::DeleteString(int index)
{
    CODListBox* pList = ListBox();
    if (pList == nullptr)
        return -1;
    pList->DeleteString(index);
    // Answers with the number of items left, as CB_DELETESTRING does. The field's text is not
    // updated here.
    return pList->GetCount();
}

void CODComboBox::ResetContent()
{
    if (CODListBox* pList = ListBox())
        pList->ResetContent();
}

int CODComboBox::FindStringExact(int start, const char* text)
{
    CODListBox* pList = ListBox();
    return pList ? pList->FindStringExact(start, text) : -1;
}

int CODComboBox::SelectString(int start, const char* text)
{
    CODListBox* pList = ListBox();
    if (pList == nullptr)
        return -1;
    const int found = pList->SelectString(start, text);
    if (found >= 0) {
        // The found item also becomes the current one, as GetCurSel reports it.
        const BOOL notify = pList->SetNotify(FALSE);
        pList->SetCurSel(found);
        pList->SetNotify(notify);
        CString itemText;
        pList->GetText(found, itemText);
        // The field takes the item's own text, not the search text. With the list's notice
        // switched off, the call below is the one selection notice the parent gets.
        SetText(itemText);
        NotifyParent(CBN_SELCHANGE);
    }
    return found;
}

int CODComboBox::GetCount()
{
    CODListBox* pList = ListBox();
    return pList ? pList->GetCount() : 0;
}

int CODComboBox::GetCurSel()
{
    CODListBox* pList = ListBox();
    return pList ? pList->GetCurSel() : -1;
}

int CODComboBox::SetCurSel(int index)
{
    CODListBox* pList = ListBox();
    if (pList == nullptr)
        return -1;
    // The list box's own notice would come back as a second CBN_SELCHANGE.
    const BOOL notify = pList->SetNotify(FALSE);
    pList->SetCurSel(index);
    pList->SetNotify(notify);
    CString text;
    // An index outside the list leaves the text empty. The field then keeps what it showed, and
    // m_State is told that nothing was chosen. An item whose text is empty is treated the same
    // way.
    ReadItemText(index, text);
    if (!text.IsEmpty()) {
        // In the drop-list style the item is painted on the combo itself, so SetText is used
        // because it also repaints the combo.
        if (IsDropListStyle())
            SetText(text);
        else
            m_Edit.SetText(text);
    }
    for (int notice : m_State.SetCurSel(text.IsEmpty()))
        NotifyParent(static_cast<UINT>(notice));
    return index;
}

// Reads an item only within 0 to count - 1 and otherwise leaves text untouched. It is virtual, and
// SetCurSel, GetLBText and FollowSelection all read through it.
BOOL CODComboBox::ReadItemText(int index, CString& text)
{
    CODListBox* pList = ListBox();
    if (pList == nullptr || index < 0 || index >= pList->GetCount())
        return FALSE;
    pList->GetText(index, text);
    return TRUE;
}

int CODComboBox::GetLBText(int index, CString& text)
{
    if (!ReadItemText(index, text))
        return -1;
    return text.GetLength();
}

int CODComboBox::GetLBText(int index, char* buffer)
{
    CString text;
    if (buffer == nullptr || GetLBText(index, text) < 0)
        return -1;
    // Text and terminator are copied whole, so the caller sizes the buffer beforehand, for example
    // from the length the CString form returns.
    lstrcpyA(buffer, text);
    return text.GetLength();
}

DWORD CODComboBox::GetItemData(int index)
{
    CODListBox* pList = ListBox();
    // A 0 can mean stored data of 0 as well as no list.
    return pList ? pList->GetItemData(index) : 0;
}

int CODComboBox::SetItemData(int index, DWORD data)
{
    CODListBox* pList = ListBox();
    if (pList == nullptr)
        return -1;
    pList->SetItemData(index, data);
    return 0;
}

int CODComboBox::GetItem(int index, ODLBITEM* pItem)
{
    CODListBox* pList = ListBox();
    return pList ? pList->GetItem(index, pItem) : 0;
}

int CODComboBox::GetItemHeight(int index)
{
    CODListBox* pList = ListBox();
    return pList ? pList->GetItemHeight(index) : 0;
}

int CODComboBox::SetItemHeight(int index, int height)
{
    // A negative index addresses the field instead of an item: SetItemHeight(-1, 24) makes the
    // field 24 high and the combo window follows.
    if (index < 0) {
        if (height != m_nFieldHeight) {
            m_nFieldHeight = height;
            RecalcLayout();
        }
        return 0;
    }
    CODListBox* pList = ListBox();
    if (pList == nullptr)
        return -1;
    pList->SetItemHeight(index, height);
    return 0;
}

int CODComboBox::GetTopIndex()
{
    CODListBox* pList = ListBox();
    return pList ? pList->GetTopIndex() : -1;
}

int CODComboBox::SetTopIndex(int index)
{
    CODListBox* pList = ListBox();
    if (pList == nullptr)
        return -1;
    pList->SetTopIndex(index);
    return 0;
}

int CODComboBox::SetImageList(CImageList* pList, int /*unused*/)
{
    CODListBox* pBox = ListBox();
    if (pBox == nullptr)
        return 0;
    pBox->SetImageList(pList);
    return 1;
}

// ---- field and drop-down ----

void CODComboBox::SetText(const char* text)
{
    m_Edit.SetText(text);
    Invalidate();
}

int CODComboBox::SetDroppedWidth(int width)
{
    m_nDropWidth = width;
    // An open list is placed again at once with the new size. This sends no CBN_DROPDOWN, since
    // that notice belongs to ToggleDropList.
    if (m_State.IsDropped())
        ShowDropList();
    return 0;
}

int CODComboBox::SetDroppedHeight(int height)
{
    m_nDropHeight = height;
    if (m_State.IsDropped())
        ShowDropList();
    return 0;
}

void CODComboBox::GetDroppedControlRect(RECT* pRect)
{
    if (pRect != nullptr)
        *pRect = GetDropRect();
}

void CODComboBox::SetBkColor(COLORREF color, BOOL bRedraw)
{
    if (color != m_crBk)
        m_crBk = color;
    if (bRedraw && GetSafeHwnd() != nullptr)
        Invalidate();
}

void CODComboBox::FitDropHeight()
{
    CODListBox* pList = ListBox();
    if (pList == nullptr || pList->GetCount() == 0)
        return;
    RECT first{};
    RECT last{};
    pList->GetItemRect(0, &first);
    pList->GetItemRect(pList->GetCount() - 1, &last);
    // The distance from the first item's top to the last one's bottom does not depend on
    // scrolling. Five items of 16 give 80 + 2 = 82, which replaces a drop height of 200. The
    // height is only ever reduced here, so adding items later does not enlarge it.
    const int height = last.bottom - first.top + 2;
    if (height < m_nDropHeight)
        m_nDropHeight = height;
}

// Works in screen coordinates, as the popup needs, and passes on the size of the primary screen.
RECT CODComboBox::GetDropRect()
{
    CRect window;
    GetWindowRect(&window);
    const kel::QVRect combo = kel::ToQVRect(window);
    const kel::QVRect drop = kel::ODComboDropRect(combo, m_nDropWidth, m_nDropHeight,
                                                  ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    return kel::ToWinRect(drop);
}

void CODComboBox::PlaceDropList(const RECT& rect)
{
    DropWnd()->SetWindowPos(&CWnd::wndNoTopMost, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, SWP_SHOWWINDOW);
    CWnd* pParent = GetParent();
    if (CWnd* pTop = pParent ? pParent->GetParentOwner() : nullptr) {
        // Showing the popup can take the activation from the top window; this has its caption
        // drawn as active while the list is open.
        pTop->SendMessage(WM_NCACTIVATE, TRUE, 0);
        pTop->SendMessage(WM_SETREDRAW, TRUE, 0);
    }
    SetDroppedState(TRUE, FALSE);
}

void CODComboBox::ShowDropList()
{
    const RECT rect = GetDropRect();
    CODListBox* pList = ListBox();
    if (pList == nullptr)
        return;
    // The current item is scrolled to the top before the popup becomes visible.
    if (pList->GetCurSel() >= 0)
        pList->SetTopIndex(pList->GetCurSel());
    PlaceDropList(rect);
}

void CODComboBox::SetDroppedState(BOOL bDropped, BOOL bCancel)
{
    if (bDropped) {
        // Opening sends nothing from here, so re-placing an open list stays silent.
        m_State.Open();
        return;
    }
    // m_State chooses the closing notices from its own state and from whether the user cancelled.
    for (int notice : m_State.Close(bCancel != FALSE))
        NotifyParent(static_cast<UINT>(notice));
}

// bCancel matters only when the list is open; opening ignores it. The parent hears CBN_DROPDOWN
// after the list has been placed.
void CODComboBox::ToggleDropList(BOOL bCancel)
{
    if (m_State.IsDropped()) {
        CloseDropList(bCancel);
    } else {
        ShowDropList();
        NotifyParent(CBN_DROPDOWN);
    }
    if (m_Edit.GetSafeHwnd() != nullptr)
        m_Edit.Invalidate();
}

void CODComboBox::CloseDropList(BOOL bCancel)
{
    kel::ODComboPopup* pDrop = DropWnd();
    // The focus must be read before anything is closed, because hiding the popup moves it.
    const HWND focus = ::GetFocus();
    const bool popupFocused = focus != nullptr && pDrop->GetSafeHwnd() != nullptr &&
                              (focus == pDrop->GetSafeHwnd() || ::IsChild(pDrop->GetSafeHwnd(), focus));
    // The state goes first: hiding the popup takes its focus, and that
    // must not close the list a second time.
    SetDroppedState(FALSE, bCancel);
    // The field gets the focus while the popup is still visible, so the system does not have to
    // choose a window for it.
    if (popupFocused && m_Edit.GetSafeHwnd() != nullptr)
        m_Edit.SetFocus();
    if (pDrop->GetSafeHwnd() != nullptr)
        pDrop->ShowWindow(SW_HIDE);
}

LRESULT CODComboBox::FollowSelection(int index)
{
    CString text;
    // The field changes before the parent is told, so a CBN_SELCHANGE handler that reads the text
    // gets the new one. With no valid item the field stays as it is, yet the notice still goes
    // out.
    if (index >= 0 && ReadItemText(index, text)) {
        m_Edit.SetText(text);
        if (IsDropListStyle())
            Invalidate();
    }
    return NotifyParent(CBN_SELCHANGE);
}

// ---- messages ----

void CODComboBox::OnFieldCommand(UINT code, HWND from)
{
    if (code == BN_KILLFOCUS)
        m_Edit.Invalidate();
    else if (code == EN_CHANGE && from == m_Edit.GetSafeHwnd())
        NotifyParent(CBN_EDITCHANGE);
}

BOOL CODComboBox::OnDropButton(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != kButtonId || reinterpret_cast<HWND>(lParam) != m_DropButton.GetSafeHwnd() ||
        HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    ToggleDropList(FALSE);
    return TRUE;
}

BOOL CODComboBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    const HWND from = reinterpret_cast<HWND>(lParam);
    if (OnDropButton(wParam, lParam))
        return TRUE;
    // The sender is compared as well, because other controls use the same code: CBN_SELCHANGE is
    // also 1.
    if (code == LBN_SELCHANGE && ListBox() != nullptr && from == ListBox()->GetSafeHwnd()) {
        FollowSelection(ListBox()->GetCurSel());
        return TRUE;
    }
    OnFieldCommand(code, from);
    return CODNcMgrWnd::OnCommand(wParam, lParam);
}

BOOL CODComboBox::PreTranslateMessage(MSG* pMsg)
{
    // A press anywhere on the combo or its children while the list is open closes it as cancelled,
    // before the pressed window sees the message.
    if (pMsg->message == WM_LBUTTONDOWN && m_State.IsDropped() &&
        (pMsg->hwnd == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), pMsg->hwnd))) {
        ToggleDropList(TRUE);
        // A press on the button would otherwise open the list again.
        POINT cursor;
        ::GetCursorPos(&cursor);
        CRect button;
        m_DropButton.GetWindowRect(&button);
        if (button.PtInRect(cursor))
            return TRUE;
    }
    return CODNcMgrWnd::PreTranslateMessage(pMsg);
}

void CODComboBox::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // A background image takes precedence over the colour, and a colour of 0xFFFFFFFF means no
    // fill.
    if (HasBackImage())
        DrawBackImage(&dc, &client);
    else if (m_crBk != 0xFFFFFFFF)
        dc.FillSolidRect(&client, m_crBk);
    dc.SetBkMode(TRANSPARENT);
    // In the other styles the field window shows the text, so nothing more is painted.
    if (IsDropListStyle())
        DrawSelection(&dc, &client);
}

// Paints the current item with the list's own images, font and colour. Bit 2 of dwFlags lets the
// image be drawn and bit 1 the text; without a current item nothing is painted.
void CODComboBox::DrawSelection(CDC* pDC, const RECT* pRect)
{
    CODListBox* pList = ListBox();
    const int index = GetCurSel();
    if (pList == nullptr || index < 0)
        return;
    ODLBITEM item{};
    if (!pList->GetItem(index, &item))
        return;
    RECT rect = *pRect;
    CODImageList* pImages = pList->GetODImageList();
    if ((item.dwFlags & 2) != 0 && pImages != nullptr) {
        pImages->DrawItem(pDC, item.iImage, rect.left, rect.top, CODImageList::kTransparent);
        // With image place 0 the text moves past the image: an image 16 wide at left 0 puts the
        // text at 18. Otherwise the text keeps the original left edge.
        if (item.nImagePlace == 0)
            rect.left += pImages->GetImageWidth() + 2;
    }
    if ((item.dwFlags & 1) == 0 || item.pszText == nullptr)
        return;
    LOGFONT font{};
    pList->GetLogFont(&font);
    kel::FontHandle hFont(::CreateFontIndirectA(&font));
    if (!hFont)
        return;
    // Declared after the font and so destroyed before it; a font must not be deleted while it is
    // selected into a device context.
    const kel::SelectGuard selection(pDC->GetSafeHdc(), hFont.Get());
    pDC->SetTextColor(pList->GetNormalTextColor());
    pDC->DrawText(item.pszText, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CODComboBox::OnGetText(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A password field reports neither its text nor its length.
    const bool password = m_Edit.GetSafeHwnd() != nullptr && (m_Edit.GetStyle() & ES_PASSWORD) != 0;
    if (password)
        return 0;
    const CString text = m_Edit.GetText();
    if (message == WM_GETTEXTLENGTH)
        return text.GetLength();
    char* buffer = reinterpret_cast<char*>(lParam);
    if (buffer == nullptr || wParam == 0)
        return 0;
    // The size counts the terminator: "Hello" with wParam 5 is copied as "Hell", and 4 is
    // returned.
    lstrcpynA(buffer, text, static_cast<int>(wParam));
    return static_cast<LRESULT>(std::strlen(buffer));
}

void CODComboBox::RefreshTheme()
{
    // A theme change replaces a colour set through SetBkColor.
    m_crBk = s_crBk;
    RepaintAndSkinButton();
}

void CODComboBox::RepaintAndSkinButton()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    if (m_DropButton.GetSafeHwnd() != nullptr)
        ApplyButtonSkin();
}

LRESULT CODComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        // The class settings must be read first, as RefreshTheme copies from them. Both calls are
        // virtual, and the message still goes on to the base class.
        ReloadTheme();
        RefreshTheme();
        Invalidate();
    }
    return CODNcMgrWnd::DefWindowProc(message, wParam, lParam);
}

LRESULT CODComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS: {
        // Every focus change of the combo window itself is told, also the
        // one that hands the focus on to the field.
        NotifyParent(CBN_SETFOCUS);
        const LRESULT result = CODNcMgrWnd::WindowProc(message, wParam, lParam);
        // The focus goes on to the field unless the button has it. The combo then loses the focus
        // itself, so CBN_KILLFOCUS follows CBN_SETFOCUS although the field is now active.
        if (::GetFocus() != m_DropButton.GetSafeHwnd() && m_Edit.GetSafeHwnd() != nullptr)
            m_Edit.SetFocus();
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = CODNcMgrWnd::WindowProc(message, wParam, lParam);
        NotifyParent(CBN_KILLFOCUS);
        m_Edit.Invalidate();
        return result;
    }
    case WM_PAINT:
        OnPaint();
        // Not passed on: the CPaintDC in OnPaint has already validated the window.
        return 0;
    case WM_LBUTTONDOWN:
        // The whole drop-list box acts as its button.
        if (IsDropListStyle() && !m_State.IsDropped())
            ToggleDropList(FALSE);
        break;
    case WM_SIZE: {
        // The base class handles the new size first, then the parts are fitted to the client area.
        const LRESULT result = CODNcMgrWnd::WindowProc(message, wParam, lParam);
        OnSize();
        return result;
    }
    case CB_GETCURSEL:
        return GetCurSel();
    case CB_SETCURSEL: {
        const int index = static_cast<int>(wParam);
        // An index outside the list changes nothing and answers 0.
        if (index < 0 || index >= GetCount())
            return 0;
        return SetCurSel(index);
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return OnGetText(message, wParam, lParam);
    case WM_SETTEXT:
        if (m_Edit.GetSafeHwnd() != nullptr && (m_Edit.GetStyle() & ES_PASSWORD) != 0)
            return 0;
        // A null pointer clears the field.
        m_Edit.SetText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        return 1;
    default:
        break;
    }
    return CODNcMgrWnd::WindowProc(message, wParam, lParam);
}
