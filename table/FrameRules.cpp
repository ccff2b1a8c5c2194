/*
 * Turns table state into what the frame displays: string ids, filled texts, countdown digits and
 * pixel positions. The functions keep no state between calls, so they can be called in any order.
 * The id pickers return numbers only; BuildTableInfoPanel looks them up through the caller's
 * callback and passes patterns with fields to FillResString, which FormatStatusLine uses too.
 */
#include "table/FrameRules.h"

#include <algorithm>
#include <cstdio>

std::string ChatColorTag(std::uint32_t colour, std::int32_t size)
{
    char tag[48];
    std::snprintf(tag, sizeof(tag), "\r\n<s=%d,c=#%02X#%02X#%02X,b>", static_cast<int>(size),
                  static_cast<unsigned>(colour & 0xFF), static_cast<unsigned>((colour >> 8) & 0xFF),
                  static_cast<unsigned>((colour >> 16) & 0xFF));
    return tag;
}

std::uint32_t ButtonTipStringId(std::int32_t index, std::int32_t watchWord, std::int32_t soundSetting,
                                bool ownTrustee)
{
    // Only 3 to 21 without 10 have a tip. The check also bounds the default branch's sum: index 3
    // gives 13238, index 17 gives 13252.
    if (index < 3 || index > 21 || index == 10)
        return 0;
    switch (index) {
    case 7: return 13269;
    case 8: return watchWord > 0 ? 13243 : 13253;
    case 9: return soundSetting > 0 ? 13244 : 13254;
    case 11: return 13268;
    case 14: return ownTrustee ? 13255 : 13249;
    case 18: return 13274;
    case 19: return 13273;
    case 20: return 13272;
    case 21: return 13275;
    default: return 13235 + static_cast<std::uint32_t>(index);
    }
}

std::uint32_t SettingTipStringId(std::uint32_t command, bool on)
{
    switch (command) {
    case 177: return on ? 13128 : 13120;
    case 178: return on ? 13129 : 13121;
    default: return 0;
    }
}

std::uint32_t WildModeStringId(std::int32_t wildMode)
{
    // A table without wild tiles says so in a line of its own: the
    // minimum-points line's text would state a rule there.
    return wildMode == 2 ? 13141 : wildMode == 1 ? 13144 : 13145;
}

std::uint32_t MinPointsRuleStringId(std::uint32_t ruleWord)
{
    return (ruleWord & 0x04) ? 13143 : 13142;
}

std::uint32_t StatusLineStringId(bool spectator)
{
    return spectator ? 13118 : 13117;
}

std::string FillResString(const std::string& pattern, const std::vector<std::string>& args)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A percent sign that ends the pattern has no letter after it and is kept as text.
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const char f = pattern[i + 1];
        if (f == '%') {
            out += '%';
            ++i;
        } else if (f == 'd' || f == 'u' || f == 's') {
            // Argument text is not scanned again, so a percent sign inside a name stays as it is.
            if (next < args.size())
                out += args[next];
            ++next;
            ++i;
        } else {
            // Only the percent sign is copied and the next pass takes the letter, so "%5d" comes
            // out unchanged and uses no argument.
            out += c;
        }
    }
    return out;
}

std::string FormatStatusLine(const std::string& pattern, const std::string& userName, const std::string& nickName)
{
    return FillResString(pattern, {userName, nickName});
}

TableInfoPanel BuildTableInfoPanel(const TableInfoInput& in,
                                   const std::function<std::string(std::uint32_t id)>& strings)
{
    TableInfoPanel p;
    p.title = in.tableName;
    // Calling an empty callback would throw, so it yields empty texts instead; the panel still
    // gets its four lines in the same positions.
    auto text = [&](std::uint32_t id) { return strings ? strings(id) : std::string(); };
    p.lines.push_back(FillResString(text(13140), {std::to_string(in.base), std::to_string(in.multiple)}));
    p.lines.push_back(text(WildModeStringId(in.wildMode)));
    p.lines.push_back(FillResString(text(13103), {std::to_string(in.minPoints)}));
    p.lines.push_back(text(MinPointsRuleStringId(in.ruleWord)));
    return p;
}

std::vector<std::int32_t> CountdownDigits(std::int32_t seconds)
{
    std::vector<std::int32_t> digits;
    // Runs until nothing is left and there are two digits: 7 gives 0 7, and 125 gives 1 2 5.
    for (std::int32_t left = std::max(0, seconds); left > 0 || digits.size() < 2; left /= 10)
        digits.insert(digits.begin(), left % 10);
    return digits;
}

std::int32_t CaptionHitTest(std::int32_t x, std::int32_t y, std::int32_t captionHeight)
{
    if (y >= captionHeight)
        return 1;
    return x < 20 ? 3 : 2;
}

std::int32_t ListenHintCells(std::int32_t width, std::int32_t cellWidth, std::int32_t leftCap, std::int32_t rightCap)
{
    if (cellWidth <= 0)
        return 0;
    return std::max(0, (width - leftCap - rightCap) / cellWidth);
}

HintPanel ListenHintPanel(std::int32_t waits, std::int32_t maxCells, std::int32_t cellWidth,
                          std::int32_t leftCap, std::int32_t rightCap, std::int32_t height,
                          std::int32_t tileCentreX, std::int32_t controlLeft, std::int32_t controlBottom)
{
    HintPanel p;
    p.cells = std::max(0, std::min(waits, maxCells));
    p.width = p.cells * cellWidth + leftCap + rightCap;
    p.height = height;
    p.left = tileCentreX - p.width / 2;
    if (p.left + p.width > controlLeft)
        p.left = controlLeft - p.width;
    // Clamped last, so the left edge wins over the control. Three cells of 40 with caps of 10 are
    // 140 wide; centred on 100 they start at 30. A control at 150 moves that to 10, one at 120 to
    // -20 and so to 0.
    p.left = std::max(0, p.left);
    p.top = controlBottom - height;
    return p;
}
