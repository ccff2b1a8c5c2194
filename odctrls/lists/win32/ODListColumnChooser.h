// A list of the grid's hidden columns whose entries the user drags into the
// grid's header to show them there. Each entry is painted like a header
// button (the box needs an owner-drawn style with strings for that), and a
// dragged entry follows the cursor as a header item.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <memory>

class CODListCtrl;
class CODHeaderDragWnd;

class CODListColumnChooser : public CDragListBox
{
public:
    CODListColumnChooser();
    // An attached chooser lets go of its list before it goes.
    ~CODListColumnChooser() override;

    // Empties the box; 0 for a null list.
    int SetListCtrl(CODListCtrl* pList);
    // Forgets the list (it took another chooser or went) and ends a drag;
    // the entries stay as they were.
    void DetachListCtrl();
    CODListCtrl* GetListCtrl() const { return m_pList; }
    // Lists every hidden column by its title, the column in the item data.
    int Fill();
    int GetDropPosition() const { return m_nDropPosition; }
    // The picture that follows the cursor while an entry is dragged.
    CWnd* GetDragWindow() const;

    BOOL BeginDrag(CPoint pt) override;
    UINT Dragging(CPoint pt) override;
    void CancelDrag(CPoint pt) override;
    void Dropped(int nSrcIndex, CPoint pt) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Whether a hidden column is listed; every one is here.
    virtual int IncludeColumn(int column) { (void)column; return 1; }
    // Whether a column stays where it is; none does here.
    virtual int IsColumnLocked(int column) { (void)column; return 0; }

protected:
    // Entries are two pixels taller than the box makes them.
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void EndDrag();
    // Two more pixels for every entry; false before the box has a height.
    bool RaiseItemHeight();

    CODListCtrl* m_pList = nullptr;
    int m_nDragColumn = -1;
    // The dragged entry as a header item, for the drag picture.
    char m_szDragText[80] = {};
    HDITEMA m_DragItem{};
    std::unique_ptr<CODHeaderDragWnd> m_pDragWnd;
    RECT m_rcSelf{};
    RECT m_rcHeader{};
    int m_nDropPosition = -1;
    bool m_bRaiseOnCreate = false;
};
