/*
 * Carries a hand from its win to the next deal as the server's messages arrive: the win show, the
 * result, the score rows, the awards, the seats reporting ready, and the snapshot that sets the
 * hand count anew. A result is stored first and shown by SendRoundAck, either at once or when the
 * round-ack timer fires, and the acknowledgement goes out after that. The own seat's ready message
 * then takes the result window and the hand's animations away. The state is shared by these
 * handlers, and the host supplies the table, timers, sounds, buttons and sending.
 */
#include "client/win32/FrameHandEnd.h"
// The frame's header first: its sockets want winsock2.h before windows.h.
#include "client/win32/MainFrame.h"

#include <algorithm>

#include "client/GameDispatch.h"
#include "client/win32/IFrameHandEndHost.h"
#include "client/win32/SessionFootprint.h"
#include "client/win32/TableWindow.h"
#include "platform/log/LogFile.h"
#include "table/AnimGroups.h"
#include "table/FrameAnimPlan.h"
#include "table/FrameRules.h"
#include "table/GameMessageList.h"
#include "table/GameSounds.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "windows/HandEndWindows.h"

namespace kel {

using namespace HandEnd;

namespace {

// The win animation's frame period until the theme's animation timings are
// read by the frame.
constexpr std::uint32_t kWinShowPeriodMs = 60;
// With the default 5 frames shown twice, as OnAward asks, a tip runs 5 * 2 * 200 = 2000 ms.
constexpr std::uint32_t kSeatTipPeriodMs = 200;
constexpr std::uint32_t kSeatTipFrames = 5;
constexpr std::uint32_t kStartAnimPeriodMs = 300;
// The level-up animation runs at this period too, not only the result strip.
constexpr std::uint32_t kResultAnimPeriodMs = 100;
constexpr std::uint32_t kResultAnimFrames = 10;
// The table snapshot: its trustee word at 0, the hand count at 4, the watch
// word at 132 and the score record at 2020.
constexpr std::size_t kOffSnapshotHands = 4;
// The word is read only from a body that reaches its end, which takes at least 136 bytes.
constexpr std::size_t kOffSnapshotWatch = 132;
// One 32-bit score per seat, seat s at 2020 + 4 * s, so seat 3 is at 2032.
constexpr std::size_t kOffSnapshotScores = 2020;
constexpr UINT kTrusteeQuestion = 13263;
// The trustee button's tip while the server plays the seat.
constexpr std::uint32_t kTrusteeOnTip = 13255;

// Without a themed table the end-of-hand windows cannot be drawn: every
// call is then only logged.
class CLoggedHandEndWindows : public CHandEndWindows {
public:
    // The 0 returned here travels on: SendRoundAck puts it into the acknowledgement as the advert
    // value.
    std::uint32_t ShowResult(const HandResult* result) override
    {
        CLogFile::Log(nullptr, "【CResultWnd::ShowResult】%s", result ? "result shown" : "hidden");
        return 0;
    }
    void AddHandScore(std::uint32_t handValue, const std::int32_t* scores, const FanResult*) override
    {
        CLogFile::Log(nullptr, "【CScoreWnd::AddHandScore】hand %u: %d %d %d %d", handValue, scores[0], scores[1],
                      scores[2], scores[3]);
    }
    void RebuildScores() override { CLogFile::Log(nullptr, "【CScoreWnd::RebuildList】"); }
    void ShowScores() override { CLogFile::Log(nullptr, "【CScoreWnd::ShowAt】"); }
    void ResetAward() override { CLogFile::Log(nullptr, "【CDlgAward::Reset】"); }
    void ShowAward(const QVMsgFrame*) override { CLogFile::Log(nullptr, "【CDlgAward::ShowAward】"); }
    void StartAwardTimer(const QVMsgFrame*) override { CLogFile::Log(nullptr, "【CDlgAward::StartTimer】"); }
    void ShowMultipleChoice(std::uint32_t offer, std::uint32_t seconds) override
    {
        CLogFile::Log(nullptr, "【CDlgMultipleScore::ShowChoice】0x%08X, %u s", offer, seconds);
    }
    void MultipleChoiceDue() override { CLogFile::Log(nullptr, "【CDlgMultipleScore::SendChoice】"); }
    void ShowWinFail(std::int32_t seat, std::uint32_t seconds) override
    {
        CLogFile::Log(nullptr, "【CDlgWinFail::ShowResult】seat %d for %u s", seat, seconds);
    }
    // Answering false matters: SendRoundAck then posts the ready command itself, because no window
    // offers a start button.
    bool IsResultShown() const override { return false; }
    void RefreshResult() override {}
    void RefreshLook() override {}
};

// One shared object is enough, since the class has no fields; Windows() hands it out whenever the
// host has none to give.
CLoggedHandEndWindows g_loggedWindows;

std::uint32_t BodyU32(const QVMsgFrame* f, std::size_t offset)
{
    return QVFrameBody(f).U32(offset);
}

// True when the body is missing or shorter than need, and only then is a line logged; a body of
// exactly need bytes passes. The callers here return on their own and use it for the log line.
bool Refuse(const QVMsgFrame* f, const char* handler, std::size_t need)
{
    if (f != nullptr && f->BodyLength() >= need)
        return false;
    CLogFile::Log(nullptr, "【CMainFrame::%s】body of %u bytes refused (needs %u)", handler,
                  f ? unsigned(f->BodyLength()) : 0u, unsigned(need));
    return true;
}

// The hand's end's rows of the game's list.
struct Binding {
    // The message number is what the dispatcher looks the handler up by; the member pointer is
    // called on the object that Bind registered.
    std::uint32_t id;
    void (FrameHandEnd::*handler)(QVMsgFrame*);
};
#define KEL_HANDEND_BINDING(name, id, handler) {id, &FrameHandEnd::handler},
#define KEL_HANDEND_ENTRY(name, id, route, handler) \
    KEL_GAME_ROUTE(HandEnd, route, KEL_HANDEND_BINDING, name, id, handler)
// The shared message list is expanded once with the macros above, so a new hand-end message is
// added in that list and not here.
const Binding kBindings[] = {KEL_GAME_MESSAGES(KEL_HANDEND_ENTRY)};
#undef KEL_HANDEND_ENTRY
#undef KEL_HANDEND_BINDING

} // namespace

// The event is manual-reset and starts unsignalled: once SendRoundAck sets it, it stays set until
// the own seat is ready, however many waits it has released.
FrameHandEnd::FrameHandEnd(IFrameHandEndHost& host)
    : m_Host(host), m_hResultShown(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
}

void FrameHandEnd::Bind(CGameDispatcher& dispatcher)
{
    // Each closure holds this object's bare pointer, so the object has to live as long as the
    // dispatcher may call the handlers. The member pointer is copied to a local because the lambda
    // captures it by value.
    for (const Binding& b : kBindings) {
        auto fn = b.handler;
        dispatcher.SetHandler(b.id, [this, fn](QVMsgFrame* f) { (this->*fn)(f); });
    }
}

CHandEndWindows* FrameHandEnd::Windows()
{
    if (m_pWindows == nullptr)
        m_pWindows = m_Host.MakeHandEndWindows();
    // The fallback is not stored in m_pWindows, so the host is asked again at each call and real
    // windows take over as soon as it can make them.
    return m_pWindows != nullptr ? m_pWindows : &g_loggedWindows;
}

void FrameHandEnd::RefreshResult()
{
    Windows()->RefreshResult();
}

// Takes away the two animations whose entries are kept in the state. The hand-result strip is
// queued without its entry being stored, so it is not touched here.
void FrameHandEnd::ClearHandAnimations()
{
    m_Host.RemoveAnimation(m_State.winEntry);
    m_Host.RemoveAnimation(m_State.levelUpEntry);
}

// ---------------------------------------------------------------- hand result

void FrameHandEnd::OnHandResult(QVMsgFrame* pFrame)
{
    CTableWindow* table = m_Host.Table();
    if (pFrame == nullptr || pFrame->BodyLength() < kResultMinBody) {
        Refuse(pFrame, "OnHandResult", kResultMinBody);
        return;
    }
    // One result per hand: a repeat would show, count and acknowledge the
    // hand a second time, so it is dropped before it replaces the first.
    if (table != nullptr && !table->Play().TakeHandResult()) {
        CLogFile::Log(nullptr, "【CMainFrame::OnHandResult】a second result of the hand ignored");
        return;
    }
    // The result has to be kept in the state: SendRoundAck reads it later, perhaps from a timer,
    // when this message is no longer at hand.
    if (!m_State.result.Assign(pFrame->Data(), pFrame->HeaderSize() + pFrame->BodyLength(), pFrame->HeaderSize())) {
        Refuse(pFrame, "OnHandResult", kResultMinBody);
        return;
    }
    const std::int32_t ownSeat = m_Host.OwnSeat();
    CLogFile::Log(nullptr, "【CMainFrame::OnHandResult】result word %u, own score %d",
                  m_State.result.ResultWord(), m_State.result.Score(ownSeat));
    // The turn's countdown stops here, since no move of this hand is awaited any more.
    m_Host.KillTimer(kTimerTurnTimeout);
    CMahjongClientObj* obj = table != nullptr ? table->GameObject() : nullptr;
    if (table != nullptr) {
        table->WithTimeline([table] {
            CTablePlay& play = table->Play();
            play.SetMouseHandler(TableMouseHandler::None, 0x7F);
            table->Link().FlashIfInactive();
            play.HideGameButtons();
            play.DropDiscardHighlight();
            // Nobody's turn is awaited once the hand is over.
            table->View().StopWaitSign();
        });
    }
    // The next hand's table data decides whether the seat may be left to
    // the server again.
    m_Host.EnableButton(kCmdTrustee, false);
    // Levels rise against the players' records, which then keep the new
    // ones.
    const std::uint32_t levelUp = m_Host.TakeLevels(m_State.result);
    // Zero means that no level rose. Otherwise the earlier entry goes first, because the state
    // remembers a single one and an overwritten entry could no longer be removed.
    if (levelUp != 0) {
        m_Host.RemoveAnimation(m_State.levelUpEntry);
        m_State.levelUpEntry =
            m_Host.QueueAnimation(AnimGroup::kLevelUp, kResultAnimPeriodMs, kLevelUpSteps, levelUp);
    }

    // Cleared for each accepted result, so a hand without a fan record leaves no hits of the hand
    // before.
    m_State.fanHits.clear();
    FanResult fan{};
    // Both conditions are needed: a result word other than 0 skips the lookup, and a lookup that
    // fails leaves hasFan false, so the score row gets an empty record.
    const bool hasFan = m_State.result.ResultWord() == 0 &&
                        m_State.result.GetFanResult(m_State.result.FanIndex(), fan);
    // A game object is only ever taken from a table, so the table pointer is not null in this
    // branch.
    if (obj != nullptr) {
        table->WithTimeline([&] {
            obj->OnHandResult(pFrame);
            if (hasFan)
                obj->RecordFanHits(fan, m_State.fanHits);
            obj->HideCurrentTile();
        });
    }
    m_Host.TellHandResult();
    m_Host.RedrawTable();
    // The item service's per-hand states start over for the next hand.
    m_Host.ResetItemStates();
    m_Host.EnableFanHelper(false, false);

    // Every hand of the table takes the score sheet's next row, a drawn one
    // too (its fan record empty); a row without one stands for the hands
    // before the seat came to the table.
    CHandEndWindows* windows = Windows();
    // A spectator gets rows only after game-UI sub-code 5 has set watchScore; a player at the
    // table gets them regardless.
    if (!m_Host.IsSpectator() || m_State.watchScore) {
        std::int32_t scores[HandEnd::kSeats];
        for (std::int32_t s = 0; s < HandEnd::kSeats; ++s)
            scores[s] = m_State.result.Score(s);
        const FanResult none{};
        windows->AddHandScore(m_State.currentHandValue, scores, hasFan ? &fan : &none);
    }
    // Counted after the row is added, and also when a spectator got no row: starting from 0, the
    // first hand is row 0 and the next one row 1.
    ++m_State.currentHandValue;

    if (DelayResult(m_State.result, ownSeat)) {
        // This default also serves when no strip is queued: with note -1, 100 * 10 = 1000 ms goes
        // into RoundAckDelay. With note 0 or 1 the host's frame count replaces the 10, so 14
        // frames would give 1400 ms.
        std::uint32_t animMs = kResultAnimPeriodMs * kResultAnimFrames;
        if (m_State.pairingNote == 0 || m_State.pairingNote == 1) {
            const auto note = std::uint32_t(m_State.pairingNote);
            const std::uint32_t frames = m_Host.ResultFrames(note, kResultAnimFrames);
            m_Host.QueueAnimation(AnimGroup::kHandResult, kResultAnimPeriodMs, frames, note);
            animMs = kResultAnimPeriodMs * frames;
        }
        // The handler ends here and leaves the rest to the timer, whose firing is expected to lead
        // to SendRoundAck; calling that as well would acknowledge the hand twice.
        m_Host.SetTimer(kTimerRoundAck, RoundAckDelay(m_State.pairingNote, animMs));
        return;
    }
    SendRoundAck();
}

// Shows the stored result and tells the server so. It is reached directly from OnHandResult when
// nothing delays the result, and otherwise after the round-ack timer.
void FrameHandEnd::SendRoundAck()
{
    // A window timer repeats until it is killed, so without this the same hand would be
    // acknowledged again at each period.
    m_Host.KillTimer(kTimerRoundAck);
    if (!m_State.result.IsValid())
        return;
    CHandEndWindows* windows = Windows();
    // The window comes before the message because the acknowledgement carries the value that
    // ShowResult returns.
    const std::uint32_t advert = windows->ShowResult(&m_State.result);
    // The trustee-exit worker waits for a result the player has seen.
    const bool shown = windows->IsResultShown();
    if (shown && m_hResultShown)
        ::SetEvent(m_hResultShown.Get());
    const std::vector<std::uint8_t> body = BuildResultAck(std::uint32_t(m_Host.OwnSeat()), advert);
    QVMsgFramePtr ack = QVMsgFrame::Make(GameMsg::kResultAck, 1, body.data(), body.size());
    if (ack)
        m_Host.Send(*ack);
    // Without a result window there is no start button and no countdown:
    // the seat is ready at once, so the table does not wait on it.
    if (!shown && !m_Host.IsSpectator()) {
        CLogFile::Log(nullptr, "【CMainFrame::SendRoundAck】no result window: ready at once");
        // Posted as a command and not called directly, so it is handled after this function has
        // finished and the acknowledgement has gone out.
        m_Host.PostCommand(kCmdReady);
    }
    LogHandFootprint(++m_nHandsOver);
}

// ---------------------------------------------------------------- seats ready

void FrameHandEnd::OnSeatReady(QVMsgFrame* pFrame)
{
    CTableWindow* table = m_Host.Table();
    SeatReady ready;
    if (!ReadSeatReady(pFrame, ready)) {
        Refuse(pFrame, "OnSeatReady", SeatReady::kBodyBytes);
        return;
    }
    const std::int32_t seat = ready.seat;
    // The smaller of the two bounds holds: at a table with fewer players the higher seats are
    // refused, and a larger count cannot lead past the per-seat arrays.
    const std::int32_t players = std::min<std::int32_t>(m_Host.PlayerCount(), HandEnd::kSeats);
    if (seat < 0 || seat >= players) {
        CLogFile::Log(nullptr, "【CMainFrame::OnSeatReady】seat %d refused", seat);
        return;
    }
    if (CMahjongClientObj* obj = table != nullptr ? table->GameObject() : nullptr) {
        table->WithTimeline([&] { obj->OnHandEnd(pFrame); });
    }
    // The seat's hand is over: its mark shows until the next hand's game
    // information.
    m_Host.MarkSeatReady(seat);
    if (seat == m_Host.OwnSeat()) {
        m_Host.ShowButton(kCmdReady, false);
        // A null result hides the window. This comes before the frame takes the activation back,
        // so the window is gone by then.
        Windows()->ShowResult(nullptr);
        // The result window may have held the activation: the table takes
        // it back, so the next hand's clicks reach it.
        m_Host.ShowAndTakeActivation();
        ClearHandAnimations();
        Windows()->ResetAward();
        m_Host.ResetItemSeats();
        // Nothing else here resets the event; left set, it would let a wait during the next hand
        // through before that hand's result was shown.
        if (m_hResultShown)
            ::ResetEvent(m_hResultShown.Get());
    }
    if (table != nullptr)
        table->Play().ClearDiceQueue();
    // Kept for ShowWatchedHandAsReadied, which reads the watched seat's value when sub-code 2
    // arrives.
    m_State.nextHandValues = ready.nextHandValues;
    // When Mark returns true the waiting state ends. Otherwise only a spectator is put into it;
    // for a player the flag stays as it was.
    if (m_State.readyMarks.Mark(seat, players)) {
        m_State.waitingForPlayers = false;
        m_Host.RefreshSeats();
    } else if (m_Host.IsSpectator()) {
        m_State.waitingForPlayers = true;
        m_Host.RefreshSeats();
    }
    m_Host.RedrawTable();
}

// ---------------------------------------------------------------- table snapshot

void FrameHandEnd::OnTableSnapshot(QVMsgFrame* pFrame)
{
    CTableWindow* table = m_Host.Table();
    // Set to 0 before the message is looked at, so a snapshot with no hands played starts the
    // count afresh. RebuildScores comes before the row added below for the same reason.
    m_State.currentHandValue = 0;
    CHandEndWindows* windows = Windows();
    windows->RebuildScores();
    m_Host.StartBlink();
    if (table != nullptr)
        table->Run(&CTablePlay::OnTableSnapshot, pFrame);
    const bool spectator = m_Host.IsSpectator();
    if (!spectator && pFrame->BodyLength() >= kOffSnapshotWatch + 4) {
        const std::uint32_t watch = BodyU32(pFrame, kOffSnapshotWatch);
        // Only a changed word touches the button and its tip, so a repeated snapshot leaves them
        // alone.
        if (watch != m_State.watchWord) {
            m_State.watchWord = watch;
            m_State.watchWordSet = true;
            // The watch button shows what the server holds for the seat.
            m_Host.SetButtonLook(kCmdWatchable, watch != 0);
            m_Host.SetSettingTip(kCmdWatchable, watch != 0);
        }
    }
    // Read as signed, so 0xFFFFFFFF becomes -1 and is passed over like 0, leaving the count at 0.
    const std::int32_t hands = std::int32_t(BodyU32(pFrame, kOffSnapshotHands));
    if (hands > 0) {
        // The hands are counted on from those played before.
        m_State.currentHandValue = std::uint32_t(hands);
        // The last score has to lie inside the body as well. A shorter snapshot still sets the
        // hand count but adds no row, and the log notes it.
        if (pFrame->BodyLength() >= kOffSnapshotScores + 4 * HandEnd::kSeats) {
            std::int32_t scores[HandEnd::kSeats];
            for (std::int32_t s = 0; s < HandEnd::kSeats; ++s)
                scores[s] = std::int32_t(BodyU32(pFrame, kOffSnapshotScores + 4 * std::size_t(s)));
            windows->AddHandScore(std::uint32_t(hands), scores, nullptr);
        } else {
            CLogFile::Log(nullptr, "【CMainFrame::OnTableSnapshot】%d hands but no score record in %u bytes", hands,
                          pFrame->BodyLength());
        }
    }
    if (!spectator && BodyU32(pFrame, 0) == 1) {
        // The seat is in the server's hands: the trustee button shows it,
        // and the player is offered to take the seat back.
        m_Host.EnableButton(kCmdTrustee, true);
        m_Host.SetButtonLook(kCmdTrustee, true);
        m_Host.SetButtonTip(kCmdTrustee, kTrusteeOnTip);
        // The button already shows the trustee state while the question is open. OK posts the
        // trustee button's own command; with any other answer the seat stays with the server.
        if (m_Host.ModalBox(kTrusteeQuestion, MB_ICONEXCLAMATION, 0) == IDOK)
            m_Host.PostCommand(kCmdTrustee);
    }
    m_Host.RedrawTable();
}

// ---------------------------------------------------------------- multiple score

void FrameHandEnd::OnMultipleScoreChoice(QVMsgFrame* pFrame)
{
    MultipleScoreOffer offer;
    if (!ReadMultipleScoreOffer(pFrame, offer)) {
        Refuse(pFrame, "OnMultipleScoreChoice", MultipleScoreOffer::kBodyBytes);
        return;
    }
    // The offer and its seconds go straight to the window; nothing of them is kept in the state.
    Windows()->ShowMultipleChoice(offer.offer, offer.seconds);
    m_Host.FlashIfInBackground();
}

void FrameHandEnd::OnMultipleScoreOutcome(QVMsgFrame* pFrame)
{
    CTableWindow* table = m_Host.Table();
    MultipleScoreOutcome outcome;
    if (!ReadMultipleScoreOutcome(pFrame, outcome)) {
        Refuse(pFrame, "OnMultipleScoreOutcome", MultipleScoreOutcome::kBodyBytes);
        return;
    }
    CMahjongClientObj* obj = table != nullptr ? table->GameObject() : nullptr;
    const std::int32_t players = std::min<std::int32_t>(m_Host.PlayerCount(), HandEnd::kSeats);
    // Each seat's multiple comes from the shared base and its own shift. Without a game object the
    // loop does not run, and a seat without a player record is skipped.
    for (std::int32_t s = 0; obj != nullptr && s < players; ++s) {
        if (CMahjongClientPlayer* p = obj->GetClientPlayer(s))
            p->SetMultiple(static_cast<std::int32_t>(MultipleValue(outcome.base, outcome.shifts[std::size_t(s)])));
    }
    m_Host.RedrawTable();
}

// ---------------------------------------------------------------- award

std::uint32_t FrameHandEnd::ShowSeatTip(std::int32_t seat, std::uint32_t kind, std::uint32_t repeats)
{
    const std::uint32_t steps = m_Host.SeatTipFrames(kind, kSeatTipFrames) * repeats;
    m_Host.QueueAnimation(AnimGroup::kSeatTip, kSeatTipPeriodMs, steps, SeatTipUser(seat, kind));
    return kSeatTipPeriodMs * steps;
}

void FrameHandEnd::OnAward(QVMsgFrame* pFrame)
{
    AwardMessage award;
    if (!ReadAwardMessage(pFrame, award)) {
        Refuse(pFrame, "OnAward", AwardMessage::kBodyBytes);
        return;
    }
    const std::int32_t seat = award.seat;
    // The choice rests on the seat, the flag and the mode together; the full message is still
    // handed to the windows, which read it themselves.
    const AwardChoice choice = ChooseAward(seat, award.flag, award.mode);
    CHandEndWindows* windows = Windows();
    switch (choice.action) {
    case AwardAction::ShowAll:
        windows->ShowAward(pFrame);
        return;
    case AwardAction::TipAndTimer: {
        windows->StartAwardTimer(pFrame);
        // Kind 1, shown twice: with 5 frames that is 10 steps and 2000 ms, and reading pauses for
        // as long only when the choice asks for it.
        const std::uint32_t ms = ShowSeatTip(seat, 1, 2);
        if (choice.pauseReading)
            m_Host.PauseReading(int(ms));
        return;
    }
    case AwardAction::PlayerState:
        CLogFile::Log(nullptr, "【CMainFrame::OnAward】seat %d shows its award", seat);
        windows->StartAwardTimer(pFrame);
        return;
    }
}

// ---------------------------------------------------------------- win or fail

void FrameHandEnd::OnWinOrFail(QVMsgFrame* pFrame)
{
    CTableWindow* table = m_Host.Table();
    WinOrFail outcome;
    if (!ReadWinOrFail(pFrame, outcome)) {
        Refuse(pFrame, "OnWinOrFail", WinOrFail::kBodyBytes);
        return;
    }
    const std::int32_t seat = outcome.seat;
    if (seat < 0 || seat >= HandEnd::kSeats) {
        CLogFile::Log(nullptr, "【CMainFrame::OnWinOrFail】seat %d refused", seat);
        return;
    }
    // Run before the code is checked, so the table hears of refused wins as well as accepted ones.
    if (table != nullptr)
        table->Run(&CTablePlay::OnWinShow, pFrame);
    // Stays default-constructed without a table, and the sounds below are then played with those
    // default values.
    CTablePlay::SeatSound seatSound;
    if (table != nullptr)
        seatSound = table->Play().GetSeatSound(seat);
    // Code 0 is the refused win: the sound plays for any seat, but the window appears only for the
    // own one, for 10 seconds. The win entry and pairing note are left as they are.
    if (pFrame->Code() == 0) {
        if (seat == m_Host.OwnSeat())
            Windows()->ShowWinFail(seat, 10);
        m_Host.PlaySound(GameSound::kTypeTable, GameSound::kWinRefused, seatSound.variant, seatSound.pack);
        return;
    }
    CMahjongClientObj* obj = table != nullptr ? table->GameObject() : nullptr;
    WinShowInput in;
    in.seat = seat;
    in.source = outcome.source;
    in.flags = outcome.flags;
    in.ownSeat = m_Host.OwnSeat();
    in.spectator = m_Host.IsSpectator();
    // Without a game object both fields keep their initial values. A robbed kong needs a tile from
    // another seat that is also the last kong's tile, so a self-drawn win never counts as one.
    if (obj != nullptr) {
        table->WithTimeline([&] {
            in.robbedKong = in.source != seat && obj->IsLastKongTile(outcome.tile);
            in.longerShow = (obj->GetOptionFlags() & 0x200u) != 0;
        });
    }
    const WinShowChoice choice = ChooseWinShow(in);
    // The pairing note needs the seats' pairing values, which the player
    // records do not carry yet: it stays unset.
    m_State.pairingNote = -1;
    m_Host.RemoveAnimation(m_State.winEntry);
    m_State.winEntry = m_Host.QueueAnimation(AnimGroup::kWinShow, kWinShowPeriodMs, choice.value, choice.target);
    // choice.value is the number of steps, so reading waits for the whole show: 30 steps would be
    // 60 * 30 = 1800 ms.
    m_Host.PauseReading(int(kWinShowPeriodMs * choice.value));
    m_Host.PlaySound(GameSound::kTypeTable, choice.soundId, seatSound.variant, seatSound.pack);
}

// ---------------------------------------------------------------- game-UI command

void FrameHandEnd::OnGameUiCommand(QVMsgFrame* pFrame)
{
    CTableWindow* table = m_Host.Table();
    GameUiCommand cmd;
    // Parsing fails on a body too short for the sub-code; the text and the value are used below
    // only where hasArgument says that one came.
    if (pFrame == nullptr || !ParseGameUiCommand(pFrame->Body(), pFrame->BodyLength(), cmd)) {
        Refuse(pFrame, "OnGameUiCommand", 4);
        return;
    }
    const bool player = !m_Host.IsSpectator();
    // Recorded before the switch, so sub-codes without a case are kept too.
    m_State.uiSubCode = cmd.subCode;
    switch (cmd.subCode) {
    case 2:
        m_Host.PlaySound(GameSound::kTypeTable, GameSound::kHandStarting, -1);
        m_Host.PauseReading(2000);
        if (player && table != nullptr)
            table->WithTimeline([table] { table->Play().HideGameButtons(); });
        if (player)
            m_Host.HideThemeSound();
        // Only a spectator needs this: the face-up choice is taken over as the next hand starts.
        if (!player)
            ShowWatchedHandAsReadied();
        break;
    case 3:
        m_Host.RedrawTable();
        m_Host.QueueAnimation(AnimGroup::kHandStart, kStartAnimPeriodMs, 2, 0);
        m_Host.PlaySound(GameSound::kTypeTable, GameSound::kHandStarted, -1);
        // Matches the animation queued above: 2 steps of 300 ms make 600 ms.
        m_Host.PauseReading(600);
        m_Host.EnableFanHelper(true, true);
        break;
    case 5:
        // From here on OnHandResult adds score rows for a spectator too.
        m_State.watchScore = true;
        // Ends the wait that OnSeatReady may have begun, provided that every seat of the table has
        // been marked.
        if (m_Host.HasGameObject() && m_State.readyMarks.AllMarked(std::uint32_t(m_Host.PlayerCount()))) {
            m_State.waitingForPlayers = false;
            m_Host.RefreshSeats();
        }
        break;
    case 8:
        if (cmd.hasArgument)
            m_Host.AppendSystemLine(cmd.text);
        break;
    case 9:
        if (cmd.hasArgument)
            m_Host.SetHelpTitle(cmd.text.c_str());
        break;
    case 10:
    case 11:
    case 14:
        if (cmd.hasArgument)
            m_State.webAddress[cmd.subCode == 10 ? 0 : cmd.subCode == 11 ? 1 : 2] = cmd.text;
        // The third address has its own button.
        if (cmd.subCode == 14) {
            m_Host.EnableButton(kCmdGameAddress, true);
            m_Host.ShowButton(kCmdGameAddress, true);
        }
        break;
    case 12:
        Windows()->ShowScores();
        break;
    case 13:
        if (cmd.hasArgument)
            m_Host.PauseReading(int(std::min<std::uint32_t>(cmd.value, 60000)));
        break;
    case 15:
        if (cmd.hasArgument)
            m_Host.ModalText(cmd.text.c_str(), MB_ICONEXCLAMATION, 10);
        break;
    case 16:
        if (cmd.hasArgument)
            CopyBounded(cmd.text, m_State.notice, sizeof m_State.notice);
        break;
    case 17:
        // With the novice tips switched off the text is not even stored, so the earlier tip stays
        // in the state.
        if (cmd.hasArgument && m_State.noviceTips) {
            CopyBounded(cmd.text, m_State.noviceTip, sizeof m_State.noviceTip);
            m_Host.ShowNoviceTip();
        }
        break;
    case 18:
        m_Host.CreateGameBase();
        break;
    default:
        break;
    }
}

void FrameHandEnd::ShowWatchedHandAsReadied()
{
    CTableWindow* table = m_Host.Table();
    // The watched player's choice from its last ready message: whether the
    // spectator sees the hand face up.
    CMahjongClientObj* obj = table != nullptr ? table->GameObject() : nullptr;
    // The own seat stands for the watched one while spectating. The mask keeps it within 0 to 3
    // for the lookup in nextHandValues below.
    const std::uint32_t watched = std::uint32_t(m_Host.OwnSeat()) & 3u;
    if (obj == nullptr)
        return;
    // The lambda's result comes back through WithTimeline, so the table is redrawn only if a
    // player record was really changed.
    const bool set = table->WithTimeline([&] {
        CMahjongClientPlayer* p = obj->GetClientPlayer(std::int32_t(watched));
        if (p == nullptr)
            return false;
        // A nonzero value from the seat's last ready message marks the player as self, and 0 takes
        // the mark away again, so the choice does not carry over from an earlier hand.
        p->SetIsSelf(m_State.nextHandValues[watched] != 0);
        return true;
    });
    if (set)
        m_Host.RedrawTable();
}

}  // namespace kel
