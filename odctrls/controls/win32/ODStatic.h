// The library's label. It paints a background (a two-colour gradient, an
// animated skin picture or the parent's own background), a frame, an
// optional icon and its text through a moving-text object, so a label can
// scroll, hold rows and cells, and show links with their own tips. A click
// on a link opens it with the shell.
#pragma once

#include <afxwin.h>

#include "odctrls/controls/ODThemedValue.h"
#include "odctrls/controls/win32/ODParentBackground.h"
#include "odctrls/controls/win32/ODTooltip.h"
#include "odctrls/controls/win32/ODTxtMov.h"
#include "odctrls/paint/win32/ODFrameSkin.h"
#include "odctrls/paint/win32/ODGifImage.h"
#include "odctrls/paint/win32/ODGradient.h"

// Where a clicked link goes. The default opens web addresses with the
// shell and reports a failure with a beep and a message box.
class IODLinkShell
{
public:
    virtual ~IODLinkShell() = default;
    // True when the target was opened.
    virtual bool Open(const char* target) = 0;
    virtual void ReportFailure(const char* message) = 0;
};

class CODStatic : public CStatic, public CODGradient, public CODFrameSkin
{
    DECLARE_DYNAMIC(CODStatic)

public:
    // Shared settings from the skin's "ODStatic" section.
    static COLORREF s_crBorder, s_crBkStart, s_crBkEnd;
    static int s_nBorderWidth, s_nStopOnFocus, s_nBkMode, s_nNormalCursor, s_nFocusCursor;
    static char s_szBkImg[128];
    static void LoadSkinConfig();

    CODStatic();
    ~CODStatic() override;

    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff) override;

    virtual void ApplyTheme();

    int SetMovingText(const CString& text);
    // The text as moving-text markup: "<TR>" rows of "<TD>" cells, or
    // lines whose web addresses become links.
    int SetMovingMarkup(const char* markup);
    int AppendMovingText(const CString& text);
    COLORREF SetTxtMovColor(COLORREF color, int nIndex);
    COLORREF GetTxtMovColor(int nIndex) const;
    void SetTxtMovFont(const LOGFONT* pFont);
    ODTxtMov& MovingText() { return m_TxtMov; }

    // 0 gradient, 1 animated picture, 2 parent background; the previous mode.
    int SetBkMode(int nMode);
    int GetBkMode() const { return m_BkMode.Get(); }
    int SetStopOnFocus(int nStop);
    int GetStopOnFocus() const { return m_StopOnFocus.Get(); }
    CString SetTooltipText(const CString& text);
    CString GetTooltipText() const { return m_strTooltip; }
    // start -1 keeps the start colour; end -1 takes the start argument.
    void SetBkColors(COLORREF crStart, COLORREF crEnd);
    void GetBkColors(COLORREF* pStart, COLORREF* pEnd) const;
    void SetNormalCursor(HCURSOR hCursor);
    void SetFocusCursor(HCURSOR hCursor);
    // Resizes the window around its picture (mode 1) or, bByText, its text.
    void SizeToContent(SIZE* pSize, BOOL bByText);
    void RecaptureBackground(CDC* pParentDC);
    void EnsureTooltip();
    BOOL IsHovering() const { return m_bHovering; }
    // What the tooltip shows now: the hot cell's tip or the control's own.
    CString GetCurrentTipText() const { return m_strCurrentTip; }
    // The picture the static shows in picture mode.
    CODGifImage& Picture() { return m_Image; }

    // Null restores the shell.
    void SetLinkShell(IODLinkShell* pShell);

protected:
    virtual void DrawText(CDC* pDC, const RECT& content);
    virtual void DrawFrame(CDC* pDC, const RECT& client);
    virtual void DrawBackground(CDC* pDC, const RECT& content);

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void SetUp();
    void TakeTheme();
    RECT ContentRect() const;
    void PaintWindow();
    void OnMouseMove(POINT point);
    void PointAtCell(POINT point);
    void OnLinkClick();
    void ReplaceCursor(HCURSOR* pHeld, HCURSOR hCursor);

    ODParentBackground m_Background;
    CODTooltip m_Tooltip;
    BOOL m_bTooltipCreated = FALSE;
    ODTxtMov m_TxtMov;
    CODGifImage m_Image;
    CString m_strTooltip;
    RECT m_rcMargins = {0, 0, 0, 0};
    BOOL m_bHovering = FALSE;
    int m_bWasMoving = 0;
    CString m_strCurrentTip;
    HCURSOR m_hFocusCursor = nullptr;
    HCURSOR m_hNormalCursor = nullptr;
    IODLinkShell* m_pShell = nullptr;

    ODThemed<COLORREF> m_Border;
    ODThemed<int> m_BorderWidth;
    ODThemed<COLORREF> m_BkStart;
    ODThemed<COLORREF> m_BkEnd;
    ODThemed<int> m_StopOnFocus;
    ODThemed<int> m_BkMode;
    ODThemed<int> m_NormalCursorSet;
    ODThemed<int> m_FocusCursorSet;
};
