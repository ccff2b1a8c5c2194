/*
 * Runs a combo box whose items live in the list control inside the drop-down popup. The list
 * operations go to that control and report failure, zero or nothing while it does not exist, so
 * CreateDropList has to succeed before items can be added. Choices come back as WM_NOTIFY:
 * WindowProc hands them to OnListNotify, which makes the combo follow the focused row or take it
 * and close. The colour and button images are class-wide values filled from the skin, and each
 * combo keeps its own copy of the colour.
 */
#include "odctrls/lists/win32/ODComboList.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "odctrls/ODThemeLoaders.h"
#include "odctrls/controls/win32/ODControlClass.h"
#include "odctrls/lists/win32/ODComboSkin.h"
#include "odctrls/listctrl/ODListNotify.h"
#include "odctrls/listctrl/win32/ODListNotifyRecords.h"

IMPLEMENT_DYNAMIC(CODComboList, CODNcMgrWnd)

namespace {

// Used both to register the window class and as the answer of ClassName, so the two cannot drift
// apart.
constexpr const char* kClassName = "ODComboList";
constexpr std::uint32_t kColumnFormat = 0x4000;
constexpr std::uint32_t kStateSelected = 2;

} // namespace

// The system colour stands until LoadTheme runs. Being defined above the loader registration, it
// is initialised first.
COLORREF CODComboList::s_crBk = ::GetSysColor(COLOR_WINDOW);
int CODComboList::s_nImageDropBtnIn = 0;
int CODComboList::s_nImageDropBtnOut = 0;

namespace {

// The class settings are read with the skin, so that a combo is skinned
// from its first paint on.
const bool g_comboListLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::ComboList, &CODComboList::LoadTheme);

} // namespace

void CODComboList::LoadTheme()
{
    // The present values go in as defaults, so a setting the skin lacks keeps its last value.
    ODReadComboSkin(s_crBk, s_nImageDropBtnIn, s_nImageDropBtnOut);
}

void CODComboList::RegisterClass()
{
    ODRegisterControlClass(kClassName, CS_HREDRAW | CS_VREDRAW);
}

// The window class is registered before any window can be made from it. The popup gets a plain
// pointer back to this combo, which holds for as long as the popup does because the popup is a
// member.
CODComboList::CODComboList()
{
    RegisterClass();
    m_crBk = s_crBk;
    m_DropLC.SetOwnerCombo(this);
}

// The popup is created with the combo's parent, not the combo, so it does not go away with the
// combo's window. It is destroyed here while m_DropLC is still a whole object.
CODComboList::~CODComboList()
{
    if (m_DropLC.GetSafeHwnd() != nullptr)
        m_DropLC.DestroyWindow();
}

const char* CODComboList::ClassName() const
{
    return kClassName;
}

void CODComboList::PreSubclassWindow()
{
    CODNcMgrWnd::PreSubclassWindow();
    // The skin may have been read since the constructor copied the colour, so it is copied again
    // once there is a window.
    RefreshTheme();
    ODTagComboWindow(GetSafeHwnd());
}

void CODComboList::GetButtonImages(int* pIn, int* pOut) const
{
    *pIn = s_nImageDropBtnIn;
    *pOut = s_nImageDropBtnOut;
}

// Overwrites m_crBk with the class-wide colour, so a colour given to one combo does not outlive a
// theme change.
void CODComboList::RefreshTheme()
{
    m_crBk = s_crBk;
    RepaintAndSkinButton();
}

BOOL CODComboList::CreateDropList()
{
    // The popup builds its container and list while it handles WM_CREATE, so ListCtrl is ready as
    // soon as CreateEx succeeds.
    if (!m_DropLC.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_BORDER,
                           CRect(0, 0, GetDroppedWidth(), GetDroppedHeight()), GetParent(), 0))
        return FALSE;
    if (CODListCtrl* pList = ListCtrl()) {
        // The copy keeps the text behind name.c_str() alive until InsertColumn has returned.
        const std::string name(m_strTextColumn);
        const ODLCCOLUMNDESC column{kColumnFormat, -1, 0, 0, 0, name.c_str()};
        pList->InsertColumn(0, &column);
        pList->ShowColumn(0, 0);
    }
    return TRUE;
}

void CODComboList::ShowDropList()
{
    const RECT rect = GetDropRect();
    if (ListCtrl() == nullptr)
        return;
    PlaceDropList(rect);
    // The focus goes to the list last, once the popup is in place; losing it again is what closes
    // the popup.
    ListCtrl()->SetFocus();
}

void CODComboList::DrawSelection(CDC* /*pDC*/, const RECT* /*pRect*/)
{
}

// ---- list operations ----

int CODComboList::AddString(const char* text)
{
    CODListCtrl* pList = ListCtrl();
    return pList ? pList->InsertItem(text, -1, -1, -1) : -1;
}

int CODComboList::InsertString(int index, const char* text)
{
    CODListCtrl* pList = ListCtrl();
    return pList ? pList->InsertItemAt(index, text, -1, -1, -1) : -1;
}

int CODComboList::DeleteString(int index)
{
    CODListCtrl* pList = ListCtrl();
    return pList ? pList->DeleteItem(index) : -1;
}

void CODComboList::ResetContent()
{
    if (CODListCtrl* pList = ListCtrl())
        pList->DeleteAllItems();
}

// Returns the row found, or -1. The exact search compares whole texts, the other one only the
// beginning, and both ignore case: "ab" finds "Abacus" unless exact is set.
int CODComboList::FindText(int start, const char* text, bool exact)
{
    CODListCtrl* pList = ListCtrl();
    if (pList == nullptr || text == nullptr)
        return -1;
    const int count = pList->GetItemCount();
    const std::size_t length = std::strlen(text);
    // As a combo box searches: from the item after start, round to start.
    for (int step = 1; step <= count; ++step) {
        // The search begins after start and tests start itself last. With 3 items, start 1 gives
        // rows 2, 0, 1, and start -1 gives 0, 1, 2.
        const int row = ((start < 0 ? -1 : start) + step) % count;
        CString itemText;
        ReadItemText(row, itemText);
        // The item's part is cut to the length of the search text but never beyond its own end. A
        // shorter item therefore compares unequal instead of being read too far.
        const bool match = exact ? lstrcmpiA(itemText, text) == 0
                                 : CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, itemText,
                                                  static_cast<int>(std::min<std::size_t>(length, itemText.GetLength())),
                                                  text, static_cast<int>(length)) == CSTR_EQUAL;
        if (match)
            return row;
    }
    return -1;
}

int CODComboList::FindStringExact(int start, const char* text)
{
    return FindText(start, text, true);
}

// Selects by the beginning of the text. A hit goes through SetCurSel, so it also changes the field
// and notifies the parent; without a hit nothing changes.
int CODComboList::SelectString(int start, const char* text)
{
    const int found = FindText(start, text, false);
    if (found >= 0)
        SetCurSel(found);
    return found;
}

int CODComboList::GetCount()
{
    CODListCtrl* pList = ListCtrl();
    return pList ? pList->GetItemCount() : 0;
}

// The current item is the row with the list's focus, not the row marked as selected.
int CODComboList::GetCurSel()
{
    CODListCtrl* pList = ListCtrl();
    return pList ? pList->GetFocusCell(nullptr) : -1;
}

// index counts rows in display order and is turned into an item index for the lookup. When it is
// out of range, text is left as it was.
BOOL CODComboList::ReadItemText(int index, CString& text)
{
    CODListCtrl* pList = ListCtrl();
    if (pList == nullptr || index < 0 || index >= pList->GetRowCount())
        return FALSE;
    text = pList->GetItemText(pList->OrderToIndex(index), 0).c_str();
    return TRUE;
}

// Unlike CB_SETCURSEL of a system combo box, a call from code also sends CBN_SELCHANGE. The index
// is returned even when no such row exists.
int CODComboList::SetCurSel(int index)
{
    CODListCtrl* pList = ListCtrl();
    if (pList == nullptr)
        return -1;
    pList->SetFocusCell(index, 0);
    CString text;
    if (ReadItemText(index, text)) {
        // The combo has one current item: the one chosen before is let go.
        pList->ClearSelection();
        // The row number is a display position, while the item state is kept by item index, hence
        // OrderToIndex.
        pList->SetItemState(pList->OrderToIndex(index), kStateSelected, kStateSelected);
    }
    // text stays empty for a missing row, so index -1 moves the list's focus cell but leaves the
    // field alone and sends no notice. A row with an empty text is marked, yet is treated the same
    // way here.
    if (!text.IsEmpty()) {
        if (IsDropListStyle())
            SetText(text);
        else
            GetEdit()->SetText(text);
        NotifyParent(CBN_SELCHANGE);
    }
    return index;
}

// 0 is returned without a list, so it cannot be told from stored data that is 0.
DWORD CODComboList::GetItemData(int index)
{
    CODListCtrl* pList = ListCtrl();
    return pList ? pList->GetItemData(index) : 0;
}

int CODComboList::SetItemData(int index, DWORD data)
{
    CODListCtrl* pList = ListCtrl();
    if (pList == nullptr)
        return -1;
    pList->SetItemData(index, data);
    return 0;
}

int CODComboList::GetItemHeight(int /*index*/)
{
    CODListCtrl* pList = ListCtrl();
    return pList ? pList->GetRowHeight() : 0;
}

int CODComboList::SetItemHeight(int index, int height)
{
    // A negative index does not mean a row and is left to the base combo.
    if (index < 0)
        return CODComboBox::SetItemHeight(index, height);
    return ListCtrl() ? 0 : -1;
}

int CODComboList::GetTopIndex()
{
    CODListCtrl* pList = ListCtrl();
    return pList ? pList->GetTopRow() : -1;
}

int CODComboList::SetTopIndex(int /*index*/)
{
    return ListCtrl() ? 0 : -1;
}

// ---- notices ----

LRESULT CODComboList::Follow()
{
    CODListCtrl* pList = ListCtrl();
    return FollowSelection(pList ? pList->GetFocusCell(nullptr) : -1);
}

// The row is taken before the list closes, and the focus returns to the field last. FALSE marks a
// close with a choice; Escape and a lost focus pass TRUE.
LRESULT CODComboList::Choose()
{
    const LRESULT result = Follow();
    CloseDropList(FALSE);
    GetEdit()->SetFocus();
    return result;
}

LRESULT CODComboList::OnListNotify(const NMHDR* pHeader, WPARAM wParam, LPARAM lParam)
{
    // NMHDR holds the code unsigned; the cast lets it be compared with the signed notice codes.
    const auto code = static_cast<std::int32_t>(pHeader->code);
    switch (code) {
    case ODLCN_CLICK:
    case ODLCN_DBLCLICK:
        return Choose();
    case ODLCN_KEYDOWN:
        // For a key notice nInfo holds the virtual key. Enter takes the row, while other keys only
        // make the field follow the list.
        if (reinterpret_cast<const ODLCNMITEM*>(pHeader)->nInfo == VK_RETURN)
            return Choose();
        return Follow();
    case ODLCN_ITEMCHANGED:
        return Follow();
    case ODLCN_KILLFOCUS: {
        const HWND focus = ::GetFocus();
        CSBContainerWnd* pContainer = m_DropLC.GetContainer();
        // The focus went to another child of the container, such as a scroll bar. The list takes
        // it back, and the popup is not told, so it stays open.
        if (pContainer != nullptr && focus != nullptr && ::GetParent(focus) == pContainer->GetSafeHwnd() &&
            focus != ListCtrl()->GetSafeHwnd()) {
            ListCtrl()->SetFocus();
            return 0;
        }
        // The popup itself did not lose the focus, its list did. Passing the message on lets the
        // popup decide whether to close.
        m_DropLC.SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(focus));
        // The field takes the focus unless the player moved it elsewhere.
        if (focus == nullptr || focus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), focus))
            GetEdit()->SetFocus();
        return 0;
    }
    // Notices the combo has no use for go to its parent unchanged, and the parent's answer becomes
    // the result.
    default: {
        CWnd* pParent = GetParent();
        return pParent ? pParent->SendMessage(WM_NOTIFY, wParam, lParam) : 0;
    }
    }
}

BOOL CODComboList::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The drop button is tried first; other commands are treated as the field's and then still
    // reach the base class.
    if (OnDropButton(wParam, lParam))
        return TRUE;
    OnFieldCommand(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    return CODNcMgrWnd::OnCommand(wParam, lParam);
}

LRESULT CODComboList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && lParam != 0) {
        LRESULT result = 0;
        // Gives message map handlers their turn, but their result is dropped: the sender gets the
        // answer of OnListNotify.
        CWnd::OnNotify(wParam, lParam, &result);
        return OnListNotify(reinterpret_cast<const NMHDR*>(lParam), wParam, lParam);
    }
    return CODComboBox::WindowProc(message, wParam, lParam);
}
