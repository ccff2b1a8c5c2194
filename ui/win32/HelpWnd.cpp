/*
 * Builds a theme-shaped popup around a browser and keeps its face in an off-screen bitmap. Create
 * runs OnCreate, which sets up the bitmap and the child controls and then has DrawFace fill it;
 * OnPaint merely copies the result. The caption is a separate owner-drawn control that repaints
 * its own piece of background. ShowFanHelp sizes, shows and navigates the window, and the close
 * button hides it for the next use. The theme is held by pointer and must outlive the window.
 */
#include "ui/win32/HelpWnd.h"

#include "base/win32/RectConvert.h"
#include "graphics/win32/GdiBlit.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/integration/win32/QVLangRsc.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"
#include "platform/net/QVTextFormat.h"
#include "ui/ShopUrls.h"
#include "ui/win32/QVMsgBoxDlg.h"

#include <algorithm>

namespace {

constexpr COLORREF kKey = RGB(0xFF, 0x00, 0xFF);
constexpr int kRegionBand = 20;
constexpr int kCaptionWidth = 110;
constexpr int kHelpCaptionHeight = 30;
// Said in the browser's place when this machine cannot draw the help pages.
constexpr const char* kNoPages = "本机没有可用的网页组件，帮助页面无法显示。";
constexpr COLORREF kNoticeBack = RGB(0x1C, 0x2A, 0x3A);
// The caption's title lies on the light panel under the page.
constexpr COLORREF kCaptionText = RGB(0x60, 0x30, 0x10);

// The resource's pattern is never handed to printf.
CString Format(const CString& pattern, const CString& value)
{
    return CString(QVFormatText(pattern.GetString(), {value.GetString()}).c_str());
}

} // namespace

BEGIN_MESSAGE_MAP(CHelpWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
    ON_WM_DRAWITEM()
    ON_WM_DESTROY()
    ON_BN_CLICKED(kHelpCloseButtonId, OnCloseButton)
END_MESSAGE_MAP()

CHelpWnd::CHelpWnd(int nOwner, CThemeResource& theme) : m_nOwner(nOwner), m_pTheme(&theme)
{
}

BOOL CHelpWnd::Create(CWnd* pParent)
{
    // Created empty and invisible; ShowFanHelp later supplies position and size. OnCreate runs
    // inside this call, so a -1 from there makes Create fail.
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(CS_SAVEBITS), "HelpWnd", WS_POPUP, CRect(0, 0, 0, 0),
                    pParent, 0);
}

int CHelpWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        CLogFile::Log(nullptr, "【CHelpWnd::OnCreate】call CWnd::OnCreate() failed");
        return -1;
    }
    const kel::ThemeLayout::HelpWnd& layout = m_pTheme->Layout().helpWnd;
    HBITMAP background = m_pTheme->GetBitmap("HelpWnd.bmp");
    // Without the picture no region is set and the window stays a plain rectangle.
    if (background != nullptr)
        m_pTheme->SetWindowRgnFromBitmap(m_hWnd, background, kRegionBand, kKey);

    const kel::WindowDC screen;
    // The bitmap is made compatible with the screen, since one made from a fresh memory DC would
    // be monochrome. The lower limit of 1 keeps a layout of zero or negative size from asking for
    // an empty bitmap.
    if (!m_MemDC.Open(screen.Get()) ||
        !m_MemDC.Hold(kel::BitmapHandle(
            ::CreateCompatibleBitmap(screen.Get(), std::max(1, layout.width), std::max(1, layout.height)))))
        return -1;
    ::SetBkMode(m_MemDC.Get(), TRANSPARENT);
    ::SetTextColor(m_MemDC.Get(), m_crText);

    if (m_BtnClose.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 1, 1), this, kHelpCloseButtonId)) {
        m_BtnClose.SetWindowPos(nullptr, layout.ptBtnClose.x, layout.ptBtnClose.y, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_BtnClose.SetSkin(m_pTheme->GetBitmap("HelpWndBtnClose.bmp"), 4, -1, 0);
    }
    const CRect browser(kel::ToWinRect(layout.rcHelp));
    // The window is useless without its browser, so this failure ends creation, whereas a missing
    // close button or caption is tolerated.
    if (!m_Browser.Create("", WS_CHILD | WS_VISIBLE, browser, this, kHelpBrowserId))
        return -1;
    // A browser without an HTML engine stays white: the window says why in
    // its place instead (the pages are still asked for).
    m_bPageNotice = !CWebBrowser2::CanShowPages();
    // Hiding it uncovers the part of the face where DrawFace writes the notice.
    if (m_bPageNotice)
        m_Browser.ShowWindow(SW_HIDE);

    // The layout gives only the corner: a point of (40, 500) makes a caption of (40, 500, 150,
    // 530).
    m_rcCaption.SetRect(layout.ptBtnView.x, layout.ptBtnView.y, layout.ptBtnView.x + kCaptionWidth,
                        layout.ptBtnView.y + kHelpCaptionHeight);
    // Drawn by the window itself: the title on the window's own face, in
    // the theme's font on one line.
    m_Caption.Create(CaptionText(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, m_rcCaption, this, kHelpCaptionId);
    // Comes after m_bPageNotice is settled, because the notice is drawn into the stored face here
    // and OnPaint does not add it later.
    DrawFace();
    return 0;
}

CString CHelpWnd::CaptionText() const
{
    // The first non-empty value wins: the title that was set, the language file's entry, then the
    // resource string. It is then put into the pattern of string 13181.
    CString value = m_strTitle;
    if (value.IsEmpty())
        value = QVGetLangRscIni("Kelmora").c_str();
    if (value.IsEmpty())
        value = QVLoadResString(4);
    return Format(QVLoadResString(13181), value);
}

CString CHelpWnd::GetCaptionText() const
{
    CString text;
    // Before the window exists there is no control to ask, and the result is empty.
    if (m_Caption.GetSafeHwnd() != nullptr)
        m_Caption.GetWindowText(text);
    return text;
}

void CHelpWnd::DrawFace()
{
    const kel::ThemeLayout::HelpWnd& layout = m_pTheme->Layout().helpWnd;
    HDC dc = m_MemDC.Get();
    // Black goes down first, so a missing or smaller picture leaves black and not stale pixels.
    RECT all = {0, 0, layout.width, layout.height};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    if (HBITMAP background = m_pTheme->GetBitmap("HelpWnd.bmp"))
        BltBitmapAtOrigin(dc, &all, background, SRCCOPY);
    const CString face = QVLoadResString(13182);
    // The text starts at the caption control's corner, 2 pixels lower, in the colour and
    // transparent mode that OnCreate set once on this DC.
    kel::SelectGuard font(dc, m_pTheme->GetFont(0));
    ::TextOutA(dc, layout.ptBtnView.x, layout.ptBtnView.y + 2, face, face.GetLength());
    if (m_bPageNotice) {
        // The notice's background fills the whole browser area, while its text keeps 16 pixels
        // from each edge: an area of 400 x 300 leaves 368 x 268 for it.
        RECT page = kel::ToWinRect(layout.rcHelp);
        kel::BrushHandle back(::CreateSolidBrush(kNoticeBack));
        ::FillRect(dc, &page, back.Get());
        ::InflateRect(&page, -16, -16);
        ::DrawTextA(dc, kNoPages, -1, &page, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void CHelpWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Other owner-drawn children, such as the close button, go to the base class, which hands the
    // message to the control itself.
    if (nIDCtl != static_cast<int>(kHelpCaptionId) || lpDrawItemStruct == nullptr) {
        CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    // The background picture under the caption, without the face's text,
    // then the title over it.
    HDC dc = lpDrawItemStruct->hDC;
    RECT rc = lpDrawItemStruct->rcItem;
    ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    if (HBITMAP background = m_pTheme->GetBitmap("HelpWnd.bmp")) {
        // The control draws from its own origin, so the source point is its position in the
        // window. A caption at (40, 500) copies the picture from (40, 500) and joins the face
        // without a seam.
        const POINT from{m_rcCaption.left, m_rcCaption.top};
        BltBitmap(dc, &rc, background, &from, SRCCOPY);
    }
    CString text;
    m_Caption.GetWindowText(text);
    kel::SelectGuard font(dc, m_pTheme->GetFont(0));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kCaptionText);
    ::DrawTextA(dc, text, text.GetLength(), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CHelpWnd::ShowFanHelp(int nFanIndex)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Shown first, in front of the frame's other windows (the table among
    // them): a browser may take its time over a page it cannot load.
    const kel::ThemeLayout::HelpWnd& layout = m_pTheme->Layout().helpWnd;
    // Position and size are taken from the current theme on every call, which also brings a hidden
    // or moved window back to its place.
    SetWindowPos(&CWnd::wndTop, layout.ptWnd.x, layout.ptWnd.y, layout.width, layout.height, SWP_SHOWWINDOW);
    // Paints at once; otherwise the face would wait for the message loop, which the navigation may
    // hold up.
    UpdateWindow();
    m_Browser.Navigate(kel::FanHelpUrl(QVExeFolder(), nFanIndex).c_str());
}

void CHelpWnd::Refresh(CThemeResource& theme)
{
    // From here on the layout is read from this theme, including by OnPaint and ShowFanHelp. The
    // button's skin is replaced because it came from the theme before.
    m_pTheme = &theme;
    if (m_BtnClose.GetSafeHwnd() != nullptr)
        m_BtnClose.SetSkin(theme.GetBitmap("HelpWndBtnClose.bmp"), 4, -1, 0);
}

void CHelpWnd::SetTitle(const char* text)
{
    // Null or empty text brings back the fallbacks in CaptionText. A title set before Create is
    // kept and used when the caption is made.
    m_strTitle = text != nullptr ? text : "";
    if (m_Caption.GetSafeHwnd() != nullptr) {
        m_Caption.SetWindowText(CaptionText());
        m_Caption.Invalidate();
    }
}

void CHelpWnd::OnPaint()
{
    CPaintDC dc(this);
    const kel::ThemeLayout::HelpWnd& layout = m_pTheme->Layout().helpWnd;
    ::BitBlt(dc.GetSafeHdc(), 0, 0, layout.width, layout.height, m_MemDC.Get(), 0, 0, SRCCOPY);
}

BOOL CHelpWnd::OnEraseBkgnd(CDC*)
{
    // Reported as erased because OnPaint covers the face with its copy; a separate erase would
    // flicker.
    return TRUE;
}

LRESULT CHelpWnd::OnNcHitTest(CPoint point)
{
    CPoint client = point;
    ScreenToClient(&client);
    // The point arrives in screen coordinates and m_rcCaption is in client ones, hence the
    // conversion. Inside the caption's rectangle the default answer stands; elsewhere the face
    // counts as a title bar and drags the window. The button and the browser are child windows
    // with hit tests of their own.
    if (m_rcCaption.PtInRect(client))
        return CWnd::OnNcHitTest(point);
    return HTCAPTION;
}

void CHelpWnd::OnCloseButton()
{
    // The window and its loaded page survive, so ShowFanHelp can show them again without another
    // Create.
    ShowWindow(SW_HIDE);
}

void CHelpWnd::OnDestroy()
{
    m_MemDC.Close();
    CWnd::OnDestroy();
}
