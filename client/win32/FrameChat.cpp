/*
 * Runs the chat pane, the advert and the four seats' avatars for the frame, which it reaches
 * through m_host. Messages from the game come in through the handlers that Bind registers, while
 * typed and received chat lines come in through OnChatInput and OnChatLine and go on to the pane
 * and, where they qualify, to a seat's bubble. CreateControl has to come before InitControl, which
 * sets the pane up a single time; ReinitControl serves later changes of role. Without the chat
 * control the user list is left alone and system lines become notices of the host. Avatar windows
 * stay hidden: their rendered figures are put in m_figures for the table to paint.
 */
#include "client/win32/FrameChat.h"

#include <algorithm>
#include <cstring>

#include "base/QVBodyReader.h"
#include "base/win32/RectConvert.h"
#include "client/win32/KelmoraApp.h"
#include "graphics/ThemeLayout.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"
#include "rules/MahJongPlayer.h"
#include "client/SeatButtons.h"
#include "rules/ClientRecords.h"
#include "table/FrameRules.h"
#include "table/GameMessageList.h"
#include "ui/win32/QVMsgBoxDlg.h"

namespace kel {

namespace {

constexpr UINT kAdvertCtrlId = 111;
constexpr UINT kFloraMenuString = 29925;
constexpr UINT kChatWealthString = 101;
constexpr UINT kChatScoreString = 29926;
constexpr UINT kAvatarValue = 20080;
constexpr int kAvatarBorder = 2;
constexpr long kChatNoticeFirst = 1135, kChatNoticeSecond = 1136;
constexpr UINT kCommandResultStyle = 48;

// 0x35132: value, a word not read, then the text.
namespace TableTextLayout {
constexpr std::size_t kValue = 0;
// The value fills bytes 0 to 3 and bytes 4 to 7 are passed over, which puts the text at 8.
constexpr std::size_t kText = 8;
constexpr std::size_t kMaxText = 256;
} // namespace TableTextLayout

} // namespace

FrameChat::FrameChat(IFrameChatHost& host) : m_host(host)
{
}

FrameChat::~FrameChat() = default;

// The chat's own messages of the game's list.
void FrameChat::Bind(CGameDispatcher& dispatcher)
{
// The list is expanded once with KEL_CHAT_ENTRY for its rows, and KEL_GAME_ROUTE hands the rows of
// the Chat route to KEL_CHAT_BINDING. The handler named in such a row must be a member of this
// class taking a QVMsgFrame*, since the lambda calls it on this.
#define KEL_CHAT_BINDING(name, id, handler) dispatcher.SetHandler(id, [this](QVMsgFrame* f) { handler(f); });
#define KEL_CHAT_ENTRY(name, id, route, handler) KEL_GAME_ROUTE(Chat, route, KEL_CHAT_BINDING, name, id, handler)
    KEL_GAME_MESSAGES(KEL_CHAT_ENTRY)
#undef KEL_CHAT_ENTRY
#undef KEL_CHAT_BINDING
}

// ---------------------------------------------------------------- the controls

bool FrameChat::CreateControl(CWnd& parent)
{
    const ThemeLayout* layout = m_host.Layout();
    // Without a layout the pane is still created, with an empty rectangle, and gets its real place
    // from Place.
    const RECT rc = layout != nullptr ? ToWinRect(layout->rcChatDlg) : RECT{0, 0, 0, 0};
    if (!m_chat.Create(nullptr, WS_CHILD | WS_VISIBLE, rc, &parent, kControlId)) {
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
    // The platform's score notice lists its players' values in the chat.
    KelmoraApp()->Socket().SetPlayerList([this](const char* name, std::uint32_t value) {
        // The socket keeps this callback and may run it at a time when the pane has no window, so
        // the window is tested at each call.
        if (m_chat.GetSafeHwnd() != nullptr)
            m_chat.Invoke64(name, long(value));
    });
    return true;
}

void FrameChat::InitControl(HWND notifyWnd)
{
    // With no window yet the flag stays set, so a later call can still do the setup.
    if (!m_bFirstInit || m_chat.GetSafeHwnd() == nullptr)
        return;
    m_bFirstInit = false;
    // A spectator's chat is the watched player's: the own seat's record.
    const std::string own = m_host.IsSpectator() ? m_host.OwnSeatUserName() : std::string();
    ReinitControl(own.c_str());
    // Done here and not in ReinitControl, so the window to notify is handed over once and a change
    // of role does not repeat it.
    m_chat.Invoke76(long(reinterpret_cast<std::intptr_t>(notifyWnd)), kChatNoticeFirst, kChatNoticeSecond);
}

void FrameChat::ReinitControl(const char* userText)
{
    if (m_chat.GetSafeHwnd() == nullptr)
        return;
    // The string is picked by the same CountsWealth test that UpdateUserValue uses, so the pane's
    // setup and the values sent to it agree. A null userText counts as empty.
    QVChatCtrlInit(&m_chat, kFloraMenuString, m_host.CountsWealth() ? kChatWealthString : kChatScoreString,
                   userText != nullptr ? userText : "");
}

void FrameChat::Place(const ThemeLayout& layout)
{
    if (m_chat.GetSafeHwnd() != nullptr) {
        const RECT chat = ToWinRect(layout.rcChatDlg);
        m_chat.MoveWindow(&chat, FALSE);
    }
}

bool FrameChat::AllowsClose()
{
    return !m_chat.HasControl() || m_chat.Invoke56() != FALSE;
}

void FrameChat::CreateAdvert(CWnd& parent)
{
    m_pAdvert.reset(CQVAdCtrl::CreateObject());
    // The caller is not told of a failure here: it is logged, and Advert() then returns null.
    if (!m_pAdvert) {
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】new CQVAdCtrl failed");
        return;
    }
    const ThemeLayout* layout = m_host.Layout();
    const RECT rc = layout != nullptr ? ToWinRect(layout->m_SNewADPosInfo_rcWnd) : RECT{0, 0, 0, 0};
    if (!m_pAdvert->Create(nullptr, WS_VISIBLE, rc, &parent, kAdvertCtrlId)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】call m_lpDlgnewAD->Create() failed");
        return;
    }
    m_pAdvert->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The advert starts with a picture from the program's own folder.
    m_pAdvert->OpenPage((QVExeFolder() + "\\Logo\\Logo.bmp").c_str(), TRUE);
}

void FrameChat::UpdateAvatar(std::int32_t seat, const PlayerInfoRecord& info, CWnd& parent)
{
    if (seat < 0 || seat >= 4)
        return;
    // The name is a field of fixed size that may be filled to its last byte with no terminator, so
    // its length is bounded by the field.
    const std::string name(info.userName, strnlen(info.userName, sizeof info.userName));
    std::unique_ptr<CQVAvatarWnd>& host = m_pAvatars[seat];
    // A seat keeps its window when the player changes: it is renamed, and the figure is rendered
    // again because the table paints the stored one.
    if (host) {
        host->SetName(name.c_str(), kAvatarValue);
        m_figures.Set(seat, host->RenderFigure());
        return;
    }
    host = std::make_unique<CQVAvatarWnd>();
    // A platform without its avatar control still plays: the seat goes
    // without a figure.
    if (!host->Create(name.c_str(), kAvatarValue, &parent, UINT(seat), kAvatarBorder)) {
        const std::string nick(info.nickName, strnlen(info.nickName, sizeof info.nickName));
        CLogFile::Log(nullptr, "【CMainFrame::OnPlayerInfo】create no.%d avatar (%s[%s]) failed", seat, name.c_str(),
                      nick.c_str());
        // A failed Create can leave a window behind, which is destroyed before its object goes.
        // The emptied slot makes the next player info for this seat try again from the start.
        if (host->GetSafeHwnd() != nullptr)
            host->DestroyWindow();
        host.reset();
        return;
    }
    // The window only serves to render the figure; the table does the painting.
    host->ShowWindow(SW_HIDE);
    m_figures.Set(seat, host->RenderFigure());
}

void FrameChat::ShowBadge(const CMahJongPlayer& player)
{
    const std::int32_t seat = player.GetSeat();
    if (seat < 0 || seat >= 4 || !m_pAvatars[seat])
        return;
    const int state = static_cast<int>(player.GetState());
    // The figure is rendered again only when the badge changes, so the same state reported twice
    // costs no more than this comparison.
    if (m_pAvatars[seat]->BadgeState() != state) {
        m_pAvatars[seat]->SetBadgeState(state);
        m_figures.Set(seat, m_pAvatars[seat]->RenderFigure());
    }
}

// ---------------------------------------------------------------- the user list and system lines

void FrameChat::UpdateUserValue(const char* name, std::int32_t wealth)
{
    if (!m_chat.HasControl() || name == nullptr || name[0] == '\0')
        return;
    // Tables that count wealth show it in the list's value column; the
    // others hand the control the value as the platform's player list does.
    if (m_host.CountsWealth())
        m_chat.SetUserListValue(name, long(wealth));
    else
        m_chat.Invoke64(name, long(wealth));
}

void FrameChat::RefreshUsers()
{
    if (!m_chat.HasControl())
        return;
    m_chat.Invoke44();
    const std::array<ChatSeatName, 4> seats = m_host.SeatNames();
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        // Empty seats are left out and the seat number goes along with the name: with seats 0 and
        // 2 taken, the control gets two names, with 0 and 2.
        if (!seats[seat].userName.empty())
            m_chat.Invoke66(seats[seat].userName.c_str(), long(seat));
    }
}

void FrameChat::TellOfFlora(std::uint32_t seat)
{
    // The range test has to come first, because seat indexes the four names below.
    if (seat >= 4 || m_chat.GetSafeHwnd() == nullptr)
        return;
    const std::string name = m_host.SeatNames()[seat].userName;
    if (!name.empty())
        m_chat.Invoke68(name.c_str(), static_cast<LPCTSTR>(QVLoadResString(kFloraMenuString)), "");
}

void FrameChat::AppendText(const char* text, COLORREF colour, int size)
{
    const char* line = text != nullptr ? text : "";
    if (m_chat.HasControl()) {
        // Colour and size travel inside the text, as a tag in front of the line.
        m_chat.Invoke75((ChatColorTag(colour, size) + line).c_str());
        return;
    }
    // Without the chat control the player reads system lines among the
    // moving notices.
    CLogFile::Log(nullptr, "【CMainFrame::AppendChatText】%s", line);
    m_host.AddNotice(line);
}

void FrameChat::AppendSystemLine(const std::string& text)
{
    constexpr COLORREF kSystemLineColor = 0xFF0000;
    constexpr int kSystemLineSize = 10;
    AppendText(text.c_str(), kSystemLineColor, kSystemLineSize);
}

// ---------------------------------------------------------------- the chat relay

bool FrameChat::ShowBubble(std::int32_t bubble, std::int32_t view, const std::string& text)
{
    const ThemeLayout* layout = m_host.Layout();
    if (layout == nullptr || view < 0 || view >= 4)
        return false;
    // bubble and view are separate: bubble picks which bubble is used and is folded into 0 to 3 (5
    // gives 1), while view picks the place on the screen and is refused when out of range, as it
    // indexes the layout's points. The last argument is 1 for view 2 alone.
    return m_host.ShowBubble(bubble & 3, text.c_str(), layout->ptShow[view], layout->ptTail[view], view == 2 ? 1 : 0);
}

bool FrameChat::ShowSeatBubble(std::uint32_t seat, const char* text)
{
    // The bubble of the seat's place on the screen.
    const std::int32_t view = m_host.ViewOfSeat(static_cast<std::int32_t>(seat & 3u));
    // The view serves as the bubble's number too, unlike in OnChatLine, which passes the seat.
    return ShowBubble(view, view, text != nullptr ? text : "");
}

void FrameChat::OnChatInput(const char* text)
{
    // The kind decides the whole path: an ignored input ends here, a command goes to the game and
    // is not shown in the pane, and a line is shown, handed to the control and perhaps put in a
    // bubble.
    const ChatInput input = ClassifyChatInput(text, m_host.IsSpectator());
    switch (input.kind) {
    case ChatInputKind::Ignore:
        return;
    case ChatInputKind::Command: {
        const auto body = BuildChatCommand(m_host.OwnUserName().c_str(), text);
        // When no frame can be made the command is dropped without a word to the player.
        if (QVMsgFramePtr frame = QVMsgFrame::Make(GameMsg::kChatCommand, 0, body.data(), body.size()))
            m_host.SendGameMsg(*frame);
        return;
    }
    case ChatInputKind::Line:
        break;
    }
    m_chat.ShowLine(text);
    m_chat.Invoke52(4, text);
    if (input.bubble)
        ShowBubble(Seats::kOwnView, Seats::kOwnView, text);
}

void FrameChat::OnChatLine(const char* text)
{
    if (IsIgnoredChatLine(text))
        return;
    // Shown before it is parsed, so a line that cannot be matched to a seat still appears in the
    // pane and only goes without a bubble.
    m_chat.ShowLine(text);
    ChatLine line;
    if (!ParseChatLine(text, m_host.SeatNames(), line))
        return;
    ShowBubble(line.seat, m_host.ViewOfSeat(line.seat), line.bubble);
}

void FrameChat::OnCommandResult(QVMsgFrame* pFrame)
{
    // Success needs a frame that carries a code equal to 1; no frame, no code or another code is
    // reported as failure.
    const bool done = pFrame != nullptr && pFrame->HasCode() && pFrame->Code() == 1;
    m_host.ShowBox(done ? "使用命令成功!" : "使用命令失败!", kCommandResultStyle);
}

// ---------------------------------------------------------------- the table text

void FrameChat::OnTableText(QVMsgFrame* pFrame)
{
    const QVBodyReader body(pFrame->Body(), pFrame->BodyLength());
    std::uint32_t value = 0;
    // A body too short for the value changes nothing: the earlier value and text both stay.
    if (!body.U32At(TableTextLayout::kValue, value)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnTableText】short message refused");
        return;
    }
    m_tableTextValue = value;
    // The text may be missing: a body of 8 bytes sets the value and empties the text, and from 9
    // bytes on the text is read, up to kMaxText.
    m_tableText = body.Has(TableTextLayout::kText, 1) ? body.TextAt(TableTextLayout::kText, TableTextLayout::kMaxText)
                                                      : std::string();
}

} // namespace kel
