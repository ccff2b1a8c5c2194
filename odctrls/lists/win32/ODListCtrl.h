// The tree-list grid's window over its store: its own header, rows drawn
// from the skin's colours through a memory bitmap, vertical scrolling by
// rows, mouse and keyboard selection with an anchor, sorting by a header
// click, columns moved and sized through the header, and the grid's
// notices to its parent.
#pragma once

#include <afxwin.h>

#include "odctrls/listctrl/ODListModel.h"
#include "odctrls/lists/win32/ODHeaderCtrl.h"
#include "platform/base/win32/GdiHandles.h"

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
    CODHeaderCtrl& GetHeader() { return m_Header; }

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
    void OnButtonDown(CPoint point);
    void OnKey(UINT key);
    void OnVScroll(UINT code);
    BOOL OnHeaderNotify(const NMHEADERA* pHeader, LRESULT* pResult);
    void ApplyHeaderOrder();

    CODHeaderCtrl m_Header;
    int m_nTopRow = 0;
    int m_nAnchorRow = 0;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bOrderChanged = FALSE;
    COLORREF m_clr[kColorCount]{};
    LOGFONT m_LogFont{};
    kel::FontHandle m_Font;
};
