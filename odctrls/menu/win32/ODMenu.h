// The library's own popup menu: a top-most tool window that lays its rows
// out in columns, paints them from the skin's "ODMenu" section, opens
// cascading submenus after a hover delay, follows the mouse and the keys,
// and posts WM_COMMAND(id, 0) to its notify window for the chosen row. It
// keeps the focus while open and closes when the focus leaves its tree.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "odctrls/controls/win32/ODTooltip.h"
#include "odctrls/menu/ODMenuModel.h"
#include "odctrls/menu/win32/ODMenuItem.h"
#include "odctrls/paint/win32/ODFrameSkin.h"
#include "odctrls/paint/win32/ODGifImage.h"
#include "odctrls/paint/win32/ODGradient.h"
#include "base/win32/RectConvert.h"

class CODImageList;

class CODMenu : public CWnd, public CODFrameSkin
{
public:
    enum : UINT_PTR {
        kColumnImageTimer = 60001,
        kFrameTimerFirst = 60011, // the eight frame images, in key order
        kOpenTimer = 60099,
        kCloseTimer = 60999,
    };
    enum Band : int { kBandTop = 0, kBandBottom = 1, kBandLeft = 2, kBandRight = 3, kBands = 4 };
    enum PlainColor : int { kColumnColor = 0, kTextBkColor, kImageBkColor, kSepHiLightColor, kSepShadowColor, kPlainColors };

    explicit CODMenu(BOOL bAutoDelete = FALSE);
    ~CODMenu() override;

    static void LoadTheme();
    void ApplyTheme();

    BOOL Create(CWnd* pParent, int nColumns, BOOL bTopMost);
    // The new row's index, or -1 for a column out of range.
    int AddItem(CString text, UINT nId, CString tipText, BOOL bCommandWithSubmenu, int nColumn = 0);
    CODMenuItem* GetItem(int nIndex, int nColumn = 0);
    const ODMenuRow* GetRow(int nIndex, int nColumn = 0) const { return m_Model.GetItem(nIndex, nColumn); }
    BOOL SetSubMenu(int nIndex, CODMenu* pChild, int nColumn = 0);
    CODMenu* GetSubMenu(int nIndex, int nColumn = 0) const;
    void LoadMenu(CMenu* pMenu, int nColumn = 0);
    BOOL EnableItem(int nIndex, BOOL bEnabled, int nColumn = 0);
    BOOL CheckItem(int nIndex, BOOL bChecked, int nColumn = 0);
    BOOL SetItemImage(int nIndex, int nSlot, UINT nImageId, int nKey, int a, int b, int c, int d, int nColumn = 0);
    BOOL SetItemImageFile(int nIndex, int nSlot, LPCSTR file, int nColumn = 0);
    BOOL SetItemImageIndex(int nIndex, int nSlot, WORD wListIndex, int nColumn = 0);
    CODImageList* SetImageList(CODImageList* pList);
    CODImageList* GetImageList() const { return m_pImageList; }
    void SetFont(const LOGFONT* pFont);
    void GetFont(LOGFONT* pFont) const;
    BOOL SetSeparatorIndent(BOOL bIndent);
    BOOL GetSeparatorIndent() const { return m_bSeparatorIndent; }
    void SetUserValue(DWORD dwValue) { m_dwUserValue = dwValue; }
    DWORD GetUserValue() const { return m_dwUserValue; }
    COLORREF SetItemColor(COLORREF color, int nKind, int nState);
    COLORREF GetItemColor(int nKind, int nState) const;
    COLORREF SetPlainColor(int nWhich, COLORREF color);
    COLORREF GetPlainColor(int nWhich) const;
    COLORREF SetTextBkColor(COLORREF c) { return SetPlainColor(kTextBkColor, c); }
    COLORREF SetImageBkColor(COLORREF c) { return SetPlainColor(kImageBkColor, c); }
    COLORREF SetSepHiLightColor(COLORREF c) { return SetPlainColor(kSepHiLightColor, c); }
    COLORREF SetSepShadowColor(COLORREF c) { return SetPlainColor(kSepShadowColor, c); }
    COLORREF SetColumnColor(COLORREF c) { return SetPlainColor(kColumnColor, c); }
    BOOL ShowBand(BOOL bShow, int nBand);
    BOOL IsBandShown(int nBand) const;

    void TrackPopup(UINT nFlags, int x, int y, CWnd* pNotify);
    virtual void MeasureItems();

    const ODMenuModel& Model() const { return m_Model; }
    CODMenu* GetParentMenu() const { return m_pParentMenu; }
    BOOL IsRoot() const { return m_bRoot; }

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnCloseTree(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    struct BandData
    {
        int nSize = 20;
        CODGradient gradient;
        BOOL bShown = FALSE;
    };

    CODMenu* Root();
    // Whether the window belongs to this menu or one of its submenus.
    bool InTree(HWND wnd) const;
    void HideTree();
    // Hides the root's tree now and destroys the root from the message
    // loop, once the handler that asked for it has returned.
    void CloseTree();
    void Execute(int nIndex, int nColumn);
    void OpenSubMenu(int nIndex, int nColumn);
    void StateChanged(const ODMenuPos& old);
    void RestRow(int nIndex, int nColumn);
    void InvalidateRow(int nIndex, int nColumn);
    void ResetToDefaults();
    void FeedItemColors();
    CODGifImage* OwnImage(std::unique_ptr<CODGifImage> image, int nIndex, int nSlot, int nColumn);
    int BorderWidth(int side) const;
    RECT ItemArea(const RECT& client) const;
    RECT HoverRect(const RECT& area, int nIndex, int nColumn) const;
    kel::QVRect ToQV(const RECT& r) const { return kel::ToQVRect(r); }

    static char s_szFrameImages[8][128];
    static COLORREF s_crPlain[kPlainColors];
    static COLORREF s_crItemBkNormal, s_crItemBkMove, s_crItemEdgeMove, s_crItemTextNormal, s_crItemTextDisable;

    ODMenuModel m_Model;
    std::vector<std::vector<std::unique_ptr<CODMenuItem>>> m_Items;
    std::vector<std::vector<CODMenu*>> m_SubMenus;
    std::vector<std::unique_ptr<CODGifImage>> m_OwnedImages;
    CODImageList* m_pImageList = nullptr;
    CODGifImage m_ColumnImage;
    BandData m_Bands[kBands];

    COLORREF m_crPlain[kPlainColors];
    BOOL m_bPlainOverride[kPlainColors] = {};
    // Normal background, highlighted background, highlighted edge,
    // highlighted text, disabled text.
    COLORREF m_crItem[5];
    BOOL m_bItemOverride[5] = {};
    ODMenuColorTable m_ItemColors;

    BOOL m_bAutoDelete;
    BOOL m_bRoot = TRUE;
    CODMenu* m_pParentMenu = nullptr;
    HWND m_hNotifyWnd = nullptr;
    HWND m_hParentWnd = nullptr;
    POINT m_SubMenuPoint = {};
    ODMenuPos m_PendingClose;
    CPoint m_LastMouse{-1, -1};
    BOOL m_bTracking = FALSE;
    UINT m_nSubMenuDelay = 500;
    BOOL m_bSeparatorIndent = TRUE;
    std::string m_szDefaultTip;
    std::string m_szTip;
    CODTooltip m_Tooltip;
    BOOL m_bDestroying = FALSE;
    BOOL m_bInDestroy = FALSE;
    BOOL m_bClosePosted = FALSE;
    BOOL m_bRecreating = FALSE; // Create is destroying the previous window
    DWORD m_dwUserValue = 0;
    LOGFONT m_Font;
};
