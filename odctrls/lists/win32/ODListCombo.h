// An in-place combo box for a grid cell: it starts from the key that opened
// it, ends on Tab, Enter, Esc or a lost focus, and tells the grid how it
// ended with the same notice as the text editor. It owns itself once
// created and goes when its window does.
#pragma once

#include <afxwin.h>

class CODListCombo : public CComboBox
{
public:
    CODListCombo(int item, int subItem);

    // An editable combo takes the starting key as typed text; a mouse start
    // (1) and Enter type nothing.
    void StartEdit(UINT key);
    // Sends the end notice once, then closes the window.
    void EndEdit();
    UINT GetEndKey() const { return m_nEndKey; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

private:
    // Tab, Enter and Esc end the edit by giving the focus back to the grid.
    BOOL OnEndKey(UINT key);

    BOOL m_bEnded = FALSE;
    int m_nItem;
    int m_nSubItem;
    UINT m_nEndKey = VK_RETURN;
};
