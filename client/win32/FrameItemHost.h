// The frame as the item link sees it: sending through the frame, the seat
// bubble, the table's seats and own tiles, the theme's item points and the
// item animations.
#pragma once

#include <memory>
#include <set>

#include "client/win32/ItemFlight.h"
#include "windows/ItemHost.h"
#include "windows/win32/ItemTip.h"

class CMainFrame;
class CTableWindow;
class CThemeTileRenderer;
class ITileRenderer;

namespace kel {

class FrameItemHost final : public ItemHost {
public:
    explicit FrameItemHost(CMainFrame* pFrame);
    ~FrameItemHost() override;

    void SendToServer(std::uint32_t id, std::uint32_t code, const std::vector<std::uint8_t>& body) override;
    ItemMsg::Sender GetSender() const override;
    bool IsSpectator() const override;
    void ShowItemPrompt(const char* text) override;
    void ShowItemMessage(const std::string& text, int seconds) override;
    std::string LoadResString(std::uint32_t id) const override;
    void RefreshCursor() override;
    void InvalidateTable() override;
    std::int32_t SeatAtPoint(std::int32_t x, std::int32_t y) const override;
    void MarkSeatChosen(std::int32_t seat) override;
    std::uint32_t OwnTileAt(std::int32_t x, std::int32_t y) const override;
    void MarkOwnTile(std::uint32_t code, bool marked) override;
    void ShowYesNoTile(std::uint32_t code, bool shown) override;
    void RefreshYesNo(bool yesEnabled) override;
    std::uint32_t PickTile() override;
    std::int32_t ViewOfSeat(std::int32_t seat) const override;
    bool ShowFlashSetting() const override;
    void ItemEffectPoint(std::int32_t view, std::int32_t& x, std::int32_t& y) const override;
    void QueueItemFlight(std::uint32_t value) override;
    void PlayItemBlink() override;
    void ReportItemServiceDown() override;

    // Gives every chosen seat its normal look back and forgets the marked
    // own tiles.
    void ClearItemMarks();
    // While a seat is being aimed at: the seat under the point shows its
    // tiles highlighted, the one the point left gets its look back. True
    // when the table needs drawing again.
    bool HoverSeat(std::int32_t x, std::int32_t y);

    // The tile drawing of the item windows, made for the table's theme.
    ITileRenderer* TileRenderer(CTableWindow& table);

    // The link's own bubble at a point of the frame, for `ms` milliseconds.
    bool ShowTip(const char* text, std::int32_t x, std::int32_t y, int ms = CItemTip::kDefaultShowMs);

private:
    CMainFrame* m_pFrame;
    ItemFlight m_flight;
    std::unique_ptr<CThemeTileRenderer> m_pTileRenderer;
    std::multiset<std::uint32_t> m_markedTiles;
    std::int32_t m_nHoverSeat = -1;
    // The link's own bubble; the host outlives the link.
    CItemTip m_tip;
};

}  // namespace kel
