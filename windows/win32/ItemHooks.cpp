/*
 * Holds the one set of hooks the item windows share, and two helpers for them.
 */
#include "windows/win32/ItemHooks.h"

namespace kel {

// Built on the first call; callers get a reference, so a hook set here is seen by all.
ItemHooks& ItemWindowHooks()
{
    static ItemHooks hooks;
    return hooks;
}

bool PromptSpectatorShopInGame(const ItemHooks& hooks)
{
    // With no isSpectator hook the user counts as a player.
    if (!hooks.isSpectator || !hooks.isSpectator())
        return false;
    if (hooks.prompt)
        hooks.prompt("请在游戏中打开商城！");
    return true;
}

std::string GifOfClip(const std::string& clip)
{
    const std::size_t dot = clip.find_last_of('.');
    const std::size_t slash = clip.find_last_of("\\/");
    // A dot before the last slash belongs to a folder: "a.b/clip" becomes "a.b/clip.gif", while
    // "clip.avi" becomes "clip.gif".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return clip + ".gif";
    return clip.substr(0, dot) + ".gif";
}

} // namespace kel
