/*
 * Provides the top-level frame window, which records its size once on creation and fills its
 * client area with the table's colour.
 */
#include "MainFrame.h"

namespace {
// The table's colour until the theme paints it.
constexpr COLORREF kTableColour = RGB(0, 72, 36);
}  // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    // The style is needed for double-click messages to arrive. The class has no background brush,
    // as OnPaint covers the whole client area.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CRect rc;
    GetWindowRect(&rc);
    m_nWndWidth = rc.Width();
    m_nWndHeight = rc.Height();
    return 0;
}

void CMainFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, kTableColour);
}

// TRUE tells Windows the background is done; erasing before OnPaint fills everything would only
// cause flicker.
BOOL CMainFrame::OnEraseBkgnd(CDC*) { return TRUE; }

void CMainFrame::OnClose() { CFrameWnd::OnClose(); }

void CMainFrame::OnDestroy() { CFrameWnd::OnDestroy(); }
