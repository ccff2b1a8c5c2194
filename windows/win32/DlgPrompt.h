// The game's skinned notice box: every server and connection notice the
// socket hooks show comes through here. A themed background of the button
// mode with a window region, the text (with the shop's help link for the
// wealth notice), and one or two skin buttons; on a trustee notice its
// button asks the server for the seat back, and the notice closes by itself
// once the seat is out of trustee.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <string>

#include "base/win32/GdiHandles.h"
#include "ui/win32/SkinButton.h"
#include "windows/PromptText.h"

class CThemeResource;

constexpr UINT kDlgPromptTemplate = 135;
constexpr int kPromptOkId = 199;
constexpr int kPromptCancelId = 200;
constexpr int kPromptTextId = 201;  // hidden: the notice for tools and readers

// What the dialog needs of the program around it.
struct PromptDlgHost
{
    CThemeResource* theme = nullptr;
    // The shop's help address: the configured web address with its path.
    std::string helpAddress;
    std::function<bool()> ownInTrustee;
    // Asks for the seat back: the trustee request 0x21B {0, own name}.
    std::function<void()> sendLift;
    // The OK button's bookkeeping: the frame's membership notice is
    // cleared and the socket hooks show notices again.
    std::function<void()> onOk;
};

class CDlgPrompt : public CDialog
{
public:
    explicit CDlgPrompt(CWnd* pParent = nullptr);

    void SetHost(const PromptDlgHost& host) { m_Host = host; }
    void SetData(const char* text, int buttonMode, int promptType, int promptId, int differentIndex);

    BOOL OnInitDialog() override;

    const kel::PromptText& Prepared() const { return m_Prepared; }
    const CRect& TextRect() const { return m_rcText; }
    const CRect& LinkRect() const { return m_rcLink; }
    HDC SurfaceDC() const { return m_Surface.Get(); }

    int m_PromptType = 0;
    int m_PromptID = 0;
    int m_DifferentIndex = 0;

protected:
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnClickOk();
    afx_msg void OnClickCancel();
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP Background() const;
    bool PlaceButton(CSkinButton& button, int id, const char* strip, kel::PromptPoint at);
    void PaintSurface(HBITMAP background, int w, int h);

    PromptDlgHost m_Host;
    CSkinButton m_BtnOk;
    CSkinButton m_BtnCancel;
    CSkinButton m_BtnSpare;
    kel::BitmapDC m_Surface;
    kel::FontHandle m_hTextFont;
    kel::FontHandle m_hLinkFont;
    CString m_strText;
    int m_nButtonMode = 0;
    kel::PromptText m_Prepared;
    CRect m_rcText;
    CRect m_rcLink;
    int m_nButtonTop = 0;
};

// Shows a notice modally in the prompt dialog (no parent) and answers
// IDOK or IDCANCEL; without the theme's prompt art it falls back to the
// program's message box, so a notice is never lost.
int RunPromptDialog(const PromptDlgHost& host, const char* text, int buttonMode, int promptType, int promptId,
                    int differentIndex);
