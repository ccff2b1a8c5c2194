// The skinned please-wait window: modeless, from the skin's template, with
// an animated picture, a message, a looping progress bar and one button
// that cancels: it posts 0x0499 to the notify window (or the parent) and
// hides the window.
#pragma once

#include <afxwin.h>

#include <string>

#include "odctrls/controls/win32/ODButton.h"
#include "odctrls/controls/win32/ODProgressCtrl.h"
#include "odctrls/controls/win32/ODStatic.h"
#include "odctrls/dialog/win32/ODDialog.h"

class CODWaitDlg : public CODDialog
{
public:
    static constexpr UINT kProgressTimer = 1000;

    CODWaitDlg();
    ~CODWaitDlg() override;

    static void LoadTheme();
    void ApplyTheme() override;

    // Whether the window has a caption (the default) or a plain border;
    // takes effect when the window is made.
    void SetHasCaption(BOOL bCaption) { m_bCaption = bCaption; }

    // Makes the window from the skin's template; FALSE without one.
    BOOL Create(CWnd* pParent, CWnd* pNotify = nullptr);
    // Null strings keep the stored ones; progressElapse 0 shows no bar.
    BOOL Show(const char* text, const char* buttonText, UINT progressElapse, const char* caption);
    void Hide();
    int SetMode(int mode);
    int GetMode() const { return m_nMode; }
    BOOL IsCancelled() const { return m_bCancelled; }
    CODProgressCtrl& Progress() { return m_Progress; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    enum Id : int { kImageId = 0, kTextId, kProgressId, kDialogId, kBtnId, kIds };

    static int s_nIds[kIds];
    static char s_szImage[128];
    static int s_nMode;

    int m_nIds[kIds];
    BOOL m_bModeSet = FALSE;
    int m_nMode;
    int m_nStep = 1;
    BOOL m_bCaption = TRUE;
    std::string m_szButtonText = "取消";
    std::string m_szCaption;
    std::string m_szText;
    UINT m_nProgressTimer = 0;
    BOOL m_bCancelled = FALSE;
    HWND m_hNotifyWnd = nullptr;
    void* m_pTemplate = nullptr;
    CODStatic m_Image;
    CODStatic m_Message;
    CODProgressCtrl m_Progress;
    CODButton m_Button;
};
