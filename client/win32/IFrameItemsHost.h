// What the frame's item link needs of the frame beyond what the link itself
// asks of it: the owner and look of the item windows, the table's game
// buttons and listen selection, the item layer's place, the service to
// connect, and the marks of aimed seats and tiles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/QVRect.h"
#include "windows/win32/HandEndHost.h"

class CItem;
class CWnd;

namespace kel {

class ItemHost;
class ItemService;

class IFrameItemsHost {
public:
    virtual ~IFrameItemsHost() = default;

    // What the item link itself is given.
    virtual ItemHost& LinkHost() = 0;
    // The frame: owner of the item windows, drawn again after an item
    // message.
    virtual CWnd& ItemsFrame() = 0;
    // The item windows' host; false without the table's theme (the item
    // uses that need a window are then given up).
    virtual bool ItemWindowHost(HandEndHost& host) = 0;
    // The theme's item rectangle, empty without a theme.
    virtual QVRect ItemLayerArea() const = 0;
    // The item service for the link, or null when it cannot be reached.
    virtual std::unique_ptr<ItemService> ConnectItemService(CItem& link) = 0;
    // The service goes: nothing may reach it any more.
    virtual void DropItemService() = 0;
    // The version word the service is registered with.
    virtual std::uint32_t OwnVersionWord() const = 0;
    virtual void HideGameButtons() = 0;
    // The table's listen selection ends: an item's own picking takes the
    // mouse.
    virtual void LeaveListenSelect() = 0;
    // The listen button shows whether the discard is being picked.
    virtual void ShowListenButton() = 0;
    // The seat bubble for a few seconds.
    virtual void ShowItemNotice(const std::string& text) = 0;
    // Every chosen seat and marked tile gets its normal look back.
    virtual void ClearItemMarks() = 0;
    // The seat under the point shows itself aimed at; true when the table
    // needs drawing again.
    virtual bool HoverSeat(std::int32_t x, std::int32_t y) = 0;
};

}  // namespace kel
