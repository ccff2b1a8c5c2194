/*
 * Sets the default id first, then moves the focus with WM_NEXTDLGCTL, which keeps button borders
 * right.
 */
#include "ui/win32/DefaultButton.h"

namespace kel {

void FocusDefaultButton(CWnd& dialog, UINT id)
{
    dialog.SendMessage(DM_SETDEFID, id, 0);
    if (CWnd* button = dialog.GetDlgItem(static_cast<int>(id)))
        dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button->GetSafeHwnd()), TRUE);
}

} // namespace kel
