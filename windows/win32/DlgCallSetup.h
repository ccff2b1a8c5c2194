// The listen-setup popup: the two conditions a player may put on a ready
// hand before declaring it (wins on self-draw only, kongs allowed). It is
// modeless, made once by the frame, and shown beside the listen button.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "ui/win32/QVDlg.h"

constexpr UINT kDlgCallSetupTemplate = 121;
constexpr int kCallSetupKongId = 1003;
constexpr int kCallSetupSelfDrawId = 1004;

class CDlgCallSetup : public CQVDlg
{
public:
    CDlgCallSetup();

    // Creates the hidden popup over the frame.
    BOOL Create(CWnd* pFrame);
    // Hides the popup, or shows it at a point of the frame's client area
    // with both choices cleared; a table that fixes ready hands to
    // self-drawn wins shows that choice set and disabled.
    void ShowAt(BOOL bShow, CWnd* pFrame, POINT ptClient, bool bSelfDrawFixed);
    // The two choices as the declaration carries them.
    void GetState(std::uint32_t* pSelfDrawOnly, std::uint32_t* pKongAllowed) const;

    BOOL OnInitDialog() override;

protected:
    void OnOK() override {}
    void OnCancel() override { ShowWindow(SW_HIDE); }
};
