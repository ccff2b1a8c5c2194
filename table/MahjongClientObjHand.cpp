// The own seat's decisions: hand updates, claim options, the win check and
// its declaration, and the win show.
#include <algorithm>
#include <cstring>

#include "graphics/AnimTimeline.h"
#include "base/ScopedLock.h"
#include "table/AnimGroups.h"
#include "table/GameMessages.h"
#include "rules/MahJongJudge.h"
#include "table/MahjongClientObj.h"
#include "table/TableMessages.h"
#include "table/MahjongClientPlayer.h"
#include "table/TableActions.h"
#include "table/TableHost.h"
#include "table/TileSprite.h"

namespace {


// True for listen states 1 and 2. State 3, which OnWinShow sets, does not count as declared and is
// tested separately where it matters; a null player gives false.
bool Declared(const CMahJongPlayer* p)
{
    return p && (p->GetListenState() == 1 || p->GetListenState() == 2);
}

// A 3n + 1 hand record keeps slot 0 free for the tile that completes it.
void AddCompletingTile(HandRecord& record, const CMahJongTile* pTile)
{
    // With 13 tiles and slot 0 empty the tile goes in and makes 14. Since 14 % 3 is 2, a second
    // call changes nothing, so a hand is never completed twice.
    if (record.tileCount >= kHandTiles || record.tileCount % 3 != 1 || record.tiles[0].code != 0)
        return;
    pTile->GetRecord(record.tiles[0]);
    ++record.tileCount;
}

}  // namespace

bool CMahjongClientObj::IsClaimAllowed(std::int32_t kind, std::int32_t fromSeat)
{
    // The claim mask has one byte per kind, with one bit per source seat. For seat 2 the bits are
    // 0x4 for kind 1, 0x400 for kind 2, 0x40000 for kind 4 and 0x4000000 for kind 16.
    const CMahjongClientPlayer* pOwn = GetOwnPlayer();
    // The shift below is undefined for negative counts or counts above 31, so such seats are
    // turned away first.
    if (!pOwn || fromSeat < 0 || fromSeat > 31)
        return false;
    const std::uint32_t mask = pOwn->GetClaimMask();
    const std::uint32_t bit = 1u << fromSeat;
    const bool declared = Declared(pOwn);
    switch (kind) {
    case 1:
        return !declared && (mask & bit) != 0;
    case 2:
        return !declared && (mask & (bit << 8)) != 0;
    case 4:
        // A declared hand may still claim kind 4, but only if the listen rule also agrees; kinds 1
        // and 2 are closed to it altogether.
        return (mask & (bit << 16)) != 0 && (!declared || pOwn->CheckListenRule(4, fromSeat));
    case 16:
        // After the win show has put a seat in state 3, it cannot win again, whatever the mask
        // says.
        if (pOwn->GetListenState() == 3)
            return false;
        return (mask & (bit << 24)) != 0 && (!declared || pOwn->CheckListenRule(16, fromSeat));
    default:
        return (mask & bit) != 0;
    }
}

bool CMahjongClientObj::AllHun(const TileRecord* tiles, std::int32_t n) const
{
    // Takes one to four tiles only; an empty or longer hand is never reported as all wild.
    if (!tiles || n < 1 || n > 4)
        return false;
    for (std::int32_t i = 0; i < n; ++i) {
        if (!IsHunTile(static_cast<std::uint32_t>(tiles[i].code)))
            return false;
    }
    return true;
}

void CMahjongClientObj::FillOwnState(HandRecord& record)
{
    // Zeroed before the player test, so without an own player the caller gets an empty record
    // instead of stack contents.
    std::memset(&record, 0, sizeof(record));
    CMahjongClientPlayer* pOwn = GetOwnPlayer();
    if (!pOwn)
        return;
    pOwn->FillHandRecord(record);
    // Builds the wind's code from its index: wind 0 gives 48 * 16 = 768 and wind 1 gives 784.
    record.roundWindCode = (GetRoundWind() + 48) * 16;
    record.minPoints = m_nMinPoints;
    // On another seat's discard the discard completes the hand. Every offer
    // that is not the own turn (a claim or a win) checks the hand with it.
    if (!(m_nOptionFlags & GameMsg::kOptOwnTurn) &&
        (m_nOptionFlags & (GameMsg::kOptChi | GameMsg::kOptPeng | GameMsg::kOptKong | GameMsg::kOptWin))) {
        CMahJongTile* pDiscard = GetLastDiscardTile();
        if (pDiscard)
            AddCompletingTile(record, pDiscard);
    }
}

// Finds which tile completes the hand and who gave it, then asks the judge. Besides the return
// value it sets m_FanResult, m_nWinResult, m_nWinSource and m_nWinCode, which the callers read
// afterwards. Result 0 is a win, 1 a win below the minimum, 2 no win.
std::int32_t CMahjongClientObj::FillClaimState(HandRecord& record, QVMsgFramePtr* out)
{
    const std::int32_t own = GetOwnSeat();
    std::int32_t source = own;
    std::uint32_t code = 0;
    bool usable = true;
    if (m_nOptionFlags & GameMsg::kOptOwnTurn) {
        // In the own turn slot 0 holds the completing tile. If it is empty the code is 0, the
        // judge is not asked and the result stays 2.
        code = static_cast<std::uint32_t>(record.tiles[0].code);
    } else {
        CMahJongTile* pDiscard = GetLastDiscardTile();
        CMahJongTile* pKong = GetLastKongTile();
        // The discard is tried before the kong, so a kong tile is looked at only when no other
        // seat's discard is there.
        if (pDiscard && GetLastDiscardSeat() != own) {
            // A discard win, whichever claim flags came with it.
            source = GetLastDiscardSeat();
            code = pDiscard->GetCode();
        } else if (pKong && GetLastKongSeat() != own) {
            // Robbing a kong: the added tile completes the hand.
            source = GetLastKongSeat();
            code = pKong->GetCode();
            AddCompletingTile(record, pKong);
        } else {
            usable = false;
        }
    }
    std::int32_t result = 2;
    // Cleared even if the judge is not asked, so the message below cannot carry the fans of an
    // earlier check.
    std::memset(&m_FanResult, 0, sizeof(m_FanResult));
    if (usable && code != 0 && m_pJudge) {
        // The flags depend on source and code, so they can be set only once both are settled.
        record.winFlags = GetWinFlags(own, source, code);
        result = m_pJudge->CheckWin(record, m_FanResult);
    }
    m_nWinResult = result;
    m_nWinSource = source;
    m_nWinCode = code;
    if (out)
        *out = GameMsg::Win(own, m_nStateWord, source, code, result, m_FanResult);
    return result;
}

// Checks the win and either sends it or shows the buttons. The offered flag becomes true only when
// the declaration has already gone out, which tells OnHandUpdate to stop there.
void CMahjongClientObj::OfferWin(HandRecord& record, bool& offered)
{
    offered = false;
    CMahjongClientPlayer* pOwn = GetOwnPlayer();
    const std::int32_t from = (m_nOptionFlags & GameMsg::kOptOwnTurn) ? GetOwnSeat() : GetLastDiscardSeat();
    // Setting 2 here matters: OnHandUpdate reads m_nWinResult later, and a 0 left by an earlier
    // check would look like a win.
    if (!IsClaimAllowed(16, from)) {
        m_nWinResult = 2;
        return;
    }
    // A copy, because FillClaimState may add a kong tile and set win flags, and the caller goes on
    // to use its record for listening and claims.
    HandRecord work = record;
    QVMsgFramePtr block;
    std::int32_t result = FillClaimState(work, &block);
    // A declared hand has no choice left: a full win is sent without asking the player.
    if (result == 0 && Declared(pOwn)) {
        m_pActions->SendActionAndReset(*block);
        offered = true;
        m_nWinResult = 0;
        return;
    }
    // Rule bit 0x04 enforces the minimum. For a declared hand result 1 is not raised to a win even
    // when the bit is clear.
    const bool enforced = (GetRuleWord() & 0x04) != 0;
    if (result == 1 && !enforced && !Declared(pOwn)) {
        // Below the minimum but the table does not enforce it: the win may
        // still be declared. The judge's best decomposition is kept, so the
        // declaration carries it (never shape -1).
        result = 0;
        m_nWinResult = 0;
    }
    if (result == 0) {
        m_pHost->ShowOperationButton(2, true);
        if (!(m_nOptionFlags & GameMsg::kOptOwnTurn))
            m_pHost->ShowOperationButton(1, true);
    }
}

bool CMahjongClientObj::BuildWinDeclaration(QVMsgFramePtr* out)
{
    // Works the win out again from the present hand instead of using what OfferWin stored, so it
    // can be called later, when the player decides.
    HandRecord record;
    FillOwnState(record);
    std::int32_t result = FillClaimState(record, nullptr);
    // The same exception as in OfferWin; if the two differed, the win button could be shown for a
    // hand that is then refused here.
    if (result == 1 && !(GetRuleWord() & 0x04) && !Declared(GetOwnPlayer()))
        result = 0;
    if (result != 0) {
        Log("【CMahjongClientObj::BuildWinDeclaration】the hand does not win (%d), nothing declared", result);
        return false;
    }
    // The message carries result 0 even where the judge said 1, since the exception above has
    // accepted the hand. Source and code are those FillClaimState has just stored.
    if (out)
        *out = GameMsg::Win(GetOwnSeat(), m_nStateWord, m_nWinSource, m_nWinCode, 0, m_FanResult);
    return true;
}

std::int32_t CMahjongClientObj::AnalyzeListen(const HandRecord& record, std::uint32_t flags)
{
    HandRecord work = record;
    if (work.tiles[0].code == 0 && flags == 0x28 && work.tileCount > 0) {
        std::memmove(&work.tiles[0], &work.tiles[1], sizeof(TileRecord) * static_cast<std::size_t>(work.tileCount - 1));
        --work.tileCount;
    }
    const std::int32_t banker = GetBanker();
    // The first test is for equality, so any further option bit makes it fail. Otherwise only the
    // banker's own first turn counts.
    const bool first = flags == 0x08 || (GetOwnSeat() == banker && GetFirstTurn(banker) != 0);
    work.winFlags = first ? 0x500 : 0;
    // The judge fills this list, so it is emptied first; afterwards it describes only the hand
    // passed in here. Without a judge it stays empty and the result is 2.
    m_ListenRecs.clear();
    return m_pJudge ? m_pJudge->AnalyzeListen(work, m_ListenRecs) : 2;
}

std::vector<std::uint32_t> CMahjongClientObj::ReadyDiscards()
{
    // Lists the discards that leave the hand ready, the most valuable first, using the option
    // flags stored by the last hand update.
    HandRecord record;
    FillOwnState(record);
    std::vector<std::pair<std::int32_t, std::uint32_t>> ranked;
    if (AnalyzeListen(record, m_nOptionFlags) == 0) {
        for (const ListenRec& rec : m_ListenRecs) {
            // Records without a discard, or with no tile to wait for, give the player nothing to
            // throw and are passed over.
            if (rec.discardCode == kListenNoDiscard || rec.count <= 0)
                continue;
            // A discard is ranked by its single best wait, not by the sum: waits of 8 and 24
            // points rank it at 24.
            std::int32_t best = 0;
            for (std::int32_t i = 0; i < rec.count && i < 34; ++i)
                best = std::max(best, rec.waits[i].points);
            ranked.emplace_back(best, static_cast<std::uint32_t>(rec.discardCode));
        }
    }
    // Stable, so equal discards keep the judge's order: A 8, B 24, C 8 becomes B, A, C.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::uint32_t> codes;
    for (const auto& r : ranked)
        codes.push_back(r.second);
    return codes;
}

int CMahjongClientObj::OnHandUpdate(const QVMsgFrame* frame)
{
    // Handles the server's offer to a seat. It returns 1 when it ends before the options are
    // examined and 0 after that. The order is flower, win, listen, claims, then the automatic
    // discard or pass.
    kel::HandUpdateHead head;
    if (!kel::ReadHandUpdateHead(frame, head) || !m_pHost || !m_pActions) {
        Log("【CMahjongClientObj::OnHandUpdate】body of %u bytes refused", frame ? frame->BodyLength() : 0u);
        return 1;
    }
    const std::int32_t seat = head.seat;
    const std::uint32_t state = head.state;
    const std::uint32_t flags = head.flags;
    // Done before the spectator and seat tests, so the seat is kept up to date for them too.
    if (flags & GameMsg::kOptOwnTurn)
        SetLastDiscardSeat(seat);
    if (m_pHost->IsSpectator())
        return 1;
    // Another seat's turn ends any decision still open here.
    if (seat != GetOwnSeat()) {
        ResetRound();
        return 1;
    }
    CMahjongClientPlayer* pOwn = GetOwnPlayer();
    if (!pOwn)
        return 1;
    // FillOwnState and FillClaimState read these two members, so they must be stored before either
    // is called.
    m_nStateWord = state;
    m_nOptionFlags = flags;
    m_ClaimOptions.clear();

    // A flower is sent without asking. The message is built from the local seat and state before
    // ResetRound; if the hand holds no flower, the other options are examined as usual.
    if (flags & GameMsg::kOptFlower) {
        if (CMahJongTile* pFlower = pOwn->FindFlowerTile()) {
            const QVMsgFramePtr msg = GameMsg::Flower(seat, state, pFlower->GetCode());
            ResetRound();
            if (msg)
                SendToServer(*msg);
            return 1;
        }
    }

    HandRecord record;
    FillOwnState(record);
    const bool declared = Declared(pOwn);

    if (flags & GameMsg::kOptWin) {
        bool sent = false;
        OfferWin(record, sent);
        if (sent)
            return 0;
    }

    if ((flags & GameMsg::kOptListen) && !declared) {
        // Rule bit 0x02 asks for a real check of readiness. Without it listening is offered unless
        // the seat is in state 3.
        if (GetRuleWord() & 0x02) {
            if (m_nWinResult != 0) {
                m_nListenResult = AnalyzeListen(record, flags);
            } else {
                // A hand that already wins needs no analysis and may listen, except when it
                // consists of one to four wild tiles only.
                m_nListenResult = AllHun(record.tiles, record.tileCount) ? 2 : 0;
            }
        } else if (pOwn->GetListenState() != 3) {
            m_nListenResult = 0;
        }
        if (m_nListenResult == 0) {
            m_pHost->ShowOperationButton(10, true);
            if (!(flags & GameMsg::kOptOwnTurn)) {
                m_pHost->ShowOperationButton(1, true);
                m_pHost->Frame().ShowListenSetup(true);
            }
        }
    }

    if (flags & (GameMsg::kOptChi | GameMsg::kOptPeng | GameMsg::kOptKong)) {
        std::int32_t kinds = 0;
        if (!(flags & GameMsg::kOptOwnTurn)) {
            const std::int32_t from = GetLastDiscardSeat();
            // A kind must be both offered and allowed: with bits 1 and 2 offered and only 2
            // allowed, kinds is 2. In the own turn only kind 4 is possible, tested against the own
            // seat.
            for (std::int32_t k : {1, 2, 4}) {
                if ((flags & static_cast<std::uint32_t>(k)) && IsClaimAllowed(k, from))
                    kinds |= k;
            }
        } else if ((flags & GameMsg::kOptKong) && IsClaimAllowed(4, seat)) {
            kinds = 4;
        }
        if (kinds && m_pJudge) {
            // The judge appends as many options as the hand has; the table
            // shows the first five.
            std::vector<MeldRecord> options;
            m_pJudge->GetClaimOptions(record, kinds, options);
            if (static_cast<std::int32_t>(options.size()) > kMaxClaimOptions) {
                Log("【CMahjongClientObj::OnHandUpdate】%u claim options, the first %d shown",
                    static_cast<unsigned>(options.size()), kMaxClaimOptions);
                options.resize(kMaxClaimOptions);
            }
            m_ClaimOptions = options;
        }
        if (!m_ClaimOptions.empty()) {
            m_pActions->ShowClaimOptions(m_ClaimOptions.data(), static_cast<std::int32_t>(m_ClaimOptions.size()));
            // A declared seat is not left to choose: command 0 follows at once and the update ends
            // here.
            if (declared) {
                m_pActions->OnClaimCommand(0);
                return 0;
            }
        }
    }

    // Reached only when no win was sent and no claim was made, so a declared hand throws back the
    // tile it drew.
    if ((flags & GameMsg::kOptOwnTurn) && declared) {
        CMahJongTile* pDrawn = pOwn->GetDrawnTile();
        m_pActions->SendDiscard(static_cast<CTileSprite*>(pDrawn));
        return 0;
    }
    // Each result is tested together with its flag, because the members may still hold the outcome
    // of an earlier update.
    if (((flags & GameMsg::kOptWin) && m_nWinResult == 0) || ((flags & GameMsg::kOptListen) && m_nListenResult == 0)) {
        m_pHost->FlashIfInactive();
        return 0;
    }
    // Nothing can be claimed from the other seat's tile, so the pass is sent without asking the
    // player.
    if (m_ClaimOptions.empty() && !(flags & GameMsg::kOptOwnTurn)) {
        const QVMsgFramePtr pass = GameMsg::Pass(seat, state);
        if (pass)
            m_pActions->SendActionAndReset(*pass);
        return 0;
    }
    m_pHost->FlashIfInactive();
    return 0;
}

void CMahjongClientObj::OnWinShow(const QVMsgFrame* frame)
{
    // Comes before the message is read, so the kong is forgotten even if the body is refused.
    ResetLastKong();
    kel::WinShow show;
    if (!kel::ReadWinShow(frame, CMahJongPlayer::kMaxHand, show))
        return;
    const std::uint32_t kind = show.kind;
    const std::int32_t winner = show.winner;
    const std::int32_t source = show.source;
    const std::uint32_t code = show.code;
    CMahjongClientPlayer* pWinner = GetClientPlayer(winner);
    if (!pWinner || !m_pHost)
        return;
    // Kind 0 reveals the winner's hand and starts the timed show; the other kinds move the winning
    // tile to the winner.
    if (kind == 0) {
        pWinner->SetListenState(3, 0, 0);
        const std::uint32_t duration = show.duration;
        {
            kel::ScopedLock<CMahJongPlayer> lock(pWinner);
            // The smallest of the three limits wins: 14 declared with 13 tiles in hand gives 13,
            // and a negative count becomes 0.
            const std::int32_t n = std::min<std::int32_t>(
                {std::max(show.hand.declared, 0), pWinner->GetHandCount(), CMahJongPlayer::kMaxHand});
            if (show.handShown && show.hand.Holds(n)) {
                // The winning code is passed only when the winner drew the tile; on another seat's
                // tile it is 0.
                pWinner->SetHandCodes(show.hand.codes.data(), n, winner == source ? code : 0);
                // The hand is laid out as if it were the own one, then the flag is put back, all
                // under the player's lock so other holders of it do not see the change.
                const bool self = pWinner->IsOwnSeat();
                pWinner->SetIsSelf(true);
                pWinner->LayoutHand(false, true);
                pWinner->SetIsSelf(self);
            }
        }
        if (CAnimTimeline* timeline = m_pHost->GetTimeline()) {
            AnimEntry e;
            e.order = 10;
            e.interval = 200;
            // Whole frames of 200 ms: a duration of 3100 gives 15, and the rest is dropped.
            e.lastFrame = duration / 200;
            e.endMode = kAnimEndRemove;
            e.group = kel::AnimGroup::kWinHand;
            e.user = static_cast<std::uint32_t>(winner);
            e.eventMask = kAnimRemoved;
            e.listener = this;
            std::lock_guard<std::recursive_mutex> lock(timeline->Mutex());
            m_nWinShowSeat = winner;
            // Stored before Play, because OnAnimEvent acts on the removal only if the entry's id
            // equals m_nWinShowId.
            m_nWinShowId = timeline->Add(&e);
            if (m_nWinShowId)
                timeline->Play(m_nWinShowId);
        }
        m_pHost->Reading().PauseReading(duration);
        m_pHost->InvalidateTable(kRedrawAll);
        return;
    }
    CTileSprite* pTile = nullptr;
    if (winner != source) {
        CMahjongClientPlayer* pSource = GetClientPlayer(source);
        if (pSource) {
            // A tile added to a kong is looked for before the last discard, so a robbed kong does
            // not take a tile from the discards.
            if (CMahJongTile* pAdded = pSource->FindKongAddedTile(code)) {
                pTile = Sprite(pAdded);
                m_nCurrentOrient = kNoOrientation;
            } else {
                CMahJongTile* pLast = pSource->GetDiscardTile(pSource->GetDiscardCount() - 1);
                // The last discard is removed only if it bears the winning code; otherwise pTile
                // stays null and the discards are left as they are.
                if (pLast && pLast->HasCode(code))
                    pTile = Sprite(pSource->PopDiscard());
            }
        }
    }
    pWinner->ShowWinningTile(show.winKind, code, pTile);
    // Declared is false for state 3, so a winner already shown by kind 0 keeps that state.
    if (Declared(pWinner))
        pWinner->SetListenState(0, 0, 0);
    m_pHost->InvalidateTable(kRedrawAll);
}
