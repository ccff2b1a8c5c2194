// What the two combo drop-downs share: a borderless popup owned by the
// combo's parent that puts one list window inside a scroll-bar container,
// passes the wheel to the container, closes its combo without a choice on
// Escape or when the focus leaves it, and keeps the focus when a scroll
// bar takes it.
#pragma once

#include <afxwin.h>

#include <memory>

#include "odctrls/controls/win32/ODNcMgrWnd.h"
#include "odctrls/controls/win32/SBContainerWnd.h"

class CODComboBox;

namespace kel {

class ODComboPopup : public CODNcMgrWnd
{
public:
    ODComboPopup();
    ~ODComboPopup() override;

    void SetOwnerCombo(CODComboBox* pCombo) { m_pOwnerCombo = pCombo; }
    CODComboBox* GetOwnerCombo() const { return m_pOwnerCombo; }
    CSBContainerWnd* GetContainer() const { return m_pContainer.get(); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Creates the list inside the container; nullptr when that fails.
    virtual CWnd* CreateList(CSBContainerWnd* pContainer, const RECT& rect) = 0;
    virtual CWnd* ListWnd() const = 0;
    // A key pressed in the open list; TRUE when it was used.
    virtual BOOL OnKey(UINT vk, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int OnCreate();
    void OnFocusLost(HWND focus);

    std::unique_ptr<CSBContainerWnd> m_pContainer;
    CODComboBox* m_pOwnerCombo = nullptr;
};

} // namespace kel
