// The in-game shop: a modeless 650 x 625 dialog with two browsers. The shop
// browser shows the home page while the hidden page browser signs the
// player on and opens the requested page, which then takes the home page's
// place; the page is told the player's flower health through its script.
#pragma once

#include <afxwin.h>

#include "ui/FloraReportSchedule.h"
#include "ui/ShopPageSwap.h"
#include "ui/win32/HtmlScriptHost.h"
#include "ui/win32/SkinButton.h"
#include "ui/win32/WebBrowser2.h"
#include "base/win32/GdiHandles.h"

#include <string>

constexpr UINT kDlgShopTemplate = 137;
constexpr UINT kShopBrowserId = 1041;
constexpr UINT kShopPageBrowserId = 1042;
constexpr UINT kShopMinButtonId = 1024;
constexpr UINT kShopCloseButtonId = 1043;

namespace kel {

// Where the shop is and what it reports: the deployment's addresses and the
// own player's flower health.
class ShopSource {
public:
    virtual ~ShopSource() = default;
    virtual std::string ShopHomeUrl() = 0;
    virtual std::string SignOnHost() = 0;
    // The placeholders of a sign-on address filled in.
    virtual std::string FillLoginUrl(const std::string& url) = 0;
    // False when the own seat has no player record.
    virtual bool OwnFloraHealth(int& value, std::string& name) = 0;
};

} // namespace kel

class CDlgShop : public CDialog
{
public:
    CDlgShop(kel::ShopSource& source, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void Navigate(LPCTSTR lpszUrl);
    void BuildLoginUrl();
    void SendFloraHealth(int value, const char* name);
    void OnPlayerName(const char* name);
    // window.external's CB_GetFloraHealth: a report now and the resend series.
    void OnPageAsksFloraHealth();

    BOOL IsPageShown() const { return m_bPageReady; }
    const CString& GetReturnUrl() const { return m_strReturnUrl; }
    CWebBrowser2& ShopBrowser() { return m_ShopBrowser; }
    CWebBrowser2& PageBrowser() { return m_PageBrowser; }
    CHtmlScriptHost& ScriptHost() { return m_ScriptHost; }

protected:
    void OnNavigateComplete2(LPDISPATCH pDisp, VARIANT* pUrl);
    void OnDocumentComplete(LPDISPATCH pDisp, VARIANT* pUrl);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnMinimizeButton();
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void ReportFloraHealth();

    kel::ShopSource& m_Source;
    CWebBrowser2 m_ShopBrowser;
    CWebBrowser2 m_PageBrowser;
    kel::BitmapHandle m_hBackground;
    kel::BitmapHandle m_hMinBitmap;
    kel::BitmapHandle m_hCloseBitmap;
    CRect m_rcCaption;
    CSkinButton m_BtnMin;
    CSkinButton m_BtnClose;
    kel::ShopPageSwap m_Swap;
    CString m_strReturnUrl;
    BOOL m_bPageReady = FALSE;
    kel::FloraReportSchedule m_Reports;
    CHtmlScriptHost m_ScriptHost;
};
