// The two message-box hooks the application gives the platform socket,
// with what they do to the table: show the prompt box, end the game, or
// hand a removed trustee player to the trustee-exit worker. The rules are
// SocketNoticeRules; the host supplies the windows and the connection.
//
// Ending the game disconnects first and shows the notice after, so that no
// further notice can arrive (and stack another box) while it is on screen,
// and it happens once however many notices ask for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "windows/SocketNoticeRules.h"

namespace kel {

struct SocketNoticeHost
{
    // ShowPromptBox: text, button mode, type, id, different index; the
    // dialog's answer.
    std::function<int(const std::string& text, std::int32_t mode, std::int32_t type, std::int32_t id,
                      std::int32_t differentIndex)>
        showPrompt;
    std::function<void()> disconnect;
    std::function<void()> closeFrame;  // posts 0x812C to the main window
    std::function<bool()> allSeatsInTrustee;
    // The frame's trustee flag (the own seat was put in trustee mode).
    std::function<bool()> frameInTrustee;
    std::function<void()> clearFrameTrustee;
    std::function<void()> startTrusteeExit;
    std::function<void()> setMembershipNotice;
    std::function<std::string(std::uint32_t id)> loadString;
    std::function<std::int32_t()> ownSeat;
    std::function<void(const std::string& line)> log;
    // A question the socket waits on while it asks (the time-out's Yes or
    // No): shown at once, modally, with the type's own buttons; the button
    // pressed.
    std::function<int(const std::string& text, std::uint32_t type)> ask;
};

class SocketNoticeHooks
{
public:
    static constexpr char kTrusteeExitText[] = "由于托管了游戏,系统请您退出!";

    explicit SocketNoticeHooks(SocketNoticeHost host) : m_Host(std::move(host)) {}

    // The socket's hooks; both answer 1.
    int OnText(const char* text, std::uint32_t type, int helpId);
    int OnId(std::uint32_t promptId, std::uint32_t type, int helpId);

    // ShowPromptBox: the failed-beans notice ends the game, the
    // membership notice is reworded; the dialog's answer.
    int ShowPromptBox(const std::string& text, std::int32_t mode, std::int32_t type, std::int32_t id,
                      std::int32_t differentIndex);
    // The leave path: disconnect, show the text, close the frame; once.
    void Leave(const std::string& text);
    // The trustee-exit worker's end, on the UI thread.
    void FinishTrusteeExit() { Leave(kTrusteeExitText); }

    // Until the table window is up, a connection or login failure that the
    // id hook does not act on is still shown, so a start that ends tells
    // the player why, and a question is asked while its wait goes on and
    // answered with its own buttons; once the table is up such notices are
    // dropped.
    void SetStartingUp(bool startingUp) { m_bStartingUp = startingUp; }

    // The prompt's OK button.
    void ShowAgain() { m_Rules.ShowAgain(); }
    const SocketNoticeRules& Rules() const { return m_Rules; }
    bool Leaving() const { return m_bLeaving; }

private:
    void Log(const std::string& line) const;

    SocketNoticeHost m_Host;
    SocketNoticeRules m_Rules;
    bool m_bLeaving = false;
    bool m_bStartingUp = false;
};

} // namespace kel
