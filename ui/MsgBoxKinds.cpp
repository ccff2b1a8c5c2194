#include "ui/MsgBoxKinds.h"

#include <cstddef>

namespace kel {

namespace {

// Results as the system numbers them.
constexpr int kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7;

constexpr MsgBoxButton kOkButton{kOk, 29700, "IDOK"};
constexpr MsgBoxButton kAbortButton{kAbort, 29701, "IDABORT"};
constexpr MsgBoxButton kRetryButton{kRetry, 29702, "IDRETRY"};
constexpr MsgBoxButton kIgnoreButton{kIgnore, 29703, "IDIGNORE"};
constexpr MsgBoxButton kYesButton{kYes, 29704, "IDYES"};
constexpr MsgBoxButton kNoButton{kNo, 29705, "IDNO"};
constexpr MsgBoxButton kCancelButton{kCancel, 29706, "IDCANCEL"};

// The buttons of each value of the type's low four bits; the first row
// also serves every value past the table.
struct ButtonRow {
    int count;
    MsgBoxButton buttons[3];
};

constexpr ButtonRow kButtonRows[] = {
    {1, {kOkButton, {}, {}}},
    {2, {kOkButton, kCancelButton, {}}},
    {3, {kAbortButton, kRetryButton, kIgnoreButton}},
    {3, {kYesButton, kNoButton, kCancelButton}},
    {2, {kYesButton, kNoButton, {}}},
    {2, {kRetryButton, kCancelButton, {}}},
};

// System icon ids.
constexpr int kIdiHand = 32513, kIdiQuestion = 32514, kIdiExclamation = 32515, kIdiAsterisk = 32516;

// The icon of each value of the type's second four bits; the first row
// also serves every value past the table.
struct IconRow {
    int id;
    const char* key;
};

constexpr IconRow kIconRows[] = {
    {kIdiExclamation, "IDI_EXCLAMATION"},
    {kIdiHand, "ICONHAND"},
    {kIdiQuestion, "ICONQUESTION"},
    {kIdiExclamation, "ICONEXCLAMATION"},
    {kIdiAsterisk, "ICONASTERISK"},
};

template <class Row, std::size_t N>
const Row& RowOf(const Row (&rows)[N], std::uint32_t index)
{
    return index < N ? rows[index] : rows[0];
}

} // namespace

MsgBoxKind ReadMsgBoxKind(std::uint32_t type)
{
    MsgBoxKind kind;
    kind.secondInput = (type & kMsgBoxSecondInput) != 0;

    const ButtonRow& buttons = RowOf(kButtonRows, type & 0xF);
    kind.count = buttons.count;
    for (int i = 0; i < buttons.count; ++i)
        kind.buttons[i] = buttons.buttons[i];

    const IconRow& icon = RowOf(kIconRows, (type >> 4) & 0xF);
    kind.iconId = icon.id;
    kind.iconKey = icon.key;

    const std::uint32_t def = type & 0xF00;
    const int index = def == 0 ? 0 : def == 0x100 ? 1 : def == 0x200 ? 2 : -1;
    kind.defaultIndex = index < kind.count ? index : -1;
    kind.defaultResult = kind.buttons[kind.defaultIndex >= 0 ? kind.defaultIndex : 0].result;
    return kind;
}

} // namespace kel
