// The message dialogs behind every box the program shows: a text, the
// buttons of a MB_-style type, an optional input field and an optional
// countdown that ends the box with its default button. CQVMsgBoxDlg is a
// plain dialog; CQVSkinMsgBoxDlg the skinned one (skin name "MsgBox").
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"
#include "ui/win32/CoolButton.h"
#include "ui/MsgBoxKinds.h"
#include "ui/win32/QVDlg.h"
#include "ui/win32/QVHyperLink.h"

// Templates and control ids of the message dialogs.
constexpr UINT kMsgBoxPlainTemplate = 29810;
constexpr UINT kMsgBoxSkinTemplate = 29733;
constexpr int kMsgBoxTextId = 29811;
constexpr int kMsgBoxIconId = 29812;
constexpr int kMsgBoxCountdownId = 29813;
constexpr int kMsgBoxButton1Id = 29714;
constexpr int kMsgBoxInput1Id = 29852;
constexpr int kMsgBoxInput2Id = 29853;

// What both dialogs share: the box's state, set-up, layout and endings.
class QVMsgBoxCore
{
public:
    QVMsgBoxCore(const char* text, UINT type, int seconds, int input);

    void SetUpButtons(CDialog& dlg) const;
    // Places everything for the text's size inside `origin`; `iconSize`
    // 0 x 0 when no icon shows. `frame` is what the window adds around its
    // content: the box stays within the screen's work area. Returns the
    // content size.
    SIZE LayOut(CDialog& dlg, const RECT& origin, SIZE iconSize, int maxIcon, SIZE frame) const;
    void StartCountdown(CDialog& dlg);
    // A button's click: its result, and the end of the box.
    void Click(CDialog& dlg, int index);
    // One second of the countdown; ends the box at 0.
    void Tick(CDialog& dlg);
    void ReadInputs(CDialog& dlg);
    char* TakeInputCopy() const;

    CString m_strText;
    CString m_strInput1;
    CString m_strInput2;
    UINT m_nType = 0;
    int m_nCountdown = 0;
    kel::MsgBoxKind m_Kind;
    int m_bSecondInput = 0;
    int m_bInput = 0;
    int m_nResult = 0;
};

// The box and the handlers both dialogs share, over the plain or the
// skinned dialog base.
template <class TBase>
class QVMsgBoxDlgBase : public TBase
{
public:
    int GetResult() const { return m_Box.m_nResult; }
    QVMsgBoxCore& Box() { return m_Box; }

protected:
    QVMsgBoxDlgBase(UINT nIDTemplate, const char* text, UINT type, int seconds, int input)
        : TBase(nIDTemplate, nullptr), m_Box(text, type, seconds, input)
    {
    }

    void OnOK() override;
    void OnCancel() override;
    virtual void OnButton2();
    afx_msg void OnButton1();
    afx_msg void OnButton3();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // The wheel reaches the box through its focused button: a text that
    // scrolls takes it.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    QVMsgBoxCore m_Box;
    CQVHyperLink m_Text;
};

extern template class QVMsgBoxDlgBase<CDialog>;
extern template class QVMsgBoxDlgBase<CQVDlg>;

class CQVMsgBoxDlg : public QVMsgBoxDlgBase<CDialog>
{
public:
    CQVMsgBoxDlg(const char* text, UINT type, int seconds);
    CQVMsgBoxDlg(UINT stringId, UINT type, int seconds);
    CQVMsgBoxDlg(int input, const char* text, UINT type, int seconds);

    BOOL OnInitDialog() override;

protected:
    DECLARE_MESSAGE_MAP()
};

class CQVSkinMsgBoxDlg : public QVMsgBoxDlgBase<CQVDlg>
{
public:
    CQVSkinMsgBoxDlg(const char* text, UINT type, int seconds);
    CQVSkinMsgBoxDlg(UINT stringId, UINT type, int seconds);
    CQVSkinMsgBoxDlg(int input, const char* text, UINT type, int seconds);
    ~CQVSkinMsgBoxDlg() override;

    BOOL OnInitDialog() override;
    void OnPostPaint(CDC* pDC) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    HICON LoadSkinIcon() const;

    CCoolButton m_Buttons[3];
    kel::IconHandle m_hIcon;
};

// The text of a string of the resource DLL ("" when missing).
CString QVLoadResString(UINT id);
