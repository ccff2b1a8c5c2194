// The library's rich tooltip: a borderless top-most popup owned by a
// control. It keeps a table of tools (a window, optionally a rectangle in
// it, and the tip's text in markup, icon and background bitmap), follows the
// mouse messages its owner relays, and after the initial delay shows a
// balloon or plain box beside the cursor, with an optional tail, shadow and
// border over a solid, gradient, generated texture or bitmap background.
#pragma once

#include <afxwin.h>

#include "odctrls/paint/win32/ODDib.h"
#include "base/win32/GdiHandles.h"
#include "odctrls/controls/ODTipMarkupLayout.h"

#include <cstdint>
#include <string>
#include <vector>

struct ODTOOLINFO
{
    HWND hWnd = nullptr;
    UINT nIDTool = 0;
    RECT rect = {0, 0, 0, 0}; // tool window client coordinates; empty: the whole window
    HICON hIcon = nullptr;
    HBITMAP hBitmap = nullptr;
    CString strText;
    UINT nMask = 0; // which of the following the tool sets itself
    UINT nStyles = 0;
    UINT nDirection = 0;
    UINT nEffect = 0;
    UINT nBehaviour = 0;
    UINT nGranularity = 0;
    COLORREF crBegin = 0;
    COLORREF crMid = 0;
    COLORREF crEnd = 0;
};

struct ODTIPIMAGE
{
    CString strName;
    UINT nResourceId = 0;
    BYTE nKind = 0; // 0 icon, 1 bitmap, 2 bitmap drawn against the mask colour
    COLORREF crMask = 0;
};

// The block a show notification points to.
struct ODTIPNOTIFY
{
    NMHDR hdr;
    POINT* pPoint;
    ODTOOLINFO* pToolInfo;
};

class CODTooltip : public CWnd
{
public:
    enum : UINT {
        kMaskStyles = 0x01, kMaskEffect = 0x02, kMaskColors = 0x04, kMaskDirection = 0x08, kMaskBehaviour = 0x10
    };
    enum : UINT {
        kStyleTail = 0x01, kStyleShadow = 0x02, kStyleRounded = 0x04, kStyleTextVCenter = 0x08,
        kStyleTextBottom = 0x10, kStyleIconVCenter = 0x20, kStyleIconBottom = 0x40,
        kStyleShowInactive = 0x100, kStyleDisabledChildren = 0x200, kDefaultStyles = 0x27
    };
    enum : UINT { kBehaviourRepeat = 0x01, kBehaviourStayOverTip = 0x04, kBehaviourNoPopOverTip = 0x08,
                  kBehaviourNoAutoPop = 0x10 };
    enum : int {
        kColorText = 16, kColorBkBegin = 17, kColorBkMid = 18, kColorBkEnd = 19, kColorLink = 20,
        kColorVisited = 21, kColorHover = 22, kColorShadow = 23, kColorBorder = 24, kColorCount = 25
    };
    enum : int {
        kSizeRoundX = 0, kSizeRoundY, kSizeMarginX, kSizeMarginY, kSizeShadowX, kSizeShadowY, kSizeTailWidth,
        kSizeTailHeight, kSizeTailOffset, kSizeBorderX, kSizeBorderY, kSizeCount
    };
    static constexpr UINT kShowTimer = 256;
    static constexpr UINT kPopTimer = 257;
    static constexpr UINT kShowNotifyCode = 0x464;
    static constexpr int kHelpTip = -2;
    // The tip width the labels, progress bars and menus ask for.
    static constexpr int kControlTipWidth = 300;

    // The class-wide theme colours (text, backgrounds, link, visited, hover,
    // shadow, border), read from the skin's "ODToolTip" section.
    static COLORREF s_crTheme[9];

    CODTooltip();
    ~CODTooltip() override;

    virtual BOOL Create(CWnd* pOwner, BOOL bBalloon = TRUE);
    // The plain tip of a control whose one tool is the whole control: the
    // first call creates the window with that tool, switched on, and with a
    // maximum tip width above 0 sends it as TTM_SETMAXTIPWIDTH; later calls
    // only set the tool's text. FALSE when the window cannot be created.
    BOOL SetOwnerTip(CWnd* pOwner, LPCTSTR lpszText, int nMaxTipWidth);
    void Activate(BOOL bActivate) { m_bActive = bActivate ? 1 : 0; }
    void RelayEvent(MSG* pMsg);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Tools.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRect = nullptr, UINT nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRect = nullptr, UINT nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, HICON hIcon, LPCRECT lpRect, UINT nIDTool, HBITMAP hBitmap);
    // The icon of the library's resources at cx by cy (0: its own size), the
    // bitmap at its own size; an id of 0 loads nothing.
    BOOL AddTool(CWnd* pWnd, CString strText, UINT nIDIcon, int cx, int cy, LPCRECT lpRect, UINT nIDTool,
                 UINT nIDBitmap);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, UINT nIDIcon, int cx, int cy, LPCRECT lpRect, UINT nIDTool,
                 UINT nIDBitmap);
    BOOL AddToolEx(CWnd* pWnd, CString strText, HICON hIcon, LPCRECT lpRect, UINT nIDTool, HBITMAP hBitmap);
    BOOL AddTool(const ODTOOLINFO& ti);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT nIDTool = 0);
    void RemoveTool(int nIndex);
    void RemoveAllTools();
    int GetToolCount() const { return static_cast<int>(m_Tools.size()); }
    BOOL GetToolInfo(int nIndex, ODTOOLINFO* pTi) const;
    void SetToolInfo(int nIndex, const ODTOOLINFO* pTi);
    BOOL IsValidTool(int nIndex) const { return nIndex >= 0 && nIndex < GetToolCount(); }
    int FindToolByWindow(CWnd* pWnd) const;
    int FindToolById(UINT nIDTool) const;
    int ToolFromPoint(POINT* pPoint) const;

    // Per tool; a bad index means the defaults.
    void SetToolStyles(UINT nStyles, int nIndex = -1);
    void ModifyToolStyles(UINT nAdd, UINT nRemove, int nIndex = -1);
    void SetToolDefaultStyles(int nIndex = -1) { SetToolStyles(kDefaultStyles, nIndex); }
    UINT GetToolStyles(int nIndex = -1) const;
    void SetToolEffect(UINT nEffect, UINT nGranularity, int nIndex = -1);
    UINT GetToolEffect(int nIndex = -1, UINT* pGranularity = nullptr) const;
    void SetToolColors(COLORREF crBegin, COLORREF crMid, COLORREF crEnd, int nIndex = -1);
    void GetToolColors(int nIndex, COLORREF* pBegin, COLORREF* pMid, COLORREF* pEnd) const;
    void SetToolDirection(UINT nDirection, int nIndex = -1);
    UINT GetToolDirection(int nIndex = -1) const;
    void SetToolBehaviour(UINT nBehaviour, int nIndex = -1);
    UINT GetToolBehaviour(int nIndex = -1) const;
    void ModifyToolMask(UINT nAdd, UINT nRemove, int nIndex);
    UINT GetToolMask(int nIndex) const;

    // Appearance.
    void SetColor(int nIndex, COLORREF color);
    COLORREF GetColor(int nIndex) const;
    void SetDefaultColors(BOOL bFixed);
    void SetSize(int nIndex, int nValue);
    int GetSize(int nIndex) const;
    void SetDefaultSizes(BOOL bBalloon);
    void SetFont(CFont* pFont);
    void SetFont(const LOGFONT* pLogFont);
    void SetFont(LPCTSTR lpszFace, int nPoints, BYTE bUnderline, BOOL bBold, BYTE bStrikeOut, BYTE bItalic);
    void SetDefaultFont();
    void GetFont(CFont* pFont) const;
    void GetFont(LOGFONT* pLogFont) const;
    // 3 the initial delay, 2 the auto-pop delay (0: never pops).
    void SetDelayTime(DWORD dwWhich, UINT nMilliseconds);
    UINT GetDelayTime(DWORD dwWhich) const;
    void SetNotify(BOOL bNotify);
    void SetNotify(HWND hWnd) { m_hNotify = hWnd; }
    BOOL GetNotify() const { return m_hNotify != nullptr; }

    // Replaces the image list by the bitmap cut into cx by cy images
    // against the mask colour; FALSE when the bitmap gives no list.
    BOOL SetImageList(UINT nBitmapId, int cx, int cy, int nCount, COLORREF crMask);
    BOOL SetImageList(HBITMAP hBitmap, int cx, int cy, int nCount, COLORREF crMask);
    HIMAGELIST GetImageList(SIZE* pSize) const;

    BOOL AddImage(CString strName, UINT nResourceId, BYTE nKind, COLORREF crMask);
    int FindImage(const CString& strName) const;
    int FindImage(UINT nResourceId) const;
    const ODTIPIMAGE* GetImage(int nIndex) const;
    void RemoveImage(int nIndex);
    void RemoveAllImages() { m_Images.clear(); }

    void ShowHelpTooltip(POINT* pPoint, CString strText, HICON hIcon = nullptr);
    void ShowHelpTooltip(POINT* pPoint, UINT nIDText, HICON hIcon = nullptr);
    // The icon is loaded from the library's resources and kept until the
    // next help tip with an icon id, or the end of the tooltip.
    void ShowHelpTooltip(POINT* pPoint, UINT nIDText, UINT nIDIcon);
    void HideTooltip();

    static void LoadTheme();

    // Lays the markup out (measure) or draws it with the line sizes of the
    // last measure; returns the widest line and the total height.
    void ParseMarkup(SIZE* pSize, CDC* pDC, RECT rect, const CString& strText, BOOL bMeasure);
    static void FillGradient(CDC* pDC, int left, int top, int right, int bottom, COLORREF crFrom, COLORREF crTo,
                             BOOL bHorizontal);
    // Builds the background texture of effects 7-15 over the rectangle from
    // the current record's three colours, tinted percent toward crTint;
    // any other effect leaves no texture.
    void DrawEffect(RECT rect, UINT nEffect, UINT nGranularity, int nPercent, COLORREF crTint);

    // Tool being shown or waiting for its timer; -1 none, -2 the help tip.
    int GetPendingTool() const { return m_nPendingTool; }
    int GetShownTool() const { return m_nShownTool; }
    const ODTOOLINFO& GetCurrentToolInfo() const { return m_Current; }
    UINT GetCurrentDirection() const { return m_nDirection; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    ODTOOLINFO* ToolOrNull(int nIndex);
    const ODTOOLINFO* ToolOrNull(int nIndex) const;
    void StartTool(int nIndex, BOOL bDelay);
    void OnShowTimer();
    // Hides the window and stops both timers; a help tip that is up is over.
    void HideWindow();
    // FALSE when the tip did not come up (switched off, or nothing to show).
    BOOL Show(POINT screenPoint);
    void FillCurrentDefaults();
    void BuildShape(POINT screenPoint, int width, int height);
    void PaintTip(CDC* pDC, const RECT& rect);
    void DrawBackground(CDC* pDC, const RECT& rect);
    BOOL IsCursorOverTip() const;
    static void DestroyToolHandles(ODTOOLINFO& ti);
    CString LoadText(UINT nID) const;
    // Stops the current record pointing at the tool's pictures, which are
    // about to be destroyed.
    void ForgetCurrentPictures(const ODTOOLINFO& tool);

    std::vector<ODTOOLINFO> m_Tools;
    std::vector<ODTIPIMAGE> m_Images;
    HWND m_hNotify = nullptr;
    CWnd* m_pOwner = nullptr;
    UINT m_nDirection = 3;
    ODTipLines m_Lines;
    int m_nPendingTool = -1;
    int m_nShownTool = -1;
    LOGFONT m_LogFont;
    COLORREF m_crColors[kColorCount];
    BOOL m_bColorSet[kColorCount];
    int m_nSizes[kSizeCount];
    UINT m_nDefStyles = kDefaultStyles;
    UINT m_nDefDirection = 3;
    UINT m_nDefEffect = 0;
    UINT m_nDefGranularity = 2;
    UINT m_nDefBehaviour = 0;
    UINT m_nAutoPopDelay = 5000;
    UINT m_nInitialDelay = 500;
    POINT m_ptLast = {-1, -1};
    kel::RegionHandle m_hTipRgn;
    kel::RegionHandle m_hShadowRgn;
    SIZE m_szIcon = {0, 0};
    SIZE m_szText = {0, 0};
    ODTOOLINFO m_Current;
    int m_bActive = 1;
    CODDib m_Texture;
    kel::ImageListHandle m_hImageList;
    kel::IconHandle m_hHelpIcon; // loaded for a help tip by icon id
    SIZE m_szImageList = {0, 0};
};
