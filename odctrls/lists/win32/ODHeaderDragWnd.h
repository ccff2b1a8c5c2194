// The picture of a dragged header column that follows the cursor: a
// disabled top-most tool popup painted by the header itself.
#pragma once

#include <afxwin.h>

#include <string>

class CODHeaderCtrl;

class CODHeaderDragWnd : public CWnd
{
public:
    CODHeaderDragWnd(CODHeaderCtrl* pHeader, int column);
    // A picture of an item that is not the header's (its text is copied).
    CODHeaderDragWnd(CODHeaderCtrl* pHeader, const HDITEMA& item);

    // Over the column's screen rectangle.
    BOOL CreateDrag(const RECT& screenRect);
    // Centres the picture on the screen point.
    void CentreOn(POINT screenPoint);
    int GetColumn() const { return m_nColumn; }

protected:
    afx_msg void OnPaint() { Paint(); }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    void Paint();

    CODHeaderCtrl* m_pHeader;
    int m_nColumn;
    bool m_bDescribed = false;
    HDITEMA m_Item{};
    std::string m_strText;
};
