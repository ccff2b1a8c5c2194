// The table's play on the main frame: the game-flow handlers of the server
// messages, the own seat's actions (discard, claims, pass, win), the claim
// option groups and the mouse-handler slots. It owns the client game object
// and takes its actions back; the frame forwards messages and input, and
// serves it as its table host.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/util/QVRandom.h"
#include "table/FlyingDie.h"
#include "table/MahjongClientObj.h"
#include "table/TableActions.h"
#include "table/TableHost.h"

// Mouse events: the bit of each message in the handler slots.
enum TableMouseEvent : std::uint32_t {
    kMouseMove = 0x01,
    kMouseLeftDown = 0x02,
    kMouseLeftUp = 0x04,
    kMouseLeftDouble = 0x08,
    kMouseRightDown = 0x10,
    kMouseRightUp = 0x20,
    kMouseRightDouble = 0x40,
};

enum class TableMouseHandler { None, Discard, Claim, Listen };

// One claim option shown for the player to pick.
struct ClaimGroup {
    bool used = false;
    bool hover = false;
    MeldRecord meld{};
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool Contains(std::int32_t px, std::int32_t py, const TableLayout& layout) const;
};

class CTablePlay : public ITableActions {
public:
    static constexpr std::int32_t kGroups = 5;
    static constexpr std::uint8_t kNoGroup = 255;
    // A queued throw's slot: its header's two words, then the body.
    static constexpr std::size_t kDiceSlotBytes = 64;
    static constexpr std::size_t kDiceSlotHeadBytes = 8;

    explicit CTablePlay(ITableHost& host);
    ~CTablePlay();
    CTablePlay(const CTablePlay&) = delete;
    CTablePlay& operator=(const CTablePlay&) = delete;

    CMahjongClientObj* GameObject() const { return m_pObj.get(); }
    // Drops the game object (the frame's destructor).
    void ReleaseGameObject();

    // Game-flow handlers; each takes the whole message.
    void OnReqBaseInfo(const QVMsgFrame* msg);
    void OnSeatsAndTable(const QVMsgFrame* msg);
    void OnFanLists(const QVMsgFrame* msg);
    void OnBanker(const QVMsgFrame* msg);
    void OnRoundWind(const QVMsgFrame* msg);
    void OnWatchedHand(const QVMsgFrame* msg);
    void OnNewHand(const QVMsgFrame* msg);
    void OnDiceThrow(const QVMsgFrame* msg);
    void OnDeal(const QVMsgFrame* msg);
    void OnWildTile(const QVMsgFrame* msg);
    void OnHandUpdate(const QVMsgFrame* msg);
    void OnFlower(const QVMsgFrame* msg);
    void OnDiscard(const QVMsgFrame* msg);
    void OnDraw(const QVMsgFrame* msg);
    void OnListen(const QVMsgFrame* msg);
    void OnChi(const QVMsgFrame* msg) { OnClaim(msg, kMeldChow); }
    void OnPeng(const QVMsgFrame* msg) { OnClaim(msg, kMeldPung); }
    void OnGang(const QVMsgFrame* msg) { OnClaim(msg, kMeldExposedKong); }
    void OnPlayerWord(const QVMsgFrame* msg);
    void OnTableSnapshot(const QVMsgFrame* msg);
    void OnRecodedTiles(const QVMsgFrame* msg);
    void OnListenCheck(const QVMsgFrame* msg);
    void OnClaimButtons(const QVMsgFrame* msg);
    void OnWinShow(const QVMsgFrame* msg);
    void OnSeatEffect(const QVMsgFrame* msg);
    void OnSeatTip(const QVMsgFrame* msg);
    // A hand has one result: true for the first 0x35108 since the hand
    // began (a new hand, a restored table or a new game object), false for
    // any repeat, which the frame then drops unanswered.
    bool TakeHandResult();

    // A seat's sound variant (-1 the plain sounds) and sound pack, which its
    // claim, discard and flower sounds are played with.
    struct SeatSound {
        std::int32_t variant = -1;
        std::int32_t pack = 0;
    };
    void SetSeatSound(std::int32_t seat, std::int32_t variant, std::int32_t pack);
    SeatSound GetSeatSound(std::int32_t seat) const;

    // Own actions.
    void SendReady();
    void PassCommand();
    void WinCommand();
    // The listen button: declares a ready hand, on the own turn through the
    // selection of its discard (a second press or a right click leaves it).
    void ListenCommand();
    bool IsListenSelect() const { return m_bListenSelect; }
    void AutoPlayTurn();
    // The discard of a ready declaration that waited for its call, with the
    // rest of the declaration; false when none waited.
    bool PlayListenDiscard();
    bool HasListenDiscard() const { return m_ListenDiscard.pending; }
    // The own seat of the table.
    std::int32_t GetOwnSeat() const { return m_Host.GetOwnSeat(); }
    // Starts a seat's view afresh: its record is made again for a table of
    // `playerCount` (hand, melds, discards and flowers gone), it keeps its
    // place at the table, and the whole table is redrawn. False for a seat
    // or count the table does not have.
    bool ResetSeat(std::int32_t seat, std::int32_t playerCount);
    bool IsSpectator() const { return m_Host.IsSpectator(); }

    // Input: the seven handler slots.
    void SetMouseHandler(TableMouseHandler handler, std::uint32_t mask);
    TableMouseHandler GetMouseHandler(std::uint32_t bit) const;
    void OnMouseEvent(std::uint32_t code, std::uint32_t flags, std::int32_t x, std::int32_t y);
    // A right click passes while the pass button is shown.
    void OnRightButtonDown(std::int32_t x, std::int32_t y);
    void SetListenSelect(bool on);
    // The resynchronisation gesture: unless a discard is awaited, the own
    // hand's raised and marked tiles go back to rest.
    void ResetSelectionForResync();
    // The hand's start sign: while it runs the own hand lies face down; at
    // its end it stands up sorted, nothing raised or marked, and takes
    // discards.
    void LayOwnHandDown();
    void StandOwnHandUp();

    const std::array<ClaimGroup, kGroups>& Groups() const { return m_Groups; }
    std::int32_t GroupCount() const { return m_nGroupCount; }
    std::uint8_t HoverGroup() const { return m_nClaimHover; }
    // A shown claim group lies under the point (table client coordinates).
    bool IsOverGroup(std::int32_t x, std::int32_t y) const;
    // The shown claim groups go to their places among a new set of group
    // points (a new layout of the frame); hidden groups stay hidden.
    void PlaceClaimGroups(const TablePoint (&points)[kShowGroupPoints]);
    CTileSprite* HoverTile() const { return m_pHoverTile; }
    std::size_t QueuedDice() const { return m_DiceSlots.size(); }
    // A seat ready for the next hand: throws still queued from the last
    // hand are dropped.
    void ClearDiceQueue() { m_DiceSlots.clear(); }
    CFlyingDie* Die(std::int32_t i) { return i >= 0 && i < 4 ? &m_Dice[static_cast<std::size_t>(i)] : nullptr; }

    void HideGameButtons();
    // The highlighted discard goes back to a plain one (a new discard, the
    // hand's end).
    void DropDiscardHighlight();

    // ITableActions.
    void ShowClaimOptions(const MeldRecord* options, std::int32_t count) override;
    void OnClaimCommand(std::int32_t index) override;
    void SendActionAndReset(const QVMsgFrame& frame) override;
    void SendDiscard(CTileSprite* tile) override;
    void PostDealAck(std::int32_t seat) override;
    bool IsFirstThrow() const override { return m_bFirstThrow; }
    void PlayNextDiceThrow() override;

private:
    // The mark of a hand tile the server gave a new code.
    static constexpr std::uint32_t kRecodedMark = 2;
    static void MarkRecodedTiles(CMahjongClientPlayer& own, const std::vector<std::uint32_t>& newCodes);
    // A ready declaration's end: its discard (a code of 0 has none), the
    // listen word over the seat, the hand's raised tiles lowered.
    struct ListenDiscard {
        bool pending = false;
        std::int32_t seat = 0;
        std::uint32_t code = 0;
        std::uint32_t mark = 0;
    };
    static constexpr std::uint32_t kListenDiscardWaitMs = 500;
    void FinishListen(const ListenDiscard& declared);
    void OnClaim(const QVMsgFrame* msg, std::int32_t type);
    void ResetClaimInterface();
    void HideOperationButtons();
    void OnDiscardMouse(std::uint32_t code, std::int32_t x, std::int32_t y);
    void OnClaimMouse(std::uint32_t code, std::int32_t x, std::int32_t y);
    void OnListenMouse(std::uint32_t code, std::int32_t x, std::int32_t y);
    // The own player while the table takes the mouse: the table's window in
    // front and the player seated, not watching; null otherwise.
    CMahjongClientPlayer* MousePlayer() const;
    // The tile under the mouse rises and the one before goes back; false
    // when it was already the one.
    bool MoveHover(CTileSprite* pTile);
    void SendListen(std::uint32_t discardCode);
    void StartDiceThrow(const std::vector<std::uint8_t>& body);
    void AttachDie(CFlyingDie& die);
    // The table's random numbers: 0..n-1 (0 for n below 1).
    std::int32_t NextRandom(std::int32_t n);
    CMahjongClientPlayer* OwnPlayer() const;
    // A seat's player, null without a game object or for a seat the table
    // does not have.
    CMahjongClientPlayer* SeatPlayer(std::int32_t seat) const;
    // A spectator's table sends nothing.
    bool Send(const QVMsgFrame& frame);
    // True when the sound was queued.
    bool PlaySeatSound(std::int32_t seat, std::int32_t type, std::int32_t id);
    void AnimateClaim(std::int32_t seat, std::int32_t kind, std::uint32_t ms);

    ITableHost& m_Host;
    std::unique_ptr<CMahjongClientObj> m_pObj;
    bool m_bFirstThrow = true;
    bool m_bResultTaken = false;
    std::vector<std::vector<std::uint8_t>> m_DiceSlots;
    std::array<ClaimGroup, kGroups> m_Groups{};
    std::int32_t m_nGroupCount = 0;
    std::uint8_t m_nClaimHover = kNoGroup;
    CTileSprite* m_pHoverTile = nullptr;
    CTileSprite* m_pHighlightDiscard = nullptr;
    std::array<TableMouseHandler, 7> m_Slots{};
    bool m_bListenSelect = false;
    std::array<CFlyingDie, 4> m_Dice;
    std::array<SeatSound, 4> m_SeatSounds{};
    CQVRandom m_Random;
    ListenDiscard m_ListenDiscard;
};
