/*
 * Finds dialog controls for data exchange and aborts the exchange by throwing Failure, after
 * moving the focus to the last control when saving.
 */
#include <afxwin.h>

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr) {
        TRACE("dialog data exchange: no control %d", nIDC);
        Fail();
    }
    // Set only once the control is found, so a missing control leaves the focus target at the one
    // before it.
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
