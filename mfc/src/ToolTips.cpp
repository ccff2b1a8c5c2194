// EnableToolTips: one tooltip control per thread, fed from PreTranslateMessage
// with the tool that the owner's OnToolHitTest finds under the mouse.
#include <afxcmn.h>

#include "ThreadState.h"

namespace {

bool IsMouseMessage(UINT message)
{
    // The button messages are consecutive numbers, so this range covers press, release and double
    // click of the left, right and middle buttons.
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_MOUSELEAVE ||
           (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
}

void ForgetLastTool(kelmfc::ThreadState& st)
{
    // The control identifies a tool by its window and id together, so both must be the values it
    // was added with. The stored tool is reset below even when the control is already gone.
    if (st.nLastToolHit != -1 && st.pToolTip != nullptr && st.pToolTip->m_hWnd != nullptr) {
        TTTOOLINFOA ti{};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.hwnd = st.hWndLastTool;
        ti.uId = st.uLastToolId;
        st.pToolTip->SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    st.nLastToolHit = -1;
    st.hWndLastTool = nullptr;
    st.uLastToolId = 0;
}

CToolTipCtrl* EnsureToolTip(CWnd* pOwner)
{
    kelmfc::ThreadState& st = kelmfc::GetThreadState();
    if (st.pToolTip == nullptr) st.pToolTip = new CToolTipCtrl;
    if (st.pToolTip->m_hWnd == nullptr) {
        // A fresh control (the old one went with its owner): no tool yet.
        st.nLastToolHit = -1;
        st.hWndLastTool = nullptr;
        if (!st.pToolTip->Create(pOwner, TTS_ALWAYSTIP)) return nullptr;
        // Setting a maximum width lets the tooltip break its text at line ends; the large value
        // keeps it from wrapping elsewhere.
        st.pToolTip->SetMaxTipWidth(SHRT_MAX);
    }
    return st.pToolTip;
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (bEnable) {
        m_nFlags |= WF_TOOLTIPS;
        // Before the window exists just the flag is set, and FilterToolTipMessage creates the
        // control on the first mouse message.
        return m_hWnd == nullptr || EnsureToolTip(this) != nullptr;
    }
    m_nFlags &= ~WF_TOOLTIPS;
    kelmfc::ThreadState& st = kelmfc::GetThreadState();
    if (st.hWndLastTool == m_hWnd) ForgetLastTool(st);
    return TRUE;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    // The window itself, or a point outside it, is no tool. Otherwise the child's control id is
    // the result, so a child with the id -1 counts as no tool as well.
    if (hWndChild == nullptr || hWndChild == m_hWnd) return -1;
    const int nID = ::GetDlgCtrlID(hWndChild);
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        // This flag says that uId holds a window handle, so the whole child is the tool and no
        // rectangle is needed.
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return nID;
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    if (!IsMouseMessage(pMsg->message) || m_hWnd == nullptr) return;
    CToolTipCtrl* pToolTip = EnsureToolTip(this);
    if (pToolTip == nullptr) return;
    kelmfc::ThreadState& st = kelmfc::GetThreadState();

    CPoint point = pMsg->pt;
    ::ScreenToClient(m_hWnd, &point);
    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    const INT_PTR nHit = OnToolHitTest(point, &ti);
    if (ti.hwnd == nullptr) ti.hwnd = m_hWnd;
    // The hit code alone is not enough: two children may share a control id but differ in their
    // handle.
    const bool same = nHit == st.nLastToolHit && ti.hwnd == st.hWndLastTool && ti.uId == st.uLastToolId;
    if (!same) {
        ForgetLastTool(st);
        if (nHit != -1) {
            // A tool given without a rectangle covers the whole client area of its window.
            if (!(ti.uFlags & TTF_IDISHWND) && ::IsRectEmpty(&ti.rect)) ::GetClientRect(ti.hwnd, &ti.rect);
            if (ti.lpszText == nullptr) ti.lpszText = LPSTR_TEXTCALLBACKA;
            pToolTip->SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
            pToolTip->Activate(TRUE);
            st.nLastToolHit = nHit;
            st.hWndLastTool = ti.hwnd;
            st.uLastToolId = ti.uId;
        }
    }
    if (st.nLastToolHit == -1) return;
    // The tooltip expects the message as the tool's own window saw it.
    MSG relay = *pMsg;
    // For a tool that is a child window uId is the window; otherwise the tool is an area of
    // ti.hwnd.
    HWND hWndTool = (ti.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(ti.uId) : ti.hwnd;
    if (relay.hwnd != hWndTool) {
        // lParam holds client coordinates of the receiving window, so they are worked out anew
        // from the screen position.
        POINT pt = pMsg->pt;
        ::ScreenToClient(hWndTool, &pt);
        relay.hwnd = hWndTool;
        relay.lParam = MAKELPARAM(pt.x, pt.y);
    }
    pToolTip->RelayEvent(&relay);
}
