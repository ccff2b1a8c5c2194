// The score and upgrade windows share the place of the result window: while
// one of them shows, a shown result window steps aside, and it comes back
// when the window that hid it is toggled away.
#pragma once

#include <windows.h>

#include <functional>

namespace kel {

struct PopupOverResult
{
    HWND popup = nullptr;
    HWND result = nullptr;  // null when the hand has no result window
    HWND titled = nullptr;  // the top-level window titled by the score title, when there is one
    std::function<void()> show;  // shows the hidden popup in its place
};

// Hides a shown popup (and shows the result window again when this toggle
// had hidden it), or shows a hidden one and hides a shown result window
// when the titled window exists. The titled window then comes to the top.
// `resultHidden` is the popup's own memory of having hidden the result.
void TogglePopupOverResult(const PopupOverResult& p, bool& resultHidden);

} // namespace kel
