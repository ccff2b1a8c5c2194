// What the item link needs of the frame around it: sending, the seat
// bubble, the table's hit tests and marks, the Yes/No window, the tile
// picker, the theme's points and the item animations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows/ItemData.h"

namespace kel {

class ItemHost
{
public:
    virtual ~ItemHost() = default;

    // Sends one message straight through the game socket, a spectator's
    // too; `code` is the code word of an id with bit 31.
    virtual void SendToServer(std::uint32_t id, std::uint32_t code, const std::vector<std::uint8_t>& body) = 0;
    virtual ItemMsg::Sender GetSender() const = 0;
    virtual bool IsSpectator() const = 0;

    // The seat bubble with no time-out; null hides it.
    virtual void ShowItemPrompt(const char* text) = 0;
    // A timed box of the dialog kit (flags 48).
    virtual void ShowItemMessage(const std::string& text, int seconds) = 0;
    virtual std::string LoadResString(std::uint32_t id) const = 0;
    // Asks the frame to set its cursor again (WM_SETCURSOR posted).
    virtual void RefreshCursor() = 0;
    virtual void InvalidateTable() = 0;

    // Seat index under a frame point, or -1; the chosen seat's view mark.
    virtual std::int32_t SeatAtPoint(std::int32_t x, std::int32_t y) const = 0;
    virtual void MarkSeatChosen(std::int32_t seat) = 0;
    // The own tile's code under a frame point, or 0; its pick mark.
    virtual std::uint32_t OwnTileAt(std::int32_t x, std::int32_t y) const = 0;
    virtual void MarkOwnTile(std::uint32_t code, bool marked) = 0;
    // The Yes/No window: a tile shown or dropped, then a redraw with its
    // Yes button enabled or not.
    virtual void ShowYesNoTile(std::uint32_t code, bool shown) = 0;
    virtual void RefreshYesNo(bool yesEnabled) = 0;
    // The modal tile picker; 0 when cancelled.
    virtual std::uint32_t PickTile() = 0;

    // The view index of a seat index, or -1 for a seat outside the table.
    virtual std::int32_t ViewOfSeat(std::int32_t seat) const = 0;
    virtual bool ShowFlashSetting() const = 0;
    // The screen point of a view's item effect (the theme's point, mapped
    // to screen when both coordinates are not negative).
    virtual void ItemEffectPoint(std::int32_t view, std::int32_t& x, std::int32_t& y) const = 0;
    // Queues the flying item (timeline kind 74) with (from << 16) + to.
    virtual void QueueItemFlight(std::uint32_t value) = 0;
    // Plays the blink animation over the item area.
    virtual void PlayItemBlink() = 0;
    // Told once that the item service is missing or failing.
    virtual void ReportItemServiceDown() = 0;
};

}  // namespace kel
