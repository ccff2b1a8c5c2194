// The frame's hosted controls and the chat relay: the chat pane, the
// advert control and the seats' avatar hosts; lines the player types and
// lines the chat server sends, with their seat bubbles; chat commands and
// their answers; and the table notices that go with them (flora levels,
// the table text, the item state).
#include "client/win32/MainFrame.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "client/ChatRelay.h"
#include "client/FrameSeats.h"
#include "table/FrameRules.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "client/win32/KelmoraApp.h"
#include "base/QVBodyReader.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"
#include "platform/util/QVStartParams.h"
#include "ui/win32/QVMsgBoxDlg.h"
#include "base/win32/RectConvert.h"

namespace {

// Used both to create the control and in the event sink map below. The two must agree, or the kick
// event does not reach OnChatKick.
constexpr UINT kChatCtrlId = 29741;
constexpr UINT kAdvertCtrlId = 111;
constexpr UINT kFloraMenuString = 29925;
constexpr UINT kChatWealthString = 101;
constexpr UINT kChatScoreString = 29926;
constexpr UINT kAvatarValue = 20080;
constexpr int kAvatarBorder = 2;
// A single bit of the table's option flags: 0x30 & 0x10 is 0x10, so wealth is shown, while 0x20 &
// 0x10 is 0 and it is not.
constexpr std::uint32_t kOptionWealthColumn = 0x10;
constexpr long kChatNoticeFirst = 1135, kChatNoticeSecond = 1136;
constexpr UINT kCommandResultStyle = 48;
// Upper bound for reading a user name, so that one filling its field without a terminator is not
// read past the end.
constexpr std::size_t kPlayerNameBytes = 20;

// 0x35132: value, a word not read, then the text.
namespace TableTextLayout {
constexpr std::size_t kValue = 0;
constexpr std::size_t kText = 8;
constexpr std::size_t kMaxText = 256;
} // namespace TableTextLayout

// The message carries the address of the text, not a copy, so the text must stay alive until the
// handler returns.
const char* LineText(LPARAM lParam)
{
    return reinterpret_cast<const char*>(lParam);
}

// Gives -1 when there is no game, no player in the seat, or a player of another class.
// ShowChatBubble refuses a negative view, so callers can pass the result on unchecked.
std::int32_t ViewOfSeat(CMahJongObj* obj, std::int32_t seat)
{
    const auto* p = obj != nullptr ? dynamic_cast<const CMahjongClientPlayer*>(obj->GetPlayer(seat)) : nullptr;
    return p != nullptr ? p->GetOrientation() : -1;
}

} // namespace

// ---------------------------------------------------------------- the controls

bool CMainFrame::CreateChatControl()
{
    const kel::ThemeLayout* layout = TipLayout();
    // Without a theme layout the control is still created, with an empty rectangle, so the code
    // that talks to it keeps working.
    const RECT rc = layout != nullptr ? kel::ToWinRect(layout->rcChatDlg) : RECT{0, 0, 0, 0};
    if (!m_chat.Create(nullptr, WS_CHILD | WS_VISIBLE, rc, this, kChatCtrlId)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】the chat window could not be created");
        return false;
    }
    // Above the table's window, which covers the whole client area.
    m_chat.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_chat.Invoke53();
    m_chat.Invoke50(200);
    m_chat.Invoke70(FALSE);
    m_chat.Invoke41();
    m_chat.Invoke87(TRUE);
    m_chat.Invoke72(100);
    // With no chat control the close is always allowed; otherwise the control is asked at that
    // moment. The hook holds the frame's pointer and must not be called after the frame is gone.
    m_TimerHooks.chatAllowsClose = [this] { return !m_chat.HasControl() || m_chat.Invoke56() != FALSE; };
    // The platform's score notice lists its players' values in the chat.
    KelmoraApp()->Socket().SetPlayerList([this](const char* name, std::uint32_t value) {
        // This runs long after the method has returned, so the window is tested on every call.
        if (m_chat.GetSafeHwnd() != nullptr)
            m_chat.Invoke64(name, long(value));
    });
    return true;
}

// Does its work once. The flag is lowered only after the window is known to exist, so a call that
// comes too early leaves it raised and a later call can still do the setup.
void CMainFrame::InitChatControl()
{
    if (!m_bChatCreate || m_chat.GetSafeHwnd() == nullptr)
        return;
    m_bChatCreate = false;
    // A spectator's chat is the watched player's: the own seat's record.
    std::string own;
    const CMahjongClientObj* obj = TableObject();
    const CMahjongClientPlayer* watched = obj != nullptr ? obj->GetOwnPlayer() : nullptr;
    // For a player the name stays empty; only a spectator passes on the name of the seat being
    // watched.
    if (KelmoraApp()->m_bWatcher && watched != nullptr)
        own.assign(watched->GetUserName(), strnlen(watched->GetUserName(), kPlayerNameBytes));
    ReinitChatControl(own.c_str());
    m_chat.Invoke76(long(reinterpret_cast<std::intptr_t>(m_hWnd)), kChatNoticeFirst, kChatNoticeSecond);
}

// May be called again at any time: the option flags are read afresh, so the column heading follows
// the table's present rules. A null text is passed on as an empty one.
void CMainFrame::ReinitChatControl(const char* userText)
{
    if (m_chat.GetSafeHwnd() == nullptr)
        return;
    CMahjongClientObj* obj = TableObject();
    const bool wealth = obj != nullptr && (obj->GetOptionFlags() & kOptionWealthColumn) != 0;
    QVChatCtrlInit(&m_chat, kFloraMenuString, wealth ? kChatWealthString : kChatScoreString,
                   userText != nullptr ? userText : "");
}

// The advert is optional: each failure is logged and the method simply returns, with nothing
// reported to the caller.
void CMainFrame::CreateAdvertControl()
{
    m_lpDlgnewAD.reset(CQVAdCtrl::CreateObject());
    if (!m_lpDlgnewAD) {
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】new CQVAdCtrl failed");
        return;
    }
    const kel::ThemeLayout* layout = TipLayout();
    const RECT rc = layout != nullptr ? kel::ToWinRect(layout->m_SNewADPosInfo_rcWnd) : RECT{0, 0, 0, 0};
    if (!m_lpDlgnewAD->Create(nullptr, WS_VISIBLE, rc, this, kAdvertCtrlId)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】call m_lpDlgnewAD->Create() failed");
        return;
    }
    m_lpDlgnewAD->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_lpDlgnewAD->OpenPage((QVExeFolder() + "\\Logo\\Logo.bmp").c_str(), TRUE);
}

// The first record for a seat creates its avatar host; later ones only rename it and draw the
// figure again. Seats outside 0..3 are ignored.
void CMainFrame::UpdateAvatarHost(std::int32_t seat, const PlayerInfoRecord& info)
{
    if (seat < 0 || seat >= 4)
        return;
    const std::string name(info.userName, strnlen(info.userName, sizeof info.userName));
    // A reference to the seat's slot, so filling or resetting it changes the array itself. After a
    // failure the slot is empty again, and the next record for the seat makes a new attempt.
    std::unique_ptr<CQVAvatarWnd>& host = m_pAvatarWnds[seat];
    if (host) {
        host->SetName(name.c_str(), kAvatarValue);
        // The figure is a rendered picture, so it must be taken again after the name changes or
        // the seat would keep the old one.
        m_SeatFigures.Set(seat, host->RenderFigure());
        return;
    }
    host = std::make_unique<CQVAvatarWnd>();
    // A platform without its avatar control still plays: the seat goes
    // without a figure.
    if (!host->Create(name.c_str(), kAvatarValue, this, UINT(seat), kAvatarBorder)) {
        const std::string nick(info.nickName, strnlen(info.nickName, sizeof info.nickName));
        CLogFile::Log(nullptr, "【CMainFrame::OnPlayerInfo】create no.%d avatar (%s[%s]) failed", seat, name.c_str(),
                      nick.c_str());
        // Create can fail after the window was made, so the window is destroyed before its object
        // is released.
        if (host->GetSafeHwnd() != nullptr)
            host->DestroyWindow();
        host.reset();
        return;
    }
    // The host window stays hidden; the seat's figure is handed to m_SeatFigures instead.
    host->ShowWindow(SW_HIDE);
    m_SeatFigures.Set(seat, host->RenderFigure());
}

void CMainFrame::ShowSeatBadge(const CMahJongPlayer& player)
{
    const std::int32_t seat = player.GetSeat();
    if (seat < 0 || seat >= 4 || !m_pAvatarWnds[seat])
        return;
    const int state = static_cast<int>(player.GetState());
    // Rendering is done only when the state differs from the one last set, so repeated calls with
    // the same state cost little.
    if (m_pAvatarWnds[seat]->BadgeState() != state) {
        m_pAvatarWnds[seat]->SetBadgeState(state);
        m_SeatFigures.Set(seat, m_pAvatarWnds[seat]->RenderFigure());
    }
}

void CMainFrame::UpdateChatUserValue(const char* name, std::int32_t wealth)
{
    if (!m_chat.HasControl() || name == nullptr || name[0] == '\0')
        return;
    // Tables that count wealth show it in the list's value column; the
    // others hand the control the value as the platform's player list does.
    CMahjongClientObj* obj = TableObject();
    if (obj != nullptr && (obj->GetOptionFlags() & kOptionWealthColumn) != 0)
        m_chat.SetUserListValue(name, long(wealth));
    else
        m_chat.Invoke64(name, long(wealth));
}

void CMainFrame::RefreshChatUsers()
{
    // Runs before the checks below, so the values are updated even when the list itself cannot be
    // refilled.
    UpdateChatUserValues();
    CMahJongObj* obj = CurrentGameObject();
    if (obj == nullptr || !m_chat.HasControl())
        return;
    m_chat.Invoke44();
    // The player count is capped at the frame's number of seats. Empty seats are skipped, but each
    // player keeps the true seat number: with seat 1 empty, seat 2 is still passed as 2.
    const int seats = std::min<int>(obj->GetPlayerCount(), FramePlatformState::kSeats);
    for (int seat = 0; seat < seats; ++seat) {
        const CMahJongPlayer* player = obj->GetPlayer(seat);
        if (player != nullptr && player->GetUserName()[0] != '\0')
            m_chat.Invoke66(player->GetUserName(), long(seat));
    }
}

BEGIN_EVENTSINK_MAP(CMainFrame, CFrameWnd)
    ON_EVENT(CMainFrame, kChatCtrlId, CQVChatEx::kKickEvent, OnChatKick, VTS_BSTR)
END_EVENTSINK_MAP()

void CMainFrame::OnChatKick(LPCSTR userName)
{
    KickUser(userName);
}

// Null text counts as an empty line. The colour and size travel as a tag in front of the text, so
// they are lost when the line goes to the log and the notices instead.
void CMainFrame::AppendChatText(const char* text, COLORREF colour, int size)
{
    const char* line = text != nullptr ? text : "";
    if (m_chat.HasControl()) {
        m_chat.Invoke75((ChatColorTag(colour, size) + line).c_str());
        return;
    }
    // Without the chat control the player reads system lines among the
    // moving notices.
    CLogFile::Log(nullptr, "【CMainFrame::AppendChatText】%s", line);
    AddNotice(line);
}

void CMainFrame::AppendSystemLine(const std::string& text)
{
    // A COLORREF is laid out as 0x00BBGGRR, so this is pure blue, not red.
    constexpr COLORREF kSystemLineColor = 0xFF0000;
    constexpr int kSystemLineSize = 10;
    AppendChatText(text.c_str(), kSystemLineColor, kSystemLineSize);
}

// ---------------------------------------------------------------- the chat relay

bool CMainFrame::ShowChatBubble(std::int32_t bubble, std::int32_t view, const std::string& text)
{
    const kel::ThemeLayout* layout = TipLayout();
    // The two numbers are treated differently: bubble picks the window and is wrapped into 0..3 (5
    // becomes 1), while view picks the screen place and is refused outside that range. The view is
    // tested before the window is looked up.
    if (layout == nullptr || view < 0 || view >= 4 || m_SeatBubbles[bubble & 3].GetSafeHwnd() == nullptr)
        return false;
    const kel::QVPoint show = layout->ptShow[view], tail = layout->ptTail[view];
    m_SeatBubbles[bubble & 3].ShowTip(text.c_str(), show.x, show.y, tail.x, tail.y, view == 2 ? 1 : 0);
    return true;
}

// Uses the view for both the window and the place, whereas OnChatLine picks the window by seat. An
// empty seat gives view -1, so nothing is shown and the result is false.
bool CMainFrame::ShowSeatBubbleOf(const SeatBubbleRequest& request)
{
    // The bubble of the seat's place on the screen.
    const std::int32_t view = ViewOfSeat(CurrentGameObject(), static_cast<std::int32_t>(request.seat & 3u));
    return ShowChatBubble(view, view, request.text != nullptr ? request.text : "");
}

LRESULT CMainFrame::OnChatInput(WPARAM, LPARAM lParam)
{
    const char* text = LineText(lParam);
    CKelmoraApp* app = KelmoraApp();
    // Whether the user is a spectator is part of the decision, so the same text may be classed
    // differently for a player and a watcher.
    const kel::ChatInput input = kel::ClassifyChatInput(text, app->m_bWatcher != 0);
    switch (input.kind) {
    case kel::ChatInputKind::Ignore:
        return 0;
    case kel::ChatInputKind::Command: {
        const QVStartParams& params = QVGetStartParams();
        const std::string user(params.m_szUserName, strnlen(params.m_szUserName, sizeof params.m_szUserName));
        // A command goes to the game server under the name from the start parameters and returns
        // at once, so it is neither shown in the chat nor given a bubble.
        const auto body = kel::BuildChatCommand(user.c_str(), text);
        QVMsgFramePtr frame = QVMsgFrame::Make(GameMsg::kChatCommand, 0, body.data(), body.size());
        if (frame)
            SendGameMsg(frame.get());
        return 0;
    }
    case kel::ChatInputKind::Line:
        break;
    }
    // The player's own line is put in the pane here, before it is handed to the control's
    // Invoke52.
    m_chat.ShowLine(text);
    m_chat.Invoke52(4, text);
    if (input.bubble)
        ShowChatBubble(Seats::kOwnView, Seats::kOwnView, text);
    return 0;
}

LRESULT CMainFrame::OnChatLine(WPARAM, LPARAM lParam)
{
    const char* text = LineText(lParam);
    // Ignored lines are dropped before they reach the pane. Any other line is shown first, so it
    // still appears when there is no game or when no seat can be found for it below.
    if (kel::IsIgnoredChatLine(text))
        return 0;
    m_chat.ShowLine(text);
    CMahJongObj* obj = CurrentGameObject();
    if (obj == nullptr)
        return 0;
    std::array<kel::ChatSeatName, 4> seats;
    // Names are gathered by seat so that ParseChatLine can match the line to its speaker. A seat
    // without a player keeps a default entry.
    for (std::int32_t s = 0; s < 4; ++s) {
        if (const CMahJongPlayer* p = obj->GetPlayer(s)) {
            seats[s].userName = p->GetUserName();
            seats[s].nickName = p->GetNickName();
        }
    }
    kel::ChatLine line;
    if (!kel::ParseChatLine(text, seats, line))
        return 0;
    // The window is chosen by seat, the position by that seat's view. If the view is -1 the line
    // stays in the pane without a bubble.
    ShowChatBubble(line.seat, ViewOfSeat(obj, line.seat), line.bubble);
    return 0;
}

void CMainFrame::OnCommandResult(QVMsgFrame* pFrame)
{
    // Only a code of exactly 1 is success. A null message or one without a code is reported to the
    // player as a failure.
    const bool done = pFrame != nullptr && pFrame->HasCode() && pFrame->Code() == 1;
    ModalText(done ? "使用命令成功!" : "使用命令失败!", kCommandResultStyle, 0);
}

// ---------------------------------------------------------------- table notices

void CMainFrame::OnTableText(QVMsgFrame* pFrame)
{
    const kel::QVBodyReader body(pFrame->Body(), pFrame->BodyLength());
    std::uint32_t value = 0;
    // Fewer than four bytes cannot hold the value. The message is then refused as a whole, and the
    // former value and text both stay.
    if (!body.U32At(TableTextLayout::kValue, value)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnTableText】short message refused");
        return;
    }
    m_dwTableTextValue = value;
    // The text is optional: a body of 8 bytes has none and clears the former text, while one of 9
    // bytes has a single byte of text.
    m_strTableText = body.Has(TableTextLayout::kText, 1) ? body.TextAt(TableTextLayout::kText, TableTextLayout::kMaxText)
                                                         : std::string();
}

void CMainFrame::TellChatOfFlora(std::uint32_t seat)
{
    CMahJongObj* obj = CurrentGameObject();
    // The seat is unsigned, so one upper bound is enough. It is tested before GetPlayer is called.
    const CMahJongPlayer* player = obj != nullptr && seat < 4 ? obj->GetPlayer(std::int32_t(seat)) : nullptr;
    if (player == nullptr || player->GetUserName()[0] == '\0')
        return;
    // The chat's user list hears of a seat's new flora level.
    if (m_chat.GetSafeHwnd() != nullptr)
        m_chat.Invoke68(player->GetUserName(), static_cast<LPCTSTR>(QVLoadResString(kFloraMenuString)), "");
}
