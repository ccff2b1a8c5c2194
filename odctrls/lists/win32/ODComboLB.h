// The combo box's drop list: the popup with a list box. Enter chooses the
// selected (or else the hot) item, Up and Down step through the items with
// the field following, and the list box's choices go to the combo.
#pragma once

#include <afxwin.h>

#include <memory>

#include "odctrls/lists/win32/ODComboPopup.h"
#include "odctrls/lists/win32/ODListBox.h"

class CODComboLB : public kel::ODComboPopup
{
    DECLARE_DYNCREATE(CODComboLB)

public:
    CODComboLB();
    ~CODComboLB() override;

    CODListBox* GetListBox() const { return m_pList.get(); }

protected:
    CWnd* CreateList(CSBContainerWnd* pContainer, const RECT& rect) override;
    CWnd* ListWnd() const override { return m_pList.get(); }
    BOOL OnKey(UINT vk, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CODListBox> m_pList;
};
