#include "table/TablePlay.h"

#include "table/GameMessages.h"
#include "table/MahjongClientPlayer.h"
#include "table/TileSprite.h"

// The own seat's actions: pass, win, discard and the ready declaration, each
// sent with the decision's buttons and options taken away.

void CTablePlay::PassCommand()
{
    if (!m_pObj)
        return;
    // Between decisions there is nothing to pass: the button only goes.
    if (m_pObj->GetStateWord() == 0) {
        m_Host.ShowOperationButton(1, false);
        return;
    }
    const QVMsgFramePtr pass = GameMsg::Pass(GetOwnSeat(), m_pObj->GetStateWord());
    if (pass)
        SendActionAndReset(*pass);
    // The options and marked tiles drawn on the kept tiles' layer go.
    m_Host.InvalidateTable(kRedrawHands);
}

void CTablePlay::WinCommand()
{
    if (!m_pObj || !m_Host.Frame().CanSendActions())
        return;
    // An item window up is closed before the hand is judged.
    m_Host.Frame().CloseItemWindows();
    QVMsgFramePtr win;
    if (m_pObj->BuildWinDeclaration(&win) && win)
        SendActionAndReset(*win);
}

void CTablePlay::HideOperationButtons()
{
    m_Host.ShowOperationButton(2, false);
    m_Host.ShowOperationButton(1, false);
    m_Host.ShowOperationButton(10, false);
    m_Host.Frame().ShowListenSetup(false);
}

void CTablePlay::HideGameButtons()
{
    m_Host.StopTurnCountdown();
    HideOperationButtons();
    ResetClaimInterface();
    if (m_pObj)
        m_pObj->ResetRound();
}

void CTablePlay::SendActionAndReset(const QVMsgFrame& frame)
{
    m_Host.StopTurnCountdown();
    ResetClaimInterface();
    HideOperationButtons();
    if (CMahjongClientPlayer* own = OwnPlayer())
        own->ResetSelection();
    SetMouseHandler(TableMouseHandler::Discard, 0x03);
    if (m_pObj)
        m_pObj->ResetRound();
    Send(frame);
}

void CTablePlay::SendDiscard(CTileSprite* tile)
{
    if (!tile || !m_pObj || !(m_pObj->GetOptionFlags() & GameMsg::kOptOwnTurn))
        return;
    const QVMsgFramePtr discard = GameMsg::Discard(GetOwnSeat(), m_pObj->GetStateWord(), tile->GetCode());
    if (tile->IsRaised())
        tile->AnimateRaise(false);
    m_Host.Frame().HideGeneralTip();
    if (discard)
        SendActionAndReset(*discard);
}

void CTablePlay::SetListenSelect(bool on)
{
    m_bListenSelect = on;
    CMahjongClientPlayer* own = OwnPlayer();
    if (on) {
        // The discards that leave the hand ready are marked, the best first.
        const std::vector<std::uint32_t> ready = m_pObj ? m_pObj->ReadyDiscards() : std::vector<std::uint32_t>();
        if (own)
            own->MarkTiles(ready.data(), static_cast<std::int32_t>(ready.size()));
        SetMouseHandler(TableMouseHandler::Listen, 0x13);
    } else {
        SetMouseHandler(m_nGroupCount > 0 ? TableMouseHandler::Claim : TableMouseHandler::Discard, 0x03);
        if (own)
            own->MarkTiles(nullptr, 0);
    }
    m_Host.InvalidateTable(kRedrawHands);
    m_Host.Frame().ListenSelectChanged(on);
}

void CTablePlay::ListenCommand()
{
    if (!m_pObj)
        return;
    if (m_pObj->GetStateWord() == 0) {
        m_Host.ShowOperationButton(10, false);
        return;
    }
    // On another seat's discard the hand is declared ready as it stands;
    // on the own turn the player first picks the discard that goes with it.
    if (!(m_pObj->GetOptionFlags() & GameMsg::kOptOwnTurn)) {
        SendListen(0);
        return;
    }
    SetListenSelect(!m_bListenSelect);
}

void CTablePlay::SendListen(std::uint32_t discardCode)
{
    if (!m_pObj || !m_Host.Frame().CanSendActions())
        return;
    std::uint32_t selfDrawOnly = 0;
    std::uint32_t kongAllowed = 0;
    m_Host.Frame().GetListenChoices(selfDrawOnly, kongAllowed);
    const QVMsgFramePtr listen =
        GameMsg::Listen(GetOwnSeat(), m_pObj->GetStateWord(), discardCode, selfDrawOnly, kongAllowed);
    if (listen)
        SendActionAndReset(*listen);
}
