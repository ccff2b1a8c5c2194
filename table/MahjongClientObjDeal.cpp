// The opening of a hand: the walls, the deal thread and the wild tile.
#include <algorithm>

#include "graphics/AnimTimeline.h"
#include "table/AnimGroups.h"
#include "table/GameSounds.h"
#include "table/GameMessages.h"
#include "rules/MahJongJudge.h"
#include "table/MahjongClientObj.h"
#include "table/TableMessages.h"
#include "table/MahjongClientPlayer.h"
#include "table/SeatGeometry.h"
#include "table/TableActions.h"
#include "table/TableHost.h"
#include "table/TileRenderer.h"
#include "table/TileSprite.h"

namespace {

// Distance OnWallBuild sets the new walls outward, which leaves the push animation room to move
// them back in.
constexpr std::int32_t kWallOffset = 80;

}  // namespace

// Lays out both layers of each seat's wall, shifted by outward away from the positions the seat
// geometry gives. With outward 80, orientation 0 gets x - 80 and orientation 3 gets y + 80;
// PushWalls uses the opposite signs, so the two must change together.
void CMahjongClientObj::PlaceWallStacks(std::int32_t outward)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    for (std::int32_t s = 0; s < GetPlayerCount(); ++s) {
        const CMahjongClientPlayer* p = GetClientPlayer(s);
        if (!p)
            continue;
        const CSeatGeometry geo = p->Geometry();
        const std::int32_t o = geo.Orientation();
        const std::int32_t dx = o == 0 ? -outward : o == 2 ? outward : 0;
        const std::int32_t dy = o == 1 ? -outward : o == 3 ? outward : 0;
        // The lift between the two layers comes from the wall picture's layout entry; without a
        // host there is no layout and 8 stands in.
        const std::int32_t depth = m_pHost ? m_pHost->GetLayout().images[geo.WallImage()].step : 8;
        const std::int32_t start = GetWallStart(p);
        for (std::int32_t j = 0; j < p->GetWallStacks(); ++j) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            geo.GetWallStackPos(j, x, y);
            for (std::int32_t layer = 0; layer < 2; ++layer) {
                // Two slots per stack, upper tile first: with start 36 and stack 3, layer 0 is
                // slot 42 and layer 1 is slot 43.
                const std::int32_t slot = start + 2 * j + layer;
                if (slot < 0 || slot >= kWallSlots || !GetWallTile(slot))
                    continue;
                CTileSprite* pTile = Sprite(GetWallTile(slot));
                pTile->SetImageIndex(geo.WallImage());
                // Layer 0 is drawn higher by depth, so it appears to lie on top of layer 1.
                pTile->SetPos(x + dx, y + dy - (layer == 0 ? depth : 0));
            }
        }
    }
}

void CMahjongClientObj::OnWallBuild(const QVMsgFrame* frame)
{
    // Turns the message's stack counts into the wall model, then queues the shuffle and the push.
    // The model is built even without a host; only the animation and the reading pause need one.
    const kel::WallBuild walls = kel::ReadWallBuild(frame);
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    std::int32_t largest = 0;
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < GetPlayerCount(); ++i) {
        CMahjongClientPlayer* p = static_cast<CMahjongClientPlayer*>(GetPlayerAtSlot(i));
        std::int32_t n = i < 4 ? walls.stacks[i] : 0;
        // A count out of range becomes 0 instead of being cut to the limit, so that seat simply
        // has no wall.
        if (n < 0 || n > kWallSlots / 2)
            n = 0;
        // Keeps the sum of all walls within the slots in play. With 136 slots, 54 stacks placed
        // and 18 asked for, 72 exceeds 68 and the seat gets 14.
        if (total + n > m_nWallSlotCount / 2)
            n = std::max(0, m_nWallSlotCount / 2 - total);
        total += n;
        if (p) {
            p->SetWallStacks(n);
            p->SetPanelAlpha(CMahjongClientPlayer::kPanelDimmed);
        }
        largest = std::max(largest, n);
    }
    // The wall model: every tile in its slot, none shown yet.
    for (std::int32_t slot = 0; slot < kWallSlots; ++slot) {
        // Slot numbers and tile indexes coincide here. Slots from 2 * total on are set to null,
        // which clears what an earlier, longer wall left there.
        CMahJongTile* pTile = slot < 2 * total && slot < kTileCount ? m_pTiles[slot] : nullptr;
        if (pTile)
            pTile->Reset();
        SetWallTile(slot, pTile);
        m_bStackShown[slot] = false;
    }
    PlaceWallStacks(kWallOffset);

    CAnimTimeline* timeline = m_pHost ? m_pHost->GetTimeline() : nullptr;
    if (!m_pHost)
        return;
    const TableLayout& layout = m_pHost->GetLayout();
    std::uint32_t pushId = 0;
    std::uint32_t shuffleId = 0;
    if (timeline) {
        // The timeline stays locked over both Add calls and Play, so the pair goes in as one step
        // for other users of that mutex.
        std::lock_guard<std::recursive_mutex> lock(timeline->Mutex());
        AnimEntry push;
        push.order = 10;
        push.interval = layout.pushTile.interval;
        push.lastFrame = layout.pushTile.loops;
        // Ending by removal is what raises kAnimRemoved, and OnAnimEvent relies on that event to
        // go on to the next stage.
        push.endMode = kAnimEndRemove;
        push.group = kel::AnimGroup::kWallPush;
        push.user = static_cast<std::uint32_t>(largest);
        push.eventMask = kAnimRemoved | kAnimAdvanced;
        push.listener = this;
        // The push is added first because the shuffle has to carry its id, but it is not played
        // here: OnAnimEvent plays it when the shuffle is removed.
        pushId = timeline->Add(&push);
        // The copy keeps the push's order, end mode, user value, event mask and listener, so a
        // change to those above applies to both entries.
        AnimEntry shuffle = push;
        shuffle.interval = layout.shuffle.interval;
        shuffle.lastFrame = layout.shuffle.loops;
        shuffle.group = kel::AnimGroup::kWallShuffle;
        shuffle.owner0 = pushId;  // the follow-on entry
        shuffleId = timeline->Add(&shuffle);
        if (shuffleId)
            timeline->Play(shuffleId);
    }
    // A zero id covers a missing timeline as well as an Add that gave no entry. No event would
    // follow in either case, so the tiles must be shown and placed here.
    if (!shuffleId) {
        // No timeline: show the walls at once.
        std::fill(std::begin(m_bStackShown), std::end(m_bStackShown), true);
        PlaceWalls();
    }
    // This is the exact opposite of the test OnAnimEvent makes before the dice throw: a table that
    // will not throw from here holds back further messages for the length of both animations
    // instead.
    if (m_pHost->IsSpectator() || !m_pActions || !m_pActions->IsFirstThrow())
        m_pHost->Reading().PauseReading(layout.shuffle.Duration() + layout.pushTile.Duration());
}

// Marks as shown the stacks that ShuffleShownRange gives for this frame. Flags are only ever set
// here, never cleared, so stacks shown by earlier frames stay visible.
void CMahjongClientObj::ShowShuffleFrame(std::uint32_t frame, std::uint32_t loops)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    for (std::int32_t s = 0; s < GetPlayerCount(); ++s) {
        const CMahjongClientPlayer* p = GetClientPlayer(s);
        if (!p)
            continue;
        // The range 0 to -1 is empty, so the loop below does nothing unless the call fills in a
        // real range.
        std::int32_t from = 0;
        std::int32_t to = -1;
        ShuffleShownRange(p->GetWallStacks(), frame, loops, from, to);
        const std::int32_t start = GetWallStart(p);
        for (std::int32_t j = from; j <= to; ++j) {
            for (std::int32_t layer = 0; layer < 2; ++layer) {
                const std::int32_t slot = start + 2 * j + layer;
                if (slot >= 0 && slot < kWallSlots)
                    m_bStackShown[slot] = true;
            }
        }
    }
}

// Moves the walls inward by this frame's step. The moves are relative and add up, so each frame
// must be applied once; PlaceWalls sets the resting positions when the push ends.
void CMahjongClientObj::PushWalls(std::uint32_t frame)
{
    const std::int32_t step = WallPushStep(frame);
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    for (std::int32_t s = 0; s < GetPlayerCount(); ++s) {
        const CMahjongClientPlayer* p = GetClientPlayer(s);
        if (!p)
            continue;
        const std::int32_t o = p->GetOrientation();
        const std::int32_t dx = o == 0 ? step : o == 2 ? -step : 0;
        const std::int32_t dy = o == 1 ? step : o == 3 ? -step : 0;
        const std::int32_t start = GetWallStart(p);
        // Two slots per stack: 17 stacks from start 34 cover slots 34 to 67, and the second test
        // stops at the end of the slot table.
        for (std::int32_t slot = start; slot < start + 2 * p->GetWallStacks() && slot < kWallSlots; ++slot) {
            if (GetWallTile(slot) && m_bStackShown[slot])
                Sprite(GetWallTile(slot))->MoveBy(dx, dy);
        }
    }
}

// Ends the deal thread and this table's wall animations without letting their follow-on steps run,
// then marks each slot that holds a tile as shown.
void CMahjongClientObj::StopAnimations()
{
    // The deal's steps take the table's locks: it is stopped first, with
    // none of them held here.
    m_Deal.Join();
    CAnimTimeline* timeline = m_pHost ? m_pHost->GetTimeline() : nullptr;
    if (!timeline)
        return;
    std::lock_guard<std::recursive_mutex> lock(timeline->Mutex());
    // The ids are gathered first and removed afterwards, because removing entries while walking
    // the timeline by index would shift the ones still to be looked at.
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < timeline->GetCount(); ++i) {
        const AnimEntry* e = timeline->GetAt(i);
        // Only wall entries of this listener are taken; a win show in progress keeps running.
        if (e && e->listener == static_cast<CAnimListener*>(this) &&
            (e->group == kel::AnimGroup::kWallShuffle || e->group == kel::AnimGroup::kWallPush))
            ids.push_back(e->id);
    }
    if (ids.empty())
        return;
    // While this is set OnAnimEvent returns at once. Otherwise removing the shuffle would play the
    // push, and removing the push could start the dice throw.
    m_bStoppingAnimations = true;
    for (std::uint32_t id : ids)
        timeline->Remove(id);
    m_bStoppingAnimations = false;
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    for (std::int32_t slot = 0; slot < kWallSlots; ++slot)
        m_bStackShown[slot] = GetWallTile(slot) != nullptr;
}

// Drives the opening as a chain: the shuffle's removal plays the push, and the push's removal
// places the walls and may start the dice. Returns 0 when the event is ignored and 1 otherwise,
// even for groups it does not know.
int CMahjongClientObj::OnAnimEvent(std::uint32_t event, AnimEntry* entry)
{
    if (!entry || !m_pHost || m_bStoppingAnimations)
        return 0;
    switch (entry->group) {
    case kel::AnimGroup::kWallShuffle:
        if (event == kAnimAdvanced) {
            ShowShuffleFrame(entry->frame, entry->lastFrame);
            // The sound comes on odd frames only, 1, 3, 5 and so on, so it plays at half the frame
            // rate.
            if (entry->frame % 2 == 1)
                m_pHost->PostGameSound(kel::GameSound::kTypeTable, kel::GameSound::kWallFrame);
            m_pHost->InvalidateTable(kRedrawAll);
        } else if (event == kAnimRemoved) {
            // Asks for the range of the final frame once more, so the end state does not depend on
            // the last advance event having come.
            ShowShuffleFrame(entry->lastFrame, entry->lastFrame);
            if (CAnimTimeline* timeline = m_pHost->GetTimeline())
                timeline->Play(entry->owner0);
            m_pHost->PostGameSound(kel::GameSound::kTypeTable, kel::GameSound::kWallsBuilt);
        }
        break;
    case kel::AnimGroup::kWallPush:
        if (event == kAnimAdvanced) {
            PushWalls(entry->frame);
            m_pHost->InvalidateTable(kRedrawAll);
        } else if (event == kAnimRemoved) {
            // Replaces the sum of the relative push steps by the walls' proper positions before
            // anything is drawn from them.
            PlaceWalls();
            m_pHost->InvalidateTable(kRedrawAll);
            if (!m_pHost->IsSpectator() && m_pActions && m_pActions->IsFirstThrow())
                m_pActions->PlayNextDiceThrow();
        }
        break;
    case kel::AnimGroup::kWinHand:
        // Only the current show counts: if a newer one has replaced m_nWinShowId, the removal of
        // the older entry must not cover the hand again.
        if (event == kAnimRemoved && entry->id == m_nWinShowId) {
            m_nWinShowId = 0;
            if (CMahjongClientPlayer* p = GetClientPlayer(m_nWinShowSeat)) {
                p->LayoutHand(true, true);
                // Another seat's codes were set only for the show and are cleared again; the own
                // hand keeps its codes.
                if (m_nWinShowSeat != GetOwnSeat())
                    p->SetHandCodes(nullptr, 0, 0);
            }
            m_pHost->InvalidateTable(kRedrawAll);
        }
        break;
    default:
        break;
    }
    return 1;
}

void CMahjongClientObj::OnAnimDraw(HDC dc, AnimEntry* entry)
{
    if (!entry)
        return;
    // Both wall stages draw the same walls; what differs between them is only the shown flags and
    // tile positions that the events have set.
    if (entry->group == kel::AnimGroup::kWallShuffle || entry->group == kel::AnimGroup::kWallPush) {
        DrawWalls(dc);
    } else if (entry->group == kel::AnimGroup::kWinHand) {
        // The show's picture steps one frame behind the entry's count.
        CMahjongClientPlayer* pWinner = GetClientPlayer(static_cast<std::int32_t>(entry->user));
        ITileRenderer* renderer = m_pHost ? m_pHost->GetRenderer() : nullptr;
        if (pWinner && renderer) {
            // Counts 0 and 1 both draw picture 0, and count 5 draws picture 4; the test also keeps
            // the unsigned count from going below zero.
            const std::int32_t frame = entry->frame > 0 ? static_cast<std::int32_t>(entry->frame) - 1 : 0;
            renderer->DrawWinShow(dc, pWinner->GetOrientation(), frame);
        }
    }
}

// ---------------------------------------------------------------------------
// The deal

void CMahjongClientObj::OnDeal(const QVMsgFrame* frame)
{
    // Checks the whole message before changing anything, then stores the own codes and leaves the
    // dealing to the thread.
    kel::Deal deal;
    if (!kel::ReadDeal(frame, kMaxOwnDealt, deal)) {
        Log("【CMahjongClientObj::OnDeal】body of %u bytes refused", frame ? frame->BodyLength() : 0u);
        return;
    }
    if (deal.diceSeat != -1 && (deal.diceTotal < kMinDiceTotal || deal.diceTotal > kMaxDiceTotal)) {
        // No throw makes it: the deal is refused whole, before the wall is
        // touched, and the table waits for the next deal or the snapshot.
        Log("【CMahjongClientObj::OnDeal】dice total %d refused: the deal is not taken", deal.diceTotal);
        return;
    }
    // The deal thread reads m_nOwnDealt and its count, so a previous deal must have ended before
    // they are overwritten below.
    m_Deal.Join();
    // A hand begins: the seats' ready marks of the time between hands go.
    std::fill(std::begin(m_nPanelFlags), std::end(m_nPanelFlags), 0u);
    SetServerDice(deal.diceSeat, deal.diceTotal, "OnDeal");
    // Cleared in full first, so a shorter deal leaves no codes of the last hand behind it.
    std::fill(std::begin(m_nOwnDealt), std::end(m_nOwnDealt), 0);
    std::copy(deal.codes.begin(), deal.codes.end(), std::begin(m_nOwnDealt));
    m_nOwnDealtCount = static_cast<std::int32_t>(deal.codes.size());
    if (!m_pHost)
        return;
    // Held before the thread starts, so later messages wait while tiles are dealt; the second
    // function given to Start posts the release.
    m_pHost->Reading().HoldReading();
    ITableHost* host = m_pHost;
    m_Deal.Start([this](const std::atomic<bool>& stop) { AnimateDeal(stop); },
                 [host]() { host->PostReleaseReading(); });
}

// Stores the dice, replacing an impossible total by 0 but keeping the seat. OnDeal is stricter and
// refuses such a message whole. Seat -1 skips the check, and from only names the caller in the
// log.
void CMahjongClientObj::SetServerDice(std::int32_t seat, std::int32_t total, const char* from)
{
    if (seat != -1 && (total < kMinDiceTotal || total > kMaxDiceTotal)) {
        Log("【CMahjongClientObj::%s】dice total %d refused", from, total);
        total = 0;
    }
    SetDice(seat, total);
}

// Draws up to take tiles, at most 8, and hands them to one seat. An extraSkip of 0 or more applies
// to the last tile only: with take 2 the first is drawn with skip 0 and the second with extraSkip.
void CMahjongClientObj::DealStep(CMahjongClientPlayer* pPlayer, std::int32_t take, std::int32_t extraSkip,
                                 std::int32_t ownSlot, std::int32_t& cursor)
{
    CTileSprite* tiles[8] = {};
    std::int32_t got = 0;
    for (std::int32_t k = 0; k < take && got < 8; ++k) {
        const std::int32_t skip = (extraSkip >= 0 && k == take - 1) ? extraSkip : 0;
        CMahJongTile* pTile = DrawTile(1, skip);
        // When the wall gives no more, the seat gets the tiles drawn so far.
        if (!pTile)
            break;
        tiles[got++] = Sprite(pTile);
    }
    // Only the own seat's tiles receive codes. The cursor runs on through m_nOwnDealt from step to
    // step, so the codes land in the order the tiles are drawn.
    if (pPlayer->GetTableSlot() == ownSlot) {
        for (std::int32_t k = 0; k < got; ++k) {
            if (cursor < m_nOwnDealtCount)
                tiles[k]->SetCode(m_nOwnDealt[cursor]);
            ++cursor;
        }
    }
    pPlayer->AddHandTiles(tiles, got);
    m_pHost->PostGameSound(kel::GameSound::kTypeTable, kel::GameSound::kTileTaken);
    m_pHost->InvalidateTable(kRedrawHands);
}

// Body of the deal thread: full rounds of 2 * dealTake tiles, then a closing round of two tiles
// for the first seat and one for the others. With 3 rounds and dealTake 2 that makes 14 and 13.
void CMahjongClientObj::AnimateDeal(const std::atomic<bool>& stop)
{
    if (!m_pHost)
        return;
    const std::int32_t own = GetOwnSeat();
    CMahjongClientPlayer* pOwn = GetClientPlayer(own);
    const std::int32_t ownSlot = pOwn ? pOwn->GetTableSlot() : -1;
    const std::int32_t players = GetPlayerCount();
    const std::int32_t take = m_Param.dealTake;
    const std::int32_t jump = m_Param.reserved6;
    std::int32_t cursor = 0;
    std::int32_t seat = GetBanker();
    // If the banker's seat has no player, the deal starts at seat 0.
    if (!GetClientPlayer(seat))
        seat = 0;
    for (std::int32_t r = 0; r < m_Param.dealRounds && !stop; ++r) {
        for (std::int32_t i = 0; i < players && !stop; ++i) {
            // An empty seat gets no tiles, but the pause and the step to the next seat still
            // happen.
            if (CMahjongClientPlayer* p = GetClientPlayer(seat))
                DealStep(p, 2 * take, -1, ownSlot, cursor);
            m_pHost->DealPause(125);
            seat = GetNextSeat(seat);
        }
    }
    if (stop)
        return;
    // The acknowledgement goes out after the full rounds and before the closing tiles; a deal
    // stopped by then sends none.
    if (!m_pHost->IsSpectator() && m_pActions)
        m_pActions->PostDealAck(own);
    for (std::int32_t i = 0; i < players && !stop; ++i) {
        // The closing round counts on each full round having led back to the starting seat, so i
        // == 0 is again the seat that began. Only its second tile uses jump.
        if (CMahjongClientPlayer* p = GetClientPlayer(seat))
            DealStep(p, i == 0 ? 2 : 1, i == 0 ? jump : -1, ownSlot, cursor);
        m_pHost->DealPause(125);
        seat = GetNextSeat(seat);
    }
    // Sorting waits until all codes are given, because DealStep assigns them in drawing order.
    if (pOwn) {
        pOwn->SortOwnHand();
        pOwn->LayoutHand(true, true);
        // The dealt hand is the own seat's share of the tiles it sees; the
        // tiles drawn later count as seen when they come.
        CountOwnKinds();
    }
    m_pHost->InvalidateTable(kRedrawAll);
}

// ---------------------------------------------------------------------------
// The wild tile

void CMahjongClientObj::OnHunTile(const QVMsgFrame* frame)
{
    // Sets the wild tile in one of two ways: an indicator drawn from the wall, or a bare value.
    // With both indicator and code zero nothing changes.
    const kel::WildTile wild = kel::ReadWildTile(frame);
    if (wild.indicator != 0) {
        CMahJongTile* pTile = DrawTile(wild.mode, wild.skip);
        // Returns before any wild value is set, so table and judge both keep the one they had.
        if (!pTile || !pTile->SetCode(wild.code)) {
            Log("【CMahjongClientObj::OnHunTile】no indicator tile (mode %d, skip %d)", wild.mode, wild.skip);
            return;
        }
        CTileSprite* pSprite = Sprite(pTile);
        m_pHunIndicator = pSprite;
        const std::uint32_t value = wild.value;
        SetHunValue(value);
        // The judge holds its own copy of the value; it must match the table's, or win checks
        // would use another wild tile.
        if (m_pJudge)
            m_pJudge->SetHunTile(static_cast<std::int32_t>(value));
        // The indicator lies face up, so one copy of its kind counts as seen.
        AddSeenCount(pTile->GetCode(), 1);
        if (m_pHost) {
            const TablePoint at = m_pHost->GetLayout().hunTilePoint;
            const std::uint32_t ms = pSprite->AnimateHunTile(at.x, at.y);
            m_pHost->Reading().PauseReading(ms);
        }
    } else if (wild.code != 0) {
        // Without an indicator the value itself comes in the code's place.
        const std::uint32_t value = wild.code;
        // No tile leaves the wall on this path, so there is no indicator sprite, no seen count and
        // no pause.
        SetHunValue(value);
        if (m_pJudge)
            m_pJudge->SetHunTile(static_cast<std::int32_t>(value));
    }
}
