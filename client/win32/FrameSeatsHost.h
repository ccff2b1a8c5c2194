// The frame as its seats see it (IFrameSeatsHost): the table's game object
// under the table's lock, sending, the table, end-of-hand windows, chat,
// gifts, buttons and sound that follow the own seat, and the redraws.
#pragma once

#include "client/win32/IFrameSeatsHost.h"

class CMainFrame;

namespace kel {

class FrameSeatsHost final : public IFrameSeatsHost {
public:
    explicit FrameSeatsHost(CMainFrame& frame) : m_Frame(frame) {}
    FrameSeatsHost(const FrameSeatsHost&) = delete;
    FrameSeatsHost& operator=(const FrameSeatsHost&) = delete;

    CMahjongClientObj* TableObject() override;
    void WithTable(const std::function<void()>& f) override;
    int SendGameMsg(const QVMsgFrame& frame) override;
    void OwnRoleChanged(std::uint32_t seat, bool spectator) override;
    void UpdateAvatarHost(std::int32_t seat, const PlayerInfoRecord& info) override;
    void TakeSeatInfo(CMahjongClientPlayer& player, const PlayerInfoRecord& info, bool ownSeat) override;
    void ReinitChatControl(const char* userText) override;
    void AppendChatText(const char* text, COLORREF colour, int size) override;
    void ShowSeatGifts() override;
    void ClearSeatGift(std::uint32_t seat) override;
    void RebuildScores() override;
    void EndHandForSeatChange(bool spectator) override;
    void ShowReadyButton(bool show) override;
    void EnableWatchableButton(bool enable) override;
    void TellSoundOfSeat(bool spectator, std::uint32_t value) override;
    void StartNoticeTimer(std::uint32_t ms) override;
    void Invalidate(const RECT* band) override;
    void RedrawTable() override;
    CWnd* ButtonParent() override;
    CThemeResource* Theme() override;

private:
    CMainFrame& m_Frame;
};

} // namespace kel
