/*
 * Runs two browsers in one place: one shows the home page while the other loads the requested page
 * out of sight. Navigate stores the target that BuildLoginUrl later puts into the sign-on address,
 * so it is called first when a particular page is wanted. Browser events go through m_Swap, which
 * decides when the hidden page is ready; the browsers then trade places and the flower health is
 * sent into the page's script. Requests from the page and the resend timer both go through
 * m_Reports. Closing only hides the window, so its pages stay loaded.
 */
#include "ui/win32/DlgShop.h"

#include "platform/integration/win32/QVRegistry.h"
#include "ui/ShopUrls.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 650;
constexpr int kHeight = 625;
constexpr int kCaptionHeight = 32;
constexpr int kBrowserTop = 30;
constexpr UINT_PTR kResendTimer = 1;

HBITMAP LoadDefaultBitmap(const char* name)
{
    // The picture comes from the default folder beside the program. A file that cannot be loaded
    // gives null, and the caller owns the handle.
    const std::string path = QVExeFolder() + "\\default\\" + name;
    return static_cast<HBITMAP>(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgShop, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_BN_CLICKED(kShopMinButtonId, OnMinimizeButton)
    ON_BN_CLICKED(kShopCloseButtonId, OnCancel)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CDlgShop, CDialog)
    ON_EVENT(CDlgShop, kShopPageBrowserId, kDispidNavigateComplete2, OnNavigateComplete2, VTS_DISPATCH VTS_PVARIANT)
    ON_EVENT(CDlgShop, kShopPageBrowserId, kDispidDocumentComplete, OnDocumentComplete, VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

CDlgShop::CDlgShop(kel::ShopSource& source, CWnd* pParent)
    : CDialog(kDlgShopTemplate, pParent), m_Source(source), m_strReturnUrl(source.ShopHomeUrl().c_str())
{
}

BOOL CDlgShop::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The size is set before CenterWindow, which centres by the current size; SWP_NOMOVE makes the
    // two zeros irrelevant.
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();

    m_hBackground.Reset(LoadDefaultBitmap("DlgShop.bmp"));
    m_hMinBitmap.Reset(LoadDefaultBitmap("ShopMin.bmp"));
    m_hCloseBitmap.Reset(LoadDefaultBitmap("ShopClose.bmp"));
    if (m_BtnMin.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(603, 8, 615, 18), this, kShopMinButtonId)) {
        m_BtnMin.SetSkin(m_hMinBitmap.Get(), 4, -1, 0);
        // The minimise button is created and skinned but kept hidden, and its click handler is
        // empty.
        m_BtnMin.ShowWindow(SW_HIDE);
    }
    if (m_BtnClose.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(627, 8, 639, 18), this, kShopCloseButtonId))
        m_BtnClose.SetSkin(m_hCloseBitmap.Get(), 4, -1, 0);

    // Both browsers fill the dialog below its caption.
    CRect client;
    GetClientRect(&client);
    const CRect pages(0, kBrowserTop, client.right, client.bottom);
    if (m_ShopBrowser.Create("", WS_CHILD | WS_VISIBLE, pages, this, kShopBrowserId))
        m_ShopBrowser.Navigate(m_Source.ShopHomeUrl().c_str());
    // Created without WS_VISIBLE: it covers the same rectangle as the shop browser and appears
    // only in OnDocumentComplete.
    m_PageBrowser.Create("", WS_CHILD, pages, this, kShopPageBrowserId);

    m_rcCaption.SetRect(0, 0, kWidth, kCaptionHeight);
    // A tool window without WS_EX_APPWINDOW gets no taskbar button of its own.
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    return TRUE;
}

void CDlgShop::Navigate(LPCTSTR lpszUrl)
{
    // Kept as the return address for BuildLoginUrl; null becomes an empty address.
    m_strReturnUrl = lpszUrl != nullptr ? lpszUrl : "";
    m_PageBrowser.Navigate(m_strReturnUrl);
}

void CDlgShop::BuildLoginUrl()
{
    // The return address is the last one given to Navigate, or the shop's home page from the
    // constructor. Placeholders are filled in after the address is put together, so FillLoginUrl
    // sees the whole of it.
    const std::string url =
        m_Source.FillLoginUrl(kel::ShopSignOnUrl(m_Source.SignOnHost(), m_strReturnUrl.GetString()));
    m_PageBrowser.Navigate(url.c_str());
}

void CDlgShop::OnPlayerName(const char*)
{
}

void CDlgShop::OnNavigateComplete2(LPDISPATCH pDisp, VARIANT*)
{
    // The event sink map connects only the page browser, so the home page's events do not arrive
    // here.
    m_Swap.OnNavigateComplete(pDisp);
}

void CDlgShop::OnDocumentComplete(LPDISPATCH pDisp, VARIANT*)
{
    // Nothing changes until m_Swap accepts the finished document.
    if (!m_Swap.OnDocumentComplete(pDisp))
        return;
    m_PageBrowser.ShowWindow(SW_SHOW);
    m_ShopBrowser.ShowWindow(SW_HIDE);
    // The page is new: its document is taken afresh for the report.
    m_bPageReady = TRUE;
    // SendFloraHealth fetches a document only when m_bPageReady is set and none is held. Both
    // steps therefore come before the report, or it would call into the previous page.
    m_ScriptHost.ReleaseDocument();
    ReportFloraHealth();
}

void CDlgShop::ReportFloraHealth()
{
    int value = 0;
    std::string name;
    if (!m_Source.OwnFloraHealth(value, name))
        return;
    // The two calls bracket the send, so m_Reports can tell a request made during a report from
    // one made outside it.
    m_Reports.BeginReport();
    SendFloraHealth(value, name.c_str());
    m_Reports.EndReport();
}

void CDlgShop::SendFloraHealth(int value, const char* name)
{
    // Beyond the name, the text needs at most 11 characters for the number, 3 for the space and
    // brackets, and the terminator, so 32 is ample. Value 80 and name Rose give "80 [Rose]".
    std::vector<char> text(std::strlen(name != nullptr ? name : "") + 32);
    std::snprintf(text.data(), text.size(), "%d [%s]", value, name != nullptr ? name : "");
    if (m_bPageReady && !m_ScriptHost.HasDocument()) {
        LPDISPATCH document = m_PageBrowser.GetDocument();
        if (document != nullptr) {
            m_ScriptHost.SetDocument(document);
            // SetDocument takes its own reference through QueryInterface, so the one from
            // GetDocument is given back here.
            document->Release();
        }
    }
    if (m_ScriptHost.HasDocument())
        m_ScriptHost.CallJScript("SendFloraHealth", text.data());
}

void CDlgShop::OnPageAsksFloraHealth()
{
    const kel::FloraReportSchedule::Step step = m_Reports.OnPageRequest();
    if (step.bReport)
        ReportFloraHealth();
    // The report goes out first and the timer carries the later ones. Without a window there is
    // nothing to own a timer, so none is started.
    if (step.bStartTimer && GetSafeHwnd() != nullptr)
        SetTimer(kResendTimer, kel::FloraReportSchedule::kIntervalMs, nullptr);
}

void CDlgShop::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kResendTimer)
        return;
    const kel::FloraReportSchedule::Step step = m_Reports.OnTimer();
    // A step that stops the series ends here, without a last report.
    if (step.bStopTimer) {
        KillTimer(kResendTimer);
        return;
    }
    if (step.bReport)
        ReportFloraHealth();
}

BOOL CDlgShop::PreTranslateMessage(MSG* pMsg)
{
    // The upper bounds are fixed numbers: a mouse message of 0x209 still counts as mouse input,
    // while 0x20A, the wheel, does not.
    const bool key = pMsg->message >= WM_KEYFIRST && pMsg->message <= 0x108;
    const bool mouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= 0x209;
    if ((!key && !mouse) || (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_BACK))
        return static_cast<BOOL>(SendMessage(WM_FORWARDMSG, 0, pMsg->lParam));
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgShop::OnPaint()
{
    CPaintDC dc(this);
    // CPaintDC has already validated the area, so returning without a picture does not cause
    // endless paint messages.
    if (!m_hBackground)
        return;
    BITMAP bm{};
    ::GetObject(m_hBackground.Get(), sizeof bm, &bm);
    kel::MemoryDC mem(dc.GetSafeHdc());
    // Declared after mem and so destroyed before it: the bitmap is deselected before its memory DC
    // goes.
    kel::SelectGuard sel(mem.Get(), m_hBackground.Get());
    ::BitBlt(dc.GetSafeHdc(), 0, 0, bm.bmWidth, bm.bmHeight, mem.Get(), 0, 0, SRCCOPY);
}

BOOL CDlgShop::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgShop::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press in the top 32 pixels is passed on as a caption press, which lets the system drag the
    // dialog.
    if (m_rcCaption.PtInRect(point)) {
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        return;
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CDlgShop::OnMinimizeButton()
{
}

void CDlgShop::OnCancel()
{
    // The base class is not called, because its OnCancel would end the dialog; hiding keeps the
    // window and both browsers.
    ShowWindow(SW_HIDE);
}

void CDlgShop::OnClose()
{
    ShowWindow(SW_HIDE);
}

void CDlgShop::OnDestroy()
{
    // The timer and the page's document are let go before the base class finishes, while the
    // window is still there.
    KillTimer(kResendTimer);
    m_ScriptHost.ReleaseDocument();
    CDialog::OnDestroy();
}
