// The relay between the chat control and the table: what a line the player
// typed turns into (a chat command for the server, or a line for the chat
// control and the own bubble), and who said what to whom in a line the
// chat server sent.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "table/GameMessageList.h"

namespace kel {

// 0x35140, the chat command: the own user name, then the command text.
namespace ChatCommandLayout {
constexpr std::size_t kUserName = 0;   // char[20]
constexpr std::size_t kText = 20;      // char[64]
constexpr std::size_t kSize = 84;
} // namespace ChatCommandLayout

enum class ChatInputKind { Ignore, Command, Line };

struct ChatInput {
    ChatInputKind kind = ChatInputKind::Ignore;
    bool bubble = false; // a Line also shown in the own seat's bubble
};

// A typed line: empty is ignored, one holding "^^" is a command; other
// lines go to the chat control and, unless they are symbol-font lines,
// start with two grave accents or the player only watches, to the bubble.
ChatInput ClassifyChatInput(const char* text, bool spectating);

// The 84-byte body of 0x35140; both texts cut on whole GBK characters.
std::array<std::uint8_t, ChatCommandLayout::kSize> BuildChatCommand(const char* userName, const char* text);

// The names of the seats a received line is matched against.
struct ChatSeatName {
    std::string userName; // empty: no player
    std::string nickName;
};

struct ChatLine {
    std::int32_t seat = -1;  // the speaker's seat
    std::string bubble;      // "(对<nick>说)" prefix, then the message
};

// True when a received line is ignored outright (not even given to the
// chat control): empty, or a whisper ("传音入密").
bool IsIgnoredChatLine(const char* text);

// The speaker and the bubble text of a received line; false when the
// speaker is not seated or the line has no full-width colon after the name.
bool ParseChatLine(const char* text, const std::array<ChatSeatName, 4>& seats, ChatLine& out);

} // namespace kel
