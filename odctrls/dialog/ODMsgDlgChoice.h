// What a message box's type word and the skin's label string make of the
// skinned message dialog: how many buttons, their labels and results, which
// one has the focus, which icon the skin draws, and the countdown caption.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct ODMsgDlgChoice
{
    static constexpr int kMaxButtons = 4;
    // A skin label longer than this many bytes is cut at a whole character.
    static constexpr std::size_t kMaxLabelBytes = 15;

    int nButtons = 1;
    std::array<std::string, kMaxButtons> szLabels;
    std::array<int, kMaxButtons> nResults{{0, 1, 2, 3}};

    // The type's own set, then the skin's labels (comma-separated, blanks
    // trimmed) when labelText is not empty: 1 to 4 fields set the count,
    // more keep the type's count; a button beyond the type's set returns
    // its own index.
    static ODMsgDlgChoice FromType(std::uint32_t type, const std::string& labelText);
};

// The skin key of the label string for a type ("MB_OKCANCEL" for 1); types
// 6 to 15 are plain OK boxes.
const char* ODMsgDlgLabelKey(std::uint32_t type);
// The skin key of the icon image: information, question and stop by their
// bits; everything else, no icon bits included, is the warning image.
const char* ODMsgDlgIconKey(std::uint32_t type);
// The index of the button that takes the focus by the default-button bits,
// never past the last shown button.
int ODMsgDlgDefaultButton(std::uint32_t type, int buttons);

// The caption while a countdown runs: the seconds left, a blank, the
// caption.
std::string ODMsgDlgCountdownCaption(int seconds, const std::string& caption);
