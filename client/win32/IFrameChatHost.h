// What the chat and the frame's hosted controls need of the frame: the
// theme's places, who the player is and who sits where, a way to the
// server, the seats' bubbles, a box and the moving notices.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "graphics/ThemeIni.h"
#include "client/ChatRelay.h"

class QVMsgFrame;
namespace kel {
struct ThemeLayout;

class IFrameChatHost {
public:
    // The theme's layout; null before the theme is loaded.
    virtual const ThemeLayout* Layout() const = 0;
    virtual bool IsSpectator() const = 0;
    // The own user name of the start parameters.
    virtual std::string OwnUserName() const = 0;
    // The own seat's record's user name (a spectator's is the watched
    // player's); empty without one.
    virtual std::string OwnSeatUserName() const = 0;
    // The table counts wealth (its option word has bit 0x10).
    virtual bool CountsWealth() const = 0;
    // The seated players' names by seat, empty for a seat without a player
    // or without a game object; seats beyond the table's player count stay
    // empty.
    virtual std::array<ChatSeatName, 4> SeatNames() const = 0;
    // The seat's place on the screen, -1 when it has none.
    virtual std::int32_t ViewOfSeat(std::int32_t seat) const = 0;
    virtual void SendGameMsg(const QVMsgFrame& frame) = 0;
    // Seat bubble `bubble` shows the text between two points; false when it
    // has no window.
    virtual bool ShowBubble(std::int32_t bubble, const char* text, QVPoint show, QVPoint tail, int placement) = 0;
    // A skinned box over the frame, no server message read under it.
    virtual void ShowBox(const char* text, UINT style) = 0;
    // A line among the moving notices over the table.
    virtual void AddNotice(const char* text) = 0;

protected:
    ~IFrameChatHost() = default;
};

} // namespace kel
