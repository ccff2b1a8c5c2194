// The game's side of the item service: it relays the service's events to
// the game server and the server's item records to the service, keeps the
// item balances and the per-seat record of item events, and runs the
// player's item use (pick a seat, own tiles or a tile, then send the item
// request). The service and the frame are reached through ItemService and
// ItemHost, so none of this touches COM or a window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "graphics/AnimListener.h"
#include "windows/ItemData.h"
#include "windows/ItemHost.h"
#include "windows/ItemService.h"

namespace ItemMsg {

// Layout of the item record 0x80035195, by offset from the block's start.
constexpr std::size_t kRecordUser = 12;
constexpr std::size_t kRecordUserChars = 40;
constexpr std::size_t kRecordSource = 52;
constexpr std::size_t kRecordTarget = 56;
constexpr std::size_t kRecordCode = 60;
constexpr std::size_t kRecordFlag = 64;
constexpr std::size_t kRecordMode = 68;
constexpr std::size_t kRecordMask = 72;
constexpr std::size_t kRecordCount = 76;
constexpr std::size_t kRecordValue1 = 80;
constexpr std::size_t kRecordValue2 = 84;
constexpr std::size_t kRecordSize = 88;

// Layout of the item list 0x3515C.
constexpr std::size_t kListValue = 8;
constexpr std::size_t kListCount = 12;
constexpr std::size_t kListCodes = 16;

constexpr std::uint32_t kGameId = 20080;
constexpr std::uint32_t kUseFinished = 11005;
constexpr std::uint32_t kFirstState = 11000;
// Largest message block the service may hand over for sending.
constexpr std::uint32_t kMaxForwardBody = 8192;

// Result texts of a record's mask bits, in the order they are joined.
struct MaskText
{
    std::uint32_t nBit;
    std::uint32_t nStringId;
};
constexpr std::uint32_t kResultHead = 13262;
constexpr std::array<MaskText, 6> kResultTexts{{{2, 13257}, {4, 13258}, {8, 13259}, {32, 13260}, {64, 13261}, {1, 13256}}};

// The version word the service is registered with.
std::uint32_t RegisterVersion(std::uint32_t versionMS, std::uint32_t versionLS);

}  // namespace ItemMsg

namespace kel {

// The flying item's place at step s (1-based) of n, from seat rectangle
// `from` to `to` (left, top, right, bottom), and the image frame it shows
// out of m frames.
struct ItemFlightPoint
{
    std::int32_t x;
    std::int32_t y;
    std::int32_t nFrame;
};
ItemFlightPoint ItemFlightAt(const std::int32_t from[4], const std::int32_t to[4], std::int32_t step,
                             std::int32_t steps, std::int32_t frames);

// The timeline entry of a flight with value (from << 16) + to, drawn by
// `listener`: the theme's interval and step count (the built-in ones when
// either is not positive), one step when animations are off.
AnimEntry ItemFlightEntry(std::uint32_t value, std::int32_t interval, std::int32_t steps, bool animationsOn,
                          CAnimListener* listener);

}  // namespace kel

class CItem
{
public:
    static constexpr int kSeats = 4;
    static constexpr int kSeatEvents = 6;

    explicit CItem(kel::ItemHost* pHost);
    ~CItem();

    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    // Takes the connected service (null leaves the link unconnected) and
    // registers the game with it.
    void Attach(std::unique_ptr<kel::ItemService> service, std::uint32_t version);
    bool IsConnected() const { return m_pServer != nullptr; }
    kel::ItemService* GetServer() const { return m_pServer.get(); }

    void StartSession();
    void ResetServerStates();
    void OnItemList(const std::uint8_t* block, std::size_t size);
    void OnItemReply(const std::uint8_t* block, std::size_t size);
    void OnServerRecord(const std::uint8_t* block, std::size_t size);
    void PostGameEvent(std::uint32_t code);
    void NotifyServer(std::uint32_t code, std::uint32_t value);
    bool CancelItem(std::uint32_t id);
    void SetUseFinished(std::uint32_t code, std::uint32_t done);

    // The service's events; answers S_OK (0) whatever it was given.
    long OnEventFiringObjectInvoke(long dispid, const kel::ItemEventArgs& args);

    bool HasUsableItem() const;
    int OnUseItem(std::int32_t x, std::int32_t y);
    void OnItemCommand() { CancelUse(); }
    void ConfirmUse();
    bool CancelUse();
    void SelectItem(std::uint32_t flag) { m_itemData.SetAllowFlag(flag); }

    void AddSeatEvent(std::int32_t seat, std::uint32_t code);
    std::uint32_t GetSeatEventCount(std::int32_t seat) const;
    std::uint32_t GetSeatEvent(std::int32_t seat, std::uint32_t index) const;
    void ResetSeats();

    std::uintptr_t GetItemCursor() const { return m_hItemCursor; }
    std::uint32_t GetCurItemId() const { return m_nCurItemId; }
    std::int32_t GetBalance(int which) const { return which == 0 ? m_nBalance1 : m_nBalance2; }
    const CItemData& GetItemData() const { return m_itemData; }

private:
    void OnItemChosen(const kel::ItemEventArgs& args);
    void OnForward(const kel::ItemEventArgs& args);
    void OnBalances(const kel::ItemEventArgs& args);
    void Advance();
    void SendRequest();
    void EndUse();
    void PlayItemEffect(std::uint32_t code, std::int32_t sourceView, std::int32_t targetView, std::uint32_t value1,
                        std::uint32_t value2);
    // Logs a failed service call, and says once that the service fails.
    bool Check(bool ok, const char* call);

    kel::ItemHost* m_pHost;
    std::unique_ptr<kel::ItemService> m_pServer;
    std::uint32_t m_nCurItemId = 0;
    std::uintptr_t m_hItemCursor = 0;
    std::int32_t m_nPickState = -1;
    CItemData m_itemData;
    std::array<std::array<std::uint32_t, kSeatEvents>, kSeats> m_seatEvents{};
    std::array<std::uint32_t, kSeats> m_seatEventCount{};
    std::int32_t m_nBalance1 = 0;
    std::int32_t m_nBalance2 = 0;
    bool m_bToldDown = false;
};
