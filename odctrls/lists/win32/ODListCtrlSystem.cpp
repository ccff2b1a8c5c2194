// What the grid takes from and gives to the system: the clipboard, the
// user's wheel setting and the column layout in the application profile.
#include "odctrls/lists/win32/ODListCtrl.h"

#include "odctrls/listctrl/win32/ODListProfile.h"
#include "odctrls/listctrl/win32/ODListSystem.h"

void CODListCtrl::CopyToClipboard()
{
    ODCopyTextToClipboard(GetSafeHwnd(), GetSelectionText());
}

int CODListCtrl::GetWheelScrollLines()
{
    return ODGetWheelScrollLines();
}

int CODListCtrl::SaveColumnState(LPCSTR lpszSection, LPCSTR lpszKey)
{
    if (m_bOrderChanged && m_Header.GetSafeHwnd() != nullptr)
        ApplyHeaderOrder();
    return ODSaveColumnState(*this, lpszSection, lpszKey);
}

int CODListCtrl::LoadColumnState(LPCSTR lpszSection, LPCSTR lpszKey)
{
    return ODLoadColumnState(*this, lpszSection, lpszKey);
}
