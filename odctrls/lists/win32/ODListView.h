// A view holding one grid inside a scroll-bar container, so that the
// grid's bars are the skin's own; the grid takes the view's style.
#pragma once

#include <afxwin.h>

#include "odctrls/controls/win32/SBContainerWnd.h"
#include "odctrls/lists/win32/ODListCtrl.h"

class CODListView : public CView
{
    DECLARE_DYNCREATE(CODListView)

public:
    CODListView() = default;

    // The grid of this view; a view that answers another control builds no
    // children of its own.
    virtual CODListCtrl* GetListCtrl();
    CSBContainerWnd& GetContainer() { return m_Container; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

protected:
    // The container fills the view; the focus goes on to the list.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInitialized = FALSE;
    CSBContainerWnd m_Container;
    CODListCtrl m_List;
    DWORD m_dwListStyle = 0;
};
