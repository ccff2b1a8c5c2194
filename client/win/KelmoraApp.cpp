#include "KelmoraApp.h"

#include "MainFrame.h"

BEGIN_MESSAGE_MAP(CKelmoraApp, CWinApp)
END_MESSAGE_MAP()

CKelmoraApp theApp;

CKelmoraApp::CKelmoraApp() = default;

void CKelmoraApp::GetFrameSize(int& nWidth, int& nHeight) const
{
    nWidth = 1024;
    nHeight = 740;
}

BOOL CKelmoraApp::InitInstance()
{
    auto* pFrame = new CMainFrame;
    m_pMainWnd = pFrame;

    int nWidth = 0;
    int nHeight = 0;
    GetFrameSize(nWidth, nHeight);
    // A failed creation has already deleted the frame and cleared m_pMainWnd.
    if (!pFrame->Create(nullptr, "Kelmora", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, CRect(0, 0, nWidth, nHeight),
                        nullptr, nullptr, 0))
        return FALSE;

    pFrame->CenterWindow();
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return TRUE;
}

int CKelmoraApp::ExitInstance() { return CWinApp::ExitInstance(); }
