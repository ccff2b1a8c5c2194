// The exchange dialog: the own balance and the rate, an amount (7 digits at
// most) with what it buys beside it, and OK's checks before the exchange
// request 572. Opened for a record of the server, its Cancel also closes
// the main window.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/win32/CoolButton.h"
#include "ui/win32/QVDlg.h"
#include "ui/win32/QVHyperLink.h"
#include "windows/ExchangeAmount.h"

constexpr UINT kDlgExchangeTemplate = 123;
constexpr int kExchangeAmount = 1008;
constexpr int kExchangeValue = 1015;
constexpr int kExchangeBalance = 1016;
constexpr int kExchangeRate = 1017;
constexpr int kExchangeLink = 1020;
constexpr int kExchangeAmountChars = 7;

struct ExchangeDlgHost
{
    std::function<std::int64_t()> balance;  // the own player's
    // Sends request 572 with this body.
    std::function<void(const std::vector<std::uint8_t>& body)> send;
    // Posts WM_CLOSE to the main window.
    std::function<void()> closeMain;
    // Shows a message box; the dialog stays or goes on as OK's checks say.
    std::function<void(const std::string& text)> notify;
};

class CDlgExchange : public CQVDlg
{
public:
    CDlgExchange(const ExchangeDlgHost& host, const kel::ExchangeOffer& offer, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnAmountChange();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    std::int64_t Amount();
    void Notify(UINT stringId, std::int64_t value);

    ExchangeDlgHost m_Host;
    kel::ExchangeOffer m_Offer;
    CQVHyperLink m_Link;
    CCoolButton m_BtnOk;
    CCoolButton m_BtnCancel;
    COLORREF m_crEdit = RGB(0, 0, 0);
};
