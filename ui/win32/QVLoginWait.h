// The wait dialog of the login: shown while the socket layer connects and
// logs in, skinned when the skin set-up asked for skinned boxes and plain
// otherwise, made without a parent, centred and top-most.
#pragma once

#include <cstdint>

#include <windows.h>

namespace kel {

// Shows the resource string `textId` in the login's wait dialog, making the
// dialog on first use; kQVLoginWaitNoText shows it without a text, 0
// closes it.
void QVLoginProgress(std::uint32_t textId);

// The dialog's window while it is shown, else null.
HWND QVLoginWaitWindow();

}  // namespace kel
