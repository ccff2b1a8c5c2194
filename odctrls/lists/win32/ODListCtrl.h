// The tree-list grid's window over its store: its own header, rows drawn
// from the skin's colours through a memory bitmap, vertical scrolling by
// rows, mouse and keyboard selection with an anchor, sorting by a header
// click, columns moved and sized through the header, and the grid's
// notices to its parent.
#pragma once

#include <afxwin.h>

#include "odctrls/listctrl/ODListModel.h"
#include "odctrls/lists/win32/ODListHeader.h"
#include "platform/base/win32/GdiHandles.h"

struct ODLCNMEDIT;

class CODListCtrl : public CWnd, public CODListModel, private IODListHost
{
    DECLARE_DYNCREATE(CODListCtrl)

public:
    enum ColorIndex { kBack, kBkSelected, kBkSelectedNoFocus, kText, kTextSelected, kTextSelectedNoFocus,
                      kGrid, kColorCount };

    CODListCtrl();
    ~CODListCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The header shows the model's shown columns in their order again.
    void SyncHeader();
    CODListHeader& GetHeader() { return m_Header; }

    // Opens the in-place editor on a cell (display row and position) from
    // the key that started it; nonzero when an edit began.
    virtual int EditLabel(int row, int position, UINT key);
    // Ends an open edit: stores the text when accepting (the record's, or
    // the editor's without one) and closes the editor.
    virtual void EndEditLabel(BOOL bAccept, const ODLCNMEDIT* pRecord);
    HWND GetEditWindow() const { return m_hEdit; }

    int GetTopRow() const { return m_nTopRow; }
    void ScrollToRow(int row);
    int GetAnchorRow() const { return m_nAnchorRow; }
    // Rows wholly inside the items area from the top row.
    int RowsPerPage();

    // Instance colours 1-7 (skin keys in order); other indexes: the index
    // back (Set) or -1 (Get).
    COLORREF SetColor(int index, COLORREF color, BOOL bRedraw = TRUE);
    COLORREF GetColor(int index) const;
    static void LoadTheme();
    void ApplyTheme();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // IODListHost
    bool HasParent() const override;
    std::int32_t SendToParent(const ODLCNOTIFY& notify) override;
    void InvalidateRow(std::int32_t row) override;
    void InvalidateAll() override;
    void UpdateNow() override;
    void ShowRow(std::int32_t row) override;
    void OnMetricsChanged() override;

    RECT ItemsArea() const;
    int HeaderHeight() const;
    void Layout();
    void UpdateScrollBar();
    void Paint();
    void DrawRow(HDC dc, int row, const RECT& band);
    // Draws a tree row's expand box; returns the indent of its text.
    int DrawTreePart(HDC dc, int item, int left, const RECT& band, COLORREF color);
    void OnTreeKey(bool right);
    void OnButtonDown(CPoint point);
    void OnKey(UINT key);
    void OnVScroll(UINT code);
    BOOL OnHeaderNotify(const NMHEADERA* pHeader, LRESULT* pResult);
    LRESULT OnEditEnded(ODLCNMEDIT* pRecord);
    RECT CellRect(int row, int position) const;
    int PositionAt(int x) const;
    void ApplyHeaderOrder();

    CODListHeader m_Header;
    int m_nTopRow = 0;
    int m_nAnchorRow = 0;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bOrderChanged = FALSE;
    BOOL m_bTypeToEdit = FALSE;
    HWND m_hEdit = nullptr;
    int m_nEditItem = -1;
    int m_nEditSubItem = -1;
    COLORREF m_clr[kColorCount]{};
    LOGFONT m_LogFont{};
    kel::FontHandle m_Font;
};
