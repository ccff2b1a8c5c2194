/*
 * Shows a dialog with two check boxes over the frame and lets the caller read them back. ShowAt
 * sets both boxes afresh whenever it shows the window, and GetState reads the live controls, so
 * the choices must be read before the next showing.
 */
#include "windows/win32/DlgCallSetup.h"

CDlgCallSetup::CDlgCallSetup() : CQVDlg(kDlgCallSetupTemplate, nullptr)
{
    SetSkinName("CallSetup");
}

BOOL CDlgCallSetup::Create(CWnd* pFrame)
{
    return CQVDlg::Create(kDlgCallSetupTemplate, pFrame);
}

BOOL CDlgCallSetup::OnInitDialog()
{
    CQVDlg::OnInitDialog();
    CaptionButtons().ShowItem(SW_HIDE, 0);
    return TRUE;
}

void CDlgCallSetup::ShowAt(BOOL bShow, CWnd* pFrame, POINT ptClient, bool bSelfDrawFixed)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (!bShow) {
        ShowWindow(SW_HIDE);
        return;
    }
    HWND frame = pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
    // A minimised frame is restored first, since its client area has no useful screen position
    // until then.
    if (frame != nullptr && ::IsIconic(frame))
        ::ShowWindow(frame, SW_RESTORE);
    POINT at = ptClient;
    if (frame != nullptr)
        ::ClientToScreen(frame, &at);
    SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CheckDlgButton(kCallSetupKongId, BST_UNCHECKED);
    CheckDlgButton(kCallSetupSelfDrawId, bSelfDrawFixed ? BST_CHECKED : BST_UNCHECKED);
    // A fixed self-draw choice is ticked and greyed, so the player cannot clear it.
    if (CWnd* selfDraw = GetDlgItem(kCallSetupSelfDrawId))
        selfDraw->EnableWindow(bSelfDrawFixed ? FALSE : TRUE);
    ShowWindow(SW_SHOWNA);
}

void CDlgCallSetup::GetState(std::uint32_t* pSelfDrawOnly, std::uint32_t* pKongAllowed) const
{
    const bool made = GetSafeHwnd() != nullptr;
    // Null pointers are skipped, and without a window the answer is 0.
    if (pSelfDrawOnly)
        *pSelfDrawOnly = made && IsDlgButtonChecked(kCallSetupSelfDrawId) == BST_CHECKED ? 1 : 0;
    if (pKongAllowed)
        *pKongAllowed = made && IsDlgButtonChecked(kCallSetupKongId) == BST_CHECKED ? 1 : 0;
}
