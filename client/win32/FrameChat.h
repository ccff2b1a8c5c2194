// The frame's hosted controls and the chat relay: the chat pane, the advert
// control and the seats' avatar hosts with the figures the table paints;
// lines the player types and lines the chat server sends, with their seat
// bubbles; chat commands and their answers; and the table text.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <memory>
#include <string>

#include "client/GameDispatch.h"
#include "client/win32/IFrameChatHost.h"
#include "client/win32/SeatFigures.h"
#include "ui/win32/QVAdCtrl.h"
#include "ui/win32/QVAvatarWnd.h"
#include "ui/win32/QVChatEx.h"

class CMahJongPlayer;
struct PlayerInfoRecord;

namespace kel {

class FrameChat {
public:
    // The chat control's child id: its events reach the frame by it.
    static constexpr UINT kControlId = 29741;

    explicit FrameChat(IFrameChatHost& host);
    ~FrameChat();
    FrameChat(const FrameChat&) = delete;
    FrameChat& operator=(const FrameChat&) = delete;

    // Binds the chat's rows of the game's message list.
    void Bind(CGameDispatcher& dispatcher);

    // The controls, children of `parent` at the theme's places: the chat
    // pane (false when it cannot be made) and the advert (logged).
    bool CreateControl(CWnd& parent);
    void CreateAdvert(CWnd& parent);
    // The chat pane set up with the first table data: for the own seat's
    // player while spectating.
    void InitControl(HWND notifyWnd);
    // Sets the chat pane up again for a new role: userText is the watched
    // player's name while spectating, empty while playing.
    void ReinitControl(const char* userText);
    // The chat pane at the layout's place.
    void Place(const ThemeLayout& layout);
    bool HasWindow() const { return m_chat.GetSafeHwnd() != nullptr; }
    // The chat control agrees to the frame's close (true without one).
    bool AllowsClose();
    CQVAdCtrl* Advert() const { return m_pAdvert.get(); }

    // The seat's avatar host made or renamed for its player; its figure is
    // what the table paints on the seat's plate.
    void UpdateAvatar(std::int32_t seat, const PlayerInfoRecord& info, CWnd& parent);
    // The player's state bits choose the badge of the seat's avatar.
    void ShowBadge(const CMahJongPlayer& player);
    CSeatFigures& Figures() { return m_figures; }

    // A system line (without the chat control: a moving notice).
    void AppendText(const char* text, COLORREF colour, int size);
    // The table's own notices: red at size 10.
    void AppendSystemLine(const std::string& text);
    // One user's value in the chat control's user list.
    void UpdateUserValue(const char* name, std::int32_t wealth);
    // The names with their seats afresh in the user list.
    void RefreshUsers();
    // The user list hears of a seat's new flora level.
    void TellOfFlora(std::uint32_t seat);

    // The chat control's lines: typed by the player, sent by the chat server.
    void OnChatInput(const char* text);
    void OnChatLine(const char* text);
    // The bubble of a seat's place on the screen; false when it cannot show.
    bool ShowSeatBubble(std::uint32_t seat, const char* text);

    // 0x80035140 and 0x35132.
    void OnCommandResult(QVMsgFrame* pFrame);
    void OnTableText(QVMsgFrame* pFrame);
    std::uint32_t TableTextValue() const { return m_tableTextValue; }
    const std::string& TableText() const { return m_tableText; }

private:
    bool ShowBubble(std::int32_t bubble, std::int32_t view, const std::string& text);

    IFrameChatHost& m_host;
    CQVChatEx m_chat;
    std::unique_ptr<CQVAdCtrl> m_pAdvert;
    std::unique_ptr<CQVAvatarWnd> m_pAvatars[4];
    CSeatFigures m_figures;
    bool m_bFirstInit = true; // the chat control is set up with the first table data
    std::uint32_t m_tableTextValue = 0;
    std::string m_tableText;
};

} // namespace kel
