// The library's skinned dialog: its whole non-client area (an eight-image
// frame and the caption bar) and its client background are painted from
// the skin's "ODDialog" section; the caption drags the window, its buttons
// close, maximise and minimise it, and the window region leaves out the
// skin's key-coloured parts.
#pragma once

#include <afxwin.h>

#include <string>

#include "odctrls/controls/win32/ODTooltip.h"
#include "odctrls/dialog/ODDialogFrame.h"
#include "odctrls/dialog/win32/ODCaptionBar.h"
#include "odctrls/paint/win32/ODFrameSkin.h"
#include "odctrls/paint/win32/ODGifImage.h"
#include "odctrls/paint/win32/ODGradient.h"

// Delivers a broadcast to `wnd` and every window below it tagged
// "ODDialog"; the child callback is the EnumChildWindows step. Both answer 1.
BOOL CALLBACK ODDialogBroadcast(HWND wnd, LPARAM param);
BOOL CALLBACK ODDialogBroadcastChildProc(HWND wnd, LPARAM param);

class CODDialog : public CDialog, public CODFrameSkin, public CODCaptionBar
{
public:
    enum : UINT_PTR {
        kTitleTimer = 60004,
        kClientImageTimer = 60005,
        kFrameTimerFirst = 60011,
    };

    CODDialog();
    explicit CODDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CODDialog() override = default;

    static void LoadTheme();
    virtual void ApplyTheme();
    virtual void RefreshChildren(CDC* pBackground);

    void SetClientColors(COLORREF start, COLORREF end = static_cast<COLORREF>(-1));
    void GetClientColors(COLORREF* start, COLORREF* end) const;
    int SetClientBkMode(int mode);
    int GetClientBkMode() const { return m_nClientBkMode; }
    DWORD SetUserValue(DWORD value) { return std::exchange(m_dwUserValue, value); }
    DWORD GetUserValue() const { return m_dwUserValue; }
    CString SetTipText(CString text);
    CString GetTipText() const { return m_szTipText; }
    void EnableTip();
    int GetTitleText(int maxLength, char* buffer);
    int GetTitleLength();

    const ODDialogFrame& Frame() const { return m_Frame; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    enum Spec : int { kClientBkImg = 0, kEdgeFirst = 1, kBorderFirst = 9, kSpecs = 17 };

    void Construct();
    // Border widths and caption height from the loaded images.
    void MeasureFrame();
    void RepaintFrame();
    void BuildWindowRegion();
    // The caption in window coordinates, and a point in them.
    RECT CaptionRect() const;
    POINT ToWindow(CPoint screen) const;

    static char s_szSpecs[kSpecs][128];
    static COLORREF s_crBorder, s_crClientStart, s_crClientEnd;
    static int s_nClientBkMode;

    char m_szSpecs[kSpecs][128];
    BOOL m_bSpecSet[kSpecs] = {};
    COLORREF m_crBorder, m_crClientStart, m_crClientEnd;
    BOOL m_bStartSet = FALSE, m_bEndSet = FALSE, m_bBkModeSet = FALSE;
    int m_nClientBkMode;
    ODDialogFrame m_Frame;
    ODSize m_DefaultClient;
    CODTooltip m_Tooltip;
    CODGifImage m_ClientImage;
    CODGradient m_ClientGradient;
    CString m_szTipText;
    DWORD m_dwUserValue = 0;
};
