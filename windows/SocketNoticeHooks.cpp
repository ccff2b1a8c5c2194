/*
 * Carries out what SocketNoticeRules decides for notices from the socket, using the callbacks in
 * the host. OnText and OnId gather the facts the rules need, then show a prompt, start the trustee
 * exit or call Leave. Leave sets m_bLeaving, which is never cleared, and from then on both hooks
 * drop notices and answer 1. Optional callbacks are tested before use, because calling an empty
 * std::function throws.
 */
#include "windows/SocketNoticeHooks.h"

#include "base/GbkText.h"

namespace kel {

namespace {

// The buttons of a message-box type; an OK alone asks nothing.
constexpr std::uint32_t kButtonsMask = 0xF;
constexpr std::uint32_t kOkOnly = 0;

} // namespace

void SocketNoticeHooks::Log(const std::string& line) const
{
    if (m_Host.log)
        m_Host.log(line);
}

int SocketNoticeHooks::OnText(const char* text, std::uint32_t type, int helpId)
{
    const std::string given = text ? text : "";
    Log("进入QVSocketMsgMoxStr " + given);
    if (m_bLeaving) {
        Log("the game is ending: notice dropped");
        return 1;
    }
    // The host is asked about the seats only when the text holds the internal-error phrase; for
    // other texts the flag is simply false.
    const bool allTrustee = m_Host.allSeatsInTrustee && GbkFind(given, "程序出现内部错误") != std::string::npos &&
                            m_Host.allSeatsInTrustee();
    const NoticeDecision d = m_Rules.OnText(given, std::int32_t(type), helpId, allTrustee);
    for (const std::string& line : d.logLines)
        Log(line);
    switch (d.action) {
    case NoticeAction::Show:
        ShowPromptBox(d.text, 0, d.type, d.helpId, d.trusteeMark);
        break;
    case NoticeAction::Leave:
        Leave(d.text);
        break;
    case NoticeAction::TrusteeExit:
        // This only starts the worker; the game ends later, when FinishTrusteeExit calls Leave.
        if (m_Host.startTrusteeExit)
            m_Host.startTrusteeExit();
        break;
    case NoticeAction::Silent:
        break;
    }
    return 1;
}

int SocketNoticeHooks::OnId(std::uint32_t promptId, std::uint32_t type, int helpId)
{
    const std::string text = m_Host.loadString ? m_Host.loadString(promptId) : std::string();
    Log("QVSocketmsgBoxID::nIDPrompt::nType :: nIDHelp  " + std::to_string(promptId) + ", " +
        std::to_string(type) + ", " + std::to_string(helpId) + "，, " + std::to_string(m_Rules.ShowFlag()));
    // Checked after logging, so the log still records notices that arrive while the game is
    // ending.
    if (m_bLeaving)
        return 1;
    const bool frameTrustee = m_Host.frameInTrustee && m_Host.frameInTrustee();
    const NoticeDecision d = m_Rules.OnId(std::int32_t(promptId), type, helpId, text, frameTrustee);
    if (d.action == NoticeAction::TrusteeExit || d.action == NoticeAction::Leave) {
        const std::int32_t seat = m_Host.ownSeat ? m_Host.ownSeat() : -1;
        Log("own seat " + std::to_string(seat) + ", trustee flag " + std::to_string(frameTrustee ? 1 : 0));
    }
    if (d.action == NoticeAction::TrusteeExit) {
        // The flag is cleared before the exit starts, and it was read into frameTrustee earlier,
        // so the log line above still reports its old value.
        if (m_Host.clearFrameTrustee)
            m_Host.clearFrameTrustee();
        if (m_Host.startTrusteeExit)
            m_Host.startTrusteeExit();
    } else if (d.action == NoticeAction::Leave) {
        Leave(d.text);
    } else if (m_bStartingUp && !text.empty()) {
        // Only the low four bits choose the buttons, so an icon bit doesn't make a question: type
        // 0x24 asks, type 0x30 is a plain notice. Without an `ask` callback a question is shown as
        // a notice and answered with 1.
        if ((type & kButtonsMask) != kOkOnly && m_Host.ask) {
            // The socket goes on waiting only on this answer.
            const int answer = m_Host.ask(text, type);
            Log("start-up question " + std::to_string(promptId) + " answered " + std::to_string(answer));
            // The one path on which this hook returns something other than its fixed 1.
            return answer;
        }
        Log("start-up notice shown");
        ShowPromptBox(text, 0, 0, 0, 0);
    }
    return 1;
}

int SocketNoticeHooks::ShowPromptBox(const std::string& text, std::int32_t mode, std::int32_t type, std::int32_t id,
                                     std::int32_t differentIndex)
{
    // The text is reworded before anything is shown, and the rewrite may turn the prompt into the
    // end of the game; the answer is then 1 and the caller's mode and type are ignored.
    const PromptBoxText p = RewritePromptBoxText(text);
    if (p.endsGame) {
        Leave(p.text);
        return 1;
    }
    if (p.membershipNotice && m_Host.setMembershipNotice)
        m_Host.setMembershipNotice();
    return m_Host.showPrompt ? m_Host.showPrompt(p.text, mode, type, id, differentIndex) : 1;
}

void SocketNoticeHooks::Leave(const std::string& text)
{
    if (m_bLeaving)
        return;
    // Set before any callback runs, so a notice raised during the disconnect or while the prompt
    // is open finds the game already leaving.
    m_bLeaving = true;
    if (m_Host.disconnect)
        m_Host.disconnect();
    // Shown as the prompt box words it; the game is ending already, so a
    // text that would end it again is simply shown.
    const PromptBoxText p = RewritePromptBoxText(text);
    if (p.membershipNotice && m_Host.setMembershipNotice)
        m_Host.setMembershipNotice();
    // Goes straight to the host instead of through ShowPromptBox, whose call back to Leave would
    // return at once and show nothing for a text that ends the game.
    if (m_Host.showPrompt)
        m_Host.showPrompt(p.text, 0, 0, 0, 0);
    // Comes last, so the frame is asked to close only after the prompt call has returned.
    if (m_Host.closeFrame)
        m_Host.closeFrame();
}

} // namespace kel
