// The combo box's drop list: a borderless popup, owned by the combo's
// parent, that holds a list box inside a scroll-bar container. It answers
// the keys of the open list (Enter, Escape, Up and Down), passes the list
// box's choices to its combo and closes when the focus leaves it.
#pragma once

#include <afxwin.h>

#include <memory>

#include "odctrls/controls/win32/ODNcMgrWnd.h"
#include "odctrls/controls/win32/SBContainerWnd.h"
#include "odctrls/lists/win32/ODListBox.h"

class CODComboBox;

class CODComboLB : public CODNcMgrWnd
{
    DECLARE_DYNCREATE(CODComboLB)

public:
    CODComboLB();
    ~CODComboLB() override;

    void SetOwnerCombo(CODComboBox* pCombo) { m_pOwnerCombo = pCombo; }
    CODComboBox* GetOwnerCombo() const { return m_pOwnerCombo; }
    CODListBox* GetListBox() const { return m_pList.get(); }
    CSBContainerWnd* GetContainer() const { return m_pContainer.get(); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int OnCreate();
    BOOL OnKey(UINT vk, LPARAM lParam);

    std::unique_ptr<CSBContainerWnd> m_pContainer;
    std::unique_ptr<CODListBox> m_pList;
    CODComboBox* m_pOwnerCombo = nullptr;
};

namespace kel {

// Whether `focus` is one of the container's two scroll bars.
bool ODIsContainerBar(CSBContainerWnd* pContainer, HWND focus);

} // namespace kel
