// What the end-of-hand windows need of the table they sit on: the owner
// window, the theme store and the tile drawing, the own seat, and the few
// actions they ask of the frame and the game object. The frame fills it;
// tests fill it with recorders. Every callback may be left empty.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rules/RuleRecords.h"

class CThemeResource;
class CToolTipObj;
class ITileRenderer;
struct TableLayout;

struct HandEndHost {
    HWND frame = nullptr;                 // owner of every popup
    CThemeResource* theme = nullptr;
    const TableLayout* tiles = nullptr;   // the tile image table
    ITileRenderer* renderer = nullptr;
    std::int32_t ownSeat = 0;
    std::int32_t players = 4;
    bool spectator = false;
    // The application's mode flag (a role that does not play).
    bool noPlayRole = false;
    // The application's shared tooltip; the windows register their tools
    // with it.
    CToolTipObj* toolTip = nullptr;

    // The game object's option bit that turns on the double-win layout.
    std::function<bool()> doubleWinMode;
    // The hits of a fan result, highest points first.
    std::function<void(const FanResult&, std::vector<FanHit>&)> recordFanHits;
    // The shown name (nickname, else account name) and the account name.
    std::function<std::string(std::int32_t seat)> shownName;
    std::function<std::string(std::int32_t seat)> accountName;
    // Plays a game sound of type 6; true when it was queued.
    std::function<bool(std::int32_t id)> playSound;
    std::function<void()> stopRecord;
    // Platform message 0x174 through the game socket (flag, value).
    std::function<void(std::uint32_t flag, std::uint32_t value)> sendPlatform174;
    // The own win declaration's fan result, as the game object holds it.
    std::function<bool(FanResult&)> ownWinResult;
    // Sends a game request (id, body).
    std::function<void(std::uint32_t id, const std::vector<std::uint8_t>& body)> send;
    std::function<void(std::int32_t fanId)> showFanHelp;
    // The wild tile code in force, the own player's level, a tile's text.
    std::function<std::uint32_t()> currentWild;
    // The game's wild mode (0 none, 1 suit, 2 kind).
    std::function<std::int32_t()> wildMode;
    std::function<std::int32_t()> ownLevel;
    std::function<std::string(std::uint32_t code)> tileText;
    // The frame's seat bubble after a multiple-score choice.
    std::function<void()> afterMultipleChoice;
};
