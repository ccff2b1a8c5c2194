/*
 * Classifies server notices by searching them for known phrases and returns a decision for the
 * caller to carry out. OnText first rewrites the text and then tests it from the top down, so the
 * first matching rule wins and a rewrite decides what later rules see. It also records the
 * unedited text and sometimes clears the show flag. OnId reads both, so the last text notice
 * governs whether an id notice has any effect. RewritePromptBoxText stands apart and keeps no
 * state.
 */
#include "windows/SocketNoticeRules.h"

#include <string_view>

#include "base/GbkText.h"

namespace kel {
namespace {

constexpr std::size_t npos = std::string::npos;

bool Contains(const std::string& text, std::string_view phrase)
{
    return GbkFind(text, phrase) != npos;
}

// Found at a position above 0: the phrase follows something.
bool ContainsAfterStart(const std::string& text, std::string_view phrase)
{
    const std::size_t at = GbkFind(text, phrase);
    return at != npos && at > 0;
}

const char kAllLeft[] = "所有用户已退出，本桌游戏结束！";

} // namespace

bool SocketNoticeRules::IsTrusteeText(const std::string& text)
{
    return Contains(text, "游戏托管中") || Contains(text, "超时自动托管中");
}

NoticeDecision SocketNoticeRules::OnText(const std::string& original, std::int32_t type,
                                         std::int32_t helpId, bool allSeatsInTrustee)
{
    m_szLastText = original;
    NoticeDecision d;
    std::string text = original;
    // Copies the text as it stands at the call, so any rewrite must come first. Type and helpId
    // stay 0 in these decisions.
    const auto leave = [&d, &text](NoticeAction action = NoticeAction::Leave) {
        d.action = action;
        d.text = text;
        return d;
    };

    if (Contains(text, "请您站起!")) {
        m_nShowFlag = 0;
        d.logLines = {"hhh是否显示:0", "进入请您站起"};
        return leave();
    }
    // Puts the bracketed name in front: in "[Tom]..." the "]" is at 4, so the 3 bytes before it
    // are inserted and give "Tom[Tom]...". Without a "]" the text stays as it is.
    if (!text.empty() && text[0] == '[') {
        const std::size_t close = GbkFind(text, "]");
        if (close != npos)
            text.insert(0, text.substr(1, close - 1));
    }
    if (Contains(text, "因为这局游戏结束时")) {
        const std::size_t close = GbkFind(text, "]", 2);
        if (close != npos)
            text.erase(close + 1);
        text += "的游戏豆已大于本房间的最高限制,请您选择其他房间继续游戏!";
    }
    // The replacement holds "游戏结束!", so it runs on to the general end-of-game rule below and
    // leaves with kAllLeft. Other phrases of the notice no longer count.
    if (ContainsAfterStart(text, "网络连接被服务器复位") || ContainsAfterStart(text, "连接被中断"))
        text = "有玩家退出或断线,游戏结束!";
    if (!Contains(text, "游戏结束.") && !Contains(text, "游戏结束!") && ContainsAfterStart(text, "游戏结束"))
        text += "!";
    for (const char* variant : {"游戏将自动结束。!", "游戏将自动结束。！"}) {
        if (ContainsAfterStart(text, variant))
            GbkReplaceAll(text, variant, "游戏将自动结束!");
    }

    if (ContainsAfterStart(text, "稍等一会儿") || ContainsAfterStart(text, "网络重新连通"))
        return leave(NoticeAction::Silent);
    // Matches only with exactly four bytes before the phrase, which is two double-byte characters.
    if (GbkFind(text, "游戏豆不够本房间最低") == 4)
        return leave();
    if (ContainsAfterStart(text, "已经退出该游戏")) {
        text = kAllLeft;
        return leave();
    }
    if (Contains(text, "请您离开!")) {
        d.logLines = {"hhh是否显示:" + std::to_string(m_nShowFlag)};
        return leave();
    }
    // Must precede the "游戏结束" rule, or a text holding both phrases would leave at once instead of
    // starting the worker.
    if (Contains(text, "系统请您退出!"))
        return leave(NoticeAction::TrusteeExit);
    if (Contains(text, "游戏无法继续进行"))
        return leave();
    if (Contains(text, "游戏结束")) {
        text = kAllLeft;
        return leave();
    }
    if (Contains(text, "已经成功解除托管"))
        return leave(NoticeAction::Silent);
    if (Contains(text, "程序出现内部错误")) {
        text = "程序出现内部错误,请退出!";
        if (!allSeatsInTrustee)
            return leave(NoticeAction::Silent);
        text = "所有玩家托管，游戏结束！";
        // With the flag at 0, OnId stays silent until ShowAgain is called or the last text is a
        // trustee notice.
        m_nShowFlag = 0;
        return leave();
    }
    d.action = NoticeAction::Show;
    d.text = text;
    d.type = type;
    d.helpId = helpId;
    d.trusteeMark = IsTrusteeText(text) ? 1 : 0;
    return d;
}

NoticeDecision SocketNoticeRules::OnId(std::int32_t promptId, std::uint32_t type, std::int32_t helpId,
                                       const std::string& promptText, bool frameInTrustee)
{
    NoticeDecision d;
    // A trustee notice as the last text overrides a cleared flag, and the flag stays raised even
    // if the id is rejected below.
    if (IsTrusteeText(m_szLastText))
        m_nShowFlag = 1;
    else if (m_nShowFlag == 0)
        return d;
    if ((promptId != kPromptIdRemoved && promptId != kPromptIdKicked) || type != kIdNoticeType || helpId != -1)
        return d;
    if (frameInTrustee) {
        d.action = NoticeAction::TrusteeExit;
        return d;
    }
    d.action = NoticeAction::Leave;
    d.text = promptText;
    return d;
}

PromptBoxText RewritePromptBoxText(const std::string& text)
{
    PromptBoxText out;
    out.text = text;
    if (ContainsAfterStart(text, "游戏豆失败")) {
        out.endsGame = true;
        return out;
    }
    if (Contains(text, "尊敬的用户")) {
        out.text = "对不起,您还不是会员,您只有成为澜星会员才能拥有请其他用户离开游戏桌的权利!";
        out.membershipNotice = true;
    }
    return out;
}

} // namespace kel
