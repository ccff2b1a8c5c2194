/*
 * Runs a framed window around a hosted browser. Open builds everything in order: window, frame
 * bitmaps, final size, window shape, then the browser over the client area. After that SetTitle
 * and Show change caption and page, OnSize keeps the browser on the client area, and OnCancel only
 * hides the window, so Show can bring it back. The caption is painted by hand over the frame that
 * the base class draws.
 */
#include "ui/win32/QVTipWnd.h"

#include "graphics/win32/GdiUtil.h"
#include "graphics/win32/WindowRegion.h"
#include "base/win32/GdiHandles.h"
#include "platform/log/LogFile.h"
#include "platform/net/QVPlatformMsg.h"
#include "ui/TipPageRules.h"

#include <cstring>

namespace {

constexpr int kDefaultWidth = 400;
constexpr int kDefaultHeight = 300;
constexpr int kCaptionTop = 8;

} // namespace

BEGIN_MESSAGE_MAP(CQVTipWnd, CQVFrameDlg)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CQVTipWnd::CQVTipWnd(CWnd* pParent)
    : CQVFrameDlg(kTipWndTemplate, pParent), m_pParent(pParent), m_strCaption(kel::kTipCaption)
{
    m_CaptionFont.CreateFont(12, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
}

CQVTipWnd::~CQVTipWnd()
{
    // Destroyed here, while the members and overrides of this class still exist to serve the
    // closing messages.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CQVTipWnd::Open(long width, long height)
{
    // A second Open starts afresh: the old window goes first, because one object can hold only one
    // window handle.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_nWidth = kel::ClampTipExtent(width, kDefaultWidth, ::GetSystemMetrics(SM_CXSCREEN));
    m_nHeight = kel::ClampTipExtent(height, kDefaultHeight, ::GetSystemMetrics(SM_CYSCREEN));
    if (!Create(kTipWndTemplate, m_pParent))
        return FALSE;
    LoadFrameBitmaps(AfxGetResourceHandle(), kTipWndFirstBitmap);
    // SWP_FRAMECHANGED makes the system work out the client area again now that the frame bitmaps
    // are loaded. BuildRegion and GetClientRect below depend on this final size.
    SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CenterWindow(m_pParent);
    BuildRegion();
    GetClientRect(&m_rcBrowser);
    // A failure here does not fail Open: the frame stays usable, and Show returns FALSE because
    // the browser has no window.
    if (!m_Browser.Create("", WS_CHILD | WS_VISIBLE, m_rcBrowser, this, kTipBrowserId))
        CLogFile::Log(nullptr, "[CQVTipWnd] the web browser control could not be created");
    return TRUE;
}

void CQVTipWnd::SetTitle(const char* text)
{
    const std::string caption = kel::TipCaption(m_strCaption.GetString(), text != nullptr ? text : "");
    // An unchanged caption costs no repaint of the frame.
    if (caption == m_strCaption.GetString())
        return;
    m_strCaption = caption.c_str();
    DrawFrame();
}

BOOL CQVTipWnd::Show(const char* address)
{
    if (GetSafeHwnd() == nullptr || m_Browser.GetSafeHwnd() == nullptr)
        return FALSE;
    // Checked before anything changes, so a refused address leaves the current page, the stored
    // address and the visibility as they were.
    if (address == nullptr || !QVIsWebUrl(address)) {
        CLogFile::Log(nullptr, "[CQVTipWnd] not a web page, not opened: %.200s", address != nullptr ? address : "");
        return FALSE;
    }
    m_Browser.Navigate(address);
    m_strAddress = address;
    if (!IsWindowVisible())
        ShowWindow(SW_SHOW);
    if (!m_Browser.IsWindowVisible())
        m_Browser.ShowWindow(SW_SHOW);
    return TRUE;
}

void CQVTipWnd::OnCancel()
{
    // Leaving the page stops what it was running; a hidden window alone would not.
    m_Browser.Navigate("about:blank");
    m_strAddress = "about:blank";
    ShowWindow(SW_HIDE);
}

void CQVTipWnd::OnSize(UINT nType, int cx, int cy)
{
    CQVFrameDlg::OnSize(nType, cx, cy);
    FitBrowser();
}

void CQVTipWnd::FitBrowser()
{
    // Sizing messages also arrive while Open is still building the window, before the browser
    // exists.
    if (m_Browser.GetSafeHwnd() == nullptr)
        return;
    GetClientRect(&m_rcBrowser);
    m_Browser.MoveWindow(&m_rcBrowser, TRUE);
}

void CQVTipWnd::BuildRegion()
{
    if (!HasImages())
        return;
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width();
    const int h = window.Height();
    kel::RegionHandle region(::CreateRectRgn(0, 0, w, h));
    struct Corner {
        int part;
        bool right;
        bool bottom;
    };
    const Corner corners[] = {{kel::kFrameCaptionLeft, false, false},
                              {kel::kFrameCaptionRight, true, false},
                              {kel::kFrameBottomLeft, false, true},
                              {kel::kFrameBottomRight, true, true}};
    for (const Corner& c : corners) {
        const int cw = m_Sizes.w[static_cast<std::size_t>(c.part)];
        const int ch = m_Sizes.h[static_cast<std::size_t>(c.part)];
        const int x = c.right ? w - cw : 0;
        const int y = c.bottom ? h - ch : 0;
        // Each corner's box is first cut out of the full rectangle, then the bitmap's own shape is
        // added back at the same place. With a window 400 wide and a right corner 20 wide, x is
        // 380 and the box covers 380 to 400.
        kel::RegionHandle box(::CreateRectRgn(x, y, x + cw, y + ch));
        ::CombineRgn(region.Get(), region.Get(), box.Get(), RGN_DIFF);
        kel::RegionHandle shape(BitmapToRegionByKey(FrameImage(c.part), c.right ? -1 : 0, c.bottom ? -1 : 0));
        if (!shape)
            continue;
        ::OffsetRgn(shape.Get(), x, y);
        ::CombineRgn(region.Get(), region.Get(), shape.Get(), RGN_OR);
    }
    kel::GiveWindowRegion(GetSafeHwnd(), std::move(region), true);
}

void CQVTipWnd::DrawFrame()
{
    CQVFrameDlg::DrawFrame();
    if (GetSafeHwnd() == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    // The DC covers the whole window, so the coordinates below count from the window's corner, not
    // the client area's. The text comes after the base class's drawing, which would otherwise
    // paint over it.
    const kel::WindowDC frame = kel::WindowDC::WholeWindow(GetSafeHwnd());
    HDC dc = frame.Get();
    if (dc == nullptr)
        return;
    kel::SelectGuard font(dc, static_cast<HFONT>(m_CaptionFont.GetSafeHandle()));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    RECT band = {0, kCaptionTop, window.Width(), window.Height()};
    ::DrawTextA(dc, m_strCaption, -1, &band, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}
