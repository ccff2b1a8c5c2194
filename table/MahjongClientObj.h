// The game object of the client: the rules core's table model with drawable
// tiles and seat views, the own seat, the wild-tile indicator, the current
// (last played) tile, the table's game information, the own seat's claim
// state, the deal and the table's animation listener.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/AnimListener.h"
#include "table/DealThread.h"
#include "rules/MahJongObj.h"
#include "platform/net/QVMsgFrame.h"
#include "rules/RuleRecords.h"
#include "table/TableMessages.h"

class CMahjongClientPlayer;
class CTileSprite;
namespace kel {
class TableSnapshot;
}
class ITableActions;
class ITableHost;

class CMahjongClientObj : public CMahJongObj, public CAnimListener {
public:
    static constexpr std::uint32_t kRuleVersion = 1001;
    static constexpr std::int32_t kMaxClaimOptions = 5;
    static constexpr std::int32_t kMaxOwnDealt = 20;
    // The dice totals a throw can make (one die or two).
    static constexpr std::int32_t kMinDiceTotal = 1;
    static constexpr std::int32_t kMaxDiceTotal = 12;
    static constexpr std::uint32_t kNoOrientation = 255;

    // The host is the frame the table is drawn on; the actions go back to
    // the table's play.
    CMahjongClientObj(ITableHost* pHost, ITableActions* pActions);
    ~CMahjongClientObj() override;

    void Reset() override;
    int OnInitInstance(const MahJongInitParam* pParam) override;
    CMahJongTile* CreateTile(std::int32_t index) override;
    CMahJongPlayer* CreatePlayer(std::int32_t seat, std::int32_t playerCount) override;

    // Handler bodies of the server messages.
    void SetGameInfo(const QVMsgFrame* frame);
    void SetSeatSlots(const QVMsgFrame* frame);
    void SetRoundWind(const QVMsgFrame* frame);
    void ShowSeatHand(const QVMsgFrame* frame);
    void OnHandResult(const QVMsgFrame* frame);
    void ClearTable();
    void OnHandEnd(const QVMsgFrame* frame);
    void OnWallBuild(const QVMsgFrame* frame);
    void OnDeal(const QVMsgFrame* frame);
    void OnHunTile(const QVMsgFrame* frame);
    // 1 when the update is not the own seat's or nothing was checked.
    int OnHandUpdate(const QVMsgFrame* frame);
    void OnWinShow(const QVMsgFrame* frame);
    void SetClaimMask(const QVMsgFrame* frame);
    // The table snapshot (0x3511D) of a client that joins a running hand.
    // False when the body is too short to hold one.
    bool RestoreTable(const QVMsgFrame* frame);

    // The claim state and the win declaration.
    void ResetRound();
    void FillOwnState(HandRecord& record);
    // Builds the 0x3511C declaration into *out; returns the win-check result.
    std::int32_t FillClaimState(HandRecord& record, QVMsgFramePtr* out);
    // The win command: the own hand checked again and its declaration
    // built. False, and nothing to send, when the hand does not win (or
    // stays below an enforced minimum).
    bool BuildWinDeclaration(QVMsgFramePtr* out);
    bool IsClaimAllowed(std::int32_t kind, std::int32_t fromSeat);
    bool AllHun(const TileRecord* tiles, std::int32_t n) const;
    // The judge's listen analysis of a hand record under the given option
    // flags; the records are kept for GetListenResult.
    std::int32_t AnalyzeListen(const HandRecord& record, std::uint32_t flags);
    // The own hand's discards that leave it ready, the best paying first.
    std::vector<std::uint32_t> ReadyDiscards();

    // Queries.
    std::int32_t GetOwnSeat() const;
    CMahjongClientPlayer* GetClientPlayer(std::int32_t seat) const;
    CMahjongClientPlayer* GetOwnPlayer() const { return GetClientPlayer(GetOwnSeat()); }
    std::int32_t GetListenResult(const std::vector<ListenRec>** records) const;
    std::int32_t GetWinResult(const FanResult** result) const;
    const std::vector<MeldRecord>& GetClaimOptions() const { return m_ClaimOptions; }
    std::int32_t RemainingOfKind(std::uint32_t code);
    void CountOwnKinds();
    std::int32_t SeatOfPlayer(std::int32_t orientation) const;
    void SetCurrentTile(std::int32_t seat, std::uint32_t code, void* owner);
    void HideCurrentTile() { m_nCurrentOrient = kNoOrientation; }
    CTileSprite* GetCurrentTile() const { return m_pCurrentTile.get(); }
    // The spare sprites of the ready-hand hint, one per wait it shows.
    static constexpr std::int32_t kHintTiles = 7;
    CTileSprite* GetHintTile(std::int32_t i) const
    {
        return i >= 0 && i < kHintTiles ? m_pHintTiles[static_cast<std::size_t>(i)].get() : nullptr;
    }
    std::uint32_t GetCurrentOrientation() const { return m_nCurrentOrient; }
    CTileSprite* GetHunIndicator() const { return m_pHunIndicator; }
    // The alpha the landed wild indicator is blended with.
    static constexpr std::uint8_t kHunIndicatorAlpha = 150;
    // The alpha of the backing under the large current tile.
    static constexpr std::uint8_t kCurrentBackingAlpha = 200;
    void MarkTileSeen(const CMahJongTile* pTile);
    void FillVersionInfo(std::uint32_t* words) const;
    void RecordFanHits(const FanResult& result, std::vector<FanHit>& hits);
    bool SendToServer(const QVMsgFrame& frame);

    std::uint32_t GetStateWord() const { return m_nStateWord; }
    // The own seat changed: the hand update's action word no longer holds.
    void ClearStateWord() { m_nStateWord = 0; }
    std::uint32_t GetOptionFlags() const { return m_nOptionFlags; }
    // The table's game information, as the last 0x35102 gave it.
    const kel::SeatsAndTable& GetGameInfo() const { return m_GameInfo; }
    bool HasTableRule(std::uint32_t bit) const { return (m_GameInfo.flags & bit) != 0; }
    bool IsMultipleScoreMode() const { return HasTableRule(kel::SeatsAndTable::kMultipleScore); }
    // The rule word after the tile sets: non-zero holds every ready hand to
    // self-drawn wins.
    std::int32_t GetSelfDrawRule() const { return m_Param.reserved3; }
    std::int32_t GetMinPoints() const { return m_GameInfo.minPoints; }
    std::uint32_t GetRoundWord(std::int32_t i) const { return (i >= 0 && i < 4) ? m_nRoundWords[i] : 0; }
    std::uint32_t GetPanelFlag(std::int32_t seat) const { return (seat >= 0 && seat < 4) ? m_nPanelFlags[seat] : 0; }
    void SetPanelFlag(std::int32_t seat, std::uint32_t v) { if (seat >= 0 && seat < 4) m_nPanelFlags[seat] = v; }
    std::int32_t GetLargestHand() const { return m_nLargestHand; }
    std::uint32_t GetWatchFlag() const { return m_nWatchFlag; }
    const std::uint32_t* GetOwnDealt(std::int32_t* count) const;
    bool IsDealing() const { return m_Deal.IsRunning(); }
    // Waits for a running deal to finish.
    void JoinDeal() { m_Deal.Wait(); }
    // Stops the table's running animations, the deal's thread and the
    // walls' shuffle and push, without their follow-ons: the walls then
    // stand whole. Called without the timeline's lock held.
    void StopAnimations();
    // Lays every wall stack at its resting place for the seats' current
    // orientations.
    void PlaceWalls() { PlaceWallStacks(0); }

    // Drawing: every seat, then the walls, then the current tile.
    void Draw(HDC dc);
    void DrawWalls(HDC dc);
    bool IsStackShown(std::int32_t wallSlot) const;

    int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override;
    void OnAnimDraw(HDC dc, AnimEntry* entry) override;

    // The deal's own steps, run by the deal thread (exposed for tests).
    void AnimateDeal(const std::atomic<bool>& stop);

private:
    CTileSprite* Sprite(CMahJongTile* pTile) const;
    void PlaceWallStacks(std::int32_t outward);
    void ShowShuffleFrame(std::uint32_t frame, std::uint32_t loops);
    void PushWalls(std::uint32_t frame);
    void DealStep(CMahjongClientPlayer* pPlayer, std::int32_t take, std::int32_t extraSkip,
                  std::int32_t ownSlot, std::int32_t& cursor);
    void OfferWin(HandRecord& record, bool& offered);
    void StopRemovingEntries();
    // The server's dice total placed on the wall: a total no dice can
    // throw is refused with a log line, and the wall starts at the dice
    // seat's own start.
    void SetServerDice(std::int32_t seat, std::int32_t total, const char* from);
    void RestoreSeat(std::int32_t seat, const kel::TableSnapshot& snap);
    void RebuildWalls(const kel::TableSnapshot& snap);
    // The seat's stacks of the wall are no longer drawn.
    void ClearSeatWall(const CMahjongClientPlayer& player);

    ITableHost* m_pHost;
    ITableActions* m_pActions;
    kel::SeatsAndTable m_GameInfo;
    std::uint32_t m_nRoundWords[4] = {};
    std::uint32_t m_nSnapshotRules[2] = {};
    std::uint32_t m_nStateWord = 0;
    std::uint32_t m_nOptionFlags = 0;
    std::uint32_t m_nOwnDealt[kMaxOwnDealt] = {};
    std::int32_t m_nOwnDealtCount = 0;
    std::unique_ptr<CTileSprite> m_pCurrentTile;
    std::array<std::unique_ptr<CTileSprite>, kHintTiles> m_pHintTiles;
    std::uint32_t m_nCurrentOrient = kNoOrientation;
    std::int32_t m_nWinResult = 2;
    std::int32_t m_nWinSource = -1;
    std::uint32_t m_nWinCode = 0;
    FanResult m_FanResult{};
    std::int32_t m_nListenResult = 2;
    std::vector<ListenRec> m_ListenRecs;
    std::vector<MeldRecord> m_ClaimOptions;
    // Counted on the deal's thread, read by the ready-hand hint.
    std::atomic<std::int32_t> m_nOwnKinds[42] = {};
    std::uint32_t m_nWatchFlag = 0;
    std::uint32_t m_nPanelFlags[4] = {};
    std::int32_t m_nLargestHand = 14;
    CTileSprite* m_pHunIndicator = nullptr;
    bool m_bStackShown[kWallSlots] = {};
    std::uint32_t m_nWinShowId = 0;
    std::int32_t m_nWinShowSeat = -1;
    bool m_bStoppingAnimations = false;  // removed entries start nothing
    CDealThread m_Deal;
};
