// The combo list's drop-down: the popup with a one-column list control. The
// list control's notices go on to the owning combo list.
#pragma once

#include <afxwin.h>

#include <memory>

#include "odctrls/lists/win32/ODComboPopup.h"
#include "odctrls/lists/win32/ODListCtrl.h"

class CODComboLC : public kel::ODComboPopup
{
    DECLARE_DYNCREATE(CODComboLC)

public:
    CODComboLC();
    ~CODComboLC() override;

    CODListCtrl* GetListCtrl() const { return m_pList.get(); }

protected:
    CWnd* CreateList(CSBContainerWnd* pContainer, const RECT& rect) override;
    CWnd* ListWnd() const override { return m_pList.get(); }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnKey(UINT vk, LPARAM lParam) override;

private:
    std::unique_ptr<CODListCtrl> m_pList;
};
