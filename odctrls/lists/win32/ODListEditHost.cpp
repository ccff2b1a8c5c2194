/*
 * Runs an in-place edit from the opening key to the end notice. CreateOver makes the edit box and
 * perhaps its button as children of the grid, and StartEdit then applies the key. After that
 * everything hangs on the focus: an ending key only notes itself and moves the focus away, and
 * WM_KILLFOCUS decides between Browse and EndEdit. EndEdit reports once and posts the close, and
 * the object deletes itself when its window is gone.
 */
#include "odctrls/lists/win32/ODListEditHost.h"

#include <string>

#include "odctrls/listctrl/ODListInput.h"
#include "odctrls/listctrl/ODListNotify.h"
#include "odctrls/lists/win32/ODListCtrl.h"

void ODSendEditEnd(HWND editor, int item, int subItem, bool button, UINT endKey)
{
    const int length = ::GetWindowTextLengthA(editor);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::GetWindowTextA(editor, text.data(), length + 1);
    // A child window has no owner, so for CODListEditHost the notice goes to the parent, the grid.
    HWND owner = ::GetWindow(editor, GW_OWNER);
    if (owner == nullptr)
        owner = ::GetParent(editor);
    ODLCNMEDIT record{};
    record.hdr.hwndFrom = editor;
    record.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(editor));
    record.hdr.code = static_cast<UINT>(ODLCN_ENDEDIT);
    record.iItem = item;
    record.iSubItem = subItem;
    record.bButton = button ? 1 : 0;
    record.hwndEdit = editor;
    record.nKey = endKey;
    // Points into a local string that lives only during the SendMessage call, so a receiver that
    // wants the text must copy it.
    record.pszText = text.data();
    if (owner != nullptr)
        ::SendMessageA(owner, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

CODListEditHost::CODListEditHost(int item, int subItem, bool hasButton)
    : m_nItem(item), m_nSubItem(subItem), m_bButton(hasButton)
{
}

// A cell of 100 by 20 gives an edit box of 80 and a button of 20, while a cell 30 wide is all edit
// box. m_bButton is set to what was really created, and the end notice reports that.
BOOL CODListEditHost::CreateOver(CWnd* pList, const RECT& cell, const char* text, HFONT font)
{
    RECT place = cell;
    const int height = place.bottom - place.top;
    if (m_bButton && place.right - place.left > height + 10)
        place.right -= height;
    else
        m_bButton = false;
    if (!Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, place, pList, 0))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowText(text != nullptr ? text : "");
    if (m_bButton) {
        const RECT square{place.right, place.top, place.right + height, place.bottom};
        if (m_Button.Create("...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, square, pList, 0))
            m_Button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        else
            m_bButton = false;
    }
    return TRUE;
}

void CODListEditHost::Browse()
{
    auto* list = dynamic_cast<CODListCtrl*>(GetParent());
    char buffer[CODListModel::kTextBuffer] = {};
    ::GetWindowTextA(GetSafeHwnd(), buffer, sizeof buffer);
    ODLCNMEDIT record{};
    record.hdr.code = static_cast<UINT>(ODLCN_BROWSE);
    record.iItem = m_nItem;
    record.iSubItem = m_nSubItem;
    record.bButton = 1;
    record.hwndEdit = GetSafeHwnd();
    record.pszText = buffer;
    // Only the answer 1 takes over the text. The receiver may fill the whole buffer, so its last
    // byte is set to zero before use.
    if (list != nullptr && list->NotifyEdit(&record) == 1) {
        buffer[sizeof buffer - 1] = '\0';
        SetWindowText(buffer);
        SetSel(0, -1);
    }
    // The focus returns to the editor whatever the answer, so that the next loss of focus can end
    // the edit.
    SetFocus();
}

void CODListEditHost::StartEdit(UINT key)
{
    const int length = GetWindowTextLength();
    switch (kel::ODEditStartFor(key)) {
    case kel::ODEditStart::CaretAtEnd:
        SetSel(length, -1);
        SendMessage(EM_SCROLLCARET);
        break;
    case kel::ODEditStart::DeleteLast:
        SetSel(length, -1);
        SendMessage(WM_CHAR, VK_BACK, 0);
        break;
    case kel::ODEditStart::SelectAll:
        SetSel(0, -1);
        SendMessage(EM_SCROLLCARET);
        break;
    case kel::ODEditStart::Replace:
        SetSel(0, -1);
        // The old text is selected, so the character sent replaces it.
        SendMessage(WM_CHAR, key, 0);
        break;
    }
}

void CODListEditHost::EndEdit()
{
    if (m_bEnded || GetSafeHwnd() == nullptr)
        return;
    // Set before the notice goes out, because its receiver may move the focus and bring control
    // back here.
    m_bEnded = TRUE;
    ODSendEditEnd(GetSafeHwnd(), m_nItem, m_nSubItem, m_bButton, m_nEndKey);
    // Posted and not sent: this runs inside WM_KILLFOCUS, and closing at once would delete the
    // object while its handler is still at work.
    PostMessage(WM_CLOSE);
}

LRESULT CODListEditHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Keeps a surrounding dialog from taking Tab, Enter and Esc for itself.
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
            // Must come before SetFocus, which runs EndEdit before it returns. An edit ended by a
            // click elsewhere keeps the initial VK_RETURN and so reports Enter.
            m_nEndKey = static_cast<UINT>(wParam);
            // The grid takes the focus back; losing it ends the edit.
            if (CWnd* parent = GetParent())
                parent->SetFocus();
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE)
            return 0;
        break;
    case WM_SYSCHAR:
        return 0;
    case WM_KILLFOCUS: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (m_bButton && m_Button.GetSafeHwnd() != nullptr && reinterpret_cast<HWND>(wParam) == m_Button.GetSafeHwnd())
            Browse();
        else
            EndEdit();
        return result;
    }
    case WM_DESTROY:
        // The button is the grid's child, not the editor's, so it would outlive the edit box if it
        // were not destroyed here.
        if (m_Button.GetSafeHwnd() != nullptr)
            m_Button.DestroyWindow();
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

// The object must therefore come from new, and must not be touched once its window is destroyed.
void CODListEditHost::PostNcDestroy()
{
    delete this;
}
