// CWnd: the object that owns a window handle. Every window made through the
// library (or subclassed by it) is in a process-wide permanent map from
// HWND to its CWnd, and its messages reach WindowProc and the message maps.
// FromHandle of a window without an object gives a temporary wrapper that
// lives until the thread's next idle time.
#pragma once
#include "CmdTarget.h"
#include "Geometry.h"
#include "String.h"

// Wraps a window handle in an object whose short inline members forward to the Win32 call of the
// same name, with m_hWnd as the window. They test neither the handle nor the result, so a window
// must be attached first and failures show just as the Win32 call reports them. Window arguments
// given as CWnd pointers go through SafeHwnd, which turns a null pointer into a null handle, and
// inline functions that return a window pass its handle to FromHandle. The virtual functions for
// messages, creation and data exchange are where a derived class changes behaviour.
class CDC;
class CFont;
class CMenu;
class CRgn;
class CScrollBar;
class CToolTipCtrl;
class CFrameWnd;
class CView;
class CDataExchange;
class CFile;
class COleControlSite;
struct CCreateContext;

class CWnd;
namespace kelmfc {
// The handle of a window object, or null for a null pointer.
HWND SafeHwnd(const CWnd* pWnd);
}  // namespace kelmfc

// Window flags kept in CWnd::m_nFlags.
constexpr UINT WF_CONTINUEMODAL = 0x0080;
// The WF_ values are separate bits of one word: set and clear them with | and & ~ so that the
// others in m_nFlags survive.
constexpr UINT WF_MODALLOOP = 0x0100;
constexpr UINT WF_TOOLTIPS = 0x0001;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    explicit CWnd(HWND hWnd);  // a wrapper that is not entered in the map
    ~CWnd() override;

    // Null until a window is created or attached. Code that reads the handle through a CWnd
    // pointer needs a live object even when the handle itself may be null.
    HWND m_hWnd = nullptr;

    // Placement values for SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // Unlike the framework these need a real object: test a possibly null
    // pointer with kelmfc::SafeHwnd instead.
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The handle map.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    HWND Detach();

    // Creation.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                          int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                          LPVOID lpParam = nullptr);
    // Not virtual, unlike the overload above. A derived class that declares a CreateEx of its own
    // hides both overloads from its callers unless it brings them back with a using declaration.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Message processing.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // The message being handled on this thread.
    static const MSG* GetCurrentMessage();
    // Default processing of the current message.
    LRESULT Default();

    // Styles and identity.
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
    // The Win32 call returns a pointer-sized value, but styles occupy 32 bits, so the cast loses
    // nothing. Zero can mean either no extended styles or a failed call.
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    // Returns whether the window was disabled before the call, not whether the call succeeded.
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, kelmfc::SafeHwnd(pWnd)); }

    // Relatives.
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    // Reads the system's owner link, which child windows do not have. GetParent differs: for an
    // owned popup Win32 reports the owner there too.
    CWnd* GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetParentOwner() const;
    // The nearest frame window above this one, or null.
    CFrameWnd* GetParentFrame() const;
    // The result may be a temporary wrapper, as with the other lookups here. Use it at once; to
    // remember the window, keep its HWND rather than the pointer.
    CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return GetWindow(nFlag); }
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    // Gives the raw handle without making a wrapper. phWnd must not be null; it receives null when
    // there is no such item.
    void GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
    static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    // The active, focus and capture windows belong to the calling thread's input state, so these
    // can find nothing while another program is in front. The foreground window is system-wide.
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    static CWnd* WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    // Wraps the window that was active before, not this one; SetFocus and SetCapture likewise
    // return the previous holder.
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

    // Dialog items.
    void SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, CString& rString) const;
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
    {
        // nMaxCount includes the terminating null: a buffer of 8 takes at most 7 characters and
        // longer text is cut. A result of nMaxCount - 1 may therefore mean truncated text.
        return static_cast<int>(::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount));
    }
    // bSigned decides how the bits of nValue are shown: 0xFFFFFFFF appears as -1 by default and as
    // 4294967295 with FALSE.
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const
    {
        // Zero is returned both for the text "0" and for text that is no number. Pass lpTrans to
        // tell the two apart.
        return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
    }
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    // Not a plain yes or no: a three-state button can also give BST_INDETERMINATE, which is
    // nonzero too. Compare with BST_CHECKED.
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        // A missing control gives 0, the same as a message whose answer is 0.
        return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
    }

    // Geometry.
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    // A RECT is laid out as two POINTs, top-left then bottom-right, hence the cast and the count
    // of 2. A null pwndTo maps to screen coordinates.
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
    {
        ::MapWindowPoints(m_hWnd, kelmfc::SafeHwnd(pwndTo), reinterpret_cast<LPPOINT>(lpRect), 2);
    }
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
    {
        ::MapWindowPoints(m_hWnd, kelmfc::SafeHwnd(pwndTo), lpPoint, nCount);
    }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE)
    {
        // Win32 wants a size, not a far corner: (10, 20, 110, 70) becomes position 10, 20 and size
        // 100 by 50. For a child window the rectangle is in the parent's client coordinates, so
        // one from GetWindowRect must be converted first.
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
    {
        // A null pWndInsertAfter becomes a null handle, which equals HWND_TOP. Without
        // SWP_NOZORDER in nFlags, the window then moves to the top of the z-order.
        return ::SetWindowPos(m_hWnd, kelmfc::SafeHwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
    }
    // Returns whether the window was visible before, not whether the call succeeded.
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    // On success the system owns hRgn: the caller must neither use nor delete it afterwards. On
    // failure it still belongs to the caller.
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
    // Copies into hRgn, which must already be a valid region; it stays the caller's to delete.
    int GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }

    // Text, font and icon.
    void SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
    {
        return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
    }
    void GetWindowText(CString& rString) const;
    // Leaves out the terminating null, so a buffer for GetWindowText needs one character more. The
    // value can exceed the real length but is not below it.
    int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;

    // Painting.
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    // A null lpRect marks the whole client area. Painting waits for a later WM_PAINT, so several
    // calls merge into one repaint.
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    // Paints now by sending WM_PAINT straight to the window procedure, but only when something has
    // been invalidated.
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // With the default flags it erases and paints before returning, unlike Invalidate, which
    // leaves the painting for later.
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);

    // Messages and timers.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        // Returns only after the window has handled the message, so lParam may point to a local
        // variable. Sending to a window of another thread blocks until that thread answers.
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        // Queues the message and returns at once, so anything lParam points to must outlive this
        // call. The result says whether it was queued, not how it was handled.
        return ::PostMessage(m_hWnd, message, wParam, lParam);
    }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr)
    {
        // With no lpfnTimer the ticks arrive as WM_TIMER messages. Using an nIDEvent that is
        // already running on this window replaces that timer instead of adding one.
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    // A WM_TIMER already in the queue is not removed, so one more tick can arrive after this.
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    BOOL FlashWindow(BOOL bInvert) { return ::FlashWindow(m_hWnd, bInvert); }
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Menus and scrolling.
    CMenu* GetSystemMenu(BOOL bRevert) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
    }
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE)
    {
        return ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw) != 0;
    }
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, nBar, bShow); }
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr)
    {
        ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
    }

    // Tooltips for the areas OnToolHitTest names (child windows by default);
    // the owner answers TTN_NEEDTEXT for LPSTR_TEXTCALLBACK tools.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    void FilterToolTipMessage(MSG* pMsg);

    // Dialog data exchange.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // ActiveX controls: this window becomes the host of a new control.
    // pPersist, bStorage and bstrLicKey are accepted and not used.
    BOOL CreateControl(REFCLSID clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CFile* pPersist = nullptr, BOOL bStorage = FALSE, BSTR bstrLicKey = nullptr);
    BOOL CreateControl(LPCTSTR pszClass, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CFile* pPersist = nullptr, BOOL bStorage = FALSE,
                       BSTR bstrLicKey = nullptr);
    // Calls on the hosted control (COleException* when there is none).
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    // Nothing ties pvProp to vtProp at compile time: it must point to storage of exactly the type
    // vtProp names.
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;
    // The value travels as a variable argument without type information, so it must match vtProp.
    // The language promotes a float to double and a short to int on the way.
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);
    COleControlSite* m_pCtrlSite = nullptr;

    // State flags (WF_*).
    UINT m_nFlags = 0;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void PostNcDestroy();
    // The procedure a subclassed window had before (or the class procedure).
    WNDPROC m_pfnSuper = nullptr;

    // Default message handlers: each does the default processing of its
    // message, so a derived handler may call its base class.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // None of these handlers is declared virtual: a derived class gets its own called by an entry
    // in its message map, not by reusing the name.
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg void OnClose();
    afx_msg void OnCancelMode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    // zDelta is signed, positive when the wheel turns away from the user, and one notch is usually
    // 120. WM_MOUSEWHEEL gives its point in screen coordinates, unlike the button and move
    // messages of the client area.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // The non-client mouse messages carry screen coordinates; convert the point before comparing
    // it with client rectangles.
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // The system does not free the returned brush. Its owner must keep it alive while the control
    // paints and delete it later, rather than make a new one per message.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // When bCalcValidRects is FALSE the message carries a single RECT, so only rgrc[0] of lpncsp
    // may be touched.
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    // The data is valid only while the message is being handled; copy whatever is needed later.
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The scroll messages carry nPos in 16 bits, and only for the thumb codes. For longer ranges
    // read the position with GetScrollInfo.
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg UINT OnGetDlgCode();
    // A menu asked for from the keyboard arrives with pos at (-1, -1), so a handler must choose a
    // place itself.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);

    // A free function, so it needs friendship to reach protected and private members such as
    // m_pfnSuper and FinishNcDestroy.
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class CWndCreateHook;

private:
    // Detaches from a window that is going away, and lets the object go.
    void FinishNcDestroy();
    BOOL m_bTemporary = FALSE;
    friend struct CWndTempTraits;
};

// Declared above the class because inline members call it, but defined here because reading m_hWnd
// needs the complete type.
inline HWND kelmfc::SafeHwnd(const CWnd* pWnd) { return pWnd != nullptr ? pWnd->m_hWnd : nullptr; }

// The window procedure of every window the library owns.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
