/*
 * Connects window handles to CWnd objects and carries messages from the system to their handlers.
 * AfxWndProc finds the object in the permanent handle map, CallWndProc records the message in the
 * thread state, and WindowProc tries OnWndMsg before it falls back on DefWindowProc. OnWndMsg
 * searches the message map and offers unclaimed control messages to the child they came from. At
 * the end of a window, FinishNcDestroy unbinds the handle and then calls PostNcDestroy, where an
 * object may delete itself.
 */
#include <afxwin.h>
#include <afxcmn.h>
#include <afxdisp.h>

#include "HandleMap.h"
#include "kelmfc/WindowPlacement.h"
#include "ThreadState.h"

namespace {

using WndMap = kelmfc::HandleMap<CWnd, HWND, &CWnd::m_hWnd>;

// The control a parent should reflect a message to, or null.
HWND ReflectTarget(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // For a menu item hwndItem holds a menu handle, not a window, so it is left to
        // DispatchMenuOwnerDraw.
        return dis != nullptr && dis->CtlType != ODT_MENU ? dis->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        // This structure carries just the control id, so the window is looked up among the
        // parent's children.
        return mis != nullptr && mis->CtlType != ODT_MENU ? ::GetDlgItem(hWndParent, static_cast<int>(mis->CtlID))
                                                          : nullptr;
    }
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
        return ::GetDlgItem(hWndParent, static_cast<int>(wParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Scroll messages from the window's own scroll bars have 0 here, which yields null and
        // therefore no reflection.
        return reinterpret_cast<HWND>(lParam);
    default:
        // The drag list message gets its number at run time, so it cannot be a case label.
        if (message == CDragListBox::DragListMessage()) {
            auto* info = reinterpret_cast<LPDRAGLISTINFO>(lParam);
            return info != nullptr ? info->hWnd : nullptr;
        }
        return nullptr;
    }
}

// Owner-drawn menu items go to the CMenu that owns the menu.
bool DispatchMenuOwnerDraw(UINT message, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (dis == nullptr || dis->CtlType != ODT_MENU) return false;
        CMenu* pMenu = CMenu::FromHandle(reinterpret_cast<HMENU>(dis->hwndItem));
        if (pMenu == nullptr) return false;
        pMenu->DrawItem(dis);
        return true;
    }
    if (message == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        if (mis == nullptr || mis->CtlType != ODT_MENU) return false;
        // WM_MEASUREITEM does not say which menu it is about. OnWndMsg stored the popup when
        // WM_INITMENUPOPUP arrived, and that menu is asked.
        HMENU hMenu = kelmfc::GetThreadState().hTrackingMenu;
        if (hMenu == nullptr) return false;
        CMenu::FromHandle(hMenu)->MeasureItem(mis);
        return true;
    }
    return false;
}

}  // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These objects wrap special values for the window order, not real windows. The temporary mark
// from the constructor keeps their destructors from destroying or detaching anything.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;

// Makes a wrapper that does not own its handle. It is not entered in the permanent map here, and
// the destructor leaves the window alone.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd), m_bTemporary(TRUE) {}

CWnd::~CWnd()
{
    // A site is closed here if there is no window or the wrapper is temporary. With an owned
    // window, the destruction below reaches FinishNcDestroy, which closes it.
    if (m_pCtrlSite != nullptr && (m_hWnd == nullptr || m_bTemporary)) {
        m_pCtrlSite->Close();
        m_pCtrlSite->Release();
        m_pCtrlSite = nullptr;
    }
    // The application and the current thread may both point to this window, so both are cleared
    // and no dangling main window remains.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    if (CWinThread* thread = AfxGetThread(); thread != nullptr && thread->m_pMainWnd == this)
        thread->m_pMainWnd = nullptr;
    // During this destructor virtual calls reach CWnd's own versions, so a derived PostNcDestroy
    // that deletes the object does not run when the window goes down here.
    if (m_hWnd != nullptr && !m_bTemporary && WndMap::Permanent(m_hWnd) == this) {
        // The object goes before its window: take the window down with it.
        if (::IsWindow(m_hWnd) && ::GetWindowThreadProcessId(m_hWnd, nullptr) == ::GetCurrentThreadId())
            ::DestroyWindow(m_hWnd);
        // Normally WM_NCDESTROY has already cleared the handle. It is still set when the window
        // was invalid or belongs to another thread, and then just the map entry is removed.
        if (m_hWnd != nullptr) Detach();
    }
}

CWnd* CWnd::FromHandle(HWND hWnd) { return WndMap::FromHandle(hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return WndMap::Permanent(hWnd); }

void CWnd::DeleteTempMap() { WndMap::DeleteTemp(); }

BOOL CWnd::Attach(HWND hWndNew)
{
    // An object holds one window at a time, so Attach refuses when a handle is already present.
    // m_hWnd is set only after the map has accepted the pair, so a failure changes nothing in the
    // object.
    if (hWndNew == nullptr || m_hWnd != nullptr) return FALSE;
    if (!WndMap::SetPermanent(hWndNew, this)) return FALSE;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // Only the link between object and handle is removed. The window lives on and its window
    // procedure is not changed here.
    if (hWnd != nullptr) WndMap::RemovePermanent(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // The rectangle is turned into position and size: left 10 and right 110 give x 10 and width
    // 100. For a child window the menu argument carries the control id.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, kelmfc::SafeHwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, kelmfc::SafeHwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != nullptr) return FALSE;
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // An object that frees itself in PostNcDestroy is freed on refusal too, so nothing may use
        // it after this call.
        PostNcDestroy();
        return FALSE;
    }
    // The common control classes, registered once before the first window.
    static const bool commonControls = [] {
        INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)commonControls;
    // Binds the object before the window's first messages arrive, so that WM_NCCREATE and
    // WM_CREATE already reach its handlers. The hook is removed right after the creation.
    kelmfc::HookWindowCreate(this);
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    kelmfc::UnhookWindowCreate();
    // On failure the window (if it got as far as WM_NCCREATE) has already
    // been through WM_NCDESTROY, and the object may be gone.
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The object is attached before the procedure is swapped, because AfxWndProc needs the map
    // entry from its first message on.
    if (!Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    auto* pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // AfxWndProc must not be stored as the base procedure: DefWindowProc would call it and the
    // message would go round without end.
    if (pfnOld != &AfxWndProc) m_pfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr) return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_nFlags & WF_TOOLTIPS) FilterToolTipMessage(pMsg);
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Goes from the window that gets the message up through its parents, and the first object that
    // returns TRUE takes the message. Windows without a permanent object are passed over, and
    // hWndStop itself is still asked. With a null hWndStop the walk goes on until there is no
    // parent.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

const MSG* CWnd::GetCurrentMessage() { return &kelmfc::GetThreadState().lastSentMsg; }

LRESULT CWnd::Default()
{
    // Repeats the message as it arrived, so changes a handler made to its own parameters have no
    // effect. It is meant to be called while a message is being handled, when CallWndProc has
    // filled the record.
    const MSG* pMsg = GetCurrentMessage();
    return DefWindowProc(pMsg->message, pMsg->wParam, pMsg->lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control site sees each message before the handlers do, and its call does not stop them.
    if (m_pCtrlSite != nullptr) m_pCtrlSite->OnHostMessage(message, wParam, lParam);
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window goes on to the procedure it had before, which keeps the built-in
    // behaviour of standard controls.
    if (m_pfnSuper != nullptr) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

namespace {

// Whether the window under the pointer shows the application's wait cursor:
// the application waits, and the window does not belong to a modal dialog,
// which asks for input.
bool ShowsWaitCursor(HWND hWnd)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || app->m_nWaitCursorCount <= 0)
        return false;
    // The test looks at the top-level window, so controls inside a modal dialog keep their normal
    // cursor as well.
    CWnd* root = CWnd::FromHandlePermanent(::GetAncestor(hWnd, GA_ROOT));
    return root == nullptr || (root->m_nFlags & (WF_CONTINUEMODAL | WF_MODALLOOP)) == 0;
}

}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // TRUE means the message was handled and *pResult is set. On FALSE the caller's result is
    // untouched and WindowProc runs the default procedure.
    LRESULT lResult = 0;
    if (message == WM_SETCURSOR && ShowsWaitCursor(m_hWnd)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        *pResult = TRUE;
        return TRUE;
    }
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // OnNotify reads the header and the sender's handle without a test of its own, so
        // incomplete notifications are stopped here.
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr) return FALSE;
        if (!OnNotify(wParam, lParam, &lResult)) return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    // Recorded before the handlers run, and the message still goes on to them.
    // DispatchMenuOwnerDraw needs the handle later.
    if (message == WM_INITMENUPOPUP) kelmfc::GetThreadState().hTrackingMenu = reinterpret_cast<HMENU>(wParam);

    if (const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message, 0, 0)) {
        AFX_MSGCALL call;
        call.message = message;
        call.wParam = wParam;
        call.lParam = lParam;
        // A handler can decline by returning FALSE, and the message then continues to the
        // reflection below.
        if (DispatchEntry(pEntry, call)) {
            *pResult = call.lResult;
            return TRUE;
        }
    }

    // Nobody here handled it: a control's own notification goes back to
    // the control, and owner-drawn menu items to their menu. (Reflected
    // messages themselves lie between WM_REFLECT_BASE and the registered
    // messages, which start at 0xC000.)
    if (message < WM_REFLECT_BASE || message >= 0xC000) {
        if (HWND hWndChild = ReflectTarget(m_hWnd, message, wParam, lParam)) {
            // Only children with a permanent object are asked, since a temporary wrapper would
            // have no handlers of its own.
            if (CWnd* pChild = FromHandlePermanent(hWndChild)) {
                if (pChild->OnChildNotify(message, wParam, lParam, &lResult)) {
                    *pResult = lResult;
                    return TRUE;
                }
            }
        }
        if (DispatchMenuOwnerDraw(message, lParam)) {
            *pResult = TRUE;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    // The low word of wParam is the command id and the high word the notification code. For menus
    // and accelerators lParam is null, and the code is replaced by CN_COMMAND.
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        nCode = CN_COMMAND;  // menu item or accelerator
    } else if (CWnd* pChild = FromHandlePermanent(hWndCtrl)) {
        // The control may handle its own notification first; if it does, the parent's map is not
        // searched.
        if (pChild->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    if (CWnd* pChild = FromHandlePermanent(hWndCtrl)) {
        if (pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
    }
    const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndCtrl));
    AFX_NOTIFY notify{pResult, pNMHDR};
    // Packs the low 16 bits of the code together with WM_NOTIFY, so these codes differ from those
    // of WM_COMMAND. NM_CLICK, which is -2, becomes 0x004EFFFE.
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Looks for the handler in the control's own map under the message number plus
    // WM_REFLECT_BASE, so a control can tell its own notifications from those its children send
    // it. *pResult is written only when a handler accepted the message and the caller passed a
    // pointer.
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    switch (message) {
    case WM_COMMAND: {
        const UINT nCode = HIWORD(wParam);
        // The notification code is part of the search, so each code can have its own reflected
        // handler.
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, nCode, 0);
        if (pEntry == nullptr) return FALSE;
        call.nID = LOWORD(wParam);
        call.nCode = nCode;
        const BOOL handled = DispatchEntry(pEntry, call);
        if (handled && pResult != nullptr) *pResult = 1;
        return handled;
    }
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, pNMHDR->code, 0);
        if (pEntry == nullptr) return FALSE;
        call.nID = static_cast<UINT>(pNMHDR->idFrom);
        call.nCode = pNMHDR->code;
        // The header goes along as extra data, because the handler reads the details of the
        // notification from it.
        call.pExtra = pNMHDR;
        const BOOL handled = DispatchEntry(pEntry, call);
        if (handled && pResult != nullptr) *pResult = call.lResult;
        return handled;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // The seven colour messages share one map entry, and nCode tells them apart.
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
        if (pEntry == nullptr) return FALSE;
        // The messages are consecutive, so the difference is the control type: WM_CTLCOLORMSGBOX
        // gives 0, WM_CTLCOLOREDIT 1 and WM_CTLCOLORSTATIC 6.
        call.nCode = message - WM_CTLCOLORMSGBOX;
        const BOOL handled = DispatchEntry(pEntry, call);
        if (handled && pResult != nullptr) *pResult = call.lResult;
        return handled;
    }
    default: {
        LRESULT lResult = 0;
        // The remaining messages go through the control's OnWndMsg under their shifted number. For
        // a system message that number lies in the range OnWndMsg does not reflect, so it is not
        // passed down again.
        const BOOL handled = OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &lResult);
        if (handled && pResult != nullptr) *pResult = lResult;
        return handled;
    }
    }
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    // Lets a parent's handler offer the message it is handling to a child. A child without a
    // permanent object yields FALSE.
    return pChild != nullptr && pChild->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Uses the stored message, so the call is valid only while the parent is still handling the
    // one to be reflected.
    const MSG* pMsg = GetCurrentMessage();
    return OnChildNotify(pMsg->message, pMsg->wParam, pMsg->lParam, pResult);
}

void CWnd::PostNcDestroy() {}

void CWnd::FinishNcDestroy()
{
    // The site is closed first, while the object still has its window handle.
    if (m_pCtrlSite != nullptr) {
        m_pCtrlSite->Close();
        m_pCtrlSite->Release();
        m_pCtrlSite = nullptr;
    }
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr && pThread->m_pMainWnd == this) {
        // Losing the main window ends the program only when this is the application's thread. In
        // other threads just the pointer is cleared.
        if (pThread == AfxGetApp()) AfxPostQuitMessage(0);
        pThread->m_pMainWnd = nullptr;
    }
    // The application's pointer may name this window even if the thread above was a different one.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    HWND hWnd = m_hWnd;
    // The former procedure is put back for messages that come after the object has let go. If
    // someone else has replaced AfxWndProc since, their procedure stays.
    if (hWnd != nullptr && m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    // Detach comes before PostNcDestroy, which may delete the object; for the same reason no
    // statement follows that call.
    Detach();
    PostNcDestroy();
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = GetStyle();
    // Bits are removed before others are added, so a bit named in both arguments ends up set.
    const DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    // FALSE means that nothing had to change, and then the window is not repositioned either.
    if (dwStyle == dwNew) return FALSE;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwNew));
    // The extra flags can ask for SWP_FRAMECHANGED, for example, so that the frame is worked out
    // anew; size, place and order stay as they are.
    if (nFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = GetExStyle();
    const DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    // As in ModifyStyle, an unchanged value returns FALSE and skips the update.
    if (dwStyle == dwNew) return FALSE;
    ::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(dwNew));
    if (nFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(kelmfc::SafeHwnd(pOwnerWnd)));
}

CWnd* CWnd::GetParentOwner() const
{
    HWND hWnd = m_hWnd;
    HWND hWndParent = hWnd;
    // Climbs while the current window is a child and stops at the first one that is not. For a
    // button in a dialog the first pass fetches the parent, the second moves to the dialog, and
    // its style ends the loop. A top-level window returns itself.
    while (hWndParent != nullptr && (::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD)) {
        hWnd = hWndParent;
        hWndParent = ::GetParent(hWnd);
    }
    return FromHandle(hWnd);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    // Emptied before the control is checked, so a missing control leaves an empty string and not
    // the old text.
    rString.Empty();
    if (hWnd == nullptr) return 0;
    // The length does not count the terminating zero, so one more character is passed as the
    // buffer size.
    const int len = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, rString.GetBuffer(len), len + 1);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

// Treats the rectangle as two points, the upper left and the lower right corner, and converts each
// of them.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

// Only the position changes. The two -1 values for the size are ignored because of SWP_NOSIZE.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    const RECT at =
        kelmfc::CenteredWindowRect(m_hWnd, SIZE{rcDlg.Width(), rcDlg.Height()}, kelmfc::SafeHwnd(pAlternateOwner));
    ::SetWindowPos(m_hWnd, nullptr, at.left, at.top, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int len = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBuffer(len), len + 1);
    // Fixes the string's length at the terminating zero after the text was written straight into
    // its buffer.
    rString.ReleaseBuffer();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->m_hObject : nullptr),
                  bRedraw);
}

CFont* CWnd::GetFont() const
{
    // The font stays the property of whoever set it; FromHandle just gives an object for the
    // handle.
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr,
                          flags);
}

// Each DC obtained here or from GetWindowDC must be given back through ReleaseDC.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) { return pDC != nullptr ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return ::MessageBox(m_hWnd, lpszText, lpszCaption != nullptr ? lpszCaption : AfxGetAppName(), nType);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    // The caller need not prepare the structure: its size and mask are filled in here, and the
    // mask selects which fields are read.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // DoDataExchange reports a failed field by throwing, which leaves the remaining fields
    // unprocessed. Other exceptions are not caught here.
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

// Default message handlers.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// The parameters of these handlers are not used, because Default repeats the message recorded by
// CallWndProc.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    // The control may choose its own brush first, and the result is then the brush handle. Without
    // an answer the default procedure supplies one.
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult)) return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // A scroll bar control may handle its own scrolling. A null pointer means that the window's
    // own scroll bar was used, so there is no child to ask.
    if (pScrollBar != nullptr && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd)) return;
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd)) return;
    Default();
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An item of a control goes to the control, a menu item to its menu, and the default procedure
    // gets what neither has taken.
    if (lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem)) return;
    if (DispatchMenuOwnerDraw(WM_DRAWITEM, reinterpret_cast<LPARAM>(lpDrawItemStruct))) return;
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }

namespace kelmfc {

LRESULT CallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ThreadState& st = GetThreadState();
    // Handlers can send further messages that come through here again. The outer message is saved
    // and put back at the end, so Default and ReflectLastMsg still see the right one.
    const MSG previous = st.lastSentMsg;
    st.lastSentMsg.hwnd = hWnd;
    st.lastSentMsg.message = message;
    st.lastSentMsg.wParam = wParam;
    st.lastSentMsg.lParam = lParam;
    LRESULT lResult = 0;
    try {
        // The object may be deleted during this call. Afterwards its pointer is first compared
        // with the map entry and used only if the two still match. If a handler throws, the result
        // stays 0.
        lResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        // An exception must not unwind through the system's window code.
        Trace("[exception] in the handler of message 0x%04X", message);
    }
    // A window whose handler for WM_NCDESTROY did not reach the base class
    // is still let go here.
    if (message == WM_NCDESTROY && WndMap::Permanent(hWnd) == pWnd) CWndCreateHook::FinishNcDestroy(pWnd);
    st.lastSentMsg = previous;
    return lResult;
}

}  // namespace kelmfc

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Without a permanent object, for example after Detach, the window gets the system's default
    // handling.
    if (pWnd == nullptr) return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return kelmfc::CallWndProc(pWnd, hWnd, message, wParam, lParam);
}
