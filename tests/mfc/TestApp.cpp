/*
 * Provides the single application object that the tests share. It appends messages and commands to
 * its lists as they arrive and counts exits; nothing here clears them, so a test resets what it
 * checks.
 */
#include "tests/mfc/TestApp.h"

// Commands 900..909 are the application's own.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND_RANGE(900, 909, OnAppCommand)
END_MESSAGE_MAP()

namespace {
CTestApp theTestApp;
}

CTestApp& TestApp() { return theTestApp; }

BOOL CTestApp::PreTranslateMessage(MSG* pMsg)
{
    m_PreTranslated.push_back(pMsg->message);
    return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CTestApp::InitInstance()
{
    auto* pFrame = new CFrameWnd;
    m_pMainWnd = pFrame;
    if (!pFrame->Create(nullptr, "main", WS_POPUP, CRect(0, 0, 50, 50))) return FALSE;
    // Posted before the result is returned, so a start told to fail leaves the same message
    // behind.
    pFrame->PostMessage(WM_CLOSE);
    return m_bInitSucceeds;
}

int CTestApp::ExitInstance()
{
    ++m_ExitCalls;
    return CWinApp::ExitInstance();
}

void CTestApp::OnAppCommand(UINT nID) { m_Commands.push_back(nID); }

