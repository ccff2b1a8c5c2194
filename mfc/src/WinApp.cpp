/*
 * Holds the application object, the global handles and names around it, and the program's start.
 * WinMain calls AfxWinMain, which runs AfxWinInit, InitApplication, InitInstance and then the
 * message loop. The CWinApp constructor registers the object globally, so it has to exist before
 * WinMain runs. The remaining functions find the current thread and main window, register window
 * classes, and show message boxes and the wait cursor.
 */
#include <afxwin.h>

#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "ThreadState.h"

// The program entry point lives here, beside the application object's
// constructor, so that linking a CWinApp also links the entry point.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}

namespace {

CWinApp* g_pApp = nullptr;
HINSTANCE g_hInstance = nullptr;
HINSTANCE g_hResource = nullptr;

CString ExeBaseName()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString name(path);
    const int slash = name.ReverseFind('\\');
    if (slash >= 0) name = name.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    // A path ending in "\Demo.exe" gives "Demo". A dot in first place is not taken as the start of
    // an extension, so such a name is kept whole.
    if (dot > 0) name = name.Left(dot);
    return name;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
        // The pointer refers to the text held by m_strAppName and is valid as long as that string
        // is unchanged.
        m_pszAppName = m_strAppName;
    }
    g_pApp = this;
    kelmfc::GetThreadState().pCurrentThread = this;
    // The library did not open a handle for this thread, and null keeps the CWinThread destructor
    // from closing one.
    m_hThread = nullptr;
    m_nThreadID = ::GetCurrentThreadId();
}

CWinApp::~CWinApp()
{
    // Cleared only when it still names this object, since a CWinApp constructed later would have
    // replaced it.
    if (g_pApp == this) g_pApp = nullptr;
    if (kelmfc::GetThreadState().pCurrentThread == this) kelmfc::GetThreadState().pCurrentThread = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return static_cast<int>(m_MsgCur.wParam); }

int CWinApp::Run() { return CWinThread::Run(); }

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey != nullptr ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
    // The profile name becomes the application name, held in a string of its own because the
    // public pointer needs storage that lasts.
    m_strProfileName = AfxGetAppName();
    m_pszProfileName = m_strProfileName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

CWinApp* AfxGetApp() { return g_pApp; }

CWinThread* AfxGetThread()
{
    // Threads the library did not start belong to the application.
    CWinThread* pThread = kelmfc::GetThreadState().pCurrentThread;
    return pThread != nullptr ? pThread : g_pApp;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return g_hInstance != nullptr ? g_hInstance : ::GetModuleHandle(nullptr); }

// Resources come from the handle set by AfxSetResourceHandle, else from the instance handle.
// Setting null returns to that default.
HINSTANCE AfxGetResourceHandle() { return g_hResource != nullptr ? g_hResource : AfxGetInstanceHandle(); }

void AfxSetResourceHandle(HINSTANCE hInstResource) { g_hResource = hInstResource; }

LPCTSTR AfxGetAppName()
{
    static CString fallback;
    if (g_pApp != nullptr) {
        if (g_pApp->m_pszAppName == nullptr) {
            // Before AfxWinInit (tests): the title string, else the exe name.
            static CString name;
            if (!name.LoadString(AFX_IDS_APP_TITLE)) name = ExeBaseName();
            g_pApp->m_pszAppName = name;
        }
        return g_pApp->m_pszAppName;
    }
    if (fallback.IsEmpty()) fallback = ExeBaseName();
    // The returned pointer refers to the static string, so it stays usable after the call.
    return fallback;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex lock;
    static std::set<std::string> names;
    HINSTANCE hInst = AfxGetInstanceHandle();
    char name[96];
    // The name is made of every attribute of the class, so equal requests give the same name and
    // share one registration.
    std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    std::lock_guard<std::mutex> guard(lock);
    // The elements of a std::set do not move when others are added, so the pointer returned below
    // stays valid while the program runs. The lock covers both the set and the registration.
    const std::string& stored = *names.insert(name).first;
    WNDCLASSA wc{};
    // A second registration under the same name would fail, so an existing class is used as it is.
    if (!::GetClassInfoA(hInst, stored.c_str(), &wc)) {
        wc.style = nClassStyle;
        // This is just the starting procedure. For windows made through CWnd::CreateEx the
        // creation hook puts AfxWndProc in its place and keeps this one as the object's base
        // procedure.
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = hInst;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = stored.c_str();
        if (!::RegisterClassA(&wc)) TRACE("AfxRegisterWndClass: RegisterClass failed (%lu)", ::GetLastError());
    }
    return stored.c_str();
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    CWnd* pMain = AfxGetMainWnd();
    HWND hWndOwner = pMain != nullptr && ::IsWindow(pMain->m_hWnd) ? pMain->m_hWnd : nullptr;
    // If the main window has a dialog open, the box is owned by that dialog instead and appears in
    // front of it.
    if (hWndOwner != nullptr) hWndOwner = ::GetLastActivePopup(hWndOwner);
    return ::MessageBox(hWndOwner, lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    // A missing string is shown as its number: prompt 1234 appears as "1234".
    if (!text.LoadString(nIDPrompt)) text.Format("%u", nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp);
}

void AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    g_hInstance = hInstance;
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    CWinApp* pApp = AfxGetApp();
    // A program without an application object can still initialize the library.
    if (pApp == nullptr) return TRUE;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    // Called for its side effect of filling m_pszAppName, now that the instance handle is known.
    AfxGetAppName();
    // Static, because the application object keeps a bare pointer to the text.
    static CString exeName;
    exeName = ExeBaseName();
    pApp->m_pszExeName = exeName;
    // A profile name that is already set is kept; otherwise a program called Demo gets "Demo.INI".
    if (pApp->m_pszProfileName == nullptr) {
        static CString iniName;
        iniName = exeName + ".INI";
        pApp->m_pszProfileName = iniName;
    }
    return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    // The initialization must come before InitApplication and InitInstance, which may use the
    // instance handle and the names. A failure here or in InitApplication ends the program with
    // -1.
    if (pThread == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow)) return -1;
    if (pApp != nullptr && !pApp->InitApplication()) return -1;
    if (!pThread->InitInstance()) {
        // InitInstance may have created its window before it returned FALSE, so the window is
        // destroyed before the exit code is fetched.
        if (pThread->m_pMainWnd != nullptr) pThread->m_pMainWnd->DestroyWindow();
        return pThread->ExitInstance();
    }
    return pThread->Run();
}

// A positive code starts a wait, a negative one ends it, and 0 shows the wait cursor again while a
// wait is on. Waits nest: after two starts and one end the count is 1 and the cursor stays. Only
// the outermost start saves the previous cursor, and only the matching end restores it.
void CWinApp::DoWaitCursor(int nCode)
{
    if (nCode > 0 && m_nWaitCursorCount++ == 0)
        m_hcurWaitCursorRestore = ::GetCursor();
    if (nCode < 0 && m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0) {
        ::SetCursor(m_hcurWaitCursorRestore);
        m_hcurWaitCursorRestore = nullptr;
        return;
    }
    if (m_nWaitCursorCount > 0)
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}
