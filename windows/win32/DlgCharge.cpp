/*
 * Shows a charge notice modally and answers it. SetData has to run before the dialog opens,
 * because OnInitDialog fills the texts from m_Record and lets m_bHasPicture decide whether the
 * code label and input appear. OnPaint draws the picture beside that input and OnOK builds the
 * reply under the same flag, so one decision governs what is shown, painted and asked.
 */
#include "windows/win32/DlgCharge.h"

#include "platform/integration/win32/QVMessageBoxes.h"
#include "platform/log/LogFile.h"
#include "platform/net/QVTextFormat.h"
#include "ui/win32/DefaultButton.h"
#include "ui/win32/QVMsgBoxDlg.h"

namespace {

constexpr UINT kBalanceText = 13197;
constexpr UINT kRemainingText = 13198;
constexpr UINT kNeededText = 13199;
constexpr UINT kTotalsText = 13200;
constexpr UINT kLinkText = 13201;
constexpr UINT kNoCodeText = 13264;
constexpr int kPictureGap = 3;  // between the code input and its picture

std::string Number(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgCharge, CQVDlg)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDlgCharge::CDlgCharge(const ChargeDlgHost& host, CWnd* pParent) : CQVDlg(kDlgChargeTemplate, pParent), m_Host(host)
{
    SetSkinName("Charge");
}

bool CDlgCharge::SetData(const std::uint8_t* body, std::size_t length)
{
    if (!ChargeRecord::Read(body, length, m_Record)) {
        CLogFile::Log(nullptr, "【CDlgCharge】a charge notice of %u bytes refused", static_cast<unsigned>(length));
        return false;
    }
    // The picture counts only when it also decodes. A notice whose image fails to load is still
    // accepted and is shown without the code input.
    m_bHasPicture = m_Record.HasPicture() &&
                    m_Picture.LoadFromMemory(m_Record.image.data(), static_cast<int>(m_Record.image.size())) != 0;
    if (m_Record.HasPicture() && !m_bHasPicture)
        CLogFile::Log(nullptr, "【CDlgCharge】the charge picture could not be read: no code is asked");
    return true;
}

void CDlgCharge::SetFormatted(int id, UINT stringId, std::initializer_list<std::string> args)
{
    SetDlgItemText(id, QVFormatText(QVLoadResString(stringId).GetString(), args).c_str());
}

BOOL CDlgCharge::OnInitDialog()
{
    CQVDlg::OnInitDialog();
    LayInsideFrame();
    m_BtnOk.LoadSkin(this, IDOK, GetSection(), "IDOK", 0, 0, TRUE, Skin());
    // A host without a balance callback shows 0.
    SetFormatted(kChargeBalance, kBalanceText, {Number(m_Host.balance ? m_Host.balance() : 0)});
    SetFormatted(kChargeRemaining, kRemainingText, {Number(m_Record.Remaining())});
    SetFormatted(kChargeNeeded, kNeededText, {Number(m_Record.Amount())});
    SetFormatted(kChargeTotals, kTotalsText, {Number(m_Record.flaggedLimit), Number(m_Record.flaggedAmount)});
    m_Link.SubclassDlgItem(kChargeLink, this);
    SetDlgItemText(kChargeLink, m_Host.linkText.empty() ? QVLoadResString(kLinkText).GetString() : m_Host.linkText.c_str());
    const int show = m_bHasPicture ? SW_SHOW : SW_HIDE;
    for (int id : {kChargeCodeLabel, kChargeCode})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(show);
    if (m_bHasPicture) {
        SetDlgItemText(kChargeCode, "");
        SendDlgItemMessage(kChargeCode, EM_LIMITTEXT, ChargeRecord::kCodeChars, 0);
    }
    kel::FocusDefaultButton(*this, IDOK);
    CenterWindow(GetParent());
    // The focus was set above; TRUE would let the dialog manager move it to its own default
    // control.
    return FALSE;
}

void CDlgCharge::OnPaint()
{
    // The base paints first, so the picture drawn afterwards lies on top of it.
    CQVDlg::OnPaint();
    CWnd* code = GetDlgItem(kChargeCode);
    if (!m_bHasPicture || code == nullptr)
        return;
    CRect rc;
    code->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // A client DC is not clipped to the update region, so the whole picture is drawn on each
    // paint.
    CClientDC dc(this);
    const RECT all{0, 0, m_Picture.GetWidth(), m_Picture.GetHeight()};
    // With the input's right edge at 200 the picture starts at x 203, level with the input's top.
    m_Picture.Draw(dc.GetSafeHdc(), &all, rc.right + kPictureGap, rc.top);
}

void CDlgCharge::OnOK()
{
    CString typed;
    GetDlgItemText(kChargeCode, typed);
    std::vector<std::uint8_t> body;
    // A refused reply leaves the dialog open for another try, and nothing has been sent by then.
    if (!BuildChargeReply(m_bHasPicture, static_cast<const char*>(typed), body)) {
        QVMessageBoxRes(kNoCodeText, MB_ICONEXCLAMATION, 0);
        return;
    }
    if (m_Host.sendReply)
        m_Host.sendReply(body);
    EndDialog(IDOK);
}
