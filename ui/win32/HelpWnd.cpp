#include "ui/win32/HelpWnd.h"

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
constexpr int kCaptionHeight = 30;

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
    ON_WM_DESTROY()
    ON_BN_CLICKED(kHelpCloseButtonId, OnCloseButton)
END_MESSAGE_MAP()

CHelpWnd::CHelpWnd(int nOwner, CThemeResource& theme) : m_nOwner(nOwner), m_pTheme(&theme)
{
}

BOOL CHelpWnd::Create(CWnd* pParent)
{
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
    if (background != nullptr)
        m_pTheme->SetWindowRgnFromBitmap(m_hWnd, background, kRegionBand, kKey);

    const kel::WindowDC screen;
    m_MemDC = kel::MemoryDC(screen.Get());
    m_hFace.Reset(::CreateCompatibleBitmap(screen.Get(), std::max(1, layout.width), std::max(1, layout.height)));
    if (!m_MemDC || !m_hFace)
        return -1;
    m_hOldBitmap = ::SelectObject(m_MemDC.Get(), m_hFace.Get());
    ::SetBkMode(m_MemDC.Get(), TRANSPARENT);
    ::SetTextColor(m_MemDC.Get(), m_crText);

    if (m_BtnClose.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 1, 1), this, kHelpCloseButtonId)) {
        m_BtnClose.SetWindowPos(nullptr, layout.ptBtnClose.x, layout.ptBtnClose.y, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_BtnClose.SetSkin(m_pTheme->GetBitmap("HelpWndBtnClose.bmp"), 4, -1, 0);
    }
    const CRect browser(layout.rcHelp.left, layout.rcHelp.top, layout.rcHelp.right, layout.rcHelp.bottom);
    if (!m_Browser.Create("", WS_CHILD | WS_VISIBLE, browser, this, kHelpBrowserId))
        return -1;

    m_rcCaption.SetRect(layout.ptBtnView.x, layout.ptBtnView.y, layout.ptBtnView.x + kCaptionWidth,
                        layout.ptBtnView.y + kCaptionHeight);
    m_Caption.Create(CaptionText(), WS_CHILD | WS_VISIBLE, m_rcCaption, this, kHelpCaptionId);
    DrawFace();
    return 0;
}

CString CHelpWnd::CaptionText() const
{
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
    if (m_Caption.GetSafeHwnd() != nullptr)
        m_Caption.GetWindowText(text);
    return text;
}

void CHelpWnd::DrawFace()
{
    const kel::ThemeLayout::HelpWnd& layout = m_pTheme->Layout().helpWnd;
    HDC dc = m_MemDC.Get();
    RECT all = {0, 0, layout.width, layout.height};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    if (HBITMAP background = m_pTheme->GetBitmap("HelpWnd.bmp")) {
        kel::MemoryDC src(dc);
        kel::SelectGuard sel(src.Get(), background);
        ::BitBlt(dc, 0, 0, layout.width, layout.height, src.Get(), 0, 0, SRCCOPY);
    }
    const CString face = QVLoadResString(13182);
    kel::SelectGuard font(dc, m_pTheme->GetFont(0));
    ::TextOutA(dc, layout.ptBtnView.x, layout.ptBtnView.y + 2, face, face.GetLength());
}

void CHelpWnd::ShowFanHelp(int nFanIndex)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_Browser.Navigate(kel::FanHelpUrl(QVExeFolder(), nFanIndex).c_str());
    const kel::ThemeLayout::HelpWnd& layout = m_pTheme->Layout().helpWnd;
    SetWindowPos(nullptr, layout.ptWnd.x, layout.ptWnd.y, layout.width, layout.height,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
}

void CHelpWnd::Refresh(CThemeResource& theme)
{
    m_pTheme = &theme;
    if (m_BtnClose.GetSafeHwnd() != nullptr)
        m_BtnClose.SetSkin(theme.GetBitmap("HelpWndBtnClose.bmp"), 4, -1, 0);
}

void CHelpWnd::SetTitle(const char* text)
{
    m_strTitle = text != nullptr ? text : "";
    if (m_Caption.GetSafeHwnd() != nullptr)
        m_Caption.SetWindowText(CaptionText());
}

void CHelpWnd::OnPaint()
{
    CPaintDC dc(this);
    const kel::ThemeLayout::HelpWnd& layout = m_pTheme->Layout().helpWnd;
    ::BitBlt(dc.GetSafeHdc(), 0, 0, layout.width, layout.height, m_MemDC.Get(), 0, 0, SRCCOPY);
}

BOOL CHelpWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CHelpWnd::OnNcHitTest(CPoint point)
{
    CPoint client = point;
    ScreenToClient(&client);
    if (m_rcCaption.PtInRect(client))
        return CWnd::OnNcHitTest(point);
    return HTCAPTION;
}

void CHelpWnd::OnCloseButton()
{
    ShowWindow(SW_HIDE);
}

void CHelpWnd::OnDestroy()
{
    if (m_MemDC && m_hOldBitmap != nullptr)
        ::SelectObject(m_MemDC.Get(), m_hOldBitmap);
    m_hOldBitmap = nullptr;
    m_hFace.Reset();
    m_MemDC = kel::MemoryDC();
    CWnd::OnDestroy();
}
