// The frame as the hand's end sees it: the application's seat and role,
// the frame's table, buttons, boxes, timers, animations and sounds, and
// its seats, chat, shop, item service and fan calculator.
#pragma once

#include "client/win32/IFrameHandEndHost.h"

// Adapts the main frame to the narrow interface through which the hand's end works, so that logic
// needs no knowledge of the frame class. Calls go one way, from the hand's end through the
// interface to the frame, and only return values come back. The adapter stores a reference and
// nothing else.
class CMainFrame;

namespace kel {

class FrameHandEndHost final : public IFrameHandEndHost {
public:
    // Only stores the reference and calls nothing on the frame, so it can be built while the frame
    // itself is still under construction.
    explicit FrameHandEndHost(CMainFrame& frame) : m_Frame(frame) {}
    FrameHandEndHost(const FrameHandEndHost&) = delete;
    FrameHandEndHost& operator=(const FrameHandEndHost&) = delete;
    // Frees nothing, because the frame is not owned here.
    ~FrameHandEndHost() = default;

    std::int32_t OwnSeat() const override;
    bool IsSpectator() const override;
    std::int32_t PlayerCount() const override;
    CTableWindow* Table() override;
    CHandEndWindows* MakeHandEndWindows() override;
    void Send(const QVMsgFrame& msg) override;
    void PauseReading(int ms) override;
    void EnableButton(UINT id, bool enable) override;
    void ShowButton(UINT id, bool show) override;
    void SetButtonLook(UINT id, bool on) override;
    void SetButtonTip(UINT id, std::uint32_t stringId) override;
    void SetSettingTip(UINT id, bool on) override;
    // Takes a string id and hands back the frame's int result, while ModalText takes the text
    // itself and returns nothing.
    int ModalBox(UINT stringId, UINT type, int seconds) override;
    void ModalText(const char* text, UINT type, int seconds) override;
    void PostCommand(UINT id) override;
    void SetTimer(UINT_PTR id, std::uint32_t ms) override;
    void KillTimer(UINT_PTR id) override;
    void ShowAndTakeActivation() override;
    void FlashIfInBackground() override;
    std::uint32_t QueueAnimation(std::uint32_t kind, std::uint32_t periodMs, std::uint32_t steps,
                                 std::uint32_t target) override;
    // The id goes by non-const reference, so callers pass the variable that holds it, not a
    // literal, and must allow for its being changed.
    void RemoveAnimation(std::uint32_t& id) override;
    std::uint32_t ResultFrames(std::uint32_t note, std::uint32_t fallback) override;
    std::uint32_t SeatTipFrames(std::uint32_t kind, std::uint32_t fallback) override;
    void RedrawTable() override;
    void PlaySound(int type, int id, int variant, int pack) override;
    // More than a query: besides returning a value it writes the new levels into the players'
    // records.
    std::uint32_t TakeLevels(const HandEnd::HandResult& result) override;
    void MarkSeatReady(std::int32_t seat) override;
    void RefreshSeats() override;
    void StartBlink() override;
    void TellHandResult() override;
    void ResetItemStates() override;
    void ResetItemSeats() override;
    void EnableFanHelper(bool enable, bool show) override;
    void HideThemeSound() override;
    bool HasGameObject() const override;
    void AppendSystemLine(const std::string& text) override;
    void SetHelpTitle(const char* text) override;
    void ShowNoviceTip() override;
    void CreateGameBase() override;

private:
    // Must outlive this object; there is no null state to test for.
    CMainFrame& m_Frame;
};

}  // namespace kel
