/*
 * Checks both directions of table chat. Outgoing, a typed line is sorted into ignored, command or
 * plain line, with a flag for the speech bubble, and a command is packed into fixed fields.
 * Incoming, a chat line is matched against the seated names to find the speaker and build the
 * bubble's text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "client/ChatRelay.h"

namespace {

using namespace kel;

TEST(ChatRelay, ClassifiesTypedLines)
{
    // A ^^ makes a command even in mid-line and for a spectator. A plain line loses its bubble for
    // a spectator, a symbol font tag in either letter case or a leading double backquote; a single
    // backquote keeps it.
    struct Case {
        const char* text;
        bool spectating;
        ChatInputKind kind;
        bool bubble;
    } cases[] = {
        {"", false, ChatInputKind::Ignore, false},
        {"^^kick", false, ChatInputKind::Command, false},
        {"hello ^^ there", true, ChatInputKind::Command, false},
        {"你好", false, ChatInputKind::Line, true},
        {"你好", true, ChatInputKind::Line, false},
        {"<F=WINGDINGS>J", false, ChatInputKind::Line, false},
        {"<f=Webdings>a", false, ChatInputKind::Line, false},
        {"<f=Arial>a", false, ChatInputKind::Line, true},
        {"``face", false, ChatInputKind::Line, false},
        {"`x", false, ChatInputKind::Line, true},
    };
    for (const Case& c : cases) {
        const ChatInput in = ClassifyChatInput(c.text, c.spectating);
        EXPECT_EQ(in.kind, c.kind) << c.text;
        EXPECT_EQ(in.bubble, c.bubble) << c.text;
    }
    EXPECT_EQ(ClassifyChatInput(nullptr, false).kind, ChatInputKind::Ignore);
}

TEST(ChatRelay, CommandBodyCutsOnWholeCharacters)
{
    // 63 bytes of "a" then a two-byte character: the character would
    // straddle the field's end, so it is left out whole.
    std::string text(62, 'a');
    text += "中";
    const auto body = BuildChatCommand("player1", (text + "^^").c_str());
    EXPECT_STREQ(reinterpret_cast<const char*>(body.data()), "player1");
    const char* field = reinterpret_cast<const char*>(body.data() + ChatCommandLayout::kText);
    // 62 letters plus two bytes would fill all 64 and leave no room for a terminator.
    EXPECT_EQ(std::string(field, strnlen(field, 64)), std::string(62, 'a'));
}

class ChatLineTest : public ::testing::Test {
protected:
    std::array<ChatSeatName, 4> m_Seats{{{"alice", "Al"}, {"bob", ""}, {"", ""}, {"carol", "小卡"}}};

    ChatLine Parse(const char* text, bool expectHit = true)
    {
        ChatLine line;
        EXPECT_EQ(ParseChatLine(text, m_Seats, line), expectHit) << text;
        return line;
    }
};

TEST_F(ChatLineTest, FindsSpeakerAddresseeAndMessage)
{
    ChatLine line = Parse("[alice]：hello");
    EXPECT_EQ(line.seat, 0);
    EXPECT_EQ(line.bubble, "hello");

    // The tags beside the name and before the message are dropped, and carol is shown by her
    // nickname.
    line = Parse("[bob<c=255>]对carol说：<f=宋体><s=9>好牌");
    EXPECT_EQ(line.seat, 1);
    EXPECT_EQ(line.bubble, "(对小卡说)好牌");

    line = Parse("[carol]对bob说：hi");
    EXPECT_EQ(line.bubble, "(对bob说)hi"); // no nickname: the user name
}

TEST_F(ChatLineTest, RefusesLinesWithoutASeatedSpeakerOrColon)
{
    // Each line breaks one rule: dave is not seated, alic is only the start of a name, then come
    // an ASCII colon, missing brackets and text before the bracket.
    Parse("[dave]：hello", false);
    Parse("[alic]：hello", false);
    Parse("[alice]: hello", false);
    Parse("alice：hello", false);
    Parse("传音入密[alice]：hello", false);
    EXPECT_TRUE(IsIgnoredChatLine("传音入密 x"));
    EXPECT_TRUE(IsIgnoredChatLine(""));
    EXPECT_FALSE(IsIgnoredChatLine("[alice]：x"));
}

} // namespace
