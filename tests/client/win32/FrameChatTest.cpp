// The frame's chat driven through its host with a fake frame and no chat
// control: what the relay sends, which seat bubble shows a line between
// which points, the command's answer, the table text, and the rows of the
// game's list the chat binds.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "client/win32/FrameChat.h"
#include "graphics/ThemeLayout.h"
#include "platform/net/QVMsgFrame.h"
#include "table/GameMessageList.h"
#include "tests/support/BodyBytes.h"

namespace {

struct FakeChatHost final : kel::IFrameChatHost {
    struct Bubble {
        std::int32_t index;
        std::string text;
        std::int32_t showX, tailX;
        int placement;
    };
    kel::ThemeLayout layout;
    bool spectator = false;
    std::array<kel::ChatSeatName, 4> seats;
    std::int32_t views[4] = {3, 0, 1, 2};
    std::vector<QVMsgFramePtr> sent;
    std::vector<Bubble> bubbles;
    std::vector<std::pair<std::string, UINT>> boxes;
    std::vector<std::string> notices;

    const kel::ThemeLayout* Layout() const override { return &layout; }
    bool IsSpectator() const override { return spectator; }
    std::string OwnUserName() const override { return "me"; }
    std::string OwnSeatUserName() const override { return seats[0].userName; }
    bool CountsWealth() const override { return false; }
    std::array<kel::ChatSeatName, 4> SeatNames() const override { return seats; }
    std::int32_t ViewOfSeat(std::int32_t seat) const override { return seat >= 0 && seat < 4 ? views[seat] : -1; }
    void SendGameMsg(const QVMsgFrame& frame) override
    {
        sent.push_back(QVMsgFrame::Make(frame.Id(), frame.Code(), frame.Body(), frame.BodyLength()));
    }
    bool ShowBubble(std::int32_t bubble, const char* text, kel::QVPoint show, kel::QVPoint tail,
                    int placement) override
    {
        bubbles.push_back({bubble, text, show.x, tail.x, placement});
        return true;
    }
    void ShowBox(const char* text, UINT style) override { boxes.emplace_back(text, style); }
    void AddNotice(const char* text) override { notices.emplace_back(text); }
};

class FrameChatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int v = 0; v < 4; ++v) {
            host.layout.ptShow[v] = {100 + v, 0};
            host.layout.ptTail[v] = {200 + v, 0};
        }
        host.seats[0] = {"me", "Me"};
        host.seats[1] = {"east", "East"};
        host.seats[2] = {"south", "South"};
    }
    FakeChatHost host;
    kel::FrameChat chat{host};
};

} // namespace

// A typed line shows in the own view's bubble (view 3, placement 0) unless
// it is a symbol-font line or the player only watches; a line holding "^^"
// is a command for the server with the own user name, and nothing shows.
TEST_F(FrameChatTest, TypedLinesGoToTheOwnBubbleOrToTheServer)
{
    chat.OnChatInput("hello");
    ASSERT_EQ(1u, host.bubbles.size());
    EXPECT_EQ(3, host.bubbles[0].index);
    EXPECT_EQ("hello", host.bubbles[0].text);
    EXPECT_EQ(103, host.bubbles[0].showX);
    EXPECT_EQ(203, host.bubbles[0].tailX);
    EXPECT_EQ(0, host.bubbles[0].placement);

    chat.OnChatInput("<f=Wingdings>J");
    chat.OnChatInput("");
    host.spectator = true;
    chat.OnChatInput("watching");
    EXPECT_EQ(1u, host.bubbles.size());
    EXPECT_TRUE(host.sent.empty());

    chat.OnChatInput("kick^^east");
    ASSERT_EQ(1u, host.sent.size());
    EXPECT_EQ(GameMsg::kChatCommand, host.sent[0]->Id());
    ASSERT_EQ(kel::ChatCommandLayout::kSize, host.sent[0]->BodyLength());
    const char* body = reinterpret_cast<const char*>(host.sent[0]->Body());
    EXPECT_STREQ("me", body + kel::ChatCommandLayout::kUserName);
    EXPECT_STREQ("kick^^east", body + kel::ChatCommandLayout::kText);
    EXPECT_EQ(1u, host.bubbles.size());
}

// A received line shows over its speaker's seat at that seat's view, with
// placement 1 on view 2; a whisper or an unseated speaker shows nothing.
TEST_F(FrameChatTest, ReceivedLinesShowOverTheSpeakersSeat)
{
    chat.OnChatLine("[south]：good hand");
    chat.OnChatLine("[east]对[south]说：hi");
    chat.OnChatLine("传音入密[east]：secret");
    chat.OnChatLine("[stranger]：hi");
    ASSERT_EQ(2u, host.bubbles.size());
    EXPECT_EQ(2, host.bubbles[0].index);
    EXPECT_EQ(101, host.bubbles[0].showX);
    EXPECT_EQ(0, host.bubbles[0].placement);
    EXPECT_EQ("good hand", host.bubbles[0].text);
    EXPECT_EQ(1, host.bubbles[1].index);
    EXPECT_EQ(100, host.bubbles[1].showX);
    EXPECT_EQ("(对South说)hi", host.bubbles[1].text);

    // A seat's bubble asked for by seat shows at the seat's view.
    EXPECT_TRUE(chat.ShowSeatBubble(3, "tip"));
    EXPECT_EQ(2, host.bubbles.back().index);
    EXPECT_EQ(1, host.bubbles.back().placement);
    host.views[3] = -1;
    EXPECT_FALSE(chat.ShowSeatBubble(3, "tip"));
}

// The command's answer: code 1 succeeded, any other failed, in a style-48
// box. The table text keeps its value and text; a short one changes
// nothing. Without the chat control, system lines become moving notices.
TEST_F(FrameChatTest, AnswersTableTextAndSystemLines)
{
    for (std::uint32_t code : {1u, 0u}) {
        QVMsgFramePtr f = QVMsgFrame::Make(GameMsg::kCommandResult, code, nullptr, 0);
        chat.OnCommandResult(f.get());
    }
    ASSERT_EQ(2u, host.boxes.size());
    EXPECT_EQ("使用命令成功!", host.boxes[0].first);
    EXPECT_EQ("使用命令失败!", host.boxes[1].first);
    EXPECT_EQ(48u, host.boxes[1].second);

    std::vector<std::uint8_t> body(8, 0);
    kel::test::PutU32(body, 0, 7);
    kel::test::PutText(body, 8, "table");
    chat.OnTableText(QVMsgFrame::Make(GameMsg::kTableText, 0, body.data(), body.size()).get());
    EXPECT_EQ(7u, chat.TableTextValue());
    EXPECT_EQ("table", chat.TableText());
    chat.OnTableText(QVMsgFrame::Make(GameMsg::kTableText, 0, body.data(), 2).get());
    EXPECT_EQ(7u, chat.TableTextValue());
    EXPECT_EQ("table", chat.TableText());

    chat.AppendSystemLine("seat change");
    EXPECT_EQ(std::vector<std::string>{"seat change"}, host.notices);
}

// The chat binds exactly its rows of the game's list.
TEST_F(FrameChatTest, BindsItsRowsOfTheList)
{
#define KEL_TEST_ID(name, id, handler) id,
#define KEL_TEST_CHAT(name, id, route, handler) KEL_GAME_ROUTE(Chat, route, KEL_TEST_ID, name, id, handler)
    const std::set<std::uint32_t> rows = {KEL_GAME_MESSAGES(KEL_TEST_CHAT)};
#undef KEL_TEST_CHAT
#undef KEL_TEST_ID
    EXPECT_EQ((std::set<std::uint32_t>{GameMsg::kTableText, GameMsg::kCommandResult}), rows);
    CGameDispatcher dispatcher;
    chat.Bind(dispatcher);
    for (std::uint32_t id : rows)
        EXPECT_TRUE(dispatcher.GetHandler(id)) << std::hex << id;
    QVMsgFramePtr f = QVMsgFrame::Make(GameMsg::kCommandResult, 1, nullptr, 0);
    dispatcher.Dispatch(f.get());
    EXPECT_EQ(1u, host.boxes.size());
}
