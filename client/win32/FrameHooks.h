// What the main frame's timers and commands need of features built with
// their own windows: each is optional and skipped, or only logged, until
// set.
#pragma once

#include <functional>

struct FrameTimerHooks
{
    std::function<void()> sendRoundAck;      // timer 6: show and acknowledge the result
    std::function<void()> scrollNotices;     // timer 8: the moving notices
};

// The windows other parts of the program build for the frame's commands.
struct FrameWindowHooks
{
    std::function<void()> toggleThemeSound;  // 182 without the platform's sound object
    std::function<void(const char* address)> openShop;
};
