// What the grid asks of the system: the wheel setting and the clipboard.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The user's wheel scroll lines ("Control Panel\Desktop" "WheelScrollLines");
// 3 when the setting is missing or not a number.
std::int32_t ODGetWheelScrollLines();
// Places the text on the clipboard as CF_TEXT with owner as the clipboard's
// owner; false when the clipboard cannot be opened or the memory is missing.
bool ODCopyTextToClipboard(HWND owner, const std::string& text);
