/*
 * Turns one seat's hand, discards, melds and flowers into sprite images and positions, and draws,
 * hit-tests and animates them. The event methods first let the base class change the tiles and
 * stop if it refuses; then they start the flights and lay the hand out again. Places come from a
 * CSeatGeometry built from the host's layout, the seat's orientation and the hand size. Timed
 * effects are entries in the host's timeline, which reports their removal to OnAnimEvent;
 * m_nEffectId and m_StandUps hold the ids still open. The tile arrays are walked under the player
 * lock, which nested calls take again.
 */
#include "table/MahjongClientPlayer.h"
#include "table/AnimGroups.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "base/ScopedLock.h"
#include "graphics/AnimTimeline.h"
#include "platform/log/LogFile.h"
#include "table/GameMessages.h"
#include "rules/MahJongObj.h"
#include "table/MahjongClientObj.h"
#include "table/TableHost.h"
#include "table/TileRenderer.h"
#include "rules/TileCode.h"
#include "table/TileSprite.h"

namespace {

using PlayerLock = kel::ScopedLock<CMahJongPlayer>;

// The hand result's reveal of every hand: the seats' tile counts, then
// each seat's codes in a block of its own; the two winners' seats and
// the code each of them drew.
namespace Reveal {
// Byte offsets into the message body. Four 32-bit counts fill 192 to 207, so the codes start at
// 208; a block of 80 bytes holds 20 codes of 4 bytes, and seat 2's block starts at 208 + 160 =
// 368.
constexpr std::size_t kCountsAt = 192;
constexpr std::size_t kCodesAt = 208;
constexpr std::size_t kSeatCodesBytes = 80;
constexpr std::int32_t kMaxCodes = 20;
constexpr std::size_t kFirstWinnerAt = 4;
constexpr std::size_t kSecondWinnerAt = 8;
constexpr std::size_t kFirstDrawnAt = 20;
constexpr std::size_t kSecondDrawnAt = 24;
}  // namespace Reveal

}  // namespace

CMahjongClientPlayer::CMahjongClientPlayer(std::int32_t seat, std::int32_t playerCount, ITableHost* pHost)
    : CMahJongPlayer(seat, playerCount), m_pHost(pHost), m_nPlayerCount(playerCount)
{
}

// The timeline's entries keep a bare pointer to this object as their listener, so every open entry
// has to go before the object does. Without a timeline there is nothing to remove.
CMahjongClientPlayer::~CMahjongClientPlayer()
{
    CAnimTimeline* timeline = m_pHost ? m_pHost->GetTimeline() : nullptr;
    if (!timeline)
        return;
    std::lock_guard<std::recursive_mutex> lock(timeline->Mutex());
    if (m_nEffectId) {
        // The id is cleared before the removal, so the removal event finds no match in OnAnimEvent
        // and the member never names an entry that is gone.
        const std::uint32_t id = m_nEffectId;
        m_nEffectId = 0;
        timeline->Remove(id);
    }
    // Entries still waiting to stand the hand up go without laying out a
    // hand whose tiles may already be gone.
    m_bClosing = true;
    // The ids move to a local list because each removal comes back through OnAnimEvent, which
    // erases from m_StandUps; walking the member itself would break the loop.
    const std::vector<std::uint32_t> standUps = std::move(m_StandUps);
    m_StandUps.clear();
    for (std::uint32_t id : standUps)
        timeline->Remove(id);
}

CTileSprite* CMahjongClientPlayer::Sprite(CMahJongTile* pTile) const
{
    // The cast is not checked at run time: each tile given to this player must be a CTileSprite.
    // Null stays null, which the callers test for where a place can be empty.
    return static_cast<CTileSprite*>(pTile);
}

CSeatGeometry CMahjongClientPlayer::Geometry() const
{
    // Built anew on each call, so a changed layout, orientation or hand size takes effect with the
    // next layout and nothing has to be refreshed. Without a host the default layout serves.
    return CSeatGeometry(m_pHost ? m_pHost->GetLayout() : DefaultTableLayout(), m_nOrient, m_nLargest);
}

void CMahjongClientPlayer::Reinit(std::int32_t seat, std::int32_t playerCount)
{
    CMahJongPlayer::Reinit(seat, playerCount);
    m_nPlayerCount = playerCount;
    // A new seating may make another seat the own one, so the flag is dropped until it is set
    // again.
    SetOwnSeat(false);
    m_nPanelAlpha = m_nSavedAlpha = kPanelNormal;
    m_bHighlight = false;
    m_nWinKind = 0;
    m_nPendingScore = 0;
    m_bLaidDown = false;
}

void CMahjongClientPlayer::ResetHand()
{
    CMahJongPlayer::ResetHand();
    m_nPanelAlpha = kPanelDimmed;
    // The same two values go to GetDiscardRect and DiscardDrawOrder, so the places of the discards
    // and the order they are drawn in agree.
    m_nRowLength = 9;
    m_nRowsPerLayer = 3;
    m_nWinKind = 0;
    m_bLaidDown = false;
    m_MeldClaims.fill(MeldClaim{});
}

CMahjongClientPlayer::MeldClaim CMahjongClientPlayer::GetMeldClaim(std::int32_t meld) const
{
    return meld >= 0 && meld < kMaxMelds ? m_MeldClaims[static_cast<std::size_t>(meld)] : MeldClaim{};
}

void CMahjongClientPlayer::SetMeldClaim(std::int32_t meld, std::uint32_t code, std::int32_t source)
{
    if (meld >= 0 && meld < kMaxMelds)
        m_MeldClaims[static_cast<std::size_t>(meld)] = MeldClaim{code, source};
}

// Records a claim only if the call added a meld: going from 1 meld to 2 writes index 1. If the
// count stayed the same, or no tile was claimed, the claims already recorded are left alone.
void CMahjongClientPlayer::NoteClaim(std::int32_t meldsBefore, CMahJongTile* pClaimed, std::int32_t source)
{
    if (m_nMeldCount > meldsBefore && pClaimed)
        SetMeldClaim(m_nMeldCount - 1, pClaimed->GetCode(), source);
}

void CMahjongClientPlayer::SetOrientation(std::int32_t ownSlot)
{
    // Geometry, standing image and drawing order all rest on this value, so it has to be set
    // before the seat is laid out.
    m_nOrient = SeatOrientation(m_nPlayerCount, GetTableSlot(), ownSlot);
}

void CMahjongClientPlayer::PlaceStanding(CTileSprite* pTile, std::int32_t slot)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    Geometry().GetTileRect(slot, x, y);
    // The image index of a standing tile is the orientation itself; HitTest relies on this to tell
    // standing tiles from others.
    pTile->SetImageIndex(m_nOrient);
    // A tile in flight keeps its position, since moving it here would cut across its animation.
    if (!pTile->IsAnimating())
        pTile->SetPos(x, y);
}

void CMahjongClientPlayer::AddHandTiles(CTileSprite* const* tiles, std::int32_t n)
{
    PlayerLock lock(*this);
    for (std::int32_t k = 0; k < n; ++k) {
        if (!tiles[k] || !AddHandTile(tiles[k]))
            continue;
        // The slot below the tiles already held; a full hand's last tile
        // lands on the drawn slot 0.
        std::int32_t slot = m_nLargest - m_nHandCount;
        // The count already includes the new tile. With m_nLargest at 14 the first tile goes to
        // slot 13, the thirteenth to slot 1 and the fourteenth to slot 0; anything beyond that
        // would go negative and is held at 0.
        if (slot < 0)
            slot = 0;
        PlaceStanding(tiles[k], slot);
    }
}

void CMahjongClientPlayer::SortOwnHand()
{
    PlayerLock lock(*this);
    if (!IsOwnSeat())
        return;
    // The tile just drawn stays apart at the end; without one nothing is set
    // apart.
    CMahJongTile* pDrawn = m_nHandCount % 3 == 2 ? m_pDrawnTile : nullptr;
    // The drawn tile is taken out, the others are sorted, and it is added again behind them. The
    // local pointer keeps hold of it whatever the removal does to m_pDrawnTile.
    if (pDrawn)
        RemoveHandTile(pDrawn);
    SortHand();
    if (pDrawn)
        AddHandTile(pDrawn);
    else
        m_pDrawnTile = nullptr;
}

// Gives each tile its slot, counted down from m_nLargest - 1 in hand order, with slot 0 for a
// drawn tile set apart. With m_nLargest at 14 and 11 tiles held, ten take slots 13 to 4 and the
// drawn one slot 0. faceUp matters only for a hand laid down, as standing tiles have a single
// image.
void CMahjongClientPlayer::LayoutHand(bool standing, bool faceUp)
{
    PlayerLock lock(*this);
    m_bLaidDown = !standing;
    const CSeatGeometry geo = Geometry();
    const bool split = m_nHandCount % 3 == 2 && m_pDrawnTile;
    // Laid down, a tile keeps its place along the row and lies on the meld
    // row's line, so a shown hand stays where the standing hand was.
    const std::int32_t image = standing ? geo.StandingImage() : faceUp ? geo.FaceUpImage() : geo.FaceDownImage();
    const TablePoint meldLine = (m_pHost ? m_pHost->GetLayout() : DefaultTableLayout()).showFirst[m_nOrient];
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < m_nHandCount; ++i) {
        CTileSprite* pTile = Sprite(m_pHand[i]);
        // k moves on only for tiles of the row, so the drawn tile leaves no hole wherever it is in
        // the array.
        const std::int32_t slot = split && m_pHand[i] == m_pDrawnTile ? 0 : m_nLargest - 1 - k++;
        // Every tile goes to its row: one the pointer had raised would
        // otherwise keep its raise (a tile lying down cannot be lowered)
        // and sink below the row when it is let go.
        pTile->DropRaise();
        if (standing) {
            PlaceStanding(pTile, slot);
            continue;
        }
        std::int32_t x = 0;
        std::int32_t y = 0;
        geo.GetTileRect(slot, x, y);
        // Orientations 0 and 2 are the side seats, whose row runs down the screen: x comes from
        // the meld line and y from the slot. For the other two it is the reverse.
        if (m_nOrient == 0 || m_nOrient == 2)
            x = meldLine.x;
        else
            y = meldLine.y;
        pTile->SetImageIndex(image);
        // Unlike PlaceStanding, this also moves a tile in flight, so a hand laid down is complete
        // at once.
        pTile->SetPos(x, y);
    }
}

std::uint32_t CMahjongClientPlayer::MeldImage(std::int32_t meld, std::int32_t j)
{
    const CSeatGeometry geo = Geometry();
    // A concealed kong shows its fourth tile, the one at index 3, and hides the other three.
    if (m_nMeldTypes[meld] == kMeldConcealedKong && j < 3)
        return static_cast<std::uint32_t>(geo.FaceDownImage());
    return static_cast<std::uint32_t>(geo.FaceUpImage());
}

void CMahjongClientPlayer::LayoutMelds()
{
    PlayerLock lock(*this);
    const CSeatGeometry geo = Geometry();
    for (std::int32_t m = 0; m < m_nMeldCount; ++m) {
        // All four places are tried; a chow or pung has no tile in the last one. Tiles in flight
        // are skipped, so AnimateLastMeld can call this while its meld is still moving.
        for (std::int32_t j = 0; j < 4; ++j) {
            CTileSprite* pTile = Sprite(m_pMelds[m][j]);
            if (!pTile || pTile->IsAnimating())
                continue;
            std::int32_t x = 0;
            std::int32_t y = 0;
            geo.GetMeldRect(j, m, x, y);
            pTile->SetImageIndex(static_cast<std::int32_t>(MeldImage(m, j)));
            pTile->SetPos(x, y);
        }
    }
}

void CMahjongClientPlayer::LayoutDiscards()
{
    PlayerLock lock(*this);
    const CSeatGeometry geo = Geometry();
    for (std::int32_t k = 0; k < m_nDiscardCount; ++k) {
        CTileSprite* pTile = Sprite(m_pDiscards[k]);
        // A tile skipped here still owns place k, so the discards after it do not move up into the
        // spot where it will land.
        if (!pTile || pTile->IsAnimating())
            continue;
        std::int32_t x = 0;
        std::int32_t y = 0;
        geo.GetDiscardRect(k, x, y, m_nRowLength, m_nRowsPerLayer);
        pTile->SetImageIndex(geo.DiscardImage());
        pTile->SetPos(x, y);
    }
}

bool CMahjongClientPlayer::IsMultipleScoreMode() const
{
    return m_pGame && m_pGame->IsMultipleScoreMode();
}

std::int32_t CMahjongClientPlayer::FlowerShift() const
{
    return Geometry().FlowerShift(IsMultipleScoreMode(), m_nMultiple);
}

void CMahjongClientPlayer::SetMultiple(std::int32_t multiple)
{
    m_nMultiple = multiple;
    // The multiple feeds into FlowerShift, so flowers already on the table have to be placed
    // again.
    LayoutFlowers();
}

void CMahjongClientPlayer::LayoutFlowers()
{
    PlayerLock lock(*this);
    const CSeatGeometry geo = Geometry();
    const std::int32_t shift = FlowerShift();
    for (std::int32_t k = 0; k < m_nFlowerCount; ++k) {
        CTileSprite* pTile = Sprite(m_pFlowers[k]);
        if (!pTile || pTile->IsAnimating())
            continue;
        std::int32_t x = 0;
        std::int32_t y = 0;
        geo.GetFlowerPos(k, shift, x, y);
        pTile->SetImageIndex(geo.DiscardImage());
        pTile->SetPos(x, y);
    }
}

CMahJongTile* CMahjongClientPlayer::GetAutoDiscardTile()
{
    PlayerLock lock(*this);
    // Only an own hand that is due to discard has a suggestion: 14, 11 or 8 tiles leave 2, while
    // 13 leaves 1 and gives null.
    if (!IsOwnSeat() || m_nHandCount % 3 != 2)
        return nullptr;
    SortOwnHand();
    // Score the whole hand in sorted order, the drawn tile included.
    std::vector<CMahJongTile*> tiles(m_pHand, m_pHand + m_nHandCount);
    // The sort runs on a copy, so the hand keeps its own order. codes and wild are filled in the
    // copy's order, which is why the index from PickAutoDiscard can be used on tiles directly; a
    // negative one means no choice.
    std::stable_sort(tiles.begin(), tiles.end(), CompareTilesWildFirst);
    std::vector<std::uint32_t> codes;
    std::vector<bool> wild;
    for (CMahJongTile* pTile : tiles) {
        codes.push_back(pTile->GetCode());
        wild.push_back(pTile->IsHun());
    }
    const std::int32_t pick = PickAutoDiscard(codes, wild);
    return pick < 0 ? nullptr : tiles[static_cast<std::size_t>(pick)];
}

CTileSprite* CMahjongClientPlayer::HitTest(std::int32_t x, std::int32_t y, std::int32_t& status)
{
    status = 0;
    PlayerLock lock(*this);
    // A hand laid down cannot be picked from, and a point outside the hand's band saves the walk
    // over the tiles.
    if (m_nHandCount == 0 || m_bLaidDown || !Geometry().InHandBand(x, y))
        return nullptr;
    for (std::int32_t i = 0; i < m_nHandCount; ++i) {
        CTileSprite* pTile = Sprite(m_pHand[i]);
        if (pTile->GetImageIndex() != m_nOrient)
            continue;
        std::int32_t st = 0;
        if (pTile->HitTest(x, y, st))
            return pTile;
        // The pointer is on a wild tile that may not be picked: the search ends here, and the
        // caller learns it from status, with null as the result.
        if (st == CTileSprite::kHitWildTile) {
            status = st;
            return nullptr;
        }
    }
    return nullptr;
}

// Mode 1 starts a highlight with dim false and ends it with dim true; any other mode sets the
// ordinary alpha. Starts and ends should alternate, because a start saves whatever alpha is
// current.
void CMahjongClientPlayer::SetTileAlpha(bool dim, std::int32_t mode)
{
    if (mode == 1 && !dim) {
        m_nSavedAlpha = m_nPanelAlpha;
        m_nPanelAlpha = 255;
        m_bHighlight = true;
        return;
    }
    if (mode == 1 && dim) {
        m_nPanelAlpha = m_nSavedAlpha;
        m_bHighlight = false;
        return;
    }
    const std::uint32_t alpha = dim ? kPanelDimmed : kPanelNormal;
    // During a highlight the new value goes to the saved alpha and shows when the highlight ends.
    // A seat dimmed meanwhile stays at 255 and then drops to kPanelDimmed.
    if (m_bHighlight)
        m_nSavedAlpha = alpha;
    else
        m_nPanelAlpha = alpha;
}

void CMahjongClientPlayer::Draw(HDC dc)
{
    ITileRenderer* renderer = m_pHost ? m_pHost->GetRenderer() : nullptr;
    if (!renderer)
        return;
    PlayerLock lock(*this);
    // What is drawn later covers what was drawn earlier, so for these two orientations flowers,
    // melds and hand are walked from the end.
    const bool backward = m_nOrient == 1 || m_nOrient == 2;
    auto draw = [&](CMahJongTile* pTile) {
        CTileSprite* pSprite = Sprite(pTile);
        if (pSprite && !pSprite->IsAnimating())
            renderer->DrawTile(dc, *pSprite);
    };
    for (std::int32_t i = 0; i < m_nFlowerCount; ++i) {
        // A flower that fails to draw is logged; the rest of the seat still
        // shows.
        try {
            draw(m_pFlowers[backward ? m_nFlowerCount - 1 - i : i]);
        } catch (...) {
            CLogFile::Log(nullptr, "[exception]CMahjongClientPlayer::RenderFlowerTile,line=%d", __LINE__);
        }
    }
    for (std::int32_t k : DiscardDrawOrder(m_nOrient, m_nDiscardCount, m_nRowLength, m_nRowsPerLayer))
        draw(m_pDiscards[k]);
    for (std::int32_t mi = 0; mi < m_nMeldCount; ++mi) {
        const std::int32_t m = backward ? m_nMeldCount - 1 - mi : mi;
        // The fourth tile is left out of the reversal and comes after the three in either
        // direction, so it lies on top of them. For a meld of three it is null, which draw
        // ignores.
        for (std::int32_t ji = 0; ji < 3; ++ji)
            draw(m_pMelds[m][backward ? 2 - ji : ji]);
        draw(m_pMelds[m][3]);
    }
    for (std::int32_t i = 0; i < m_nHandCount; ++i)
        draw(m_pHand[backward ? m_nHandCount - 1 - i : i]);
    renderer->DrawSeatMarks(dc, m_nOrient, StateIconCell(m_nState, m_nListenState), m_nWinKind);
}

void CMahjongClientPlayer::RevealHand(kel::QVBodyReader& body)
{
    PlayerLock lock(*this);
    // From here on IsOwnSeat() is true for a revealed seat whoever sits there, so the code below
    // recognises the own side by its orientation instead.
    SetOwnSeat(true);
    const std::size_t seat = static_cast<std::size_t>(m_nSeat & 3);
    std::int32_t n = body.I32(Reveal::kCountsAt + 4 * seat);
    if (n < 0)
        n = 0;
    // The count from the message may exceed neither the tiles held nor the 20 codes of a block: a
    // count of 99 for a hand of 13 becomes 13.
    if (n > m_nHandCount)
        n = m_nHandCount;
    if (n > Reveal::kMaxCodes)
        n = Reveal::kMaxCodes;
    std::vector<std::uint32_t> codes(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        codes[static_cast<std::size_t>(i)] =
            body.U32(Reveal::kCodesAt + Reveal::kSeatCodesBytes * seat + 4 * static_cast<std::size_t>(i));
    std::uint32_t drawn = 0;
    if (body.I32(Reveal::kFirstWinnerAt, -1) == m_nSeat)
        drawn = body.U32(Reveal::kFirstDrawnAt);
    else if (body.I32(Reveal::kSecondWinnerAt, -1) == m_nSeat)
        drawn = body.U32(Reveal::kSecondDrawnAt);
    // Checked once after all the reads and before any code is set, so a body that ends early
    // leaves the tiles as they were.
    if (body.IsShort())
        return;
    SetHandCodes(codes.data(), n, drawn);
    // A tile is set apart only if the message names one and the hand has room for it: 14 codes
    // with a drawn code keep it, 13 codes or a drawn code of 0 do not.
    if (!(drawn != 0 && n > 0 && n % 3 == 2))
        m_pDrawnTile = nullptr;
    // The player's own tiles keep the sorted order they stood in, whatever
    // order the result lists them in; the drawn tile stays apart.
    if (m_nOrient == kOwnOrientation)
        SortOwnHand();
    // Only the own side's standing tiles face the player: every other seat
    // lays its hand down face up, so the table sees how each hand ended.
    LayoutHand(m_nOrient == kOwnOrientation, true);
}

// Shows the winning hand face up. A tile passed in joins the hand if there is room and takes the
// code; with none passed in, the drawn tile already held takes it, unless code is 0. A tile passed
// in for a full hand is not added.
void CMahjongClientPlayer::ShowWinningTile(std::int32_t winKind, std::uint32_t code, CTileSprite* pTile)
{
    PlayerLock lock(*this);
    m_nWinKind = winKind;
    if (pTile && m_nHandCount < kMaxHand) {
        AddHandTile(pTile);
        pTile->SetCode(code);
    } else if (!pTile) {
        pTile = Sprite(m_pDrawnTile);
        if (pTile && code)
            pTile->SetCode(code);
    }
    LayoutHand(false, true);
}

// Adds to the caller's counts without clearing them, so several hands can be summed. The array
// needs kKindCount entries; codes whose kind is outside that range are not counted.
void CMahjongClientPlayer::CountKinds(std::int32_t* counts)
{
    if (!counts)
        return;
    PlayerLock lock(*this);
    for (std::int32_t i = 0; i < m_nHandCount; ++i) {
        const std::int32_t kind = KindIndex(m_pHand[i]->GetCode());
        if (kind >= 0 && kind < TileCode::kKindCount)
            ++counts[kind];
    }
}

void CMahjongClientPlayer::ResetSelection()
{
    PlayerLock lock(*this);
    for (std::int32_t i = 0; i < m_nHandCount; ++i) {
        CTileSprite* pTile = Sprite(m_pHand[i]);
        pTile->SetMark(0);
        if (pTile->IsRaised())
            pTile->AnimateRaise(false);
    }
}

void CMahjongClientPlayer::LowerHandButLast()
{
    PlayerLock lock(*this);
    // Stops one short of the end, where SortOwnHand puts the drawn tile. An empty hand or one of a
    // single tile has nothing to lower.
    for (std::int32_t i = 0; i + 1 < m_nHandCount; ++i) {
        CTileSprite* pTile = Sprite(m_pHand[i]);
        if (pTile->IsRaised())
            pTile->AnimateRaise(false);
    }
}

void CMahjongClientPlayer::MarkTiles(const std::uint32_t* codes, std::int32_t n)
{
    PlayerLock lock(*this);
    // Each tile answers to one code only, so a code listed twice marks two equal tiles, and listed
    // once it marks just the first. With null codes the old marks are cleared and no new ones set.
    std::vector<bool> used(static_cast<std::size_t>(m_nHandCount), false);
    for (std::int32_t i = 0; i < m_nHandCount; ++i)
        Sprite(m_pHand[i])->SetMark(0);
    for (std::int32_t k = 0; codes && k < n; ++k) {
        for (std::int32_t i = 0; i < m_nHandCount; ++i) {
            if (!used[static_cast<std::size_t>(i)] && m_pHand[i]->HasCode(codes[k])) {
                used[static_cast<std::size_t>(i)] = true;
                Sprite(m_pHand[i])->SetMark(1);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Table events with their animations

int CMahjongClientPlayer::OnFlower(CMahJongTile* pTile)
{
    PlayerLock lock(*this);
    if (!CMahJongPlayer::OnFlower(pTile))
        return 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The base class has already added the flower, so its place is the last index, not the count.
    Geometry().GetFlowerPos(m_nFlowerCount - 1, FlowerShift(), x, y);
    // The own hand closes up once the flower has landed, and reading waits
    // for that too.
    const bool own = IsOwnSeat();
    const AnimTiming sort = m_pHost ? m_pHost->GetLayout().sort : AnimTiming{};
    const std::uint32_t standUp = own ? AddStandUp(sort.interval, sort.loops) : 0;
    CTileSprite* pSprite = Sprite(pTile);
    const std::uint32_t ms = pSprite->AnimateThrow(x, y, standUp, m_nOrient);
    if (!m_pHost)
        return 1;
    // The stand-up entry is handed to the flight. If there is no entry, or the tile did not take
    // off, nothing would start it, so the hand is laid out at once.
    if (!standUp || !pSprite->IsAnimating())
        StandUpNow(standUp);
    m_pHost->Reading().PauseReading(own ? ms + sort.Duration() : ms);
    return 1;
}

int CMahjongClientPlayer::OnDraw(CMahJongTile* pTile, std::int32_t drawKind)
{
    PlayerLock lock(*this);
    if (!CMahJongPlayer::OnDraw(pTile, drawKind))
        return 0;
    CTileSprite* pSprite = Sprite(pTile);
    if (!IsOwnSeat() || !m_pHost) {
        LayoutHand(true, false);
        return 1;
    }
    // A hand that is not complete takes its order: every other tile slides
    // from where it stands to its new slot, and the drawn tile flies to its
    // own place among them. A complete hand keeps the drawn tile apart on
    // slot 0.
    struct Place {
        CTileSprite* tile;
        std::int32_t x, y;
    };
    std::vector<Place> before;
    // 13 tiles leave 1 and are sorted with the new tile among them; 14 leave 2 and keep it apart.
    const bool sorts = m_nHandCount % 3 != 2;
    if (sorts) {
        for (std::int32_t i = 0; i < m_nHandCount; ++i) {
            CTileSprite* t = Sprite(m_pHand[i]);
            if (t != pSprite)
                before.push_back({t, t->X(), t->Y()});
        }
        // The old positions had to be noted before this, as the layout that follows overwrites
        // them.
        SortOwnHand();
    }
    // The drawn tile flies from where the wall gave it; reading waits for
    // the landing.
    std::int32_t x = 0;
    std::int32_t y = 0;
    Geometry().GetTileRect(0, x, y);
    // LayoutHand is about to move the sprite to its final slot, so its starting point is kept and
    // put back before the flight.
    const std::int32_t wx = pSprite->X();
    const std::int32_t wy = pSprite->Y();
    LayoutHand(true, true);
    // In a sorted hand the target is wherever the layout has just put the tile; otherwise it stays
    // slot 0.
    if (sorts) {
        x = pSprite->X();
        y = pSprite->Y();
    }
    pSprite->SetPos(wx, wy);
    for (const Place& p : before) {
        const std::int32_t tx = p.tile->X();
        const std::int32_t ty = p.tile->Y();
        if (tx == p.x && ty == p.y)
            continue;
        // Each tile that changed place goes back to its old spot and slides from there to the one
        // the layout gave it.
        p.tile->SetPos(p.x, p.y);
        p.tile->AnimateSort(tx, ty);
    }
    m_pHost->Reading().HoldReading();
    pSprite->AnimateDrawTile(x, y, m_nOrient, 0, true);
    return 1;
}

int CMahjongClientPlayer::OnDiscard(CMahJongTile* pTile, std::int32_t passedOn)
{
    PlayerLock lock(*this);
    // Compared before the base class runs, since the discard may change m_pDrawnTile.
    const bool wasDrawn = pTile == m_pDrawnTile;
    if (!CMahJongPlayer::OnDiscard(pTile, passedOn))
        return 0;
    CTileSprite* pSprite = Sprite(pTile);
    pSprite->SetMark(0);
    std::int32_t x = 0;
    std::int32_t y = 0;
    const CSeatGeometry geo = Geometry();
    geo.GetDiscardRect(m_nDiscardCount - 1, x, y, m_nRowLength, m_nRowsPerLayer);
    // A tile played from inside the own hand leaves its gap until it has
    // landed; then the re-sorted hand stands up again.
    const bool fromInside = IsOwnSeat() && passedOn == 0 && !wasDrawn;
    const std::uint32_t standUp = fromInside ? AddStandUp(31, 1) : 0;
    const std::uint32_t ms = pSprite->AnimateDiscard(x, y, geo.DiscardImage(), standUp);
    // Only the order in the array changes here. The sprites stay where they are until the stand-up
    // entry ends and LayoutHand runs, which keeps the gap visible.
    if (IsOwnSeat() && !wasDrawn)
        SortOwnHand();
    m_pDrawnTile = nullptr;
    if (!standUp || !pSprite->IsAnimating())
        StandUpNow(standUp);
    if (m_pHost)
        m_pHost->Reading().PauseReading(ms);
    return 1;
}

int CMahjongClientPlayer::OnChi(CMahJongTile* pClaimed, CMahJongTile* const* tiles, std::int32_t source)
{
    PlayerLock lock(*this);
    // The count from before the call lets NoteClaim tell whether a meld was added; OnPeng and
    // OnGang do the same.
    const std::int32_t before = m_nMeldCount;
    if (!CMahJongPlayer::OnChi(pClaimed, tiles, source))
        return 0;
    NoteClaim(before, pClaimed, source);
    // The number picks the claim effect that StartClaimEffect shows: 1 here, 2 for OnPeng and 3
    // for OnGang.
    AnimateLastMeld(1);
    return 1;
}

int CMahjongClientPlayer::OnPeng(CMahJongTile* pClaimed, CMahJongTile* const* tiles, std::int32_t source)
{
    PlayerLock lock(*this);
    const std::int32_t before = m_nMeldCount;
    if (!CMahJongPlayer::OnPeng(pClaimed, tiles, source))
        return 0;
    NoteClaim(before, pClaimed, source);
    AnimateLastMeld(2);
    return 1;
}

int CMahjongClientPlayer::OnGang(CMahJongTile* pClaimed, CMahJongTile* const* tiles, std::int32_t n,
                                 std::int32_t source)
{
    PlayerLock lock(*this);
    const std::int32_t before = m_nMeldCount;
    if (!CMahJongPlayer::OnGang(pClaimed, tiles, n, source))
        return 0;
    NoteClaim(before, pClaimed, source);
    AnimateLastMeld(3);
    return 1;
}

void CMahjongClientPlayer::AnimateLastMeld(std::int32_t kind)
{
    // The meld's tiles fly to their places; the hand closes up at once and
    // reading waits for the flight.
    const CSeatGeometry geo = Geometry();
    std::uint32_t longest = 0;
    const std::int32_t m = m_nMeldCount - 1;
    for (std::int32_t j = 0; m >= 0 && j < 4; ++j) {
        CTileSprite* pTile = Sprite(m_pMelds[m][j]);
        if (!pTile)
            continue;
        std::int32_t x = 0;
        std::int32_t y = 0;
        geo.GetMeldRect(j, m, x, y);
        // Reading pauses for the slowest of the flights, not for their sum, as the tiles fly
        // together.
        longest = std::max(longest, pTile->AnimateShowTile(x, y, static_cast<std::int32_t>(MeldImage(m, j))));
    }
    LayoutMelds();
    // The rest of the hand closes up once the meld has been shown.
    const std::uint32_t showInterval = m_pHost ? m_pHost->GetLayout().showTile.interval : 0;
    const std::uint32_t standUp = AddStandUp(3 * showInterval, 2);
    CAnimTimeline* timeline = m_pHost ? m_pHost->GetTimeline() : nullptr;
    // No flight carries this entry, so it is started directly. If it is missing or cannot play,
    // the hand closes up without delay.
    if (!standUp || !timeline || !timeline->Play(standUp))
        StandUpNow(standUp);
    if (m_pHost && longest > 0)
        m_pHost->Reading().PauseReading(longest);
    StartClaimEffect(kind);
}

// Prepares a timed layout of the hand and returns its id without starting it; the caller hands the
// id to a flight or plays it. The entry draws nothing: its removal makes OnAnimEvent lay the hand
// out. The result is 0 without a timeline, or with an interval or loop count of 0.
std::uint32_t CMahjongClientPlayer::AddStandUp(std::uint32_t interval, std::uint32_t loops)
{
    CAnimTimeline* timeline = m_pHost ? m_pHost->GetTimeline() : nullptr;
    if (!timeline || interval == 0 || loops == 0)
        return 0;
    AnimEntry e;
    e.order = 10;
    e.interval = interval;
    e.lastFrame = loops;
    e.endMode = kAnimEndRemove;
    e.group = kel::AnimGroup::kHandStandUp;
    e.eventMask = kAnimRemoved;
    e.listener = this;
    // Held over both steps, so the entry cannot be removed before its id is in m_StandUps; the id
    // would otherwise stay in the list for good.
    std::lock_guard<std::recursive_mutex> lock(timeline->Mutex());
    const std::uint32_t id = timeline->Add(&e);
    if (id)
        m_StandUps.push_back(id);
    return id;
}

void CMahjongClientPlayer::StandUpNow(std::uint32_t standUp)
{
    // An entry that will not run goes at once; its end lays the hand out
    // as the line below does without one.
    CAnimTimeline* timeline = m_pHost ? m_pHost->GetTimeline() : nullptr;
    if (standUp && timeline)
        timeline->Remove(standUp);
    LayoutHand(true, IsOwnSeat());
}

void CMahjongClientPlayer::StartClaimEffect(std::int32_t kind)
{
    CAnimTimeline* timeline = m_pHost ? m_pHost->GetTimeline() : nullptr;
    ITileRenderer* renderer = m_pHost ? m_pHost->GetRenderer() : nullptr;
    const std::int32_t frames = renderer ? renderer->ClaimEffectFrames(kind) : 0;
    if (!timeline || frames <= 0)
        return;
    AnimEntry e;
    e.order = 10;
    e.interval = 200;
    // Frames count from 0, so this gives three rounds: 8 frames end at 23, which is 24 steps.
    e.lastFrame = static_cast<std::uint32_t>(3 * frames - 1);
    e.endMode = kAnimEndRemove;
    e.group = kel::AnimGroup::kClaimEffect;
    e.user = static_cast<std::uint32_t>(kind);
    e.eventMask = kAnimRemoved;
    e.listener = this;
    std::lock_guard<std::recursive_mutex> lock(timeline->Mutex());
    // One effect at a time for each seat: a running one is removed first, with its id cleared
    // beforehand as in the destructor.
    if (m_nEffectId) {
        const std::uint32_t old = m_nEffectId;
        m_nEffectId = 0;
        timeline->Remove(old);
    }
    m_nEffectId = timeline->Add(&e);
    if (m_nEffectId)
        timeline->Start(m_nEffectId);
}

int CMahjongClientPlayer::OnAnimEvent(std::uint32_t event, AnimEntry* entry)
{
    // The id is compared so that the end of a replaced effect does not wipe the id of its
    // successor.
    if (event == kAnimRemoved && entry && entry->group == kel::AnimGroup::kClaimEffect && entry->id == m_nEffectId)
        m_nEffectId = 0;
    if (event == kAnimRemoved && entry && entry->group == kel::AnimGroup::kHandStandUp) {
        m_StandUps.erase(std::remove(m_StandUps.begin(), m_StandUps.end(), entry->id), m_StandUps.end());
        if (!m_bClosing)
            LayoutHand(true, IsOwnSeat());
    }
    return 1;
}

void CMahjongClientPlayer::OnAnimDraw(HDC dc, AnimEntry* entry)
{
    ITileRenderer* renderer = m_pHost ? m_pHost->GetRenderer() : nullptr;
    if (!entry || entry->group != kel::AnimGroup::kClaimEffect || !renderer)
        return;
    PlayerLock lock(*this);
    // The melds may have been cleared while the effect was still running, and then there is no
    // place to draw it.
    if (m_nMeldCount <= 0)
        return;
    const std::int32_t frames = renderer->ClaimEffectFrames(static_cast<std::int32_t>(entry->user));
    if (frames <= 0)
        return;
    // On the last meld, one tile towards the middle of the table, so that
    // the effect stays on the felt and off the seat's plate.
    std::int32_t x = 0;
    std::int32_t y = 0;
    const CSeatGeometry geo = Geometry();
    if (!geo.GetMeldRect(1, m_nMeldCount - 1, x, y))
        return;
    const TileImageEntry& img = m_pHost->GetLayout().images[geo.FaceUpImage()];
    // Half the image's size leads from the tile's corner to its centre. With an image of 40 by 60
    // at (100, 200), orientation 0 gives (120, 230) and then one width further, (160, 230).
    x += img.width / 2;
    y += img.height / 2;
    switch (m_nOrient) {
    case 0: x += img.width; break;
    case 1: y += img.height; break;
    case 2: x -= img.width; break;
    default: y -= img.height; break;
    }
    // The entry's frame runs on through all three rounds and is wrapped to the picture: with 8
    // frames, frame 17 shows picture 1.
    renderer->DrawClaimEffect(dc, static_cast<std::int32_t>(entry->user),
                              static_cast<std::int32_t>(entry->frame % static_cast<std::uint32_t>(frames)), x, y);
}
