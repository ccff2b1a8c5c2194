// The set-mood dialog: eight moods, each radio with its icon beside it, and
// a line of text. It works on the caller's mood id and text, which hold
// the player's choice after IDOK.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <string>

#include "ui/win32/CoolButton.h"
#include "ui/win32/QVDlg.h"

constexpr UINT kDlgSetMoodTemplate = 134;
constexpr int kSetMoodTextId = 1031;
constexpr int kSetMoodFirstRadio = 1033;
constexpr UINT kSetMoodEmptyString = 13267;
// Where the dialog stands in the frame's client area.
constexpr POINT kSetMoodOrigin{700, 310};

class CDlgSetMood : public CQVDlg
{
public:
    // `strip` and `mask` are the theme's mood icons side by side and their
    // grey weights (either may be null: no icons are drawn).
    CDlgSetMood(std::int32_t& moodId, std::string& moodText, HBITMAP strip, HBITMAP mask, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnPostPaint(CDC* pDC) override;

protected:
    void OnOK() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void DrawMoodIcon(HDC dc, int id, const RECT& radio);

    std::int32_t& m_nMoodId;
    std::string& m_szMoodText;
    HBITMAP m_hStrip;
    HBITMAP m_hMask;
    CCoolButton m_BtnOk;
    CCoolButton m_BtnCancel;
    COLORREF m_crEditText = RGB(0, 0, 0);
};
