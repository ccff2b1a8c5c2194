// The frame as the item link sees it: sending through the frame, the seat
// bubble, the table's seats and own tiles, the theme's item points and the
// item animations; and what the frame's item link needs of the frame
// around it (the item windows' owner and look, the table's buttons, the
// item service).
#pragma once

#include <memory>
#include <set>

#include "client/win32/IFrameItemsHost.h"
#include "client/win32/ItemFlight.h"
#include "windows/ItemHost.h"
#include "windows/win32/ItemTip.h"

class CMainFrame;
class CTableWindow;
class CThemeTileRenderer;
class ITileRenderer;

namespace kel {

class ComItemService;

class FrameItemHost final : public ItemHost, public IFrameItemsHost {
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

    // IFrameItemsHost
    ItemHost& LinkHost() override { return *this; }
    CWnd& ItemsFrame() override;
    bool ItemWindowHost(HandEndHost& host) override;
    QVRect ItemLayerArea() const override;
    std::unique_ptr<ItemService> ConnectItemService(CItem& link) override;
    void DropItemService() override { m_pCom = nullptr; }
    std::uint32_t OwnVersionWord() const override;
    void HideGameButtons() override;
    void LeaveListenSelect() override;
    void ShowListenButton() override;
    void ShowItemNotice(const std::string& text) override;
    // Gives every chosen seat its normal look back and forgets the marked
    // own tiles.
    void ClearItemMarks() override;
    // While a seat is being aimed at: the seat under the point shows its
    // tiles highlighted, the one the point left gets its look back.
    bool HoverSeat(std::int32_t x, std::int32_t y) override;

    // The tile drawing of the item windows, made for the table's theme.
    ITileRenderer* TileRenderer(CTableWindow& table);

    // The link's own bubble at a point of the frame, for `ms` milliseconds.
    bool ShowTip(const char* text, std::int32_t x, std::int32_t y, int ms = CItemTip::kDefaultShowMs);

private:
    CMainFrame* m_pFrame;
    ComItemService* m_pCom = nullptr;  // the link's service when it is the COM one
    ItemFlight m_flight;
    std::unique_ptr<CThemeTileRenderer> m_pTileRenderer;
    std::multiset<std::uint32_t> m_markedTiles;
    std::int32_t m_nHoverSeat = -1;
    // The link's own bubble; the host outlives the link.
    CItemTip m_tip;
};

}  // namespace kel
