// The frame's seat tips: the four seat bubbles of chat and mood lines, the
// general tip, the seat tip under the mouse with its tracker, the novice
// and wild-tile tips, the players' moods (received, and the own one set and
// sent), the flora notices with their level-up mark, and the clicks on the
// seats' plates with the hand cursor over the players' names. It binds the
// messages the list routes to SeatTips and reaches the frame only through
// IFrameSeatTipsHost.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "client/SeatClicks.h"
#include "client/SeatTips.h"
#include "client/win32/IFrameSeatTipsHost.h"
#include "ui/win32/TipBubble.h"

class CGameDispatcher;
class QVMsgFrame;

namespace kel {

class FrameSeatTips {
public:
    explicit FrameSeatTips(IFrameSeatTipsHost& host) : m_Host(host) {}
    FrameSeatTips(const FrameSeatTips&) = delete;
    FrameSeatTips& operator=(const FrameSeatTips&) = delete;

    void Bind(CGameDispatcher& dispatcher);
    // The bubbles made over the host's window (false when one cannot be),
    // and hidden when the frame goes.
    bool Create();
    void Hide();
    // The frame moved: every bubble keeps its place on it.
    void FollowFrame();

    // Server messages: a seat's mood, a seat's flora.
    void OnMood(QVMsgFrame* pFrame);
    void OnFloraInfo(QVMsgFrame* pFrame);

    // The seat tip under a client point, or a screen point.
    void ShowUserTip(int x, int y);
    void ShowUserTipAtScreen(int x, int y);
    // The novice tip under its rectangle and the wild-tile tip at a point,
    // each while its count lasts.
    void ShowNoviceTip(const QVRect& rcTip);
    void ShowHunTip(int x, int y);
    // The general tip: anchored at the cursor (mode 1) or the own view's
    // bubble point; a null text hides it. A delay of 0 means 6 s.
    void ShowSeatBubble(const char* text, int anchorMode, int delayMs, int clickMode);
    void HideGeneralTip();
    // The general tip that points the player to the own mood mark.
    void ShowOwnMoodHint();
    CTipBubble& SeatBubble(int seat) { return m_SeatBubbles[seat & 3]; }
    const CTipBubble& GeneralTip() const { return m_TipBubble; }
    const CTipBubble& UserTip() const { return m_UserTipBubble; }
    const CTipBubble& HunTip() const { return m_HunTipBubble; }

    // The own mood mark clicked (client or screen point): the set-mood
    // dialog, and a changed mood sent to the table.
    void ClickMood(int x, int y);
    void ClickMoodAtScreen(int x, int y);
    // The own record without a mood takes the stored one, which is sent
    // without showing it.
    void SendStoredOwnMood();
    bool OwnMoodSent() const { return m_bOwnMoodSent; }

    // A mouse press or release at a client point on the seats' plates; the
    // hand cursor over a seated player's name (true when it shows).
    void OnSeatMouse(UINT message, int x, int y);
    bool SetNameCursor();

private:
    void SendOwnMood(std::int32_t id, const std::string& text, std::uint32_t show);

    IFrameSeatTipsHost& m_Host;
    CTipBubble m_SeatBubbles[4];
    CTipBubble m_TipBubble;      // the general tip
    CTipBubble m_UserTipBubble;  // the seat tips
    CTipBubble m_HunTipBubble;   // the wild-tile tip
    SeatTipTracker m_SeatTip;
    SeatClickTracker m_SeatClicks;
    std::int32_t m_nHandNameView = -1;  // the name the hand cursor is over
    bool m_bOwnMoodSent = false;
    std::uint32_t m_nLevelUpEntry = 0;  // the level-up mark on the timeline
};

} // namespace kel
