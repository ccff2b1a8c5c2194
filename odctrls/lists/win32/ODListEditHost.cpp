#include "odctrls/lists/win32/ODListEditHost.h"

#include <string>

#include "odctrls/listctrl/ODListInput.h"
#include "odctrls/listctrl/ODListNotify.h"

CODListEditHost::CODListEditHost(int item, int subItem) : m_nItem(item), m_nSubItem(subItem) {}

BOOL CODListEditHost::CreateOver(CWnd* pList, const RECT& cell, const char* text, HFONT font)
{
    if (!Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, cell, pList, 0))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowText(text != nullptr ? text : "");
    return TRUE;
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
        SendMessage(WM_CHAR, key, 0);
        break;
    }
}

void CODListEditHost::EndEdit()
{
    if (m_bEnded || GetSafeHwnd() == nullptr)
        return;
    m_bEnded = TRUE;
    const int length = GetWindowTextLength();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::GetWindowTextA(GetSafeHwnd(), text.data(), length + 1);
    HWND owner = ::GetWindow(GetSafeHwnd(), GW_OWNER);
    if (owner == nullptr)
        owner = ::GetParent(GetSafeHwnd());
    ODLCNMEDIT record{};
    record.hdr.hwndFrom = GetSafeHwnd();
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = static_cast<UINT>(ODLCN_ENDEDIT);
    record.iItem = m_nItem;
    record.iSubItem = m_nSubItem;
    record.hwndEdit = GetSafeHwnd();
    record.nKey = m_nEndKey;
    record.pszText = text.data();
    if (owner != nullptr)
        ::SendMessageA(owner, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    PostMessage(WM_CLOSE);
}

LRESULT CODListEditHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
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
        EndEdit();
        return result;
    }
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void CODListEditHost::PostNcDestroy()
{
    delete this;
}
