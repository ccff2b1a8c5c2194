#include "table/TablePlay.h"
#include "table/GameSounds.h"

#include "table/AnimGroups.h"
#include "table/GameMessages.h"
#include "table/MahjongClientPlayer.h"
#include "table/TableMessages.h"
#include "table/TileSprite.h"
#include "table/TurnEventReader.h"

// The turn's handlers: the hand update that opens a turn, the draws,
// discards and flowers, the ready declarations and the winning hand's show.

void CTablePlay::OnHandUpdate(const QVMsgFrame* msg)
{
    kel::HandUpdateHead head;
    CMahjongClientPlayer* p = kel::ReadHandUpdateHead(msg, head) ? SeatPlayer(head.seat) : nullptr;
    if (!p)
        return;
    const std::int32_t seat = head.seat;
    if (seat == GetOwnSeat() && p->TestStateFlags() && p->GetPendingOperation() != 1)
        return;
    const std::int32_t seconds = head.seconds;
    if (seconds > 0) {
        if (m_Host.IsSpectator() && (head.flags & GameMsg::kOptOwnTurn) == 0)
            m_Host.StartWaitSign();
        else
            m_Host.StartTurnCountdown(p->GetOrientation(), seconds);
    }
    const int result = m_pObj->OnHandUpdate(msg);
    if (result == 0 && seat == GetOwnSeat() && !m_Host.IsSpectator() && p->GetListenState() != 1 &&
        p->GetListenState() != 2 && p->GetPendingOperation() == 1)
        AutoPlayTurn();
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::AutoPlayTurn()
{
    if (!m_pObj || m_pObj->GetStateWord() == 0)
        return;
    const std::uint32_t flags = m_pObj->GetOptionFlags();
    if ((flags & GameMsg::kOptWin) && m_Host.IsOperationButtonShown(2)) {
        WinCommand();
    } else if (flags & GameMsg::kOptOwnTurn) {
        if (CMahjongClientPlayer* own = OwnPlayer())
            SendDiscard(static_cast<CTileSprite*>(own->GetAutoDiscardTile()));
    } else if (m_Host.IsOperationButtonShown(1)) {
        PassCommand();
    }
}

void CTablePlay::OnFlower(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    kel::FlowerEvent flower;
    if (!kel::ReadTurnEvent(msg, &flower))
        return;
    if (CMahJongTile* pTile = m_pObj->OnFlower(flower)) {
        m_pObj->MarkTileSeen(pTile);
        PlaySeatSound(flower.seat, kel::GameSound::kTypeCall, kel::GameSound::kCallFlower);
    }
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::OnDiscard(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    kel::DiscardEvent discard;
    if (!kel::ReadTurnEvent(msg, &discard))
        return;
    const std::int32_t seat = discard.seat;
    const bool own = seat == GetOwnSeat();
    if (own)
        discard.mark = 0;  // the own discard is never highlighted
    if (own && m_Host.IsSpectator())
        m_Host.StopTurnCountdown();
    // The game object checks the seat and the tile first: a discard it
    // refuses changes nothing, and a pending decision keeps its buttons.
    CMahJongTile* pTile = m_pObj->OnDiscard(discard);
    if (!pTile)
        return;
    if (!own)
        HideGameButtons();
    DropDiscardHighlight();
    if (discard.mark == 0) {
        PlaySeatSound(seat, kel::GameSound::kTypeTile, static_cast<std::int32_t>(pTile->GetCode()));
    } else {
        m_pHighlightDiscard = static_cast<CTileSprite*>(pTile);
        m_pHighlightDiscard->SetMark(2);
    }
    m_pObj->SetCurrentTile(seat, pTile->GetCode(), nullptr);
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::DropDiscardHighlight()
{
    if (m_pHighlightDiscard)
        m_pHighlightDiscard->SetMark(0);
    m_pHighlightDiscard = nullptr;
}

void CTablePlay::OnDraw(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    kel::DrawEvent draw;
    if (!kel::ReadTurnEvent(msg, &draw))
        return;
    CMahJongTile* pTile = m_pObj->OnDrawTile(draw);
    if (pTile && draw.seat == GetOwnSeat())
        m_pObj->MarkTileSeen(pTile);
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::OnListen(const QVMsgFrame* msg)
{
    // A declaration still waiting ends before the next one begins.
    PlayListenDiscard();
    kel::ListenDeclaration listen;
    CMahjongClientPlayer* p = kel::ReadListenDeclaration(msg, listen) ? SeatPlayer(listen.seat) : nullptr;
    if (!p)
        return;
    p->SetListenState(listen.state, listen.selfDrawOnly, listen.kongAllowed);
    const bool called = PlaySeatSound(listen.seat, kel::GameSound::kTypeCall, kel::GameSound::kCallListen);
    ListenDiscard declared;
    declared.pending = true;
    declared.seat = listen.seat;
    declared.code = listen.discardCode;
    declared.mark = listen.discardFlag;
    // The discard's tile is named after the call has been heard; the window
    // goes on meanwhile, and later messages wait.
    if (declared.code != 0 && called && m_Host.DelayListenDiscard(kListenDiscardWaitMs)) {
        m_ListenDiscard = declared;
        return;
    }
    FinishListen(declared);
}

bool CTablePlay::PlayListenDiscard()
{
    if (!m_ListenDiscard.pending)
        return false;
    const ListenDiscard declared = m_ListenDiscard;
    m_ListenDiscard = ListenDiscard{};
    FinishListen(declared);
    return true;
}

void CTablePlay::FinishListen(const ListenDiscard& declared)
{
    if (declared.code != 0) {
        // Handled as the server's own discard message.
        const QVMsgFramePtr discard = GameMsg::Words(
            GameMsg::kDiscard, 0, {static_cast<std::uint32_t>(declared.seat), 0, declared.code, declared.mark});
        if (discard)
            OnDiscard(discard.get());
    }
    CMahjongClientPlayer* p = SeatPlayer(declared.seat);
    if (!p)
        return;
    // The listen word shows at every seat, the own one too; the hand's
    // picking is over, whoever declared it.
    m_Host.ShowListenWord(p->GetOrientation());
    p->LowerHandButLast();
    m_Host.InvalidateTable(kRedrawAll);
}

void CTablePlay::OnWinShow(const QVMsgFrame* msg)
{
    if (!m_pObj)
        return;
    HideGameButtons();
    m_pObj->OnWinShow(msg);
}
