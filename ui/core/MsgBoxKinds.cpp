/*
 * Decodes a message box type word into its buttons, icon and default button. The low hex digit
 * selects the button set, the next one the icon and the third the default, with the same values as
 * the Windows MessageBox flags. Values without a case of their own fall back to a usable choice,
 * so the result has at least one button and an icon.
 */
#include "MsgBoxKinds.h"

namespace kel {

namespace {

// Results as the system numbers them.
constexpr int kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7;

const MsgBoxButton kOkButton{kOk, 29700, "IDOK"};
const MsgBoxButton kAbortButton{kAbort, 29701, "IDABORT"};
const MsgBoxButton kRetryButton{kRetry, 29702, "IDRETRY"};
const MsgBoxButton kIgnoreButton{kIgnore, 29703, "IDIGNORE"};
const MsgBoxButton kYesButton{kYes, 29704, "IDYES"};
const MsgBoxButton kNoButton{kNo, 29705, "IDNO"};
const MsgBoxButton kCancelButton{kCancel, 29706, "IDCANCEL"};

// System icon ids.
constexpr int kIdiHand = 32513, kIdiQuestion = 32514, kIdiExclamation = 32515, kIdiAsterisk = 32516;

} // namespace

MsgBoxKind ReadMsgBoxKind(std::uint32_t type)
{
    MsgBoxKind kind;
    kind.secondInput = (type & kMsgBoxSecondInput) != 0;
    switch (type & 0xF) {
    case 1:
        kind.count = 2;
        kind.buttons[0] = kOkButton;
        kind.buttons[1] = kCancelButton;
        break;
    case 2:
        kind.count = 3;
        kind.buttons[0] = kAbortButton;
        kind.buttons[1] = kRetryButton;
        kind.buttons[2] = kIgnoreButton;
        break;
    case 3:
        kind.count = 3;
        kind.buttons[0] = kYesButton;
        kind.buttons[1] = kNoButton;
        kind.buttons[2] = kCancelButton;
        break;
    case 4:
        kind.count = 2;
        kind.buttons[0] = kYesButton;
        kind.buttons[1] = kNoButton;
        break;
    case 5:
        kind.count = 2;
        kind.buttons[0] = kRetryButton;
        kind.buttons[1] = kCancelButton;
        break;
    // Covers 0, the plain OK box, as well as 6 to 15.
    default:
        kind.count = 1;
        kind.buttons[0] = kOkButton;
        break;
    }

    switch (type & 0xF0) {
    case 0x10:
        kind.iconId = kIdiHand;
        kind.iconKey = "ICONHAND";
        break;
    case 0x20:
        kind.iconId = kIdiQuestion;
        kind.iconKey = "ICONQUESTION";
        break;
    case 0x30:
        kind.iconId = kIdiExclamation;
        kind.iconKey = "ICONEXCLAMATION";
        break;
    case 0x40:
        kind.iconId = kIdiAsterisk;
        kind.iconKey = "ICONASTERISK";
        break;
    // No icon bits also lead here: the icon id is that of 0x30, but the key differs.
    default:
        kind.iconId = kIdiExclamation;
        kind.iconKey = "IDI_EXCLAMATION";
        break;
    }

    const std::uint32_t def = type & 0xF00;
    const int index = def == 0 ? 0 : def == 0x100 ? 1 : def == 0x200 ? 2 : -1;
    // A default beyond the last button counts as none. Type 0x204 asks for the third of two
    // buttons, so defaultIndex is -1 and defaultResult is that of the first button, Yes (6); type
    // 0x104 gives index 1 and No (7).
    kind.defaultIndex = index < kind.count ? index : -1;
    kind.defaultResult = kind.buttons[kind.defaultIndex >= 0 ? kind.defaultIndex : 0].result;
    return kind;
}

} // namespace kel
