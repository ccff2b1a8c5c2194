// Dialog data exchange: UpdateData runs DoDataExchange with a CDataExchange
// that says which way the values go; a DDX_ function finds its control
// through PrepareCtrl.
#pragma once
#include "Wnd.h"

class CDataExchange {
public:
    // Thrown by Fail; UpdateData turns it into FALSE.
    struct Failure {};

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {
    }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control's handle; fails the exchange when the dialog has no such item.
    HWND PrepareCtrl(int nIDC);
    [[noreturn]] void Fail();

    int m_IdLastControl = 0;
};
