// The grid's in-place text editor: an edit box over a cell that starts from
// the key that opened it, ends on Tab, Enter, Esc or a lost focus, and
// tells the grid how it ended. With a browse button ("...") beside it, a
// press on the button asks the grid's parent for a new text instead of
// ending the edit. It owns itself once created and goes when its window
// does.
#pragma once

#include <afxwin.h>

#include <cstdint>

// The record of the edit notices (begin, end, browse) as the grid's parent
// reads it.
struct ODLCNMEDIT {
    NMHDR hdr;
    std::int32_t nReserved;
    std::int32_t iItem;
    std::int32_t iSubItem;
    std::int32_t bButton;
    HWND hwndEdit;
    RECT rcCell;
    std::uint32_t nKey;
    char* pszText;
    std::uint32_t nData;
};

// Sends an in-place editor's end notice (the editor's window text as the
// new text) to its owner, or its parent without one.
void ODSendEditEnd(HWND editor, int item, int subItem, bool button, UINT endKey);

class CODListEditHost : public CEdit
{
public:
    CODListEditHost(int item, int subItem, bool hasButton = false);

    // Creates the window over the cell with the cell's text and font; the
    // browse button takes a square at the right when the cell is wider
    // than high by more than 10 pixels, else there is none.
    BOOL CreateOver(CWnd* pList, const RECT& cell, const char* text, HFONT font);
    bool HasButton() const { return m_bButton; }
    CButton& GetButton() { return m_Button; }
    void StartEdit(UINT key);
    // Sends the end notice once, then closes the window.
    void EndEdit();
    UINT GetEndKey() const { return m_nEndKey; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    // The browse button was pressed: the grid's parent may give a new text.
    void Browse();

    CButton m_Button;
    BOOL m_bEnded = FALSE;
    int m_nItem;
    int m_nSubItem;
    bool m_bButton;
    UINT m_nEndKey = VK_RETURN;
};
