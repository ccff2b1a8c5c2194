/*
 * Runs dialogs from templates, either modeless through Create or modal through DoModal. Both end
 * in CreateDlgIndirect, during which DialogProc calls OnInitDialog. DoModal disables the owner
 * window and pumps messages itself until EndDialog clears WF_CONTINUEMODAL, then undoes its steps
 * in a fixed order. OnOK saves the dialog data before it ends the dialog, while OnCancel ends it
 * at once.
 */
#include <afxwin.h>

#include "ThreadState.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    // A numeric resource ID travels inside the pointer and can be stored as it is. A real name is
    // copied, and the pointer aimed at the copy, so the caller's string need not outlive the
    // constructor.
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
    } else {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName;
    }
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    // The window is destroyed only if the permanent map still names this object as its owner.
    if (m_hWnd != nullptr && CWnd::FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // FALSE leaves each other message to the default dialog handling.
    if (message != WM_INITDIALOG) return FALSE;
    // This runs while the window is still being created, so the object must already be in the
    // permanent map. The TRUE from OnInitDialog lets Windows set the initial focus; an override
    // that sets it itself returns FALSE.
    auto* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    return pDlg != nullptr ? pDlg->OnInitDialog() : TRUE;
}

LPCDLGTEMPLATE CDialog::LoadTemplate(HINSTANCE* phInst) const
{
    *phInst = AfxGetResourceHandle();
    // A template given in memory takes precedence over a name, and goes with the resource module
    // set above.
    if (m_lpDialogTemplate != nullptr) return m_lpDialogTemplate;
    if (m_lpszTemplateName == nullptr) return nullptr;
    // The current resource module first, then the program itself.
    for (HINSTANCE hInst : {AfxGetResourceHandle(), AfxGetInstanceHandle()}) {
        HRSRC hRes = ::FindResourceA(hInst, m_lpszTemplateName, reinterpret_cast<LPCSTR>(RT_DIALOG));
        if (hRes == nullptr) continue;
        HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
        if (hGlobal == nullptr) continue;
        *phInst = hInst;
        return static_cast<LPCDLGTEMPLATE>(::LockResource(hGlobal));
    }
    return nullptr;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    // A null template covers a failed LoadTemplate, and an object that already has a window is not
    // given a second one.
    if (lpDialogTemplate == nullptr || m_hWnd != nullptr) return FALSE;
    // The hook must be in place before the call below, because WM_INITDIALOG arrives inside it and
    // DialogProc looks the object up by handle.
    kelmfc::HookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpDialogTemplate, kelmfc::SafeHwnd(pParentWnd),
                                             &CDialog::DialogProc, 0);
    kelmfc::UnhookWindowCreate();
    return hWnd != nullptr;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
    } else {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName;
    }
    if (pParentWnd == nullptr) pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    HINSTANCE hInst = nullptr;
    return CreateDlgIndirect(LoadTemplate(&hInst), pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd == nullptr) pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, AfxGetResourceHandle());
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

// Returns the value given to EndDialog, or -1 when the template is not found, the window cannot be
// created or the loop ends without an EndDialog.
INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE lpTemplate = LoadTemplate(&hInst);
    if (lpTemplate == nullptr) return -1;

    // The owner is the top-level window of the parent (or of the main window).
    CWnd* pParent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    HWND hWndOwner = kelmfc::SafeHwnd(pParent);
    if (hWndOwner != nullptr && !::IsWindow(hWndOwner)) hWndOwner = nullptr;
    if (hWndOwner != nullptr) hWndOwner = ::GetAncestor(hWndOwner, GA_ROOT);
    bool enableOwner = false;
    // An owner that was already disabled, say by another modal dialog, is left alone and is not
    // enabled afterwards.
    if (hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner)) {
        ::EnableWindow(hWndOwner, FALSE);
        enableOwner = true;
    }

    m_nModalResult = -1;
    // Set before creation so that an EndDialog called from OnInitDialog can clear it; the loop
    // below is then skipped and the result kept.
    m_nFlags |= WF_CONTINUEMODAL;
    // A temporary wrapper, used only to pass the owner's handle along.
    CWnd owner(hWndOwner);
    const BOOL created = CreateDlgIndirect(lpTemplate, hWndOwner != nullptr ? &owner : nullptr, hInst);
    // The handle belongs to the owner window, so the wrapper lets go of it before it goes out of
    // scope.
    owner.m_hWnd = nullptr;
    if (created) {
        if (m_nFlags & WF_CONTINUEMODAL) RunModalLoop();
        if (m_hWnd != nullptr)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    // The owner is enabled before the dialog is destroyed. While it was disabled Windows could not
    // activate it, and the activation would pass to some other window.
    if (enableOwner) ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner != nullptr && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndOwner);
    if (m_hWnd != nullptr) DestroyWindow();
    return m_nModalResult;
}

int CDialog::RunModalLoop()
{
    m_nFlags |= WF_MODALLOOP;
    bool shown = (GetStyle() & WS_VISIBLE) != 0;
    CWinThread* pThread = AfxGetThread();
    MSG msg;
    while ((m_nFlags & WF_CONTINUEMODAL) && m_hWnd != nullptr) {
        // A dialog without WS_VISIBLE stays hidden until the queue is empty, so it appears with
        // its first messages already handled.
        if (!shown && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ShowWindow(SW_SHOWNORMAL);
            UpdateWindow();
            shown = true;
        }
        const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // Leave the quit for the outer loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The thread gets each message first; what it consumes is neither translated nor
        // dispatched.
        if (pThread == nullptr || !pThread->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    m_nFlags &= ~WF_MODALLOOP;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // The flags tell a dialog under DoModal, for which the result is recorded. The empty message
    // posted below wakes GetMessage, which would otherwise wait for the next input before the loop
    // saw the cleared flag.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) {
        m_nModalResult = nResult;
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessage(m_hWnd, WM_NULL, 0, 0);
    }
    if (m_hWnd != nullptr) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnSetFont(CFont*) {}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

void CDialog::OnOK()
{
    // Failed validation leaves the dialog open.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages for the dialog or its children are offered to IsDialogMessage, which
    // handles Tab, arrows, Enter and Escape.
    if (m_hWnd != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) && ::IsDialogMessage(m_hWnd, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

// The last argument of 1 says that wParam is a control handle and not a direction.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(kelmfc::SafeHwnd(pWndCtrl)), 1);
}
