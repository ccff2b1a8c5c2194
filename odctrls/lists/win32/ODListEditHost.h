// The grid's in-place text editor: an edit box over a cell that starts from
// the key that opened it, ends on Tab, Enter, Esc or a lost focus, and
// tells the grid how it ended. It owns itself once created and goes when
// its window does.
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

class CODListEditHost : public CEdit
{
public:
    CODListEditHost(int item, int subItem);

    // Creates the window over the cell with the cell's text and font.
    BOOL CreateOver(CWnd* pList, const RECT& cell, const char* text, HFONT font);
    void StartEdit(UINT key);
    // Sends the end notice once, then closes the window.
    void EndEdit();
    UINT GetEndKey() const { return m_nEndKey; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    BOOL m_bEnded = FALSE;
    int m_nItem;
    int m_nSubItem;
    UINT m_nEndKey = VK_RETURN;
};
