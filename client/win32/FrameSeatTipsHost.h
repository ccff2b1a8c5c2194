// The frame as its seat tips see it (IFrameSeatTipsHost): the game object,
// the table's seat areas and claim options, the seats' flora, sending, the
// settings, the mood dialog, the frame's animations, and the shop, chat and
// item window.
#pragma once

#include "client/win32/IFrameSeatTipsHost.h"

class CMainFrame;

namespace kel {

class FrameSeatTipsHost final : public IFrameSeatTipsHost {
public:
    explicit FrameSeatTipsHost(CMainFrame& frame) : m_Frame(frame) {}
    FrameSeatTipsHost(const FrameSeatTipsHost&) = delete;
    FrameSeatTipsHost& operator=(const FrameSeatTipsHost&) = delete;

    CMahJongObj* GameObject() override;
    CMahJongPlayer* OwnPlayer() override;
    const ThemeLayout* Layout() override;
    bool OverClaimGroup(int x, int y) override;
    SeatClickAreas SeatAreas(std::int32_t seatOfView[4]) override;
    const FloraNotice& Flora(std::uint32_t seat) override;
    void SetFlora(const FloraNotice& notice) override;
    int SendGameMsg(const QVMsgFrame& frame) override;
    void RedrawTable() override;
    KelmoraSettings& Settings() override;
    void SaveSettings() override;
    bool RunMoodDialog(std::int32_t& id, std::string& text) override;
    std::uint32_t QueueLevelUp(std::uint32_t target) override;
    void RemoveAnimation(std::uint32_t entry) override;
    void TellShopOfFlora(const CMahJongPlayer& player, int health, const char* text) override;
    void TellChatOfFlora(std::uint32_t seat) override;
    void PassNameToShop(std::int32_t seat) override;
    void OpenShop(const char* page) override;
    void PromptShopInGame() override;
    void ShowItemWnd(int x, int y) override;
    void HideItemWnd() override;
    CWnd* Window() override;
    POINT ToClient(POINT screen) override;

private:
    CMainFrame& m_Frame;
};

} // namespace kel
