/*
 * Routes a mouse event through a table of slots, one per event bit, to the handler that fits the
 * current decision. SetMouseHandler fills the slots as decisions come and go, and OnMouseEvent
 * looks up the slot and calls the discard, claim or listen handler. Those handlers hit-test the
 * hand or the groups, then send through SendDiscard, OnClaimCommand or SendListen. They share
 * m_pHoverTile, the raised tile, and m_nClaimHover, the group under the pointer, both of which are
 * cleared once an action is sent.
 */
#include "table/TablePlay.h"

#include "table/GameMessages.h"
#include "table/MahjongClientPlayer.h"
#include "table/TileSprite.h"

// The mouse on the table: the seven handler slots and the discard, claim
// and listen handlers they choose between.

void CTablePlay::SetMouseHandler(TableMouseHandler handler, std::uint32_t mask)
{
    // Slots outside the mask keep their handler: 0x03 sets slots 0 and 1, 0x13 sets 0, 1 and 4. A
    // later 0x03 therefore leaves slot 4 on the listen handler.
    for (std::size_t bit = 0; bit < m_Slots.size(); ++bit) {
        if (mask & (1u << bit))
            m_Slots[bit] = handler;
    }
}

TableMouseHandler CTablePlay::GetMouseHandler(std::uint32_t bit) const
{
    return bit < m_Slots.size() ? m_Slots[bit] : TableMouseHandler::None;
}

void CTablePlay::OnMouseEvent(std::uint32_t code, std::uint32_t /*flags*/, std::int32_t x, std::int32_t y)
{
    if (code == 0)
        return;
    // Only the lowest set bit counts: code 0x06 is handled as event 0x02 and its other bit is
    // dropped. A code with none of the low seven bits is ignored.
    std::uint32_t bit = 0;
    while (bit < 7 && !(code & (1u << bit)))
        ++bit;
    if (bit >= 7)
        return;
    const std::uint32_t event = 1u << bit;
    switch (m_Slots[bit]) {
    case TableMouseHandler::Discard:
        OnDiscardMouse(event, x, y);
        break;
    case TableMouseHandler::Claim:
        OnClaimMouse(event, x, y);
        break;
    case TableMouseHandler::Listen:
        OnListenMouse(event, x, y);
        break;
    default:
        break;
    }
}

void CTablePlay::OnRightButtonDown(std::int32_t x, std::int32_t y)
{
    // The slot's handler sees the click first, and the pass button is tested afterwards, as that
    // handler may have changed it.
    OnMouseEvent(kMouseRightDown, 0, x, y);
    if (m_Host.IsOperationButtonShown(1))
        PassCommand();
}

void CTablePlay::ResetSelectionForResync()
{
    CMahjongClientPlayer* own = OwnPlayer();
    // On the own turn the player may be choosing a discard, so the selection is kept.
    if (!m_pObj || !own || (m_pObj->GetOptionFlags() & GameMsg::kOptOwnTurn))
        return;
    own->ResetSelection();
    m_pHoverTile = nullptr;
}

void CTablePlay::LayOwnHandDown()
{
    if (CMahjongClientPlayer* own = OwnPlayer())
        own->LayoutHand(false, false);
}

void CTablePlay::StandOwnHandUp()
{
    CMahjongClientPlayer* own = OwnPlayer();
    if (!own)
        return;
    // Sorting comes before the layout, so that the tiles are placed in their final order.
    own->SortOwnHand();
    own->ResetSelection();
    own->LayoutHand(true, true);
    m_pHoverTile = nullptr;
    SetMouseHandler(TableMouseHandler::Discard, 0x03);
}

CMahjongClientPlayer* CTablePlay::MousePlayer() const
{
    // Null keeps the mouse from acting on the hand while the window is in the background or the
    // user only watches.
    if (!m_Host.IsForeground() || m_Host.IsSpectator())
        return nullptr;
    return OwnPlayer();
}

bool CTablePlay::MoveHover(CTileSprite* pTile)
{
    // A new layout of the hand may have put the tile under the pointer back
    // in its row: the next move over it raises it again.
    if (pTile == m_pHoverTile && (!pTile || pTile->IsRaised()))
        return false;
    if (pTile)
        pTile->AnimateRaise(true);
    // Skipped when the same tile is raised again, which would otherwise be lowered at once.
    if (m_pHoverTile && m_pHoverTile != pTile)
        m_pHoverTile->AnimateRaise(false);
    m_pHoverTile = pTile;
    return true;
}

void CTablePlay::OnDiscardMouse(std::uint32_t code, std::int32_t x, std::int32_t y)
{
    CMahjongClientPlayer* own = MousePlayer();
    if (!own)
        return;
    std::int32_t status = 0;
    if (code == kMouseMove) {
        CTileSprite* pTile = own->HitTest(x, y, status);
        if (MoveHover(pTile))
            m_Host.InvalidateTable(kRedrawHands);
        // A wild tile is never chosen: the hand test stops at it and the
        // tip tells the player what it is.
        if (!pTile && status == CTileSprite::kHitWildTile)
            m_Host.Frame().ShowWildTip(x, y);
    } else if (code == kMouseLeftDown && m_Host.Frame().CanSendActions() && m_Host.Frame().CanDiscard()) {
        // SendDiscard itself ignores a null tile and a click outside the own turn, so the hit
        // needs no test here.
        SendDiscard(own->HitTest(x, y, status));
    }
}

void CTablePlay::OnClaimMouse(std::uint32_t code, std::int32_t x, std::int32_t y)
{
    if (!m_pObj || !m_Host.IsForeground() || m_Host.IsSpectator())
        return;
    // On the own turn the hand stays playable beside the groups. If this click sends a discard,
    // the reset clears the hover and the group count, so the code below cannot send a claim as
    // well.
    if (m_pObj->GetOptionFlags() & GameMsg::kOptOwnTurn)
        OnDiscardMouse(code, x, y);
    if (code == kMouseLeftDown) {
        if (m_nClaimHover != kNoGroup) {
            OnClaimCommand(m_nClaimHover);
            return;
        }
        // A click that did not move over a group first.
        for (std::int32_t i = m_nGroupCount - 1; i >= 0; --i) {
            if (m_Groups[static_cast<std::size_t>(i)].Contains(x, y, m_Host.GetLayout())) {
                OnClaimCommand(i);
                return;
            }
        }
        return;
    }
    if (code == kMouseMove) {
        std::uint8_t hover = kNoGroup;
        for (std::int32_t i = 0; i < m_nGroupCount; ++i) {
            if (m_Groups[static_cast<std::size_t>(i)].Contains(x, y, m_Host.GetLayout()))
                hover = static_cast<std::uint8_t>(i);
        }
        // Marks and redraws only when the group changes, not at each move within it.
        if (hover != m_nClaimHover) {
            m_nClaimHover = hover;
            for (std::int32_t i = 0; i < kGroups; ++i)
                m_Groups[static_cast<std::size_t>(i)].hover = i == hover;
            if (CMahjongClientPlayer* own = OwnPlayer()) {
                std::uint32_t codes[4] = {};
                std::int32_t n = 0;
                if (hover != kNoGroup) {
                    const MeldRecord& m = m_Groups[hover].meld;
                    // Zero codes are skipped, so a group with three coded tiles marks three. With
                    // no group hovered n stays 0 and the marks are cleared.
                    for (const TileRecord& t : m.tiles) {
                        if (t.code != 0)
                            codes[n++] = static_cast<std::uint32_t>(t.code);
                    }
                }
                own->MarkTiles(codes, n);
            }
            m_Host.InvalidateTable(kRedrawHands);
        }
    }
}

void CTablePlay::OnListenMouse(std::uint32_t code, std::int32_t x, std::int32_t y)
{
    CMahjongClientPlayer* own = MousePlayer();
    if (!own)
        return;
    std::int32_t status = 0;
    if (code == kMouseLeftDown) {
        CTileSprite* pTile = own->HitTest(x, y, status);
        if (!pTile || !m_pObj)
            return;
        // The declaration names the tile it discards.
        m_Host.Frame().CloseItemWindows();
        // The discard travels inside the declaration; no separate discard is sent.
        SendListen(pTile->GetCode());
        own->MarkTiles(nullptr, 0);
        m_Host.Frame().HideGeneralTip();
        m_Host.InvalidateTable(kRedrawHands);
    } else if (code == kMouseMove) {
        // Only a marked tile, one whose discard leaves the hand ready,
        // rises; its waits show in the hint above it.
        CTileSprite* pTile = own->HitTest(x, y, status);
        // An unmarked tile counts as no tile, so MoveHover also lowers the one raised before.
        if (pTile && pTile->GetMark() == 0)
            pTile = nullptr;
        MoveHover(pTile);
        m_Host.InvalidateTable(kRedrawHands);
    } else if (code == kMouseRightDown && m_bListenSelect) {
        // On the own turn ListenCommand toggles the picking, so this cancels it. The flag is
        // needed because the slot can still point here after the picking has ended.
        ListenCommand();
    }
}
