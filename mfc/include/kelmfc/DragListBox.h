// CDragListBox: a list box whose items the user drags to reorder. The
// parent reflects the drag-list notifications to it, and they arrive as the
// virtual operations below.
#pragma once
#include "Controls.h"

class CDragListBox : public CListBox {
    DECLARE_DYNAMIC(CDragListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    // The item under a screen point, or -1.
    int ItemFromPt(CPoint pt, BOOL bAutoScroll = TRUE) const;

    virtual BOOL BeginDrag(CPoint pt);
    virtual void CancelDrag(CPoint pt);
    virtual UINT Dragging(CPoint pt);
    virtual void Dropped(int nSrcIndex, CPoint pt);
    virtual void DrawInsert(int nItem);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The registered message of drag-list notifications.
    static UINT DragListMessage();

protected:
    void PreSubclassWindow() override;
    int m_nLast = -1;
};
