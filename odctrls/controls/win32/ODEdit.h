// The library's single-line edit: a window of its own class that keeps
// GBK text, lays it out in its font and paints every pixel from the
// "ODEdit" skin section (background colour, picture or the parent's
// pixels; the text or a password mask; the selection; an inverted caret;
// a frame). The editing itself is ODEditModel's; this class feeds it keys,
// characters, clicks and the clipboard, and tells the parent of changes
// with a posted EN_CHANGE.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "odctrls/controls/ODEditModel.h"
#include "odctrls/controls/ODThemedValue.h"
#include "odctrls/controls/win32/ODParentBackground.h"
#include "odctrls/controls/win32/ODTooltip.h"
#include "odctrls/menu/win32/ODMenu.h"
#include "odctrls/paint/win32/ODFrameSkin.h"
#include "odctrls/paint/win32/ODGifImage.h"
#include "odctrls/win32/ODInit.h"
#include "base/win32/GdiHandles.h"

// The context menu's commands.
enum : UINT
{
    kODEditCut = 9001,
    kODEditCopy = 9002,
    kODEditPaste = 9003,
    kODEditClear = 9004,
    kODEditSelAll = 9005,
};

class CODEdit : public CWnd, public CODFrameSkin, public IODReplaceWindow
{
    DECLARE_DYNAMIC(CODEdit)

public:
    // Shared settings from the skin's "ODEdit" section.
    static COLORREF s_crDisableText, s_crText, s_crDisableBkgnd, s_crBkgnd, s_crSelText, s_crSelBkgnd, s_crCaret,
        s_crBorder;
    static int s_nCaretWidth, s_nBorderWidth, s_nUsePwdImg, s_nBkMode;
    static char s_szPwdChar[2];
    static char s_szTextFont[128], s_szBkImg[128], s_szPwdImg[128];
    static char s_szMenuCut[128], s_szMenuCopy[128], s_szMenuPaste[128], s_szMenuClear[128], s_szMenuSelAll[128];
    static void LoadSkinConfig();
    static void RegisterClass();
    // Delivers a broadcast to `wnd` and every window below it tagged
    // "ODEdit"; the child callback is the EnumChildWindows step. Both
    // answer 1.
    static BOOL CALLBACK BroadcastToEdits(HWND wnd, LPARAM param);
    static BOOL CALLBACK BroadcastToEditsChildProc(HWND wnd, LPARAM param);

    CODEdit();
    ~CODEdit() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    // Takes the place of the parent's dialog item nID (its text is not
    // carried over); 0 when there is no such item.
    virtual BOOL CreateFromDlgItem(DWORD dwStyle, UINT nID, CWnd* pParentWnd);
    BOOL ReplaceWindow(HWND placeholder) override;
    // Posts EN_CHANGE to the parent; FALSE without one.
    virtual BOOL NotifyChange();
    virtual void ApplyTheme();

    // Text and selection (byte indexes; GetSel's end is inclusive).
    void SetText(const char* text);
    CString GetText() const { return CString(m_Model.Text().c_str()); }
    void InsertText(const CString& text, int pos);
    void SetSel(int start, int end);
    void SelectAll() { SetSel(0, -1); }
    void GetSel(int* start, int* end) const;
    int GetSelText(CString& out) const;
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    // Places the text on the clipboard as CF_TEXT; nothing for an empty
    // text or when the clipboard cannot be had.
    void CopyToClipboard(const CString& text);
    // The clipboard's CF_TEXT up to its first zero byte; out is left as it
    // was when the clipboard holds no text.
    static void PasteFromClipboard(CString& out);
    // The byte index before which a click at x (from the inside of the
    // frame's left edge) lands.
    int CharFromPoint(int x);
    void SetReadOnly(BOOL bReadOnly);
    const kel::ODEditModel& Model() const { return m_Model; }

    void SetFont(const LOGFONT* pFont, BOOL bRedraw = TRUE);
    const LOGFONT& GetLogFont() const { return m_Font; }
    // width < 0 keeps the width; colour 0xFFFFFFFF keeps the colour.
    void SetBorder(int width, COLORREF color);
    int GetTextInset() const { return m_Model.Inset(); }
    BOOL SetUsePwdImg(BOOL bUse);
    int SetBkMode(int nMode);
    BOOL SetNotify(BOOL bNotify);
    BOOL GetNotify() const { return m_bNotify; }
    CString SetToolTipText(const CString& text);
    void CaptureParentBackground(CDC* pParentDC);
    void KillTimers();
    void CancelDrag() { m_Model.Release(); }

    // The texts of the context menu's items, by command id.
    CString MenuText(UINT id) const;
    // The skinned menu that the context menu builds anew each time.
    CODMenu& ContextMenu() { return m_Menu; }

protected:
    virtual void DrawText(CDC* pDC, const RECT* rect);
    virtual void DrawBorder(CDC* pDC, const RECT* rect);
    virtual void DrawBackground(CDC* pDC, const RECT* rect);
    virtual void DrawContent(CDC* pDC, const RECT* rect);
    virtual void DrawPlainText(CDC* pDC, const RECT* rect);
    // Shows the context menu at a screen point; a chosen item comes back
    // as a WM_COMMAND posted to this edit.
    virtual void TrackContextMenu(POINT screen);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class Measuring;

    RECT InnerRect() const;
    int PasswordCell() const;
    void SyncLayout();
    void Repaint();
    void TakeFont(const LOGFONT& font);
    void Notify(bool changed);
    void PaintWindow();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnEnable(BOOL bEnable);
    // The text messages: a password edit gives its text to nobody.
    afx_msg LRESULT OnGetText(WPARAM size, LPARAM buffer) const;
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM text);
    afx_msg LRESULT OnCutMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCopyMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPasteMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClearMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    DECLARE_MESSAGE_MAP()

    // The gap around each password picture.
    static constexpr int kImageGap = 1;

    kel::ODEditModel m_Model;
    ODParentBackground m_Background;
    CODTooltip m_Tooltip;
    CODMenu m_Menu{FALSE};
    BOOL m_bTooltipCreated = FALSE;
    CString m_strTooltip;
    CODGifImage m_BkImage;
    CODGifImage m_PwdImage;
    LOGFONT m_Font{};
    kel::FontHandle m_hFont;
    BOOL m_bFocused = FALSE;
    BOOL m_bNotify = TRUE;

    ODThemed<COLORREF> m_DisableText, m_TextColor, m_DisableBkgnd, m_Bkgnd, m_SelText, m_SelBkgnd, m_Caret, m_Border;
    ODThemed<int> m_CaretWidth, m_BorderWidth, m_UsePwdImg, m_BkMode;
    ODThemed<CString> m_PwdChar, m_TextFont, m_BkImg, m_PwdImg;
    ODThemed<CString> m_MenuCut, m_MenuCopy, m_MenuPaste, m_MenuClear, m_MenuSelAll;
};
