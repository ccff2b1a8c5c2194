// The picture of a dragged header column that follows the cursor: a
// disabled top-most tool popup painted by the header itself.
#pragma once

#include <afxwin.h>

class CODHeaderCtrl;

class CODHeaderDragWnd : public CWnd
{
public:
    CODHeaderDragWnd(CODHeaderCtrl* pHeader, int column);

    // Over the column's screen rectangle.
    BOOL CreateDrag(const RECT& screenRect);
    // Centres the picture on the screen point.
    void CentreOn(POINT screenPoint);
    int GetColumn() const { return m_nColumn; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();

    CODHeaderCtrl* m_pHeader;
    int m_nColumn;
};
