// The button Enter presses in a dialog: made the default button and given
// the focus, as a dialog sets itself up before it shows.
#pragma once

#include <afxwin.h>

namespace kel {

// Makes the dialog's button `id` its default button and moves the focus to
// it; without such a button only the default id is set.
void FocusDefaultButton(CWnd& dialog, UINT id);

} // namespace kel
