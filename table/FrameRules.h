// Small rules of the main frame's table operations, kept apart from the
// window code: the chat colour tag, the button tip texts, the table panel's
// strings, the caption band's hit test and the ready-hand hint's panel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// "\r\n<s=SIZE,c=#RR#GG#BB,b>" from a COLORREF (0x00BBGGRR): the colour's
// low byte first.
std::string ChatColorTag(std::uint32_t colour, std::int32_t size);

// The resource string id of button i's tip, or 0 for none.
std::uint32_t ButtonTipStringId(std::int32_t index, std::int32_t watchWord, std::int32_t soundSetting,
                                bool ownTrustee);

// The tip a setting button takes when its command flips the setting: the
// watch button (177) and the sound button (178) name what a click does
// next. 0 for other commands.
std::uint32_t SettingTipStringId(std::uint32_t command, bool on);

// The table panel's wild-mode line (2 one kind, 1 a whole suit, else none)
// and the line saying whether a win must reach the minimum points (rule
// bit 0x04), which never count flowers.
std::uint32_t WildModeStringId(std::int32_t wildMode);
std::uint32_t MinPointsRuleStringId(std::uint32_t ruleWord);
// The status line: 13118 for a spectator, 13117 for a player.
std::uint32_t StatusLineStringId(bool spectator);

// A resource string with its %d, %u and %s fields filled in order from
// `args` (already text); "%%" is a percent sign, a field without an
// argument is left out. The pattern comes from a file, so it never reaches
// printf.
std::string FillResString(const std::string& pattern, const std::vector<std::string>& args);

// The status line from its resource string and the user's two names.
std::string FormatStatusLine(const std::string& pattern, const std::string& userName, const std::string& nickName);

// What the table panel shows of the table's rules.
struct TableInfoInput {
    std::string tableName;    // the game information's text
    std::int32_t base = 0;    // game information words 34 and 35
    std::int32_t multiple = 0;
    std::int32_t wildMode = 0;
    std::int32_t minPoints = 0;
    std::uint32_t ruleWord = 0;
};
struct TableInfoPanel {
    std::string title;
    std::vector<std::string> lines;  // base and multiple, wild tiles, minimum, minimum rule
};
TableInfoPanel BuildTableInfoPanel(const TableInfoInput& in,
                                   const std::function<std::string(std::uint32_t id)>& strings);

// The digits of the turn countdown, most significant first: at least two
// (a leading 0 below ten), as many as the seconds have beyond that; none
// below 0 (shown as 00).
std::vector<std::int32_t> CountdownDigits(std::int32_t seconds);

// The frame's non-client hit test: HTCLIENT (1) at or below the caption
// height, else HTSYSMENU (3) for x < 20 and HTCAPTION (2) beyond.
std::int32_t CaptionHitTest(std::int32_t x, std::int32_t y, std::int32_t captionHeight);

struct HintPanel {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t cells = 0;  // waits drawn
};

// The cells of the ready-hand hint that fit in `width` pixels (the room
// left of the control beside the hand): every wait of a ready hand (up to
// 34) gets one while there is room.
std::int32_t ListenHintCells(std::int32_t width, std::int32_t cellWidth, std::int32_t leftCap, std::int32_t rightCap);

// The ready-hand hint's panel for n waits: centred on the hovered tile,
// moved left to end at the control beside the hand, never left of 0, its
// bottom level with that control's. At most maxCells waits are drawn.
HintPanel ListenHintPanel(std::int32_t waits, std::int32_t maxCells, std::int32_t cellWidth,
                          std::int32_t leftCap, std::int32_t rightCap, std::int32_t height,
                          std::int32_t tileCentreX, std::int32_t controlLeft, std::int32_t controlBottom);
