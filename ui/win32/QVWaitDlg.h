// The wait dialogs: a small modeless window with one line of text shown
// while the program does something long, optionally with a cancel button
// whose press the caller polls. CQVWaitDlg is plain; CQVSkinWaitDlg is
// skinned (skin name "Wait" unless another is given).
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"
#include "ui/win32/CoolButton.h"
#include "ui/win32/QVDlg.h"
#include "ui/win32/QVHyperLink.h"

constexpr UINT kWaitPlainTemplate = 29800;
constexpr UINT kWaitSkinTemplate = 29734;
constexpr int kWaitIconId = 29802;
constexpr int kWaitTextId = 29803;
constexpr int kWaitCancelId = 29804;

class CQVWaitDlg : public CDialog
{
public:
    // A text (or string id) shows the dialog at once, without a button.
    CQVWaitDlg(const char* text, BOOL button = FALSE, CWnd* centreOn = nullptr);
    CQVWaitDlg(UINT stringId, BOOL button = FALSE, CWnd* centreOn = nullptr);
    ~CQVWaitDlg() override;

    void Show(const char* text, BOOL button);
    void Show(UINT stringId, BOOL button);
    void MakeTopMost();
    BOOL IsCancelled() const { return m_bCancelled; }

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnCancel() override;
    // The handle, not the wrapper: a wrapper made for the message is temporary.
    void OnSetFont(CFont* pFont) override { m_hFont = pFont != nullptr ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr; }
    afx_msg void OnCancelButton() { OnCancel(); }
    DECLARE_MESSAGE_MAP()

private:
    CButton m_BtnCancel;
    CStatic m_Icon;
    CStatic m_Text;
    CString m_strText;
    int m_bButton = 0;
    int m_bCancelled = 0;
    int m_bCreated = 0;
    CWnd* m_pCentre = nullptr;
    HFONT m_hFont = nullptr; // the dialog font, owned by the dialog manager
    int m_nFullHeight = 0;
    int m_nButtonTopInWindow = 0;
    int m_nButtonTopInClient = 0;
    int m_bTopMost = 0;
};

class CQVSkinWaitDlg : public CQVDlg
{
public:
    CQVSkinWaitDlg(const char* text, BOOL button = FALSE, CWnd* centreOn = nullptr, const char* skin = "Wait");
    CQVSkinWaitDlg(UINT stringId, BOOL button = FALSE, CWnd* centreOn = nullptr, const char* skin = "Wait");
    ~CQVSkinWaitDlg() override;

    // `title` also turns the caption title on.
    void Show(const char* text, BOOL button, BOOL title = FALSE);
    void Show(UINT stringId, BOOL button, BOOL title = FALSE);
    void MakeTopMost();
    BOOL IsCancelled() const { return m_bCancelled; }

    BOOL OnInitDialog() override;
    void OnPostPaint(CDC* pDC) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    // The handle, not the wrapper: a wrapper made for the message is temporary.
    void OnSetFont(CFont* pFont) override { m_hFont = pFont != nullptr ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr; }
    afx_msg void OnCancelButton() { OnCancel(); }
    DECLARE_MESSAGE_MAP()

private:
    CStatic m_Icon;
    CCoolButton m_BtnCancel;
    CQVHyperLink m_Text;
    CString m_strText;
    int m_bButton = 0;
    int m_bCancelled = 0;
    int m_bCreated = 0;
    kel::IconHandle m_hIcon;
    CWnd* m_pCentre = nullptr;
    HFONT m_hFont = nullptr; // the dialog font, owned by the dialog manager
    int m_nFullHeight = 0;
    int m_nButtonTopInWindow = 0;
    int m_nButtonTopInClient = 0;
    int m_bTopMost = 0;
};
