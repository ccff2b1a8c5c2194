// The frame as the table sees it: sending through the frame, its sounds,
// tips, chat notices and listen-setup popup, the player's settings, its dice,
// listen-discard and turn time-out timers, its operation buttons, and the
// holds on the socket's reading.
#pragma once

#include "table/TableFrame.h"
#include "table/TableReading.h"

class CMainFrame;

namespace kel {

class FrameTableHost final : public ITableFrame, public ITableReading {
public:
    explicit FrameTableHost(CMainFrame& frame) : m_Frame(frame) {}
    FrameTableHost(const FrameTableHost&) = delete;
    FrameTableHost& operator=(const FrameTableHost&) = delete;
    ~FrameTableHost() = default;

    // ITableFrame.
    bool SendGameMsg(const QVMsgFrame& frame) override;
    bool QueueGameSound(std::int32_t type, std::int32_t id, std::int32_t variant, std::int32_t pack) override;
    std::uint32_t GetWatchable() const override;
    bool RunReadyCommand() override;
    bool AnimationsOn() const override;
    bool CanSendActions() const override;
    bool CanDiscard() const override;
    void CloseItemWindows() override;
    void ListenSelectChanged(bool on) override;
    void ShowListenSetup(bool show) override;
    void GetListenChoices(std::uint32_t& selfDrawOnly, std::uint32_t& kongAllowed) const override;
    std::uint32_t ShowSeatTip(std::int32_t seat, std::int32_t kind, std::int32_t times) override;
    void ShowWildTip(std::int32_t x, std::int32_t y) override;
    void HideGeneralTip() override;
    void ShowSeatScore(std::int32_t seat, const std::string& text) override;
    void AppendChatNotice(std::uint32_t stringId, const std::string& argument) override;
    std::string PhraseText(std::int32_t pack, std::uint32_t effectId) const override;
    bool HasTurnControls() const override { return true; }
    void StartDiceTimer(std::uint32_t ms) override;
    void StartListenDiscardTimer(std::uint32_t ms) override;
    void OnTurnTimeout() override;
    void ShowFrameButton(std::int32_t index, bool show) override;

    // ITableReading.
    void HoldReading() override;
    void ReleaseReading() override;
    void PauseReading(std::uint32_t ms) override;

private:
    CMainFrame& m_Frame;
};

} // namespace kel
