// The windows the game builds once its first game-UI message arrives, in
// their fixed order: a failure stops the rest (the result window's failure
// ends the program), and a second pass creates only what is missing. Also
// the mood message the own player sends once they exist.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "table/GameMessageList.h"

enum class GameBaseWindow : int
{
    Result = 0,
    Score,
    Upgrade,
    PlayFlash,
    ItemFindInfo,
    ItemDlgYesno,
    ItemDlgMopai,
    FanHelper,
    Count
};

// The window name each is created with ("ResultWnd", "ScoreWnd", ...).
const char* GameBaseWindowName(GameBaseWindow window);

struct GameBaseSteps
{
    std::function<bool(GameBaseWindow)> exists;
    std::function<bool(GameBaseWindow)> create; // true when the window now exists
    std::function<void(const char* line)> log;
    std::function<void()> quit;                 // the program ends
};

// true when every window exists afterwards.
bool CreateGameBaseWindows(const GameBaseSteps& steps);
constexpr std::size_t kMoodBodySize = 76;

// Own seat, 0, mood id, then the mood text in 64 bytes, zero-filled and
// always terminated.
std::vector<std::uint8_t> BuildMoodBody(std::uint32_t ownSeat, std::uint32_t moodId, const char* text);
