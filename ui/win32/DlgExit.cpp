/*
 * Runs a dialog that closes itself as cancelled when its countdown ends. OnInitDialog skins the
 * buttons, shows the first number and starts a one-second timer; OnTimer then lowers m_nCount and
 * shows it or ends the dialog.
 */
#include "ui/win32/DlgExit.h"
#include "ui/win32/DefaultButton.h"

#include <cstdio>

namespace {

constexpr UINT_PTR kExitCountdownTimer = 1;
constexpr int kDefaultSeconds = 10;

} // namespace

BEGIN_MESSAGE_MAP(CDlgExit, CQVDlg)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgExit::CDlgExit(int seconds, CWnd* pParent)
    : CQVDlg(kDlgExitTemplate, pParent), m_nCount(seconds > 0 ? seconds : kDefaultSeconds)
{
    SetSkinName("exit");
}

BOOL CDlgExit::OnInitDialog()
{
    CQVDlg::OnInitDialog();
    LayInsideFrame();
    m_BtnExit.LoadSkin(this, IDOK, GetSection(), "IDCTRUSTEXIT", 0, 0, TRUE, Skin());
    m_BtnCancel.LoadSkin(this, IDCANCEL, GetSection(), "IDCANCEL", 0, 0, TRUE, Skin());
    CaptionButtons().ShowItem(SW_HIDE, 0);
    if (GetWindowTextLength() == 0)
        SetWindowText(AfxGetAppName());
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_nCount);
    SetDlgItemText(kDlgExitCountdownId, text);
    SetTimer(kExitCountdownTimer, 1000);
    kel::FocusDefaultButton(*this, IDCANCEL);
    CenterWindow(GetParent());
    // FALSE keeps the focus just put on the cancel button; TRUE would let Windows give it to the
    // first control.
    return FALSE;
}

void CDlgExit::OnTimer(UINT_PTR nIDEvent)
{
    CQVDlg::OnTimer(nIDEvent);
    if (nIDEvent != kExitCountdownTimer)
        return;
    // From 10 the ticks show 9 down to 0, and the eleventh closes the dialog, so 0 stays visible
    // for a second.
    const int before = m_nCount--;
    if (before >= 1) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", m_nCount);
        SetDlgItemText(kDlgExitCountdownId, text);
        return;
    }
    KillTimer(kExitCountdownTimer);
    EndDialog(IDCANCEL);
}

void CDlgExit::OnDestroy()
{
    KillTimer(kExitCountdownTimer);
    CQVDlg::OnDestroy();
}
