// The platform's notices to the game window: seats offline and back, trustee
// on and off, a seat left to the server, the state query, the end of the
// game by the platform, wealth results and changes, the charge notice.
#include "client/win32/KelmoraApp.h"
#include "table/GameSounds.h"
#include "client/win32/FrameButtons.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameChat.h"
#include "client/win32/ResString.h"
#include "platform/log/LogFile.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#include "platform/net/QVTextFormat.h"
#include "platform/integration/win32/QVVersionInfo.h"
#include "client/win32/TableWindow.h"
#include "windows/win32/DlgCharge.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "table/GameMessageList.h"

namespace {

// Bits of a player's state, passed to SetState and ClearState. The three values share no bit, so
// each condition can be named on its own.
constexpr std::uint32_t kOffline = 0x04;
constexpr std::uint32_t kTrustee = 0x20;
constexpr std::uint32_t kLeftInTrustee = 0x40;
constexpr UINT kPlatformEndString = 13265;
constexpr UINT kWealthResultText = 13162;
constexpr UINT kWealthTransferText = 13163;
constexpr UINT kWealthChangeText = 13191;
// The seat's tip of a wealth change: kind 1, shown twice.
constexpr std::uint32_t kWealthTip = 1;
constexpr std::uint32_t kWealthTipRepeats = 2;
constexpr std::uint32_t kChargeReplyId = 578;
// Seconds given to ModalBox for the platform's end notice; the other boxes here pass 0.
constexpr int kEndBoxSeconds = 10;
// The floating notices rise from 55% of the table's height to 25%, over its
// middle, in yellow outlined in black, for 7 s each.
constexpr int kFloatNoticeId = 20090;
constexpr int kFloatTopPercent = 25;
constexpr int kFloatStartPercent = 55;
constexpr int kFloatMs = 7000;

// Amounts arrive as unsigned words but are signed quantities, so the cast comes first: 0xFFFFFFFF
// is printed as -1, not 4294967295.
std::string Number(std::uint32_t value)
{
    return std::to_string(static_cast<std::int32_t>(value));
}

// Null stands for no game object, an empty name or a name not at the table. The handlers treat all
// three alike and leave without logging.
CMahJongPlayer* FindPlayer(CMahJongObj* obj, const std::string& name)
{
    return obj != nullptr && !name.empty() ? obj->FindPlayerByName(name.c_str()) : nullptr;
}

// Accepts a null frame and then logs zeros for both length and code.
void LogRefused(const char* handler, const QVMsgFrame* f)
{
    CLogFile::Log(nullptr, "【CMainFrame::%s】body of %u bytes (code %u) refused", handler,
                  f != nullptr ? f->BodyLength() : 0u, f != nullptr ? f->Code() : 0u);
}

} // namespace

int CMainFrame::FindSeatByName(const char* name) const
{
    CMahJongObj* obj = CurrentGameObject();
    if (obj == nullptr || name == nullptr || name[0] == '\0')
        return -1;
    const CMahJongPlayer* player = obj->FindPlayerByName(name);
    return player != nullptr ? player->GetSeat() : -1;
}

// Copies the stored wealth of every named seat into the chat list. It reads m_Platform.seats, so
// handlers must store a new amount before calling it. Without a game or a chat window it does
// nothing.
void CMainFrame::UpdateChatUserValues()
{
    CMahJongObj* obj = CurrentGameObject();
    if (obj == nullptr || !m_pChat->HasWindow())
        return;
    // Seats past the table's player count would wrap onto the first ones.
    const int seats = std::min<int>(obj->GetPlayerCount(), FramePlatformState::kSeats);
    for (int seat = 0; seat < seats; ++seat) {
        const CMahJongPlayer* player = obj->GetPlayer(seat);
        // An empty slot or a player without a name has no row to address, so it is passed over.
        if (player != nullptr && player->GetUserName()[0] != '\0')
            m_pChat->UpdateUserValue(player->GetUserName(), m_Platform.seats[std::size_t(seat)].wealth);
    }
}

// ---------------------------------------------------------------- online and trustee states

void CMainFrame::OnUserOffline(QVMsgFrame* pFrame)
{
    std::string name;
    // A body that can't be parsed is logged, while a well-formed name that matches nobody at the
    // table is dropped silently below.
    if (!ReadNoticeName(pFrame->Body(), pFrame->BodyLength(), name)) {
        LogRefused("OnUserOffline", pFrame);
        return;
    }
    CMahJongPlayer* player = FindPlayer(CurrentGameObject(), name);
    if (player == nullptr)
        return;
    // The state changes before the badge and the hands are refreshed, so neither is updated ahead
    // of it.
    player->SetState(kOffline);
    m_pChat->ShowBadge(*player);
    RedrawHands();
}

void CMainFrame::OnUserBack(QVMsgFrame* pFrame)
{
    std::string name;
    if (!ReadNoticeName(pFrame->Body(), pFrame->BodyLength(), name)) {
        LogRefused("OnUserBack", pFrame);
        return;
    }
    CMahJongPlayer* player = FindPlayer(CurrentGameObject(), name);
    if (player == nullptr)
        return;
    // Clears the offline bit alone; the trustee bits are not named here, so a return to the table
    // does not by itself end trustee play.
    player->ClearState(kOffline);
    m_pChat->ShowBadge(*player);
    RedrawHands();
}

void CMainFrame::OnTrusteeLeft(QVMsgFrame* pFrame)
{
    std::string name;
    if (!ReadNoticeName(pFrame->Body(), pFrame->BodyLength(), name)) {
        LogRefused("OnTrusteeLeft", pFrame);
        return;
    }
    CMahJongPlayer* player = FindPlayer(CurrentGameObject(), name);
    if (player == nullptr)
        return;
    // Marks the seat with its own bit rather than kTrustee. Unlike OnTrusteeSwitch, this leaves
    // m_Platform.trustee and the trustee button alone.
    player->SetState(kLeftInTrustee);
    m_pChat->ShowBadge(*player);
    RedrawHands();
}

// Applies a trustee change in two layers: the named player's state and badge always follow it,
// while the frame's flag, the button and the automatic turn depend on what DecideTrustee returns
// for the mode, the own seat and watching.
void CMainFrame::OnTrusteeSwitch(QVMsgFrame* pFrame)
{
    TrusteeSwitch ts;
    if (!ReadTrusteeSwitch(pFrame->Code(), pFrame->Body(), pFrame->BodyLength(), ts)) {
        // Code word 0 is the platform's own answer: nothing changes.
        if (pFrame->Code() != 0)
            LogRefused("OnTrusteeSwitch", pFrame);
        return;
    }
    CMahJongPlayer* player = FindPlayer(CurrentGameObject(), ts.name);
    if (player == nullptr)
        return;
    CKelmoraApp* app = KelmoraApp();
    // The mask keeps the seat within 0 to 3, so a stored 6 counts as seat 2.
    const bool ownSeat = player->GetSeat() == static_cast<std::int32_t>(app->m_nOwnSeat & 3u);
    const TrusteeEffects e = DecideTrustee(ts.mode, ownSeat, app->m_bWatcher != 0);
    if (e.on)
        player->SetState(kTrustee, ts.mode);
    else
        player->ClearState(kTrustee);
    m_pChat->ShowBadge(*player);
    PlayGameSound(kel::GameSound::kTypeFrame, e.soundId, 0);
    // The frame's flag is written only on request, so another player's switch need not disturb it.
    if (e.setFrameTrusteeFlag)
        m_Platform.trustee = e.on;
    if (e.updateButton) {
        if (CWnd* button = GetDlgItem(kCmdTrustee))
            button->EnableWindow(TRUE);
        m_pButtons->ApplyButtonStates(kCmdTrustee);
        m_pButtons->UpdateButtonTip(kel::CommandButtonIndex(kCmdTrustee));
        // A turn may already be waiting when the switch arrives, so it is taken up here instead of
        // at the next message. The player's state and the frame's flag are already updated by now.
        if (player->GetPendingOperation() == 1 && m_pTable != nullptr)
            m_pTable->WithTimeline([this] { m_pTable->Play().AutoPlayTurn(); });
    }
    RedrawHands();
}

// ---------------------------------------------------------------- platform requests

void CMainFrame::OnResultAdvert(QVMsgFrame* pFrame)
{
    std::uint32_t gameId = 0;
    if (!QVFrameBody(pFrame).U32At(0, gameId)) {
        LogRefused("OnResultAdvert", pFrame);
        return;
    }
    // Only this id also plays the advert in the chat's control; the result windows get the whole
    // frame whatever the id is.
    if (gameId == GameMsg::kReqBaseInfo)
        CQVAdCtrl::PlayAdvertInControl(pFrame->Data(), pFrame->Size(), nullptr, nullptr, m_pChat->Advert());
    HandEndWindows()->SetResultData(pFrame->Data(), pFrame->Size());
}

void CMainFrame::OnStateQuery(QVMsgFrame*)
{
    const QVVersionInfo& v = QVGetVersionInfo();
    const auto body = BuildStateAnswerBody(PackProgramVersion(v.exeVersionHigh, v.exeVersionLow), m_Platform.shared);
    QVMsgFramePtr answer = QVMsgFrame::Make(GameMsg::kStateAnswer, 1, body.data(), body.size());
    // Make can yield no frame; the query then goes unanswered.
    if (answer)
        SendGameMsg(answer.get());
}

void CMainFrame::OnPlatformEndGame(QVMsgFrame*)
{
    // The box is modal, so the connection is dropped only after it has closed.
    ModalBox(kPlatformEndString, MB_ICONEXCLAMATION, kEndBoxSeconds);
    KelmoraApp()->Socket().Disconnect();
    // Posted, not sent, so this handler returns before the frame starts to close.
    PostMessage(WM_KEL_CLOSEFRAME, 0, 0);
}

void CMainFrame::OnValueText(QVMsgFrame* pFrame)
{
    ValueText vt;
    // Parsed into a local first: a refused body leaves the previously stored text untouched.
    if (!ReadValueText(pFrame->Body(), pFrame->BodyLength(), vt)) {
        LogRefused("OnValueText", pFrame);
        return;
    }
    m_Platform.valueText = std::move(vt);
}

void CMainFrame::OnChargeNotice(QVMsgFrame* pFrame)
{
    ChargeDlgHost host;
    // Looks the wealth up at each call instead of copying it now, so a change stored while the
    // dialog is open is seen.
    host.balance = [this] {
        const std::size_t seat = KelmoraApp()->m_nOwnSeat & 3u;
        return m_Platform.seats[seat].wealth;
    };
    host.sendReply = [this](const std::vector<std::uint8_t>& body) {
        QVMsgFramePtr reply = QVMsgFrame::Make(kChargeReplyId, 0, body.data(), body.size());
        SendGameMsg(reply.get());
    };
    // The dialog and its host live on this stack frame, and both callbacks use the main frame, so
    // they are meant only for the modal run below.
    CDlgCharge dlg(host, this);
    // Data the dialog refuses means no dialog is shown and no reply is sent from here.
    if (dlg.SetData(pFrame->Body(), pFrame->BodyLength()))
        ModalDialog(dlg);
}

// ---------------------------------------------------------------- wealth

void CMainFrame::OnWealthResult(QVMsgFrame* pFrame)
{
    WealthResult wr;
    if (!ReadWealthResult(pFrame->Code(), pFrame->Body(), pFrame->BodyLength(), wr)) {
        LogRefused("OnWealthResult", pFrame);
        return;
    }
    const WealthBox box = WealthResultBox(wr.code);
    // A non-zero string id means the result is only reported in a box, with the number filled in
    // where the text wants one. Id 0 goes on to update the seat.
    if (box.stringId != 0) {
        if (box.withNumber) {
            const std::string text = QVFormatText(kel::ResString(box.stringId), {Number(wr.wealth)});
            ModalText(text.c_str(), MB_ICONEXCLAMATION, 0);
        } else {
            ModalBox(box.stringId, MB_ICONEXCLAMATION, 0);
        }
        return;
    }
    const int seat = FindSeatByName(wr.name.c_str());
    // Guards the array index below; a user who is not at the table changes nothing here.
    if (seat < 0 || seat >= FramePlatformState::kSeats)
        return;
    // Replaces both of the seat's values, and does so before the chat list is refreshed from them.
    m_Platform.seats[std::size_t(seat)] = {static_cast<std::int32_t>(wr.wealth), static_cast<std::int32_t>(wr.second)};
    UpdateChatUserValues();
    ShowSeatTip(seat, kWealthTip, kWealthTipRepeats);
    AppendSystemLine(QVFormatText(kel::ResString(kWealthResultText), {wr.name, Number(wr.wealth), Number(wr.second)}));
}

void CMainFrame::OnWealthChange(QVMsgFrame* pFrame)
{
    WealthChange wc;
    if (!ReadWealthChange(pFrame->Body(), pFrame->BodyLength(), wc)) {
        LogRefused("OnWealthChange", pFrame);
        return;
    }
    const int seat = FindSeatByName(wc.name.c_str());
    if (seat < 0 || seat >= FramePlatformState::kSeats) {
        // Someone not at the table: only that user's row of the chat list.
        m_pChat->UpdateUserValue(wc.name.c_str(), static_cast<std::int32_t>(wc.wealth));
        return;
    }
    // Only a gain shows the seat's tip.
    if (static_cast<std::int32_t>(wc.wealth) > m_Platform.seats[std::size_t(seat)].wealth)
        ShowSeatTip(seat, kWealthTip, kWealthTipRepeats);
    // Stored only after the comparison above, which needs the old amount. With 500 stored, an
    // incoming 650 shows the tip and 400 does not, yet either one is then kept.
    m_Platform.seats[std::size_t(seat)].wealth = static_cast<std::int32_t>(wc.wealth);
    UpdateChatUserValues();
    AppendSystemLine(QVFormatText(kel::ResString(kWealthChangeText), {wc.name, Number(wc.wealth)}));
}

void CMainFrame::OnWealthTransferResult(QVMsgFrame* pFrame)
{
    WealthTransfer wt;
    if (!ReadWealthTransfer(pFrame->Code(), pFrame->Body(), pFrame->BodyLength(), wt)) {
        LogRefused("OnWealthTransferResult", pFrame);
        return;
    }
    const WealthBox box = WealthTransferBox(wt.code);
    // Same split as in OnWealthResult: a box ends the handling, and only id 0 reaches the seat.
    if (box.stringId != 0) {
        if (box.withNumber) {
            const std::string text = QVFormatText(kel::ResString(box.stringId), {Number(wt.at36)});
            ModalText(text.c_str(), MB_ICONEXCLAMATION, 0);
        } else {
            ModalBox(box.stringId, MB_ICONEXCLAMATION, 0);
        }
        return;
    }
    const int seat = FindSeatByName(wt.name.c_str());
    if (seat < 0 || seat >= FramePlatformState::kSeats)
        return;
    // Only the wealth is replaced; the seat's second value keeps what OnWealthResult last stored.
    m_Platform.seats[std::size_t(seat)].wealth = static_cast<std::int32_t>(wt.wealth);
    UpdateChatUserValues();
    ShowSeatTip(seat, kWealthTip, kWealthTipRepeats);
    // A non-zero at42 selects at28, otherwise at30. The 16-bit value widens without a sign, so
    // 0xFFFF is printed as 65535.
    const std::uint16_t last = wt.at42 != 0 ? wt.at28 : wt.at30;
    AppendSystemLine(QVFormatText(kel::ResString(kWealthTransferText),
                                  {wt.name, Number(wt.wealth), Number(wt.at40), Number(last)}));
}

void CMainFrame::CreateFloatNotice()
{
    // Created hidden at one pixel, since the real placement follows from SetStartParams. On
    // failure the sink is never set, so no text is sent to a missing window.
    if (!m_FloatNotice.Create("", WS_CHILD, CRect(0, 0, 1, 1), this, kFloatNoticeId)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】float notice not created");
        return;
    }
    CRect client;
    GetClientRect(&client);
    // The centre is taken from the client width at this moment: a width of 1000 gives 500. The
    // frame must have its size before this call.
    m_FloatNotice.SetStartParams(kFloatTopPercent, kFloatStartPercent, client.Width() / 2, kFloatMs,
                                 RGB(255, 255, 0), RGB(0, 0, 0));
    // The socket now holds a callback that uses this frame, so DestroyFloatNotice has to run
    // before the frame goes away.
    KelmoraApp()->Socket().SetNoticeSink([this](const char* text) { m_FloatNotice.AddText(text); });
}

void CMainFrame::DestroyFloatNotice()
{
    // The sink is removed before the window is destroyed, so no later notice reaches a dead
    // window. This is done even when the window was never created.
    KelmoraApp()->Socket().SetNoticeSink(nullptr);
    if (m_FloatNotice.GetSafeHwnd() != nullptr)
        m_FloatNotice.DestroyWindow();
}
