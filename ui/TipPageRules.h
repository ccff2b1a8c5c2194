// The rules of the server's tip page window: its caption and which
// addresses a server may open in it.
#pragma once

#include <string>

namespace kel {

constexpr const char* kTipCaption = "温馨提示";

// "温馨提示 - <title>" for a non-empty title; otherwise the caption stays.
std::string TipCaption(const std::string& current, const std::string& title);

// The window size a tip asks for, kept between the smallest useful window
// and the screen.
int ClampTipExtent(long requested, int fallback, int screen);

} // namespace kel
