// The socket notice hooks: rewording, what each notice does, and the show
// flag shared by the text and id hooks.
#include <gtest/gtest.h>

#include <string>

#include "windows/SocketNoticeRules.h"

namespace {

using kel::NoticeAction;
using kel::SocketNoticeRules;

// Feeds notices to the text hook and the id hook and compares the decision each call returns.
// Table cases build a new rules object each time, so one notice's effect on the show flag can't
// leak into the next case. The later id-hook checks keep one object on purpose: a text notice
// clears the flag, which silences the id hook until another call sets it again. The prompt box
// rewording is a free function and takes no part in that state.
TEST(SocketNoticeRules, TextRulesRewordAndDecide)
{
    // Cases come in near pairs that differ in one thing, mostly where the key phrase sits: 稍等 at
    // the start is shown, but after 请 it is silent. Keep both halves of a pair when changing a
    // rule, since one alone would pass with a plain substring search.
    struct Case {
        const char* name;
        std::string text;
        bool allTrustee;
        NoticeAction action;
        std::string shown;  // empty: the text as given
    } cases[] = {
        {"plain notice", "您好", false, NoticeAction::Show, ""},
        {"wait at the start is shown", "稍等一会儿再试", false, NoticeAction::Show, ""},
        {"wait later is silent", "请稍等一会儿", false, NoticeAction::Silent, ""},
        {"reconnected", "网络重新连通了", false, NoticeAction::Show, ""},
        {"reconnected later", "提示:网络重新连通", false, NoticeAction::Silent, ""},
        {"beans too few at byte 4", "玩家游戏豆不够本房间最低要求", false, NoticeAction::Leave, ""},
        {"beans too few elsewhere", "游戏豆不够本房间最低要求", false, NoticeAction::Show, ""},
        {"beans too few later", "您的玩家游戏豆不够本房间最低", false, NoticeAction::Show, ""},
        {"stand up", "请您站起!", false, NoticeAction::Leave, ""},
        {"reset", "提示:网络连接被服务器复位", false, NoticeAction::Leave, "所有用户已退出，本桌游戏结束！"},
        {"left the game", "张三已经退出该游戏", false, NoticeAction::Leave, "所有用户已退出，本桌游戏结束！"},
        {"asked to leave", "请您离开!", false, NoticeAction::Leave, ""},
        {"removed in trustee", "由于托管,系统请您退出!", false, NoticeAction::TrusteeExit, ""},
        {"cannot go on", "游戏无法继续进行", false, NoticeAction::Leave, ""},
        {"trustee ended", "已经成功解除托管", false, NoticeAction::Silent, ""},
        {"internal error, some seats", "程序出现内部错误", false, NoticeAction::Silent, ""},
        {"internal error, all in trustee", "程序出现内部错误", true, NoticeAction::Leave, "所有玩家托管，游戏结束！"},
        {"game over at the start", "游戏结束", false, NoticeAction::Leave, "所有用户已退出，本桌游戏结束！"},
        {"bracket copied to the front", "[甲]乙", false, NoticeAction::Show, "甲[甲]乙"},
        {"bracket without close", "[甲乙", false, NoticeAction::Show, ""},
        {"too rich", "[甲]因为这局游戏结束时您", false, NoticeAction::Show,
         "甲[甲]的游戏豆已大于本房间的最高限制,请您选择其他房间继续游戏!"},
        {"doubled stop", "五秒后游戏将自动结束。！", false, NoticeAction::Show, "五秒后游戏将自动结束!"},
    };
    for (const auto& c : cases) {
        SocketNoticeRules rules;
        // The last argument decides the outcome only for the internal error pair: false gives
        // Silent, true gives Leave with a reworded text.
        const kel::NoticeDecision d = rules.OnText(c.text, 0x30, 7, c.allTrustee);
        EXPECT_EQ(d.action, c.action) << c.name;
        // The text is compared only for Show and Leave. For Silent and TrusteeExit the test leaves
        // it open what the decision's text holds.
        if (d.action != NoticeAction::Silent && d.action != NoticeAction::TrusteeExit) {
            EXPECT_EQ(d.text, c.shown.empty() ? c.text : c.shown) << c.name;
        }
        // LastText keeps the notice as it came in, even when the decision carries another text:
        // the reset case shows 所有用户已退出 but must still remember 网络连接被服务器复位.
        EXPECT_EQ(rules.LastText(), c.text) << c.name;
    }
}

TEST(SocketNoticeRules, TrusteeNoticesAreMarked)
{
    SocketNoticeRules rules;
    const kel::NoticeDecision d = rules.OnText("您已超时自动托管中", 64, 0, false);
    EXPECT_EQ(d.action, NoticeAction::Show);
    // Type and help id come back as they were passed in, 64 and 0.
    EXPECT_EQ(d.type, 64);
    EXPECT_EQ(d.helpId, 0);
    EXPECT_EQ(d.trusteeMark, 1);
    // Same type and help id as above but no trustee wording, so the mark must come from the text.
    EXPECT_EQ(rules.OnText("您好", 64, 0, false).trusteeMark, 0);
}

TEST(SocketNoticeRules, IdHookActsOnlyOnTheRemovalIdsWhileShowing)
{
    // The first two rows are the ones that act. The other three each spoil one condition, the id,
    // the type or the help value, and each alone is enough to silence the hook.
    struct Case {
        std::int32_t id;
        std::uint32_t type;
        std::int32_t help;
        NoticeAction action;
    } cases[] = {
        {kel::kPromptIdRemoved, 0x30, -1, NoticeAction::Leave},
        {kel::kPromptIdKicked, 0x30, -1, NoticeAction::Leave},
        {29901, 0x30, -1, NoticeAction::Silent},
        {kel::kPromptIdKicked, 0x10, -1, NoticeAction::Silent},
        {kel::kPromptIdKicked, 0x30, 0, NoticeAction::Silent},
    };
    for (const auto& c : cases) {
        // A new object starts with the flag letting the id hook act, otherwise the first two rows
        // would be silent.
        SocketNoticeRules rules;
        const kel::NoticeDecision d = rules.OnId(c.id, c.type, c.help, "removed", false);
        EXPECT_EQ(d.action, c.action) << c.id << " " << c.type << " " << c.help;
        if (d.action == NoticeAction::Leave) {
            EXPECT_EQ(d.text, "removed");
        }
    }

    SocketNoticeRules rules;
    // The same id, type and help value as the kicked row; only the trustee argument turns Leave
    // into TrusteeExit.
    EXPECT_EQ(rules.OnId(kel::kPromptIdKicked, 0x30, -1, "x", true).action, NoticeAction::TrusteeExit);

    // "请您站起!" stops the id hook until a trustee notice or the prompt's OK.
    rules.OnText("请您站起!", 0, 0, false);
    EXPECT_EQ(rules.ShowFlag(), 0);
    EXPECT_EQ(rules.OnId(kel::kPromptIdKicked, 0x30, -1, "x", false).action, NoticeAction::Silent);
    // With the flag at 0 the trustee argument makes no difference: both calls are silent.
    EXPECT_EQ(rules.OnId(kel::kPromptIdKicked, 0x30, -1, "x", true).action, NoticeAction::Silent);
    rules.OnText("游戏托管中", 64, 0, false);
    // The trustee notice set the flag again, and acting on the id doesn't use it up: it still
    // reads 1 afterwards.
    EXPECT_EQ(rules.OnId(kel::kPromptIdKicked, 0x30, -1, "x", true).action, NoticeAction::TrusteeExit);
    EXPECT_EQ(rules.ShowFlag(), 1);

    // With all seats in trustee the internal error ends the game and clears the flag, as the
    // stand-up notice did.
    rules.OnText("程序出现内部错误", 0, 0, true);
    EXPECT_EQ(rules.ShowFlag(), 0);
    rules.ShowAgain();
    EXPECT_EQ(rules.OnId(kel::kPromptIdRemoved, 0x30, -1, "x", false).action, NoticeAction::Leave);
}

TEST(SocketNoticeRules, PromptBoxRewording)
{
    // 游戏豆失败 ends the game only with something before it. Here 扣除 stands in front, and the text
    // itself stays unchanged.
    kel::PromptBoxText t = kel::RewritePromptBoxText("扣除游戏豆失败");
    EXPECT_TRUE(t.endsGame);
    EXPECT_EQ(t.text, "扣除游戏豆失败");
    EXPECT_FALSE(kel::RewritePromptBoxText("游戏豆失败").endsGame);  // at the start: shown only

    // The membership text replaces the whole message; nothing of 请升级 is left in it.
    t = kel::RewritePromptBoxText("尊敬的用户:请升级");
    EXPECT_TRUE(t.membershipNotice);
    EXPECT_EQ(t.text, "对不起,您还不是会员,您只有成为澜星会员才能拥有请其他用户离开游戏桌的权利!");
    EXPECT_FALSE(kel::RewritePromptBoxText("您好").membershipNotice);
}

} // namespace
