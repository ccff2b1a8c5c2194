// What the frame's emotes, gifts, props and shop need of the frame: the
// window their effects show over, the theme's seat places, the table's
// timeline, the seats' players, sending and the chat's item lines.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "graphics/ThemeLayout.h"
#include "platform/net/QVMsgFrame.h"

class CAnimTimeline;
class CMahJongObj;

namespace kel {

class IFrameGiftsHost {
public:
    virtual ~IFrameGiftsHost() = default;

    // The frame: owner of the effects' windows and the gift menu.
    virtual CWnd& GiftsFrame() = 0;
    // The theme's places of the seats, null without a theme.
    virtual const ThemeLayout* GiftsLayout() const = 0;
    // The table's timeline the flying items run on, null without a table.
    virtual CAnimTimeline* GiftsTimeline() = 0;
    // Posted to the frame when a flying item lands (packed flight).
    virtual UINT FlightDoneMessage() const = 0;
    // The game object the seats are read from, null without one.
    virtual CMahJongObj* GiftsGameObject() const = 0;
    // The own seat of the table (0..3).
    virtual std::uint32_t OwnSeat() const = 0;
    // The seat of a seated player's name, -1 for none.
    virtual int SeatOfName(const char* name) const = 0;
    virtual void SendGift(const QVMsgFrame& msg) = 0;
    // Sends the block 1500 ms from now (slot 0 gifts, 1 props).
    virtual void SendGiftLater(int slot, QVMsgFramePtr block) = 0;
    virtual void AppendItemLine(const char* text, COLORREF colour, int size) = 0;
    virtual void RedrawGifts() = 0;
    virtual void ShowGiftPrompt(const char* text) = 0;
};

}  // namespace kel
