// What the frame's seats need of the frame: the table's game object and its
// lock, sending, the windows that follow the own seat and role, the chat,
// the seats' gifts, the command buttons and the redraws.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

class CMahjongClientObj;
class CMahjongClientPlayer;
class CThemeResource;
class CWnd;
class QVMsgFrame;
struct PlayerInfoRecord;

namespace kel {

class IFrameSeatsHost {
public:
    virtual ~IFrameSeatsHost() = default;

    // The table's game object, null without a table; WithTable runs `f`
    // under the table's lock (at once without a table).
    virtual CMahjongClientObj* TableObject() = 0;
    virtual void WithTable(const std::function<void()>& f) = 0;
    virtual int SendGameMsg(const QVMsgFrame& frame) = 0;

    // The table and the end-of-hand windows take the new own seat and role.
    virtual void OwnRoleChanged(std::uint32_t seat, bool spectator) = 0;
    // A seat's information record arrived: its avatar host, and for a
    // player record that had none the record with the own mood.
    virtual void UpdateAvatarHost(std::int32_t seat, const PlayerInfoRecord& info) = 0;
    virtual void TakeSeatInfo(CMahjongClientPlayer& player, const PlayerInfoRecord& info, bool ownSeat) = 0;
    // The chat control starts over for a role (the watched user's name, or
    // empty while playing); a system line in a colour and size.
    virtual void ReinitChatControl(const char* userText) = 0;
    virtual void AppendChatText(const char* text, COLORREF colour, int size) = 0;
    // Each seat's gift shown again; one seat's gift taken away.
    virtual void ShowSeatGifts() = 0;
    virtual void ClearSeatGift(std::uint32_t seat) = 0;
    // The score sheet rebuilt from the seats.
    virtual void RebuildScores() = 0;
    // An accepted seat change ends what the hand showed: the table's
    // animations and mouse handlers, the result window, and for a player
    // the frame's hand-end animations.
    virtual void EndHandForSeatChange(bool spectator) = 0;
    // The ready button, and the button that lets others watch.
    virtual void ShowReadyButton(bool show) = 0;
    virtual void EnableWatchableButton(bool enable) = 0;
    // The platform's sound object hears of the new seat: playing with the
    // own record's value.
    virtual void TellSoundOfSeat(bool spectator, std::uint32_t value) = 0;
    // Timer 8 starts, ticking ScrollNotices.
    virtual void StartNoticeTimer(std::uint32_t ms) = 0;
    // The whole frame, or one band of it, drawn again; the table redrawn.
    virtual void Invalidate(const RECT* band) = 0;
    virtual void RedrawTable() = 0;

    // The seat buttons are children of this window, in this theme's look.
    virtual CWnd* ButtonParent() = 0;
    virtual CThemeResource* Theme() = 0;
};

} // namespace kel
