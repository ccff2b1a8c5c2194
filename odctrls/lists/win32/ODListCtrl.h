// The tree-list grid's window over its store: its own header, rows drawn
// from the skin's colours and pictures through a memory bitmap (cell
// images, check boxes, grid lines, expand boxes and dotted tree lines),
// scrolling by rows and by pixels sideways, mouse and keyboard selection
// with an anchor, sorting by a header click, columns moved and sized
// through the header, the list view's text and search messages, and the
// grid's notices to its parent.
#pragma once

#include <afxwin.h>

#include "graphics/win32/QVMemBitmap.h"
#include "odctrls/listctrl/ODListDrawRules.h"
#include "odctrls/listctrl/ODListModel.h"
#include "odctrls/lists/win32/ODListHeader.h"
#include "base/win32/GdiHandles.h"

#include <memory>
#include <vector>

struct ODLCNMEDIT;
class CODListColumnChooser;
class CODImageList;
class CODListColumnChooser;
class CImageList;
class CSBContainerWnd;

class CODListCtrl : public CWnd, public CODListModel, private IODListHost
{
    DECLARE_DYNCREATE(CODListCtrl)

public:
    static constexpr int kColorCount = kel::kLcColorCount;

    CODListCtrl();
    ~CODListCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Tags the window, creates the embedded header and takes the parent's
    // font (the library's without one), the skin and the layout; 0 when the
    // header cannot be created.
    virtual int CreateHeader();
    // The header shows the model's shown columns in their order: a header
    // that holds them already only takes their widths and titles, any other
    // is rebuilt (the sort mark staying on its column). Showing, hiding and
    // sizing columns bring the header along by themselves.
    void SyncHeader();
    // Changes the window style after creation: an open edit is ended and
    // kept first, and the grid takes the new own bits (WM_STYLECHANGED).
    // FALSE when the window did not take the style.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    CODListHeader& GetHeader() { return m_Header; }
    // The embedded header once its window exists, else null.
    CODListHeader* GetHeaderCtrl();
    // The window style's high word with the grid's own bits in the low word.
    DWORD GetListStyle() const;
    // Lets the user drag the header's columns to new places, or not.
    void EnableColumnDrag(BOOL bEnable);

    // Links a chooser of hidden columns both ways, fills it and makes it the
    // header's drop target; the one attached before is let go first. Null
    // only lets go. The chooser is filled again as columns are shown,
    // hidden or deleted. Returns 1.
    int AttachColumnChooser(CODListColumnChooser* pChooser);
    CODListColumnChooser* GetColumnChooser() const { return m_pColumnChooser; }

    // Opens the in-place editor on a cell (display row and position) from
    // the key that started it; nonzero when an edit began.
    virtual int EditLabel(int row, int position, UINT key);
    // Ends an open edit: stores the text when accepting (the record's, or
    // the editor's without one) and closes the editor.
    virtual void EndEditLabel(BOOL bAccept, const ODLCNMEDIT* pRecord);
    HWND GetEditWindow() const { return m_hEdit; }
    // Sends an edit notice (begin, end, browse) to the parent as the grid's
    // own, unless its mask bit is off; the parent's answer, or 0.
    LRESULT NotifyEdit(ODLCNMEDIT* pRecord);

    // Row and cell geometry in client coordinates. A row's rectangle spans
    // the cell at the display position (the whole row for -1, code 0 only;
    // with code 4 from that cell to the end of the columns); row -1 is the
    // fixed top row. FALSE for a row or position that does not exist.
    BOOL GetItemRectEx(int row, int position, RECT* pRect, int code);
    // A part of a cell (0 whole, 1 image, 2 state image, 3 text, 4 text of
    // the row's first cell across all columns); FALSE when it does not fit.
    using CODListModel::GetSubItemRect;
    BOOL GetSubItemRect(int item, int column, RECT* pRect, int code);
    // What lies under the record's client point; its item, -2 for none.
    using CODListModel::HitTest;
    std::int32_t HitTest(ODLCHITTEST* pHit);
    // Rows that fit from the top row down (whole ones only when asked).
    int GetCountPerPage(BOOL bWholeOnly);
    BOOL IsItemVisible(int item, BOOL bWholeOnly);
    void PageUp();
    void PageDown();
    // The width a cell's content takes, in pRect from (0, 0); column -1
    // gives the default column width.
    BOOL MeasureCell(int item, int column, RECT* pRect, BOOL bTextOnly);
    // Sizes a header item to the widest cell of its column.
    void AutoSizeColumn(int headerItem);

    // The selected rows' text, tab-separated, on the clipboard.
    void CopyToClipboard();
    // Rows a wheel notch scrolls, from the user's setting (3 without one,
    // -1 for a page).
    virtual int GetWheelScrollLines();
    // The column layout kept in the application profile.
    using CODListModel::SaveColumnState;
    using CODListModel::LoadColumnState;
    int SaveColumnState(LPCSTR lpszSection, LPCSTR lpszKey);
    int LoadColumnState(LPCSTR lpszSection, LPCSTR lpszKey);

    int GetTopRow() const { return m_nTopRow; }
    void ScrollToRow(int row);
    int GetAnchorRow() const { return m_nAnchorRow; }
    // Rows wholly inside the items area from the top row.
    int RowsPerPage();
    // The top row that shows the last rows filling the items area.
    int LastTopRow();

    // Indexes 1-7 are the first seven skin colours, 8 the tree lines; other
    // indexes give the index back (Set) or -1 (Get). A colour set here
    // survives theme changes.
    COLORREF SetColor(int index, COLORREF color, BOOL bRedraw = TRUE);
    COLORREF GetColor(int index) const;
    // Any of the thirteen colours by its slot (kel::kLc…); CLR_INVALID
    // outside them.
    COLORREF GetThemeColor(int slot) const;
    virtual int ResetColors();
    static void LoadTheme();
    void ApplyTheme();

    // Pictures of the cells (normal) and of their state (check boxes when
    // none); either may be null. 0 when a list gives no image size.
    int SetImageList(CImageList* pNormal, CImageList* pState);
    CODImageList* GetImageList() const { return m_pImageList.get(); }
    // The colour the cell images of selected rows are blended with; returns
    // the normal image list (null without one).
    CODImageList* SetImageHighlightColor(COLORREF color);
    // Line height of the font (the window's DC font when null) times lines;
    // -1 without a DC.
    int GetTextHeight(HFONT hFont, int lines);
    // Height of the text wrapped in the rectangle's width (without one, the
    // width of the shown columns); -1 without a DC.
    int MeasureTextHeight(HFONT hFont, LPCSTR text, const RECT* pRect);
    // The skin's background picture, tiled under the rows, and the three
    // edge pictures; SetBkBitmap takes the bitmap and deletes it, and
    // answers 1 when a palette resulted.
    int SetBkBitmap(HBITMAP hBitmap);
    int SetBkImage(LPCSTR lpszName);
    void SetThemeImages(BOOL bDeleteSource, HBITMAP hTopLeft, HBITMAP hLeft, HBITMAP hTop);
    // The program's colour table (odd rows, row and text colour indexes).
    int InsertPaletteColor(int index, COLORREF color);
    int RemovePaletteColor(int index);
    int RemoveAllPaletteColors();
    COLORREF GetPaletteColor(int index) const;
    HPALETTE GetPalette() const { return m_palette.Get(); }
    BOOL SetTreeLines(BOOL bOn);
    // The focus frame's colour and pen style (PS_NULL or colour -1: none);
    // returns the previous colour.
    COLORREF SetFocusFrame(COLORREF color, int nPenStyle);

    // Extra pixels for the column shown first; the header follows.
    void SetStretchWidth(int width);

    // Turns the window's redrawing off and on; turning it on repaints the
    // grid with its header and bars at once.
    void SetRedraw(BOOL bRedraw = TRUE);
    BOOL GetRedraw() const { return m_bRedraw; }
    // Repaints one row (first equal to last, or last -2; -1 the fixed top
    // row; both -2 nothing) or, for a range, the whole items area; at once
    // when asked.
    void InvalidateItems(int first, int last, BOOL bUpdate);

    // A scroll bar's position, or its tracking position, capped at the row
    // count (vertical) or the total width; 0 when the bar cannot be read.
    int GetScrollPos(int bar, BOOL bTrack = FALSE) const;
    // Sets only the bar's position; the previous one is returned.
    int SetScrollPos(int bar, int position, BOOL bRedraw = TRUE);
    // The horizontal bar shows when the columns are wider than the items
    // area, unless switched off.
    void SetHorzScroll(BOOL bOn)
    {
        m_bHorzScroll = bOn;
        if (GetSafeHwnd() != nullptr)
            UpdateScrollBar();
    }

    // The horizontal scroll position in pixels.
    int GetScrollX() const { return m_nScrollX; }
    void ScrollToX(int x);
    // Scrolls sideways so that the column at the display position starts
    // at the left edge, unless it is wholly in view.
    void EnsureColumnVisible(int position);

    // Drawing, part by part: each returns the pixels it used.
    virtual int DrawCell(HDC dc, const RECT& rect, ODLCITEM* pItem);
    virtual int DrawImage(HDC dc, const RECT& rect, ODLCITEM* pItem);
    virtual int DrawStateImage(HDC dc, const RECT& rect, ODLCITEM* pItem);
    virtual int DrawText(HDC dc, const RECT& rect, ODLCITEM* pItem);
    virtual int DrawBackground(HDC dc, const RECT& rect, COLORREF color);
    virtual void DrawItems(HDC dc);
    virtual void DrawRow(HDC dc, const RECT& rowRect, const RECT& clip, int row, ODLCITEM* pItem, BOOL bOdd);
    virtual int DrawExpandBox(HDC dc, int left, int top, int right, int bottom, BOOL bExpanded);

    void DrawTreeLines(HDC dc);

    // Called while the mouse rests on a cell's text (hover style), with the
    // cell's record and its text's rectangle; does nothing here.
    virtual void OnHoverCell(ODLCITEM* pItem, const RECT& rcText);

protected:
    // A window subclassed rather than created gets its header here.
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The in-place editor's end and the header's notices.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The list view's search and text messages.
    afx_msg LRESULT OnFindItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetItemText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetItemText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFontMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnStyleChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    // IODListHost
    bool HasParent() const override;
    std::int32_t SendToParent(const ODLCNOTIFY& notify) override;
    void InvalidateRow(std::int32_t row) override;
    void InvalidateAll() override;
    void UpdateNow() override;
    void ShowRow(std::int32_t row, bool partial) override;
    void OnMetricsChanged() override;
    void OnColumnsChanged() override;
    void OnSortChanged() override;
    void RefreshColumnChooser() override;
    // The header item that stands for the column, -1 for none.
    int HeaderItemOf(int column);

    RECT ItemsArea() const;
    // The fixed top row's band under the header (empty without the style).
    RECT TopRowBand() const;
    int HeaderHeight() const;
    void Layout();
    void UpdateScrollBar();
    void Paint();
    kel::ODListPaintState PaintState() const;
    // A background picture with a tile size to lay.
    bool HasBkPicture() const;
    void DrawFocusFrame(HDC dc, RECT rect);
    // The focus frame in the normal colours, inside the grid lines.
    void DrawFocusFrameIn(HDC dc, RECT rect, bool gridInset, bool insetBottom);
    // Reads a cell with its text into the buffer (kTextBuffer bytes); a
    // record that cannot be read comes back as the defaults, and false.
    bool ReadCell(int item, int column, ODLCITEM* pRecord, char* text);
    void DrawTopRow(HDC dc, const RECT& clip, int focusRow, int focusColumn, bool gridInset);
    // Asks the parent to draw (a cell, or a row's extra band); its answer.
    LRESULT NotifyDraw(std::int32_t code, HDC dc, const RECT& rect, const ODLCITEM* pItem);
    BOOL RebuildPalette();
    void OnSetFont(HFONT hFont, BOOL bRedraw);
    // Scrolls by a scroll bar code: sideways by pixels, down by rows.
    void ScrollSideways(UINT code);
    void ScrollRows(UINT code);
    // The scroll-bar container the grid sits in, or null: its bars are then
    // the grid's own.
    CSBContainerWnd* Container() const;
    void SetBar(int bar, SCROLLINFO* info);
    int TrackPosition(int bar) const;
    void FitColumnToContent(int column);
    void OnSideKey(bool right);
    // Left and Right on a tree node; false when the key is not the tree's.
    bool OnTreeKey(bool right);
    // The display position the cell focus moves to from a column; Left past
    // the first gives -1, Right past the last keeps the column.
    int NextFocusColumn(int column, bool right) const;
    ODLCHITTEST HitAt(CPoint point);
    HFONT BoldFont();
    BOOL OnHeaderNotify(const NMHEADERA* pHeader, LRESULT* pResult);
    LRESULT OnEditEnded(ODLCNMEDIT* pRecord);
    int PositionAt(int x) const;
    void ApplyHeaderOrder();
    // The header's items stand for the shown columns in display order.
    bool HeaderHoldsShownColumns();
    void RebuildHeader();
    void OnStyleChanged(const STYLESTRUCT& change);

    CODListHeader m_Header;
    CODListColumnChooser* m_pColumnChooser = nullptr;
    // Set by Create, which makes the header itself.
    BOOL m_bCreated = FALSE;
    // Set from WM_DESTROY on: the items' deletion notices still reach the
    // parent, but nothing is laid out or painted any more.
    BOOL m_bDestroying = FALSE;
    int m_nTopRow = 0;
    int m_nAnchorRow = 0;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bRedraw = TRUE;
    BOOL m_bOrderChanged = FALSE;
    // Set while a width change of the header's own is taken in; the header
    // has it already.
    BOOL m_bHeaderChanging = FALSE;
    BOOL m_bTypeToEdit = FALSE;
    BOOL m_bHorzScroll = TRUE;
    HWND m_hEdit = nullptr;
    int m_nEditItem = -1;
    int m_nEditSubItem = -1;
    int m_nScrollX = 0;
    // Rows a wheel notch scrolls; -1 scrolls by pages.
    int m_nWheelLines = 3;
    // Held as the drawing rules read them (COLORREF values).
    std::uint32_t m_clr[kColorCount]{};
    BOOL m_bClrSet[kColorCount]{};
    std::vector<std::uint32_t> m_arrPalColors;
    kel::PaletteHandle m_palette;
    CQVMemBitmap m_bkImage;
    int m_nBkWidth = 0;
    int m_nBkHeight = 0;
    std::unique_ptr<CQVMemBitmap> m_pTopLeftImage;
    std::unique_ptr<CQVMemBitmap> m_pLeftImage;
    std::unique_ptr<CQVMemBitmap> m_pTopImage;
    std::unique_ptr<CODImageList> m_pImageList;
    std::unique_ptr<CODImageList> m_pStateImageList;
    BOOL m_bTreeLines = FALSE;
    int m_nFocusPenStyle = PS_DOT;
    COLORREF m_crFocusFrame = 0;
    LOGFONT m_LogFont{};
    LOGFONT m_LogBoldFont{};
    kel::FontHandle m_Font;
    // The font of bold rows; made on first use and dropped with a new font.
    kel::FontHandle m_BoldFont;
};
