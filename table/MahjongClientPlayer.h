// One seat as the table shows it: the rules core's player record plus where
// each of its tiles lies and how it moves, from the seat's orientation and
// the table layout.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/AnimListener.h"
#include "rules/MahJongPlayer.h"
#include "table/SeatGeometry.h"
#include "base/QVBodyReader.h"

class CMahjongClientObj;
class CTileSprite;
class ITableHost;

class CMahjongClientPlayer : public CMahJongPlayer, public CAnimListener {
public:
    static constexpr std::uint32_t kPanelNormal = 200;
    static constexpr std::uint32_t kPanelDimmed = 120;

    CMahjongClientPlayer(std::int32_t seat, std::int32_t playerCount, ITableHost* pHost);
    ~CMahjongClientPlayer() override;

    void Reinit(std::int32_t seat, std::int32_t playerCount) override;
    void ResetHand() override;
    CMahJongTile* GetAutoDiscardTile() override;
    int OnFlower(CMahJongTile* pTile) override;
    int OnDraw(CMahJongTile* pTile, std::int32_t drawKind) override;
    int OnDiscard(CMahJongTile* pTile, std::int32_t passedOn) override;
    int OnChi(CMahJongTile* pClaimed, CMahJongTile* const* tiles, std::int32_t source) override;
    int OnPeng(CMahJongTile* pClaimed, CMahJongTile* const* tiles, std::int32_t source) override;
    int OnGang(CMahJongTile* pClaimed, CMahJongTile* const* tiles, std::int32_t n, std::int32_t source) override;

    // Layout.
    void SetLargestHand(std::int32_t n) { m_nLargest = n; }
    std::int32_t GetLargestHand() const { return m_nLargest; }
    void SetOrientation(std::int32_t ownSlot);
    void SetTableSlot(std::int32_t slot) { m_nTableSlot = slot; }
    std::int32_t GetOrientation() const { return m_nOrient; }
    CSeatGeometry Geometry() const;
    // Standing (o), laid face up (o + 4) or laid face down (o + 8).
    void LayoutHand(bool standing, bool faceUp);
    void LayoutMelds();
    void LayoutDiscards();
    void LayoutFlowers();
    // Appends dealt tiles and places each at the next free slot.
    void AddHandTiles(CTileSprite* const* tiles, std::int32_t n);
    // The own hand sorted, the drawn tile kept apart in a 3n + 2 hand.
    void SortOwnHand();
    CTileSprite* HitTest(std::int32_t x, std::int32_t y, std::int32_t& status);
    void SetTileAlpha(bool dim, std::int32_t mode);
    std::uint32_t GetPanelAlpha() const { return m_nPanelAlpha; }
    void SetPanelAlpha(std::uint32_t alpha) { m_nPanelAlpha = alpha; }

    // Drawing: flowers, discards, melds, hand, then the seat's marks.
    void Draw(HDC dc);

    // End of hand: the hand taken face up from the 0x35108 body.
    void RevealHand(kel::QVBodyReader& body);
    // The win: the winning tile joins the hand and the hand is laid down.
    void ShowWinningTile(std::int32_t winKind, std::uint32_t code, CTileSprite* pTile);
    std::int32_t GetWinKind() const { return m_nWinKind; }
    // Adds the visible hand tiles to counts[42] by kind; faceless tiles are
    // not counted.
    void CountKinds(std::int32_t* counts);
    // The game the seat plays in, for its rules (may stay null).
    void SetGame(const CMahjongClientObj* pGame) { m_pGame = pGame; }
    // The seat's multiple in multiple-score mode; the flowers keep off its
    // label.
    void SetMultiple(std::int32_t multiple);
    std::int32_t GetMultiple() const { return m_nMultiple; }
    bool IsMultipleScoreMode() const;
    std::int32_t GetPendingScore() const { return m_nPendingScore; }
    void SetPendingScore(std::int32_t value) { m_nPendingScore = value; }
    void SetIsSelf(bool self) { SetOwnSeat(self); }
    void SetOpenHand(std::int32_t open) { m_nOpenHand = open; }
    std::int32_t GetOpenHand() const { return m_nOpenHand; }
    // A meld's claimed tile: its code and the seat it was claimed from (-1
    // for a meld of the seat's own tiles).
    struct MeldClaim {
        std::uint32_t code = 0;
        std::int32_t source = -1;
    };
    MeldClaim GetMeldClaim(std::int32_t meld) const;
    void SetMeldClaim(std::int32_t meld, std::uint32_t code, std::int32_t source);
    // Clears the raised and marked tiles of the own hand.
    void ResetSelection();
    // Lowers every raised hand tile but the last (a declared ready hand).
    void LowerHandButLast();
    void MarkTiles(const std::uint32_t* codes, std::int32_t n);

    int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override;
    void OnAnimDraw(HDC dc, AnimEntry* entry) override;

private:
    CTileSprite* Sprite(CMahJongTile* pTile) const;
    void PlaceStanding(CTileSprite* pTile, std::int32_t slot);
    std::uint32_t MeldImage(std::int32_t meld, std::int32_t j);
    void AnimateLastMeld(std::int32_t kind);
    // The hand stands up again when a timeline entry of loops frames of
    // interval ms ends: the entry is added (not started) and its id
    // returned, or 0 without a timeline, when the hand stands up at once.
    std::uint32_t AddStandUp(std::uint32_t interval, std::uint32_t loops);
    // Stands the hand up now, dropping a stand-up entry that will not run.
    void StandUpNow(std::uint32_t standUp);
    // After a claim: a meld it added takes the claimed tile and its source.
    void NoteClaim(std::int32_t meldsBefore, CMahJongTile* pClaimed, std::int32_t source);
    // The claim effect's frames over the last meld (entry group 73).
    void StartClaimEffect(std::int32_t kind);

    std::int32_t FlowerShift() const;

    ITableHost* m_pHost;
    const CMahjongClientObj* m_pGame = nullptr;
    std::int32_t m_nPlayerCount;
    std::int32_t m_nOrient = 3;
    std::int32_t m_nLargest = 14;
    std::uint32_t m_nPanelAlpha = kPanelNormal;
    std::uint32_t m_nSavedAlpha = kPanelNormal;
    bool m_bHighlight = false;
    std::int32_t m_nRowLength = 9;
    std::int32_t m_nRowsPerLayer = 3;
    std::int32_t m_nWinKind = 0;
    std::uint32_t m_nEffectId = 0;
    std::vector<std::uint32_t> m_StandUps;  // stand-up entries not yet ended
    bool m_bClosing = false;
    std::int32_t m_nPendingScore = 0;
    std::int32_t m_nMultiple = 0;
    std::int32_t m_nOpenHand = 0;
    bool m_bLaidDown = false;
    std::array<MeldClaim, kMaxMelds> m_MeldClaims{};
};
