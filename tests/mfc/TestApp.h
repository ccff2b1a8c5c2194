// The application object of the library's tests, and small helpers.
#pragma once
#include <afxwin.h>

#include <vector>

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("MfcTest") {}

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL InitInstance() override;
    int ExitInstance() override;

    // What InitInstance does when AfxWinMain runs: make a main frame, post
    // it WM_CLOSE (so Run ends at once), and succeed or fail.
    BOOL m_bInitSucceeds = TRUE;
    int m_ExitCalls = 0;

    // Messages seen by PreTranslateMessage, and the commands routed here.
    std::vector<UINT> m_PreTranslated;
    std::vector<UINT> m_Commands;

protected:
    afx_msg void OnAppCommand(UINT nID);
    DECLARE_MESSAGE_MAP()
};

CTestApp& TestApp();

