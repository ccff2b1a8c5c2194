/*
 * Lets the player enter an amount to exchange and sends the request. Each edit runs
 * OnAmountChange, which reads the field through Amount and shows its value at the offer's rate.
 * OnOK has the amount checked against the offer and the balance, then refuses it, lowers it or
 * sends it as typed. The host's callbacks are optional: without them the balance counts as 0,
 * messages go to a message box and the request is skipped.
 */
#include "windows/win32/DlgExchange.h"

#include <cstdlib>

#include "platform/integration/win32/QVMessageBoxes.h"
#include "platform/net/QVTextFormat.h"
#include "ui/win32/DefaultButton.h"
#include "ui/win32/QVMsgBoxDlg.h"

namespace {

constexpr UINT kBelowMinimumText = 13193;
constexpr UINT kLoweredText = 13194;
constexpr UINT kValueText = 13202;
constexpr UINT kExchangeBalanceText = 13203;
constexpr UINT kRateText = 13204;
constexpr UINT kAboveMaximumText = 13225;

std::string Formatted(UINT id, std::int64_t value)
{
    return QVFormatText(QVLoadResString(id).GetString(), {std::to_string(value)});
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgExchange, CQVDlg)
    ON_EN_CHANGE(kExchangeAmount, OnAmountChange)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDlgExchange::CDlgExchange(const ExchangeDlgHost& host, const kel::ExchangeOffer& offer, CWnd* pParent)
    : CQVDlg(kDlgExchangeTemplate, pParent), m_Host(host), m_Offer(offer)
{
    SetSkinName("Exchange");
}

BOOL CDlgExchange::OnInitDialog()
{
    CQVDlg::OnInitDialog();
    LayInsideFrame();
    m_BtnOk.LoadSkin(this, IDOK, GetSection(), "IDOK", 0, 0, TRUE, Skin());
    m_BtnCancel.LoadSkin(this, IDCANCEL, GetSection(), "IDCANCEL", 0, 0, TRUE, Skin());
    m_crEdit = Skin().ColorCommonFirst(GetSection(), "ctrlcolor", RGB(0, 0, 0));
    m_Link.SubclassDlgItem(kExchangeLink, this);
    SetDlgItemText(kExchangeBalance, Formatted(kExchangeBalanceText, m_Host.balance ? m_Host.balance() : 0).c_str());
    SetDlgItemText(kExchangeRate, Formatted(kRateText, m_Offer.rate).c_str());
    // The limit holds for typing and pasting only; text set by the program, as in the next step,
    // is not cut by it.
    SendDlgItemMessage(kExchangeAmount, EM_LIMITTEXT, kExchangeAmountChars, 0);
    // Setting the start amount fills the value beside it.
    SetDlgItemText(kExchangeAmount, std::to_string(kel::ExchangeStartAmount(m_Offer)).c_str());
    // The call fills the value even if the control sends no change notice for text set by the
    // program.
    OnAmountChange();
    kel::FocusDefaultButton(*this, IDOK);
    CenterWindow(GetParent());
    return FALSE;
}

std::int64_t CDlgExchange::Amount()
{
    CString text;
    GetDlgItemText(kExchangeAmount, text);
    // Parsing stops at the first character that is not a digit: "12a" gives 12, and an empty field
    // gives 0.
    return std::strtoll(static_cast<const char*>(text), nullptr, 10);
}

void CDlgExchange::OnAmountChange()
{
    SetDlgItemText(kExchangeValue, Formatted(kValueText, kel::ExchangeValue(Amount(), m_Offer.rate)).c_str());
}

void CDlgExchange::Notify(UINT stringId, std::int64_t value)
{
    const std::string text = Formatted(stringId, value);
    if (m_Host.notify)
        m_Host.notify(text);
    else
        QVMessageBox(text.c_str(), MB_ICONEXCLAMATION, 0);
}

void CDlgExchange::OnOK()
{
    // The balance is asked for again here, so the check uses the present one and not the one shown
    // at opening.
    const kel::ExchangeCheck check =
        kel::CheckExchangeAmount(Amount(), m_Offer, m_Host.balance ? m_Host.balance() : 0);
    switch (check.result) {
    case kel::ExchangeCheck::kBelowMinimum:
        Notify(kBelowMinimumText, check.value);
        // Both refusals return without EndDialog, so the player can correct the amount.
        return;
    case kel::ExchangeCheck::kAboveMaximum:
        Notify(kAboveMaximumText, check.value);
        return;
    case kel::ExchangeCheck::kLowered:
        // A lowered amount does not stop the exchange: the field and the message show the new
        // amount, and the break leads on to sending it.
        SetDlgItemText(kExchangeAmount, std::to_string(check.value).c_str());
        Notify(kLoweredText, check.value);
        break;
    case kel::ExchangeCheck::kOk:
        break;
    }
    if (m_Host.send)
        m_Host.send(kel::ExchangeRequestBody(check.value, m_Offer.fromRecord));
    EndDialog(IDOK);
}

void CDlgExchange::OnCancel()
{
    if (m_Offer.fromRecord && m_Host.closeMain)
        m_Host.closeMain();
    EndDialog(IDCANCEL);
}

HBRUSH CDlgExchange::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_EDIT && pWnd != nullptr && pWnd->GetDlgCtrlID() == kExchangeAmount) {
        pDC->SetTextColor(m_crEdit);
        // A stock brush is owned by the system and must not be deleted.
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }
    return CQVDlg::OnCtlColor(pDC, pWnd, nCtlColor);
}
