// The game's reading of the server notices that the platform socket shows
// through its two message-box hooks: known server texts are reworded, and
// each notice is shown, silenced, ends the game (show, disconnect, close
// the frame) or starts the trustee-exit worker. The state the hooks share
// (the show flag and the last server text) lives here; the hooks on the
// UI thread own one instance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

enum class NoticeAction
{
    Show,         // the prompt box, the connection stays open
    Silent,       // nothing is shown
    Leave,        // the prompt box, then disconnect and close the frame
    TrusteeExit,  // the trustee-exit worker takes over
};

struct NoticeDecision
{
    NoticeAction action = NoticeAction::Silent;
    std::string text;         // the text to show, reworded
    std::int32_t type = 0;    // the prompt box's type and id
    std::int32_t helpId = 0;
    std::int32_t trusteeMark = 0;  // 1: the prompt's trustee notice
    std::vector<std::string> logLines;  // for the main log, in order
};

// The prompt ids of the id hook that end the game.
constexpr std::int32_t kPromptIdRemoved = 29900;
constexpr std::int32_t kPromptIdKicked = 29903;
constexpr std::uint32_t kIdNoticeType = 0x30;  // MB_ICONEXCLAMATION

class SocketNoticeRules
{
public:
    // A notice given as text. allSeatsInTrustee: every seat's player has a
    // state bit 0x04, 0x20 or 0x40 (asked only for an internal error).
    NoticeDecision OnText(const std::string& text, std::int32_t type, std::int32_t helpId,
                          bool allSeatsInTrustee);

    // A notice given as a prompt id; promptText is the id's resource
    // string. frameInTrustee: the frame's trustee flag (the caller clears
    // it when the answer is TrusteeExit).
    NoticeDecision OnId(std::int32_t promptId, std::uint32_t type, std::int32_t helpId,
                        const std::string& promptText, bool frameInTrustee);

    // The prompt dialog's OK button turns showing back on.
    void ShowAgain() { m_nShowFlag = 1; }
    std::int32_t ShowFlag() const { return m_nShowFlag; }
    const std::string& LastText() const { return m_szLastText; }

    // True when the text is a trustee notice ("游戏托管中", "超时自动托管中").
    static bool IsTrusteeText(const std::string& text);

private:
    std::int32_t m_nShowFlag = 1;
    std::string m_szLastText;
};

// What ShowPromptBox makes of a text before it opens the prompt dialog.
struct PromptBoxText
{
    std::string text;
    bool endsGame = false;       // a failed-beans notice: shown once, then the game ends
    bool membershipNotice = false;  // the frame's membership-notice flag is set
};
PromptBoxText RewritePromptBoxText(const std::string& text);

} // namespace kel
