// A list of the grid's hidden columns whose entries the user drags into the
// grid's header to show them there.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

class CODListCtrl;

class CODListColumnChooser : public CDragListBox
{
public:
    // Empties the box; 0 for a null list.
    int SetListCtrl(CODListCtrl* pList);
    CODListCtrl* GetListCtrl() const { return m_pList; }
    // Forgets the list (it let this chooser go).
    void ClearListCtrl() { m_pList = nullptr; }
    // An attached chooser lets go of its list before it goes.
    ~CODListColumnChooser() override;
    // Lists every hidden column by its title, the column in the item data.
    int Fill();
    int GetDropPosition() const { return m_nDropPosition; }

    BOOL BeginDrag(CPoint pt) override;
    UINT Dragging(CPoint pt) override;
    void CancelDrag(CPoint pt) override;
    void Dropped(int nSrcIndex, CPoint pt) override;
    // Whether a hidden column is listed; every one is here.
    virtual int IncludeColumn(int column) { (void)column; return 1; }
    // Whether a column stays where it is; none does here.
    virtual int IsColumnLocked(int column) { (void)column; return 0; }

private:
    void EndDrag();

    CODListCtrl* m_pList = nullptr;
    int m_nDragColumn = -1;
    RECT m_rcSelf{};
    RECT m_rcHeader{};
    int m_nDropPosition = -1;
};
