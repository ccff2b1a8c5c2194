// The skinned message box: the skin's template with an icon picture, the
// message, one to four buttons chosen by the MB_ type with the skin's
// labels, the default button, and an optional countdown in the caption
// that ends the box with -1.
#pragma once

#include <afxwin.h>

#include <string>

#include "odctrls/controls/win32/ODButton.h"
#include "odctrls/controls/win32/ODStatic.h"
#include "odctrls/dialog/ODMsgDlgChoice.h"
#include "odctrls/dialog/win32/ODDialog.h"

class CODMsgDlg : public CODDialog
{
public:
    static constexpr UINT kCountdownTimer = 1001;

    CODMsgDlg(const char* text, const char* caption, UINT type, int seconds, BOOL bScrollText, CWnd* pParent);
    ~CODMsgDlg() override;

    static void LoadTheme();
    static int Show(const char* text, const char* caption, UINT type, int seconds = 0, BOOL bScrollText = FALSE,
                    CWnd* pParent = nullptr);

    // The button's result, 2 for cancel, -1 on timeout or without template.
    INT_PTR DoModal() override;
    CString GetButtonText(int index) const;
    CString SetButtonText(int index, const CString& text);
    int GetButtonCount() const { return m_Choice.nButtons; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    enum Id : int { kImageId = 0, kTextId, kDialogId, kBtn1Id, kIds = 7 };

    void ShowCaption();
    void Layout();

    static int s_nIds[kIds];
    static char s_szStrings[10][128];

    int m_nIds[kIds];
    ODMsgDlgChoice m_Choice;
    std::string m_szText;
    std::string m_szCaption;
    UINT m_nType;
    int m_nSeconds;
    BOOL m_bCountdown;
    BOOL m_bScrollText;
    void* m_pTemplate = nullptr;
    CODStatic m_Image;
    CODStatic m_Message;
    CODButton m_Buttons[ODMsgDlgChoice::kMaxButtons];
};
