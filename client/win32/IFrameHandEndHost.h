// What the hand's end needs of the frame: who the program is at the
// table, the table, sending and the socket's reading, the frame's buttons,
// boxes, timers and window, its animations and sounds, and the frame's
// other parts that a hand's end touches (seats, chat, shop, item service,
// fan calculator, help).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/net/QVMsgFrame.h"
#include "table/HandEnd.h"

class CHandEndWindows;
class CTableWindow;

namespace kel {

class IFrameHandEndHost {
public:
    virtual std::int32_t OwnSeat() const = 0;
    virtual bool IsSpectator() const = 0;
    virtual std::int32_t PlayerCount() const = 0;

    // The table; null while there is none.
    virtual CTableWindow* Table() = 0;
    // The game windows' end-of-hand set; null while the table has no theme
    // to draw them from.
    virtual CHandEndWindows* MakeHandEndWindows() = 0;

    virtual void Send(const QVMsgFrame& msg) = 0;
    virtual void PauseReading(int ms) = 0;

    // The frame's command buttons.
    virtual void EnableButton(UINT id, bool enable) = 0;
    virtual void ShowButton(UINT id, bool show) = 0;
    virtual void SetButtonLook(UINT id, bool on) = 0;
    virtual void SetButtonTip(UINT id, std::uint32_t stringId) = 0;
    virtual void SetSettingTip(UINT id, bool on) = 0;

    // The frame's window: boxes, commands, timers and activation.
    virtual int ModalBox(UINT stringId, UINT type, int seconds) = 0;
    virtual void ModalText(const char* text, UINT type, int seconds) = 0;
    virtual void PostCommand(UINT id) = 0;
    virtual void SetTimer(UINT_PTR id, std::uint32_t ms) = 0;
    virtual void KillTimer(UINT_PTR id) = 0;
    // A minimized frame shows again without taking the activation, and the
    // table takes back what the result window held.
    virtual void ShowAndTakeActivation() = 0;
    virtual void FlashIfInBackground() = 0;

    // The frame's entries on the table's timeline.
    virtual std::uint32_t QueueAnimation(std::uint32_t kind, std::uint32_t periodMs, std::uint32_t steps,
                                         std::uint32_t target) = 0;
    virtual void RemoveAnimation(std::uint32_t& id) = 0;
    virtual std::uint32_t ResultFrames(std::uint32_t note, std::uint32_t fallback) = 0;
    virtual std::uint32_t SeatTipFrames(std::uint32_t kind, std::uint32_t fallback) = 0;
    virtual void RedrawTable() = 0;
    virtual void PlaySound(int type, int id, int variant, int pack = 0) = 0;

    // The seats: levels the result raises (the mask of seats that rose),
    // ready marks and the seats' drawing.
    virtual std::uint32_t TakeLevels(const HandEnd::HandResult& result) = 0;
    virtual void MarkSeatReady(std::int32_t seat) = 0;
    virtual void RefreshSeats() = 0;
    virtual void StartBlink() = 0;
    // The chat's user values and the shop's flora after a result.
    virtual void TellHandResult() = 0;
    // The item service's per-hand states, and its seats.
    virtual void ResetItemStates() = 0;
    virtual void ResetItemSeats() = 0;
    virtual void EnableFanHelper(bool enable, bool show) = 0;
    virtual void HideThemeSound() = 0;

    // The game-UI command's frame parts.
    virtual bool HasGameObject() const = 0;
    virtual void AppendSystemLine(const std::string& text) = 0;
    virtual void SetHelpTitle(const char* text) = 0;
    virtual void ShowNoviceTip() = 0;
    virtual void CreateGameBase() = 0;

protected:
    ~IFrameHandEndHost() = default;
};

}  // namespace kel
