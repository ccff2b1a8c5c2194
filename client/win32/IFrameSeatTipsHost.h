// What the frame's seat tips need of the frame: the game object and the
// theme's layout they read, the seat areas of the table, the seats' flora,
// sending, the settings, the mood dialog, the level-up mark on the table's
// timeline, and the shop, chat and item window that the plates' clicks and
// the flora notices reach.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "client/SeatClicks.h"
#include "client/SeatTips.h"

class CMahJongObj;
class CMahJongPlayer;
class CWnd;
class QVMsgFrame;
struct KelmoraSettings;

namespace kel {

struct ThemeLayout;

class IFrameSeatTipsHost {
public:
    virtual ~IFrameSeatTipsHost() = default;

    // The game object (the frame's, else the table's), null without one; the
    // own seat's record in it.
    virtual CMahJongObj* GameObject() = 0;
    virtual CMahJongPlayer* OwnPlayer() = 0;
    // The theme's layout, null without a theme.
    virtual const ThemeLayout* Layout() = 0;
    // A claim option shown on the table lies under the client point.
    virtual bool OverClaimGroup(int x, int y) = 0;
    // The plates' and names' areas by view, and the game seat at each view
    // (-1 for none).
    virtual SeatClickAreas SeatAreas(std::int32_t seatOfView[4]) = 0;
    // Each seat's flora as the seats keep it.
    virtual const FloraNotice& Flora(std::uint32_t seat) = 0;
    virtual void SetFlora(const FloraNotice& notice) = 0;

    virtual int SendGameMsg(const QVMsgFrame& frame) = 0;
    virtual void RedrawTable() = 0;
    // The player's settings (tip counts, own mood) and their saving.
    virtual KelmoraSettings& Settings() = 0;
    virtual void SaveSettings() = 0;
    // The set-mood dialog over the frame: true on OK, with the chosen mood.
    virtual bool RunMoodDialog(std::int32_t& id, std::string& text) = 0;
    // The level-up mark over the seats of `target` (bit seat + 1) on the
    // table's timeline: its entry (0 when none was queued); a queued one
    // taken off again.
    virtual std::uint32_t QueueLevelUp(std::uint32_t target) = 0;
    virtual void RemoveAnimation(std::uint32_t entry) = 0;
    // A seat's flora told to the shop (when the record is the one its page
    // shows) and to the chat control.
    virtual void TellShopOfFlora(const CMahJongPlayer& player, int health, const char* text) = 0;
    virtual void TellChatOfFlora(std::uint32_t seat) = 0;

    // What the plates' clicks open: the seat's name for the shop, a shop
    // page (a watcher is only told to open it in the game), and the gift and
    // prop menu at a client point.
    virtual void PassNameToShop(std::int32_t seat) = 0;
    virtual void OpenShop(const char* page) = 0;
    virtual void PromptShopInGame() = 0;
    virtual void ShowItemWnd(int x, int y) = 0;
    virtual void HideItemWnd() = 0;

    // The window the bubbles belong to, and a screen point in its client
    // coordinates.
    virtual CWnd* Window() = 0;
    virtual POINT ToClient(POINT screen) = 0;
};

} // namespace kel
