// A header control painted from the skin (background and left shadow
// images, dividers, text and its own sort arrow) with per-column limits, a
// fit-to-width mode and its own column drag: a picture of the column
// follows the cursor and red arrows mark where it will land.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <string>

#include <memory>

#include "odctrls/lists/ODHeaderColumns.h"
#include "base/win32/GdiHandles.h"

class CODHeaderDragWnd;
class CODHeaderDropWnd;

class CODHeaderCtrl : public CHeaderCtrl
{
    DECLARE_DYNCREATE(CODHeaderCtrl)

public:
    // Where a dragged column was last over.
    enum DropKind : int { kDropNowhere = -1, kDropReorder = 0, kDropOnTarget = 1, kDropOff = 2 };

    CODHeaderCtrl();
    ~CODHeaderCtrl() override;

    // The column under the point as a tool whose text the header gives
    // when the tip asks.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    virtual void DrawItem(DRAWITEMSTRUCT* pDraw);
    virtual void DrawHeaderItem(CDC* pDC, int left, int top, int right, int bottom, HDITEMA* pItem,
                                BOOL isSortColumn, BOOL ascending);

    // --- Columns --------------------------------------------------------------
    BOOL SetColumn(int index, const ODHDCOLUMN* pColumn);
    BOOL SetColumnRecord(int index, const ODHDCOLUMN* pColumn);
    BOOL GetColumnInfo(int index, ODHDCOLUMN* pColumn) const;
    DWORD GetColumnFlags(int index) const { return m_Columns.GetFlags(index); }
    void SetColumnFlags(int index, DWORD flags) { m_Columns.SetFlags(index, flags); }
    int GetColumnData(int index) const { return m_Columns.GetData(index); }
    void SetColumnData(int index, int value) { m_Columns.SetData(index, value); }
    int CalcItemWidth(HDITEMA* pItem, BOOL withSortArrow);

    // --- Sorting --------------------------------------------------------------
    void SetSortColumn(int column, BOOL ascending);
    int GetSortColumn(BOOL* pAscending) const;
    void ShowSortArrow(BOOL show, BOOL bRedraw);

    // Options 1-7: margin, sort arrow size (low word width, high word
    // height), border, drag cursor id, drop target window, tooltips, fit
    // mode (1 refits at once). 0 for another option.
    int SetOption(int option, DWORD_PTR value);

    // --- Look -----------------------------------------------------------------
    COLORREF SetTextColor(COLORREF color, BOOL bRedraw);
    void SetDividerColors(COLORREF dark, COLORREF light, BOOL bRedraw);
    // Mode as for DrawBitmapMode: 1 copy, 2 stretch, 3 tile.
    BOOL SetHeaderImage(BOOL bDeleteAfter, HBITMAP bitmap, int drawMode, BOOL bRedraw);
    // The same from the library's resource module: a bitmap resource by
    // id, or a picture of the named type (null: the library's type of that
    // index) in any format; or from a picture file.
    BOOL SetHeaderImageId(UINT id, int drawMode, BOOL bRedraw);
    BOOL SetHeaderImageFromResource(UINT id, const char* typeName, int typeIndex, WORD language, int drawMode,
                                    BOOL bRedraw);
    BOOL SetHeaderImageFromFile(const char* path, int drawMode, BOOL bRedraw);
    BOOL SetLeftShadowImage(BOOL bDeleteAfter, HBITMAP bitmap, BOOL bRedraw);
    void SetDropColor(COLORREF color);
    // -1 while no drop arrows are shown.
    COLORREF GetDropColor() const;
    void SetFixedHeight(int height) { m_nFixedHeight = height; }
    int GetHeight() const;
    int GetDropKind() const { return m_nDropKind; }
    BOOL IsRefitting() const { return m_bRefitting; }
    BOOL IsDragging() const { return m_bDragging; }

    static void LoadTheme();
    void ApplyTheme();

    // Shares the parent's width among the columns right of column (by
    // display order; all of them for -1).
    void Refit(int column);
    // Shows the drop arrows before an order position (hides them for a
    // position outside the columns); returns the position.
    int SetHotDivider(int position);
    // The header's background and one column, as the drag picture shows it.
    void PaintColumnPicture(CDC* pDC, const RECT& rect, int column);
    // The same for an item described from outside (a column chooser's).
    void PaintItemPicture(CDC* pDC, const RECT& rect, HDITEMA* pItem);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The column records follow the control's own insertions and removals.
    afx_msg LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLayoutMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetHotDividerMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSysColorChangeMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The characters of an item's text read for painting and sizing.
    static constexpr int kTextChars = 80;

    // The skin and the window tags of a newly made header.
    void OnCreated();
    // Answers a tip text request for the column under the cursor.
    BOOL OnTipText(NMHDR* pHeader, LRESULT* pResult);
    void Paint();
    void DrawBackground(CDC* pDC, const RECT& rect);
    void DrawSortArrow(HDC dc, int left, int top, int bottom, BOOL ascending) const;
    BOOL ReadItem(int index, HDITEMA* pItem, char* text, int textSize) const;
    // The background and one item over it, as a drag picture.
    void PaintPicture(CDC* pDC, const RECT& rect, HDITEMA* pItem, BOOL isSortColumn);
    int OrderOf(int index) const;
    int HitTest(CPoint point, UINT* pFlags) const;
    // The order position a column dragged from draggedOrder (-2: from
    // outside) would land before at a client point; -1 for none.
    int DropPositionAt(CPoint point, int draggedOrder) const;
    BOOL OnButtonDown(CPoint point, LRESULT* pResult);
    BOOL OnMouseMove(WPARAM keys, CPoint point);
    BOOL OnButtonUp(CPoint point);
    void BeginDrag(CPoint point);
    void TrackDrag(CPoint point);
    void EndDrag(BOOL bDrop);
    LRESULT NotifyParent(UINT code, int item, HDITEMA* pItem);
    void ClipToColumnLimits(int index);
    void OnLayout(HDLAYOUT* pLayout);

    int m_nMargin = 6;
    CSize m_ImageSize{0, 0};
    CSize m_ArrowSize{8, 8};
    BOOL m_bBorder = FALSE;
    UINT m_nDragCursorId = 0;
    HWND m_hDropTarget = nullptr;
    RECT m_rcDropTarget{};
    int m_nDropKind = kDropReorder;
    int m_nHitColumn = -1;
    CPoint m_ptDown{0, 0};
    BOOL m_bPressed = FALSE;
    BOOL m_bResizing = FALSE;
    BOOL m_bDragging = FALSE;
    BOOL m_bFitMode = FALSE;
    BOOL m_bRefitting = FALSE;
    BOOL m_bTooltips = FALSE;
    // The text handed to the last tip request.
    std::string m_strTipText;
    std::wstring m_strTipTextW;
    int m_nDropPosition = -1;
    int m_nDragColumn = -1;
    COLORREF m_crDrop = 255;
    std::unique_ptr<CODHeaderDropWnd> m_pDropWnd;
    std::unique_ptr<CODHeaderDragWnd> m_pDragWnd;
    BOOL m_bSortAscending = FALSE;
    int m_nSortColumn = -1;
    BOOL m_bShowSortArrow = TRUE;
    COLORREF m_crArrowLight = 0x598096;
    COLORREF m_crArrowDark = 0x00020A;
    COLORREF m_crBack;
    COLORREF m_crText;
    COLORREF m_crDividerLight;
    COLORREF m_crDividerDark;
    LOGFONT m_LogFont{};
    int m_nFixedHeight = -1;
    kel::BitmapHandle m_HeaderImage;
    int m_nHeaderImageMode = 3;
    kel::BitmapHandle m_LeftShadow;
    kel::ODHeaderColumns m_Columns;
};
