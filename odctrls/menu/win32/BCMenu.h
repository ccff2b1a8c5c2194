// The owner-drawn menu with icons: a CMenu whose items carry a record with
// their wide text and an icon from a toolbar resource or an image list,
// painted in a classic look in the system menu colours or a flat XP look
// (light icon column, framed highlight, faded idle icons raised over a
// shadow when highlighted). It is shown with the ordinary menu loop; the
// window that shows it hands it WM_MEASUREITEM, WM_DRAWITEM and
// WM_MENUCHAR through HandleOwnerMessage.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "odctrls/menu/BCMenuTemplate.h"
#include "odctrls/menu/win32/BCMenuData.h"

class CToolBar;

class BCMenu : public CMenu
{
    DECLARE_DYNAMIC(BCMenu)

public:
    BCMenu();
    ~BCMenu() override;
    BCMenu(const BCMenu&) = delete;
    BCMenu& operator=(const BCMenu&) = delete;

    // Process-wide look settings (UI thread only).
    static BOOL s_bXpLookLuna;            // 1
    static BOOL s_bXpLookOther;           // 0
    static BOOL s_bSelectDisabledClassic; // 1: a disabled item may show the highlight
    static BOOL s_bSelectDisabledXp;      // 0: never in the XP look
    static BOOL s_bXpSpacing;             // 1: margin 7 and the faded and shadow companions
    static int GetWinVersion();
    static BOOL IsLunaTheme();
    // Whether the XP look paints on a DC (none: the screen).
    static BOOL UseXpLook(HDC hDC = nullptr);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    virtual BOOL LoadMenu(UINT nID);
    virtual BOOL LoadMenu(LPCTSTR lpszName);
    virtual BOOL DestroyMenu();

    // Items. id 0 makes a separator; iconId >= 0 takes the command's icon
    // from that toolbar resource, else from the icon cache.
    BOOL AppendODMenu(LPCSTR text, UINT nFlags = MF_OWNERDRAW, UINT_PTR nID = 0, int nIconID = -1);
    BOOL AppendODMenu(LPCWSTR text, UINT nFlags = MF_OWNERDRAW, UINT_PTR nID = 0, int nIconID = -1);
    BOOL AppendODMenu(LPCWSTR text, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex);
    BOOL InsertODMenu(UINT nPosition, LPCWSTR text, UINT nFlags = MF_OWNERDRAW, UINT_PTR nID = 0,
                      int nIconID = -1);
    BOOL InsertODMenu(UINT nPosition, LPCWSTR text, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex);
    // A bitmap is put into an image list of the icon size, masked with the
    // bitmap background colour when set, else the button face colour.
    BOOL AppendODMenu(LPCWSTR text, UINT nFlags, UINT_PTR nID, CBitmap* pBitmap);
    BOOL InsertODMenu(UINT nPosition, LPCWSTR text, UINT nFlags, UINT_PTR nID, CBitmap* pBitmap);
    // The same under CMenu's names, flags and id first, for an ANSI or a
    // wide text.
    using CMenu::AppendMenu;
    using CMenu::InsertMenu;
    template <class Char>
    BOOL AppendMenu(UINT nFlags, UINT_PTR nID, const Char* text, int nIconID)
    {
        return AppendODMenu(text, nFlags, nID, nIconID);
    }
    template <class Char>
    BOOL AppendMenu(UINT nFlags, UINT_PTR nID, const Char* text, CImageList* pList, int nIndex)
    {
        return AppendODMenu(text, nFlags, nID, pList, nIndex);
    }
    template <class Char>
    BOOL AppendMenu(UINT nFlags, UINT_PTR nID, const Char* text, CBitmap* pBitmap)
    {
        return AppendODMenu(text, nFlags, nID, pBitmap);
    }
    template <class Char>
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nID, const Char* text, int nIconID)
    {
        return InsertODMenu(nPosition, text, nFlags, nID, nIconID);
    }
    template <class Char>
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nID, const Char* text, CImageList* pList, int nIndex)
    {
        return InsertODMenu(nPosition, text, nFlags, nID, pList, nIndex);
    }
    template <class Char>
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nID, const Char* text, CBitmap* pBitmap)
    {
        return InsertODMenu(nPosition, text, nFlags, nID, pBitmap);
    }
    BCMenu* AppendODPopupMenu(LPCWSTR text);
    BOOL ModifyODMenu(LPCSTR text, UINT nID, int nIconID);
    BOOL ModifyODMenu(LPCWSTR text, UINT nID, int nIconID);
    BOOL ModifyODMenu(LPCWSTR text, UINT nID, CImageList* pList, int nIndex);
    BOOL ModifyODMenu(LPCWSTR text, LPCWSTR oldText, int nBitmapID);
    // A colour swatch as the item's icon: a rectangle of `size` in the
    // fill colour (hatched when nHatchStyle >= 0) with a 1-pixel border.
    BOOL ModifyODMenu(LPCWSTR text, UINT nID, COLORREF crFill, COLORREF crBorder, int nHatchStyle, CSize size);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(LPCWSTR text);
    BOOL DeleteMenu(LPCWSTR text);
    // The same operations with a text in the ANSI code page; each converts
    // the text and calls its wide form (a null text stays null).
    BOOL AppendODMenu(LPCSTR text, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex);
    BOOL AppendODMenu(LPCSTR text, UINT nFlags, UINT_PTR nID, CBitmap* pBitmap);
    BOOL InsertODMenu(UINT nPosition, LPCSTR text, UINT nFlags = MF_OWNERDRAW, UINT_PTR nID = 0, int nIconID = -1);
    BOOL InsertODMenu(UINT nPosition, LPCSTR text, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex);
    BOOL InsertODMenu(UINT nPosition, LPCSTR text, UINT nFlags, UINT_PTR nID, CBitmap* pBitmap);
    BCMenu* AppendODPopupMenu(LPCSTR text);
    BOOL ModifyODMenu(LPCSTR text, UINT nID, CImageList* pList, int nIndex);
    BOOL ModifyODMenu(LPCSTR text, LPCSTR oldText, int nBitmapID);
    BOOL ModifyODMenu(LPCSTR text, UINT nID, COLORREF crFill, COLORREF crBorder, int nHatchStyle, CSize size);
    BOOL RemoveMenu(LPCSTR text);
    BOOL DeleteMenu(LPCSTR text);
    BCMenu* GetSubBCMenu(LPCSTR text);
    int GetMenuPosition(LPCSTR text);
    BOOL SetMenuText(UINT nIDOrPosition, LPCSTR text, UINT nFlags = MF_BYPOSITION);

    // Rebuilds the records from the Windows menu's current items.
    void SynchronizeMenu();

    void SetIconSize(int width, int height);
    void SetBitmapBackground(COLORREF color);
    void UnsetBitmapBackground() { m_bBitmapBackgroundFlag = FALSE; }
    void SetDisabledStyle() { m_nDisabledStyle = 1; }
    void UnsetDisabledStyle() { m_nDisabledStyle = 0; }
    int GetDisabledStyle() const { return m_nDisabledStyle; }
    void SetCheckImages(UINT nNormalBitmapID, UINT nHighlightedBitmapID);
    BOOL LoadToolbars(const UINT* pIDs, int nCount);
    BOOL LoadToolbar(UINT nToolbarID);

    BOOL GetMenuText(UINT nIDOrPosition, CString& text, UINT nFlags = MF_BYPOSITION);
    BOOL SetMenuText(UINT nIDOrPosition, LPCWSTR text, UINT nFlags = MF_BYPOSITION);
    static LRESULT FindKeyboardShortcut(UINT nChar, UINT nFlags, BCMenu* pMenu);
    static BOOL IsMenu(HMENU hMenu);
    static BOOL IsMenu(BCMenu* pMenu);
    BCMenu* GetSubMenuAt(int nPosition);
    BCMenu* GetSubBCMenu(LPCWSTR text);
    int GetMenuPosition(LPCWSTR text);
    // Depth first through the popups: the level and position of a command.
    BCMenu* FindMenuOption(UINT nID, int& nPosition);
    BCMenuData* FindMenuItem(UINT nID);
    BCMenuData* FindMenuItem(LPCWSTR text);
    int GetRecordCount() const { return static_cast<int>(m_Items.size()); }
    const BCMenuData* GetRecord(int nPosition) const;
    int IconWidth() const { return m_nIconX; }
    int IconHeight() const { return m_nIconY; }

    // The owner's WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR for items of
    // this menu tree; false for anything else (the owner's default then
    // applies).
    bool HandleOwnerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

private:
    std::unique_ptr<BCMenuData> NewRecord(LPCWSTR text, UINT& nFlags, UINT_PTR nID);
    BOOL AddRecord(int nPosition, std::unique_ptr<BCMenuData> data, UINT nFlags, UINT_PTR nID);
    void InheritSettings(const BCMenu& parent);
    // This menu and every icon menu below it, this one first.
    std::vector<BCMenu*> Levels();
    void ForEachLevel(const std::function<void(BCMenu&)>& apply);
    COLORREF MaskColor() const;
    // A one-image list of the icon size holding the bitmap, or none.
    kel::ImageListHandle ListOfBitmap(HBITMAP hBitmap) const;
    kel::ImageListHandle LoadToolbarImages(UINT nToolbarID, CToolBar& bar) const;
    void SetIconFromToolbar(BCMenuData& data, UINT nID, int nIconID);
    void SetIconFromList(BCMenuData& data, UINT nID, HIMAGELIST hList, int nIndex);
    BOOL ModifyOneItem(int nPosition, LPCWSTR text, const std::function<void(BCMenuData&)>& setIcon);
    BOOL ModifyEveryItem(UINT nID, LPCWSTR text, const std::function<void(BCMenuData&)>& setIcon);
    BOOL RemoveRecord(UINT nPosition, bool destroy);
    bool OwnsRecord(const BCMenuData* data) const;
    void AppendTemplateLevel(const std::vector<BCMenuTemplateItem>& items);
    void AlignAccelerators();
    void TurnTopLevelIntoStrings();
    static kel::FontHandle MenuFont();
    void DrawItemXp(LPDRAWITEMSTRUCT dis);
    void DrawItemClassic(LPDRAWITEMSTRUCT dis);
    bool IconOf(const BCMenuData& data, HIMAGELIST& list, int& index) const;
    void DrawDisabledIcon(HDC dc, HIMAGELIST list, int index, POINT at) const;
    void DrawCheckGlyph(HDC dc, const RECT& box, const BCMenuData& data, int dotLeft, int tickLeft) const;

    std::vector<std::unique_ptr<BCMenuData>> m_Items;
    std::vector<HMENU> m_SubMenus;
    std::vector<std::unique_ptr<BCMenu>> m_OwnedPopups;
    int m_nIconX = 16;
    int m_nIconY = 15;
    COLORREF m_crBitmapBackground = 0xC0C0C0;
    BOOL m_bBitmapBackgroundFlag = FALSE;
    int m_nDisabledStyle = 0;
    std::shared_ptr<kel::ImageListHandle> m_pCheckImages; // shared with the popups loaded with it
    int m_nCheckHighlight = -1;
    int m_nCheckNormal = -1;
};
