/*
 * Applies reported claims to the game object with their word and sound, and lets the own seat pick
 * a chow, pung or kong from groups drawn on the table. ShowClaimOptions fills the groups and gives
 * the mouse to the claim handler; a click comes back as OnClaimCommand, which builds the message
 * and sends it through SendActionAndReset. That call runs ResetClaimInterface, so the groups last
 * for one decision.
 */
#include "table/TablePlay.h"
#include "table/GameSounds.h"

#include <algorithm>

#include "table/AnimGroups.h"
#include "table/GameMessages.h"
#include "table/MahjongClientPlayer.h"
#include "table/ShowGroupLayout.h"
#include "table/TableMessages.h"
#include "table/TileSprite.h"
#include "table/TurnEventReader.h"

// Claims: the chow, pung and kong messages of every seat, and the own
// seat's claim options, the groups it picks from.

bool ClaimGroup::Contains(std::int32_t px, std::int32_t py, const TableLayout& layout) const
{
    // The far edges are outside: a group at x 100 with a frame 60 wide takes 100 to 159. An unused
    // slot contains no point.
    return used && px >= x && px < x + layout.showGroupFrame.Width() && py >= y &&
           py < y + layout.showGroupFrame.Height();
}

bool CTablePlay::IsOverGroup(std::int32_t x, std::int32_t y) const
{
    for (std::int32_t i = 0; i < m_nGroupCount && i < kGroups; ++i) {
        if (m_Groups[static_cast<std::size_t>(i)].Contains(x, y, m_Host.GetLayout()))
            return true;
    }
    return false;
}

void CTablePlay::AnimateClaim(std::int32_t seat, std::int32_t kind, std::uint32_t ms)
{
    // The own seat sees its own claim on its melds; spectators see every
    // seat's word.
    if (seat == GetOwnSeat() && !m_Host.IsSpectator())
        return;
    if (CMahjongClientPlayer* p = SeatPlayer(seat))
        m_Host.ShowClaimWord(p->GetOrientation(), kind, ms);
}

void CTablePlay::OnClaim(const QVMsgFrame* msg, std::int32_t type)
{
    if (!m_pObj)
        return;
    kel::ClaimEvent claim;
    if (!kel::ReadClaimEvent(msg, type, &claim))
        return;
    CMahJongTile* tiles[4] = {};
    CMahJongTile* pClaimed = nullptr;
    std::int32_t sound = kel::GameSound::kCallChow;
    switch (type) {
    case kMeldChow:
        pClaimed = m_pObj->OnChi(claim, tiles);
        break;
    case kMeldPung:
        pClaimed = m_pObj->OnPeng(claim, tiles);
        sound = kel::GameSound::kCallPung;
        break;
    default:
        pClaimed = m_pObj->OnGang(claim, tiles);
        sound = kel::GameSound::kCallKong;
        break;
    }
    AnimateClaim(claim.seat,
                 type == kMeldChow   ? kel::ClaimWord::kChow
                 : type == kMeldPung ? kel::ClaimWord::kPung
                                     : kel::ClaimWord::kKong,
                 kel::ClaimWord::kShowMs);
    // An exposed kong is called even when OnGang returns no claimed tile; a concealed one without
    // a claimed tile stays silent, though its word is shown.
    if (pClaimed || type == kMeldExposedKong)
        PlaySeatSound(claim.seat, kel::GameSound::kTypeCall, sound);
    // Another seat's meld reveals its tiles to the player. The own seat's are skipped here; OnDraw
    // marks those it drew.
    if (claim.seat != GetOwnSeat()) {
        for (CMahJongTile* pTile : tiles)
            m_pObj->MarkTileSeen(pTile);
    }
    // The claimed tile was on show as the current discard since OnDiscard; without a claimed tile
    // that display stays.
    if (pClaimed)
        m_pObj->HideCurrentTile();
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnClaimButtons(const QVMsgFrame* msg)
{
    // A message for another state word belongs to a different decision and is ignored.
    kel::ClaimButtons buttons;
    if (!m_pObj || !kel::ReadClaimButtons(msg, buttons) || buttons.state != m_pObj->GetStateWord())
        return;
    const std::uint32_t allowed = buttons.allowed;
    // The offer becomes bits: chow 1, pung 2, kong 4, pass 16. The hand passes only if no offered
    // bit is absent from the allowed ones: a pung with the pass button gives 18, so allowed 18
    // passes and allowed 16 leaves the decision open.
    std::uint32_t offered = m_Host.IsOperationButtonShown(1) ? 16u : 0u;
    for (std::int32_t i = 0; i < m_nGroupCount; ++i) {
        const std::int32_t t = m_Groups[static_cast<std::size_t>(i)].meld.type;
        offered |= t == kMeldChow ? 1u : t == kMeldPung ? 2u : 4u;
    }
    if ((offered & allowed) == offered)
        PassCommand();
}

void CTablePlay::ShowClaimOptions(const MeldRecord* options, std::int32_t count)
{
    if (!options || count <= 0)
        return;
    count = std::min(count, kGroups);
    const TableLayout& layout = m_Host.GetLayout();
    m_nGroupCount = count;
    // Runs over the unused slots too, so that no group of an earlier, longer offer remains.
    for (std::int32_t i = 0; i < kGroups; ++i) {
        ClaimGroup& g = m_Groups[static_cast<std::size_t>(i)];
        g = ClaimGroup{};
        if (i >= count)
            continue;
        const std::int32_t at = ShowGroupPointIndex(i, count);
        g.used = true;
        g.meld = options[i];
        g.x = layout.showGroup[at].x;
        g.y = layout.showGroup[at].y;
    }
    m_nClaimHover = kNoGroup;
    SetMouseHandler(TableMouseHandler::Claim, 0x03);
    if (!m_pObj || !(m_pObj->GetStateWord() & GameMsg::kOptOwnTurn))
        m_Host.ShowOperationButton(1, true);
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::PlaceClaimGroups(const TablePoint (&points)[kShowGroupPoints])
{
    bool moved = false;
    for (std::int32_t i = 0; i < m_nGroupCount && i < kGroups; ++i) {
        ClaimGroup& g = m_Groups[static_cast<std::size_t>(i)];
        // The point depends on the number of groups as well as the index, so the count must be the
        // one the groups were laid out with.
        const std::int32_t at = ShowGroupPointIndex(i, m_nGroupCount);
        if (!g.used || at < 0 || at >= kShowGroupPoints)
            continue;
        g.x = points[at].x;
        g.y = points[at].y;
        moved = true;
    }
    if (moved)
        m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::OnClaimCommand(std::int32_t index)
{
    m_Host.StopTurnCountdown();
    if (!m_pObj || index < 0 || index >= m_nGroupCount || !m_Host.Frame().CanSendActions())
        return;
    // The claim ends an item's use: its windows close first.
    m_Host.Frame().CloseItemWindows();
    const ClaimGroup& g = m_Groups[static_cast<std::size_t>(index)];
    const std::uint32_t state = m_pObj->GetStateWord();
    const std::int32_t seat = GetOwnSeat();
    QVMsgFramePtr claim;
    if (g.meld.type == kMeldChow || g.meld.type == kMeldPung) {
        const std::uint32_t codes[3] = {static_cast<std::uint32_t>(g.meld.tiles[0].code),
                                        static_cast<std::uint32_t>(g.meld.tiles[1].code),
                                        static_cast<std::uint32_t>(g.meld.tiles[2].code)};
        // A chow or pung names the discard it takes besides its three tiles; the code is 0 when
        // there is no last discard.
        CMahJongTile* pDiscard = m_pObj->GetLastDiscardTile();
        const std::uint32_t claimed = pDiscard ? pDiscard->GetCode() : 0;
        claim = GameMsg::ChiPeng(g.meld.type, seat, state, claimed, codes);
    } else {
        const std::uint32_t codes[4] = {
            static_cast<std::uint32_t>(g.meld.tiles[0].code), static_cast<std::uint32_t>(g.meld.tiles[1].code),
            static_cast<std::uint32_t>(g.meld.tiles[2].code), static_cast<std::uint32_t>(g.meld.tiles[3].code)};
        if (CMahjongClientPlayer* own = OwnPlayer())
            own->MarkTiles(nullptr, 0);
        // Any kong type other than the concealed one is sent as exposed.
        claim = GameMsg::Gang(g.meld.type == kMeldConcealedKong ? kMeldConcealedKong : kMeldExposedKong, seat,
                              state, codes);
    }
    // Sending empties the groups, and g refers to one of them: it must not be read after this
    // call.
    if (claim)
        SendActionAndReset(*claim);
    m_Host.InvalidateTable(kRedrawHands);
}

// Leaves the mouse slots alone; SendActionAndReset sets them itself. The hover tile is lowered
// before its pointer is dropped, since MoveHover could no longer lower it afterwards.
void CTablePlay::ResetClaimInterface()
{
    for (ClaimGroup& g : m_Groups)
        g = ClaimGroup{};
    m_nGroupCount = 0;
    m_nClaimHover = kNoGroup;
    if (m_pHoverTile && m_pHoverTile->IsRaised())
        m_pHoverTile->AnimateRaise(false);
    m_pHoverTile = nullptr;
    if (m_bListenSelect) {
        m_bListenSelect = false;
        m_Host.Frame().ListenSelectChanged(false);
    }
}
