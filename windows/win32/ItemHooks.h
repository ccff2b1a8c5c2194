// What the gift, prop and emote windows need from around them: the shop,
// the spectator's prompt, and the two pieces built with their own
// windows (the flash player and the buy tip). Each hook is optional; a
// window without it logs and carries on with what it has.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace kel {

struct ItemHooks {
    // True while the user only watches the table.
    std::function<bool()> isSpectator;
    // Opens the shop dialog at a path of the shop server ("/gift.html").
    std::function<void(const char* path)> openShop;
    // The prompt box ("请在游戏中打开商城！").
    std::function<void(const char* text)> prompt;
    // The buy tip for an emote package the user has not bought; the owner
    // is the emote window.
    std::function<void(HWND owner, const char* text)> showBuyTip;
    // The program's shared tooltip: a tip for a window, and its removal.
    std::function<void(HWND wnd, const char* text)> addTool;
    std::function<void(HWND wnd)> removeTool;
};

// The flash seam: plays a ".swf" clip. `host` is the window the clip plays
// in (a gift window's 46 x 46 client area) or null for a seat's clip in
// `rect` (screen coordinates) in the frame's mode 0 or 1. False when the
// clip cannot play; the caller then shows the clip's GIF picture.
struct ItemFlash {
    std::function<bool(HWND host, const std::string& file, int mode, const RECT& rect)> play;
    std::function<void(HWND host)> stop;
};

// The hooks and the flash seam the item windows share.
ItemHooks& ItemWindowHooks();
ItemFlash& ItemFlashSeam();

// The picture that stands in for a clip: the same name ending in ".gif".
std::string GifOfClip(const std::string& clip);

} // namespace kel
