/*
 * Sorts typed chat text, packs commands into a fixed message body and turns received lines into
 * bubble text. ClassifyChatInput decides the route of a typed line before anything is built. For a
 * received line, ParseChatLine drops ignored ones first, then finds the bracketed name, its seat,
 * the colon and the message, each search starting where the last one ended. Text is searched and
 * cut through the GBK helpers, so the functions keep no state between calls.
 */
#include "client/ChatRelay.h"

#include <cstring>
#include <string_view>

#include "base/GbkText.h"

namespace kel {

namespace {

constexpr std::string_view kColon = "：";
constexpr std::string_view kWhisper = "传音入密";

bool StartsNoCase(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix) {
        const auto a = static_cast<unsigned char>(*text), b = static_cast<unsigned char>(*prefix);
        // Setting bit 0x20 folds ASCII case, 'W' 0x57 to 'w' 0x77; a text shorter than the prefix
        // fails at its terminator.
        if (a == '\0' || (a | 0x20) != (b | 0x20))
            return false;
    }
    return true;
}

// Where the message starts after the colon: after the last complete tag
// ("<" with a later ">") that follows it.
std::size_t MessageStart(std::string_view text, std::size_t from)
{
    std::size_t start = from;
    std::size_t at = from;
    for (;;) {
        const std::size_t open = GbkFind(text, "<", at);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = GbkFind(text, ">", open + 1);
        if (close == std::string_view::npos)
            break;
        // An unclosed "<" stays in the message: "<b>hi <3" starts at 3 and gives "hi <3".
        start = close + 1;
        at = close + 1;
    }
    return start;
}

} // namespace

ChatInput ClassifyChatInput(const char* text, bool spectating)
{
    ChatInput input;
    if (text == nullptr || *text == '\0')
        return input;
    // Tested before the font and spectator rules, so "^^" anywhere makes a command and bubble
    // stays false.
    if (GbkFind(text, "^^") != std::string_view::npos) {
        input.kind = ChatInputKind::Command;
        return input;
    }
    input.kind = ChatInputKind::Line;
    const bool symbols = StartsNoCase(text, "<f=Webdings") || StartsNoCase(text, "<f=Wingdings");
    const bool graves = text[0] == '`' && text[1] == '`';
    input.bubble = !symbols && !graves && !spectating;
    return input;
}

std::array<std::uint8_t, ChatCommandLayout::kSize> BuildChatCommand(const char* userName, const char* text)
{
    std::array<std::uint8_t, ChatCommandLayout::kSize> body{};
    char* base = reinterpret_cast<char*>(body.data());
    // Field widths come from the offsets: 20 - 0 = 20 bytes for the name, 84 - 20 = 64 for the
    // text.
    CopyGbkField(base + ChatCommandLayout::kUserName, ChatCommandLayout::kText - ChatCommandLayout::kUserName,
                 userName);
    CopyGbkField(base + ChatCommandLayout::kText, ChatCommandLayout::kSize - ChatCommandLayout::kText, text);
    return body;
}

bool IsIgnoredChatLine(const char* text)
{
    return text == nullptr || *text == '\0' || std::strncmp(text, kWhisper.data(), kWhisper.size()) == 0;
}

// For "[amy] to bob：<c>hi", with amy and bob seated and bob's nickname Bo, the bubble becomes
// "(对Bo说)hi".
bool ParseChatLine(const char* text, const std::array<ChatSeatName, 4>& seats, ChatLine& out)
{
    if (IsIgnoredChatLine(text))
        return false;
    const std::string_view line(text);
    const std::size_t open = GbkFind(line, "[");
    if (open == std::string_view::npos)
        return false;
    const std::size_t tag = GbkFind(line, "<", open + 1);
    const std::size_t close = GbkFind(line, "]", open + 1);
    // npos is the largest value, so the comparison picks whichever mark exists, or the earlier of
    // two; end is npos only when both are absent.
    const std::size_t end = tag < close ? tag : close;
    if (end == std::string_view::npos)
        return false;
    const std::string_view name = line.substr(open + 1, end - open - 1);

    std::int32_t speaker = -1;
    for (std::size_t s = 0; s < seats.size(); ++s) {
        // The empty test keeps "[]" from matching a seat without a player.
        if (!seats[s].userName.empty() && seats[s].userName == name) {
            speaker = static_cast<std::int32_t>(s);
            break;
        }
    }
    if (speaker < 0)
        return false;
    const std::size_t afterName = close != std::string_view::npos ? close + 1 : end;
    const std::size_t colon = GbkFind(line, kColon, afterName);
    if (colon == std::string_view::npos)
        return false;

    ChatLine result;
    result.seat = speaker;
    const std::string_view before = line.substr(0, colon);
    for (std::size_t s = 0; s < seats.size(); ++s) {
        if (static_cast<std::int32_t>(s) == speaker || seats[s].userName.empty())
            continue;
        // The colon search began at end or later, so end lies within before and substr cannot
        // throw. The first other seat named there, in seat order, becomes the addressee.
        if (GbkFind(before.substr(end), seats[s].userName) != std::string_view::npos) {
            const std::string& who = seats[s].nickName.empty() ? seats[s].userName : seats[s].nickName;
            result.bubble = "(对" + who + "说)";
            break;
        }
    }
    const std::size_t message = MessageStart(line, colon + kColon.size());
    result.bubble.append(line.substr(message));
    // Written only on success, so out keeps its old content on each false return.
    out = std::move(result);
    return true;
}

} // namespace kel
