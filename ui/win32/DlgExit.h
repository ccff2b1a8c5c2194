// The trustee-exit confirmation: leaving hands the seat to the server,
// which plays the hand out. A countdown answers it with Cancel.
#pragma once

#include <afxwin.h>

#include "ui/win32/CoolButton.h"
#include "ui/win32/QVDlg.h"

constexpr UINT kDlgExitTemplate = 114;
constexpr int kDlgExitCountdownId = 131;

class CDlgExit : public CQVDlg
{
public:
    // Seconds of the countdown; 0 or less gives 10.
    explicit CDlgExit(int seconds, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    int GetCount() const { return m_nCount; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int m_nCount;
    CCoolButton m_BtnExit;
    CCoolButton m_BtnCancel;
};
