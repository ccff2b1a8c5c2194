#include <afxwin.h>

#include <cstdlib>

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr) {
        TRACE("dialog data exchange: no control %d", nIDC);
        Fail();
    }
    m_IdLastControl = nIDC;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_IdLastControl != 0) {
        HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_IdLastControl);
        if (hWndCtrl != nullptr) ::SetFocus(hWndCtrl);
    }
    throw Failure{};
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        const int len = ::GetWindowTextLength(hWndCtrl);
        ::GetWindowText(hWndCtrl, value.GetBuffer(len), len + 1);
        value.ReleaseBuffer();
    } else {
        ::SetWindowText(hWndCtrl, value);
    }
}

namespace {

// Reads a whole decimal number from a control; fails the exchange on
// anything else.
long ReadNumber(CDataExchange* pDX, HWND hWndCtrl, bool allowNegative)
{
    char text[64] = {};
    ::GetWindowText(hWndCtrl, text, sizeof text);
    CString s(text);
    s.Trim();
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (s.IsEmpty() || end == nullptr || *end != 0 || (!allowNegative && v < 0)) {
        ::MessageBox(pDX->m_pDlgWnd->m_hWnd, "请输入一个整数。", AfxGetAppName(), MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    return v;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(ReadNumber(pDX, hWndCtrl, true));
    } else {
        CString s;
        s.Format("%d", value);
        ::SetWindowText(hWndCtrl, s);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<UINT>(ReadNumber(pDX, hWndCtrl, false));
    } else {
        CString s;
        s.Format("%u", value);
        ::SetWindowText(hWndCtrl, s);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    do {
        if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0) value = index;
            } else {
                ::SendMessage(hWndCtrl, BM_SETCHECK, index == value, 0);
            }
            ++index;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongPtr(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl)) pDX->Fail();
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) pDX->Fail();
    if (!pDX->m_bSaveAndValidate && pDX->m_IdLastControl != 0)
        ::SendDlgItemMessage(pDX->m_pDlgWnd->m_hWnd, pDX->m_IdLastControl, EM_LIMITTEXT, nChars, 0);
}
