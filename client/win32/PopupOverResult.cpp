/*
 * Toggles a popup that shares its place with the result window, using the caller's flag to carry
 * one toggle's effect to the next.
 */
#include "client/win32/PopupOverResult.h"

namespace kel {

void TogglePopupOverResult(const PopupOverResult& p, bool& resultHidden)
{
    if (p.popup == nullptr || !::IsWindow(p.popup))
        return;
    const bool resultUsable = p.result != nullptr && ::IsWindow(p.result);
    if (!::IsWindowVisible(p.popup)) {
        if (p.show)
            p.show();
        if (resultUsable && ::IsWindowVisible(p.result) && p.titled != nullptr) {
            ::ShowWindow(p.result, SW_HIDE);
            resultHidden = true;
        }
    } else {
        ::ShowWindow(p.popup, SW_HIDE);
        if (resultHidden && resultUsable)
            ::ShowWindow(p.result, SW_SHOW);
        // Cleared even when the result window is gone, so a later toggle cannot bring up one it
        // did not hide.
        resultHidden = false;
    }
    if (p.titled != nullptr)
        ::SetWindowPos(p.titled, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

} // namespace kel
