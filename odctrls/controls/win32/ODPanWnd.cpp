/*
 * Runs one middle-button pan from start to finish. Create places the round window and takes the
 * mouse, PreTranslateMessage swallows the input and at most raises m_bEnd, and the next OnTimer
 * tick acts on the flag and destroys the window. PostNcDestroy then reports to the scroll control,
 * if one adopted the object. The timer has to run for as long as the window does, since the tick
 * is what acts on the flag.
 */
#include "odctrls/controls/win32/ODPanWnd.h"

#include "base/win32/GdiHandles.h"
#include "odctrls/controls/win32/ODScrollCtrl.h"

BEGIN_MESSAGE_MAP(CODPanWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CODPanWnd::CODPanWnd(POINT start) : m_ptStart(start)
{
    SetCursorId(static_cast<int>(reinterpret_cast<UINT_PTR>(IDC_SIZEALL)));
}

void CODPanWnd::SetCursorId(int id)
{
    m_nCursorId = id;
    const LPCSTR name = MAKEINTRESOURCEA(id);
    HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), name);
    m_hCursor = cursor != nullptr ? cursor : ::LoadCursorA(nullptr, name);
}

BOOL CODPanWnd::Create(CWnd* pOwner)
{
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    // Converted in place, so from here on m_ptStart holds screen coordinates, as the rectangle and
    // the window position below need.
    pOwner->ClientToScreen(&m_ptStart);
    const int cx = ::GetSystemMetrics(SM_CXDOUBLECLK);
    const int cy = ::GetSystemMetrics(SM_CYDOUBLECLK);
    // With a double-click size of 4 and a start at x = 100 this spans 96 to 104. PtInRect leaves
    // out the right and bottom edges, so a release at 104 already counts as a drag.
    m_rcStart = RECT{m_ptStart.x - cx, m_ptStart.y - cy, m_ptStart.x + cx, m_ptStart.y + cy};
    const LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, nullptr, nullptr, nullptr);
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, "", WS_POPUP, m_ptStart.x - kSize / 2,
                  m_ptStart.y - kSize / 2, kSize, kSize, pOwner->GetSafeHwnd(), nullptr))
        return FALSE;
    ::SetWindowRgn(m_hWnd, ::CreateEllipticRgn(0, 0, kSize, kSize), FALSE);
    // Shown without activation, so the keyboard focus stays where it was.
    ShowWindow(SW_SHOWNA);
    SetCapture();
    SetTimer(kTimerId, kTimerMs, nullptr);
    if (auto* scroll = dynamic_cast<CODScrollCtrl*>(pOwner)) {
        m_pOwner = scroll;
        scroll->AdoptPanWnd(this);
    }
    return TRUE;
}

BOOL CODPanWnd::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
        m_bEnd = TRUE;
        return TRUE;
    case WM_MBUTTONUP: {
        // A click (release near the start) keeps panning until the next
        // button; a drag ends it on release.
        POINT at{};
        ::GetCursorPos(&at);
        if (!::PtInRect(&m_rcStart, at))
            m_bEnd = TRUE;
        return TRUE;
    }
    default:
        return CWnd::PreTranslateMessage(pMsg);
    }
}

void CODPanWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerId) {
        Default();
        return;
    }
    if (!m_bEnd) {
        ::SetCursor(m_hCursor);
        return;
    }
    KillTimer(kTimerId);
    ::ReleaseCapture();
    ::SetCursor(nullptr);
    // With an owning scroll control this object is gone after this call.
    DestroyWindow();
}

void CODPanWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(1, 1);
    dc.Ellipse(&rc);
    if (m_hCursor != nullptr)
        ::DrawIcon(dc.GetSafeHdc(), 0, 0, m_hCursor);
}

void CODPanWnd::PostNcDestroy()
{
    // The pointer is cleared before the call because the owner may delete this object in it; no
    // member may be touched afterwards.
    if (CODScrollCtrl* owner = m_pOwner) {
        m_pOwner = nullptr;
        owner->PanWndGone(this);
    }
}
