// What a message-box type (in the system's MB_ style) asks for: its buttons
// with their results, caption strings and skin keys, its icon and its
// default button.
#pragma once

#include <cstdint>

namespace kel {

struct MsgBoxButton {
    int result = 0;             // IDOK, IDCANCEL, ...
    std::uint32_t captionId = 0; // string of the resource DLL
    const char* skinKey = "";
};

struct MsgBoxKind {
    int count = 0;
    MsgBoxButton buttons[3];
    // 0..2: the default button; -1: none named, the first gets the focus.
    int defaultIndex = 0;
    int defaultResult = 0;
    int iconId = 0;             // the system icon (IDI_*)
    const char* iconKey = "";
    bool secondInput = false;  // bit 31: the second input control
};

// Bit 31 of a type: the input field is the second input control.
constexpr std::uint32_t kMsgBoxSecondInput = 0x80000000u;

// The buttons, icon and default of a type. Button bits above 5 are not
// defined; they show a single OK button.
MsgBoxKind ReadMsgBoxKind(std::uint32_t type);

} // namespace kel
