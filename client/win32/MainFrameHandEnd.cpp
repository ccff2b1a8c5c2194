// The main frame's handlers of the end of a hand and the start of the next:
// the hand result and its acknowledgement, seats becoming ready, the award,
// the multiple-score choice and outcome, the win or fail show and the
// game-UI command. The result, score, award, multiple-score and win/fail
// windows are reached through CHandEndWindows: the game windows' set over
// the themed table, else a stand-in that only logs.
#include "client/win32/MainFrame.h"
#include "table/AnimGroups.h"
#include "table/GameSounds.h"

#include <new>

#include "client/win32/FrameAnimations.h"
#include "client/win32/FrameFanHelper.h"
#include "client/win32/FrameHandEndWindows.h"
#include "table/FrameAnimPlan.h"
#include "table/FrameRules.h"
#include "table/HandEnd.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/SessionFootprint.h"
#include "graphics/win32/Foreground.h"
#include "platform/log/LogFile.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/ThemeResource.h"
#include "table/MahjongClientPlayer.h"
#include "windows/Item.h"

using namespace HandEnd;

namespace {

// The win animation's frame period until the theme's animation timings are
// read by the frame.
constexpr std::uint32_t kWinShowPeriodMs = 60;
constexpr std::uint32_t kSeatTipPeriodMs = 200;
constexpr std::uint32_t kSeatTipFrames = 5;
constexpr std::uint32_t kStartAnimPeriodMs = 300;
constexpr std::uint32_t kResultAnimPeriodMs = 100;
constexpr std::uint32_t kResultAnimFrames = 10;
// The table snapshot: its trustee word at 0, the hand count at 4, the watch
// word at 132 and the score record at 2020.
constexpr std::size_t kOffSnapshotHands = 4;
constexpr std::size_t kOffSnapshotWatch = 132;
constexpr std::size_t kOffSnapshotScores = 2020;
constexpr UINT kTrusteeQuestion = 13263;
// The trustee button's tip while the server plays the seat.
constexpr std::uint32_t kTrusteeOnTip = 13255;

// Without a themed table the end-of-hand windows cannot be drawn: every
// call is then only logged.
class CLoggedHandEndWindows : public CHandEndWindows {
public:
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
    bool IsResultShown() const override { return false; }
    void RefreshResult() override {}
    void RefreshLook() override {}
};

CLoggedHandEndWindows g_loggedWindows;

std::uint32_t BodyU32(const QVMsgFrame* f, std::size_t offset)
{
    return QVFrameBody(f).U32(offset);
}

bool Refuse(const QVMsgFrame* f, const char* handler, std::size_t need)
{
    if (f != nullptr && f->BodyLength() >= need)
        return false;
    CLogFile::Log(nullptr, "【CMainFrame::%s】body of %u bytes refused (needs %u)", handler,
                  f ? unsigned(f->BodyLength()) : 0u, unsigned(need));
    return true;
}

} // namespace

CHandEndWindows* CMainFrame::HandEndWindows()
{
    if (m_pHandEndWindows == nullptr)
        m_pHandEndWindows = FrameHandEndWindows(*this);
    return m_pHandEndWindows != nullptr ? m_pHandEndWindows : &g_loggedWindows;
}

kel::FrameAnimations& CMainFrame::FrameAnims()
{
    if (!m_pFrameAnims)
        m_pFrameAnims = std::make_unique<kel::FrameAnimations>(this);
    return *m_pFrameAnims;
}

std::uint32_t CMainFrame::QueueFrameAnimation(std::uint32_t kind, std::uint32_t periodMs, std::uint32_t steps,
                                              std::uint32_t target)
{
    if (m_pTable == nullptr || steps == 0)
        return 0;
    kel::FrameAnimations& anims = FrameAnims();
    AnimEntry e;
    e.order = 5;
    e.interval = periodMs;
    // Each of the steps shows for a whole period: the entry goes when the
    // clock reaches the frame after the last one, period x steps after its
    // start, the time the callers pause reading for.
    e.lastFrame = steps;
    e.endMode = kAnimEndRemove;
    e.group = kind;
    e.user = target;
    e.eventMask = kel::FrameAnimations::EventMask(kind);
    e.listener = &anims;
    return m_pTable->WithTimeline([&] {
        CAnimTimeline& timeline = m_pTable->View().Timeline();
        const std::uint32_t id = timeline.Add(&e);
        if (id != 0)
            timeline.Play(id);
        return id;
    });
}

void CMainFrame::RemoveFrameAnimation(std::uint32_t& id)
{
    if (id != 0 && m_pTable != nullptr)
        m_pTable->View().Timeline().Remove(id);
    id = 0;
}

void CMainFrame::RedrawTable()
{
    if (m_pTable != nullptr)
        m_pTable->Link().InvalidateTable(kRedrawAll);
    Invalidate(FALSE);
}

// ---------------------------------------------------------------- hand result

void CMainFrame::OnHandResult(QVMsgFrame* pFrame)
{
    if (pFrame == nullptr || pFrame->BodyLength() < kResultMinBody) {
        Refuse(pFrame, "OnHandResult", kResultMinBody);
        return;
    }
    // One result per hand: a repeat would show, count and acknowledge the
    // hand a second time, so it is dropped before it replaces the first.
    if (m_pTable != nullptr && !m_pTable->Play().TakeHandResult()) {
        CLogFile::Log(nullptr, "【CMainFrame::OnHandResult】a second result of the hand ignored");
        return;
    }
    if (!m_HandEnd.result.Assign(pFrame->Data(), pFrame->HeaderSize() + pFrame->BodyLength(), pFrame->HeaderSize())) {
        Refuse(pFrame, "OnHandResult", kResultMinBody);
        return;
    }
    CKelmoraApp* app = KelmoraApp();
    const std::int32_t ownSeat = std::int32_t(app->m_nOwnSeat);
    CLogFile::Log(nullptr, "【CMainFrame::OnHandResult】result word %u, own score %d",
                  m_HandEnd.result.ResultWord(), m_HandEnd.result.Score(ownSeat));
    KillTimer(kTimerTurnTimeout);
    CMahjongClientObj* obj = m_pTable != nullptr ? m_pTable->GameObject() : nullptr;
    if (m_pTable != nullptr) {
        m_pTable->WithTimeline([this] {
            CTablePlay& play = m_pTable->Play();
            play.SetMouseHandler(TableMouseHandler::None, 0x7F);
            m_pTable->Link().FlashIfInactive();
            play.HideGameButtons();
            play.DropDiscardHighlight();
            // Nobody's turn is awaited once the hand is over.
            m_pTable->View().StopWaitSign();
        });
    }
    // The next hand's table data decides whether the seat may be left to
    // the server again.
    EnableCommandButton(kCmdTrustee, false);
    // Levels rise against the players' records, which then keep the new
    // ones.
    const std::uint32_t levelUp = Seats::TakeLevels(m_pSeats->State().players, m_HandEnd.result, app->m_nPlayerCount);
    if (levelUp != 0) {
        RemoveFrameAnimation(m_HandEnd.levelUpEntry);
        m_HandEnd.levelUpEntry =
            QueueFrameAnimation(kel::AnimGroup::kLevelUp, kResultAnimPeriodMs, kel::kLevelUpSteps, levelUp);
    }

    m_HandEnd.fanHits.clear();
    FanResult fan{};
    const bool hasFan = m_HandEnd.result.ResultWord() == 0 &&
                        m_HandEnd.result.GetFanResult(m_HandEnd.result.FanIndex(), fan);
    if (obj != nullptr) {
        m_pTable->WithTimeline([&] {
            obj->OnHandResult(pFrame);
            if (hasFan)
                obj->RecordFanHits(fan, m_HandEnd.fanHits);
            obj->HideCurrentTile();
        });
    }
    UpdateChatUserValues();
    RedrawTable();
    TellShopOfOwnFlora();
    // The item service's per-hand states start over for the next hand.
    if (CItem* link = ItemLink())
        link->ResetServerStates();
    EnableFrameFanHelper(GetGameBaseWindow(GameBaseWindow::FanHelper), false, false);

    // Every hand of the table takes the score sheet's next row, a drawn one
    // too (its fan record empty); a row without one stands for the hands
    // before the seat came to the table.
    CHandEndWindows* windows = HandEndWindows();
    if (!app->m_bWatcher || m_HandEnd.watchScore) {
        std::int32_t scores[HandEnd::kSeats];
        for (std::int32_t s = 0; s < HandEnd::kSeats; ++s)
            scores[s] = m_HandEnd.result.Score(s);
        const FanResult none{};
        windows->AddHandScore(m_HandEnd.currentHandValue, scores, hasFan ? &fan : &none);
    }
    ++m_HandEnd.currentHandValue;

    m_TimerHooks.sendRoundAck = [this] { SendRoundAck(); };
    if (DelayResult(m_HandEnd.result, ownSeat)) {
        std::uint32_t animMs = kResultAnimPeriodMs * kResultAnimFrames;
        if (m_HandEnd.pairingNote == 0 || m_HandEnd.pairingNote == 1) {
            const auto note = std::uint32_t(m_HandEnd.pairingNote);
            const std::uint32_t frames = FrameAnims().ResultFrames(note, kResultAnimFrames);
            QueueFrameAnimation(kel::AnimGroup::kHandResult, kResultAnimPeriodMs, frames, note);
            animMs = kResultAnimPeriodMs * frames;
        }
        SetTimer(kTimerRoundAck, RoundAckDelay(m_HandEnd.pairingNote, animMs), nullptr);
        return;
    }
    SendRoundAck();
}

void CMainFrame::SendRoundAck()
{
    KillTimer(kTimerRoundAck);
    if (!m_HandEnd.result.IsValid())
        return;
    CHandEndWindows* windows = HandEndWindows();
    const std::uint32_t advert = windows->ShowResult(&m_HandEnd.result);
    // The trustee-exit worker waits for a result the player has seen.
    const bool shown = windows->IsResultShown();
    if (shown && m_hResultShown)
        ::SetEvent(m_hResultShown.Get());
    const std::vector<std::uint8_t> body = BuildResultAck(KelmoraApp()->m_nOwnSeat, advert);
    QVMsgFramePtr ack = QVMsgFrame::Make(GameMsg::kResultAck, 1, body.data(), body.size());
    if (ack)
        SendGameMsg(ack.get());
    // Without a result window there is no start button and no countdown:
    // the seat is ready at once, so the table does not wait on it.
    if (!shown && !KelmoraApp()->m_bWatcher) {
        CLogFile::Log(nullptr, "【CMainFrame::SendRoundAck】no result window: ready at once");
        PostMessage(WM_COMMAND, kCmdReady, 0);
    }
    kel::LogHandFootprint(++m_nHandsOver);
}

void CMainFrame::OnResultRefresh()
{
    // The window itself knows whether the hand had two winners.
    HandEndWindows()->RefreshResult();
}

void CMainFrame::RefreshHandEndLook()
{
    HandEndWindows()->RefreshLook();
}

// ---------------------------------------------------------------- seats ready

void CMainFrame::OnSeatReady(QVMsgFrame* pFrame)
{
    SeatReady ready;
    if (!ReadSeatReady(pFrame, ready)) {
        Refuse(pFrame, "OnSeatReady", SeatReady::kBodyBytes);
        return;
    }
    CKelmoraApp* app = KelmoraApp();
    const std::int32_t seat = ready.seat;
    const std::int32_t players = std::min<std::int32_t>(app->m_nPlayerCount, HandEnd::kSeats);
    if (seat < 0 || seat >= players) {
        CLogFile::Log(nullptr, "【CMainFrame::OnSeatReady】seat %d refused", seat);
        return;
    }
    if (CMahjongClientObj* obj = m_pTable != nullptr ? m_pTable->GameObject() : nullptr) {
        m_pTable->WithTimeline([&] { obj->OnHandEnd(pFrame); });
    }
    // The seat's hand is over: its mark shows until the next hand's game
    // information.
    m_pSeats->SetReadyMark(seat, true);
    if (seat == std::int32_t(app->m_nOwnSeat)) {
        ShowCommandButton(kCmdReady, false);
        if (IsIconic())
            ShowWindow(SW_SHOWNOACTIVATE);
        HandEndWindows()->ShowResult(nullptr);
        // The result window may have held the activation: the table takes
        // it back, so the next hand's clicks reach it.
        kel::ReturnActivationTo(GetSafeHwnd());
        RemoveFrameAnimation(m_HandEnd.winEntry);
        RemoveFrameAnimation(m_HandEnd.levelUpEntry);
        HandEndWindows()->ResetAward();
        if (CItem* link = ItemLink())
            link->ResetSeats();
        if (m_hResultShown)
            ::ResetEvent(m_hResultShown.Get());
    }
    if (m_pTable != nullptr)
        m_pTable->Play().ClearDiceQueue();
    m_HandEnd.nextHandValues = ready.nextHandValues;
    if (m_HandEnd.readyMarks.Mark(seat, players)) {
        m_HandEnd.waitingForPlayers = false;
        RefreshSeats();
    } else if (app->m_bWatcher) {
        m_HandEnd.waitingForPlayers = true;
        RefreshSeats();
    }
    RedrawTable();
}

// ---------------------------------------------------------------- table snapshot

void CMainFrame::OnTableSnapshot(QVMsgFrame* pFrame)
{
    m_HandEnd.currentHandValue = 0;
    CHandEndWindows* windows = HandEndWindows();
    windows->RebuildScores();
    StartBlink();
    if (m_pTable != nullptr)
        m_pTable->Run(&CTablePlay::OnTableSnapshot, pFrame);
    const bool spectator = KelmoraApp()->m_bWatcher != 0;
    if (!spectator && pFrame->BodyLength() >= kOffSnapshotWatch + 4) {
        const std::uint32_t watch = BodyU32(pFrame, kOffSnapshotWatch);
        if (watch != m_HandEnd.watchWord) {
            m_HandEnd.watchWord = watch;
            m_HandEnd.watchWordSet = true;
            // The watch button shows what the server holds for the seat.
            SetButtonLook(kCmdWatchable, watch != 0);
            SetSettingTip(kCmdWatchable, watch != 0);
        }
    }
    const std::int32_t hands = std::int32_t(BodyU32(pFrame, kOffSnapshotHands));
    if (hands > 0) {
        // The hands are counted on from those played before.
        m_HandEnd.currentHandValue = std::uint32_t(hands);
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
        EnableCommandButton(kCmdTrustee, true);
        SetButtonLook(kCmdTrustee, true);
        SetButtonTip(kCmdTrustee, kTrusteeOnTip);
        if (ModalBox(kTrusteeQuestion, MB_ICONEXCLAMATION, 0) == IDOK)
            PostMessage(WM_COMMAND, MAKEWPARAM(kCmdTrustee, 0), 0);
    }
    RedrawTable();
}

// ---------------------------------------------------------------- multiple score

void CMainFrame::OnMultipleScoreChoice(QVMsgFrame* pFrame)
{
    MultipleScoreOffer offer;
    if (!ReadMultipleScoreOffer(pFrame, offer)) {
        Refuse(pFrame, "OnMultipleScoreChoice", MultipleScoreOffer::kBodyBytes);
        return;
    }
    HandEndWindows()->ShowMultipleChoice(offer.offer, offer.seconds);
    if (::GetForegroundWindow() != GetSafeHwnd())
        ::FlashWindow(GetSafeHwnd(), TRUE);
}

void CMainFrame::OnMultipleScoreOutcome(QVMsgFrame* pFrame)
{
    MultipleScoreOutcome outcome;
    if (!ReadMultipleScoreOutcome(pFrame, outcome)) {
        Refuse(pFrame, "OnMultipleScoreOutcome", MultipleScoreOutcome::kBodyBytes);
        return;
    }
    CMahjongClientObj* obj = m_pTable != nullptr ? m_pTable->GameObject() : nullptr;
    const std::int32_t players = std::min<std::int32_t>(KelmoraApp()->m_nPlayerCount, HandEnd::kSeats);
    for (std::int32_t s = 0; obj != nullptr && s < players; ++s) {
        if (CMahjongClientPlayer* p = obj->GetClientPlayer(s))
            p->SetMultiple(static_cast<std::int32_t>(MultipleValue(outcome.base, outcome.shifts[std::size_t(s)])));
    }
    RedrawTable();
}

// ---------------------------------------------------------------- award

std::uint32_t CMainFrame::ShowSeatTip(std::int32_t seat, std::uint32_t kind, std::uint32_t repeats)
{
    const std::uint32_t steps = FrameAnims().SeatTipFrames(kind, kSeatTipFrames) * repeats;
    QueueFrameAnimation(kel::AnimGroup::kSeatTip, kSeatTipPeriodMs, steps, kel::SeatTipUser(seat, kind));
    return kSeatTipPeriodMs * steps;
}

void CMainFrame::OnAward(QVMsgFrame* pFrame)
{
    AwardMessage award;
    if (!ReadAwardMessage(pFrame, award)) {
        Refuse(pFrame, "OnAward", AwardMessage::kBodyBytes);
        return;
    }
    const std::int32_t seat = award.seat;
    const AwardChoice choice = ChooseAward(seat, award.flag, award.mode);
    CHandEndWindows* windows = HandEndWindows();
    switch (choice.action) {
    case AwardAction::ShowAll:
        windows->ShowAward(pFrame);
        return;
    case AwardAction::TipAndTimer: {
        windows->StartAwardTimer(pFrame);
        const std::uint32_t ms = ShowSeatTip(seat, 1, 2);
        if (choice.pauseReading)
            PauseReading(int(ms));
        return;
    }
    case AwardAction::PlayerState:
        CLogFile::Log(nullptr, "【CMainFrame::OnAward】seat %d shows its award", seat);
        windows->StartAwardTimer(pFrame);
        return;
    }
}

// ---------------------------------------------------------------- win or fail

void CMainFrame::OnWinOrFail(QVMsgFrame* pFrame)
{
    WinOrFail outcome;
    if (!ReadWinOrFail(pFrame, outcome)) {
        Refuse(pFrame, "OnWinOrFail", WinOrFail::kBodyBytes);
        return;
    }
    CKelmoraApp* app = KelmoraApp();
    const std::int32_t seat = outcome.seat;
    if (seat < 0 || seat >= HandEnd::kSeats) {
        CLogFile::Log(nullptr, "【CMainFrame::OnWinOrFail】seat %d refused", seat);
        return;
    }
    if (m_pTable != nullptr)
        m_pTable->Run(&CTablePlay::OnWinShow, pFrame);
    CTablePlay::SeatSound seatSound;
    if (m_pTable != nullptr)
        seatSound = m_pTable->Play().GetSeatSound(seat);
    if (pFrame->Code() == 0) {
        if (seat == std::int32_t(app->m_nOwnSeat))
            HandEndWindows()->ShowWinFail(seat, 10);
        PlayGameSound(kel::GameSound::kTypeTable, kel::GameSound::kWinRefused, seatSound.variant, seatSound.pack);
        return;
    }
    CMahjongClientObj* obj = m_pTable != nullptr ? m_pTable->GameObject() : nullptr;
    WinShowInput in;
    in.seat = seat;
    in.source = outcome.source;
    in.flags = outcome.flags;
    in.ownSeat = std::int32_t(app->m_nOwnSeat);
    in.spectator = app->m_bWatcher != 0;
    if (obj != nullptr) {
        m_pTable->WithTimeline([&] {
            in.robbedKong = in.source != seat && obj->IsLastKongTile(outcome.tile);
            in.longerShow = (obj->GetOptionFlags() & 0x200u) != 0;
        });
    }
    const WinShowChoice choice = ChooseWinShow(in);
    // The pairing note needs the seats' pairing values, which the player
    // records do not carry yet: it stays unset.
    m_HandEnd.pairingNote = -1;
    RemoveFrameAnimation(m_HandEnd.winEntry);
    m_HandEnd.winEntry = QueueFrameAnimation(kel::AnimGroup::kWinShow, kWinShowPeriodMs, choice.value, choice.target);
    PauseReading(int(kWinShowPeriodMs * choice.value));
    PlayGameSound(kel::GameSound::kTypeTable, choice.soundId, seatSound.variant, seatSound.pack);
}

// ---------------------------------------------------------------- game-UI command

void CMainFrame::OnGameUiCommand(QVMsgFrame* pFrame)
{
    GameUiCommand cmd;
    if (pFrame == nullptr || !ParseGameUiCommand(pFrame->Body(), pFrame->BodyLength(), cmd)) {
        Refuse(pFrame, "OnGameUiCommand", 4);
        return;
    }
    CKelmoraApp* app = KelmoraApp();
    const bool player = app->m_bWatcher == 0;
    m_HandEnd.uiSubCode = cmd.subCode;
    switch (cmd.subCode) {
    case 2:
        PlayGameSound(kel::GameSound::kTypeTable, kel::GameSound::kHandStarting, -1);
        PauseReading(2000);
        if (player && m_pTable != nullptr)
            m_pTable->WithTimeline([this] { m_pTable->Play().HideGameButtons(); });
        if (player && m_pThemeSoundWnd && m_pThemeSoundWnd->GetSafeHwnd() != nullptr)
            m_pThemeSoundWnd->ShowWindow(SW_HIDE);
        if (!player)
            ShowWatchedHandAsReadied();
        break;
    case 3:
        RedrawTable();
        QueueFrameAnimation(kel::AnimGroup::kHandStart, kStartAnimPeriodMs, 2, 0);
        PlayGameSound(kel::GameSound::kTypeTable, kel::GameSound::kHandStarted, -1);
        PauseReading(600);
        EnableFrameFanHelper(GetGameBaseWindow(GameBaseWindow::FanHelper), true, true);
        break;
    case 5:
        m_HandEnd.watchScore = true;
        if (CurrentGameObject() != nullptr && m_HandEnd.readyMarks.AllMarked(app->m_nPlayerCount)) {
            m_HandEnd.waitingForPlayers = false;
            RefreshSeats();
        }
        break;
    case 8:
        if (cmd.hasArgument)
            AppendSystemLine(cmd.text);
        break;
    case 9:
        if (cmd.hasArgument)
            SetHelpTitle(cmd.text.c_str());
        break;
    case 10:
    case 11:
    case 14:
        if (cmd.hasArgument)
            m_HandEnd.webAddress[cmd.subCode == 10 ? 0 : cmd.subCode == 11 ? 1 : 2] = cmd.text;
        // The third address has its own button.
        if (cmd.subCode == 14) {
            EnableCommandButton(kCmdGameAddress, true);
            ShowCommandButton(kCmdGameAddress, true);
        }
        break;
    case 12:
        HandEndWindows()->ShowScores();
        break;
    case 13:
        if (cmd.hasArgument)
            PauseReading(int(std::min<std::uint32_t>(cmd.value, 60000)));
        break;
    case 15:
        if (cmd.hasArgument)
            ModalText(cmd.text.c_str(), MB_ICONEXCLAMATION, 10);
        break;
    case 16:
        if (cmd.hasArgument)
            CopyBounded(cmd.text, m_HandEnd.notice, sizeof m_HandEnd.notice);
        break;
    case 17:
        if (cmd.hasArgument && m_HandEnd.noviceTips) {
            CopyBounded(cmd.text, m_HandEnd.noviceTip, sizeof m_HandEnd.noviceTip);
            if (m_pTable != nullptr && m_pTable->Theme() != nullptr)
                ShowNoviceTip(m_pTable->Theme()->Layout().rcMiniHelp);
        }
        break;
    case 18:
        CreatForGameBase();
        StartWatchdog();
        break;
    default:
        break;
    }
}

void CMainFrame::ShowWatchedHandAsReadied()
{
    // The watched player's choice from its last ready message: whether the
    // spectator sees the hand face up.
    CMahjongClientObj* obj = m_pTable != nullptr ? m_pTable->GameObject() : nullptr;
    const std::uint32_t watched = KelmoraApp()->m_nOwnSeat & 3u;
    if (obj == nullptr)
        return;
    const bool set = m_pTable->WithTimeline([&] {
        CMahjongClientPlayer* p = obj->GetClientPlayer(std::int32_t(watched));
        if (p == nullptr)
            return false;
        p->SetIsSelf(m_HandEnd.nextHandValues[watched] != 0);
        return true;
    });
    if (set)
        RedrawTable();
}
