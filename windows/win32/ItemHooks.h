// What the gift, prop and emote windows need from around them: the shop,
// the spectator's prompt and the shared tooltip. Each hook is optional; a
// window without it logs and carries on with what it has.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace kel {

struct ItemHooks {
    // True while the user only watches the table.
    std::function<bool()> isSpectator;
    // Opens the shop dialog at a page of the shop ("/gift.html"), which the
    // frame's shop puts behind the configured shop host.
    std::function<void(const char* path)> openShop;
    // The prompt box ("请在游戏中打开商城！").
    std::function<void(const char* text)> prompt;
    // The program's shared tooltip: a tip for a window, and its removal.
    std::function<void(HWND wnd, const char* text)> addTool;
    std::function<void(HWND wnd)> removeTool;
};

// The hooks the item windows share.
ItemHooks& ItemWindowHooks();

// True while the user only watches the table, after prompting that the
// shop opens in a game; false for a player, who may go to the shop.
bool PromptSpectatorShopInGame(const ItemHooks& hooks);

// The picture that stands in for a clip when no animation player is
// registered: the same name ending in ".gif".
std::string GifOfClip(const std::string& clip);

} // namespace kel
