// The Mopai item window: an item action taken again ("Again") up to a
// fixed number of times, or stopped ("OK").
#pragma once

#include <functional>

#include "ui/win32/SkinButton.h"
#include "windows/ItemData.h"
#include "windows/MopaiUses.h"
#include "windows/win32/ItemPopup.h"

class CItem;

class CItemDlgMopai : public CItemPopup {
public:
    static constexpr UINT kIdAgain = 167;
    static constexpr UINT kIdOK = 168;

    CItemDlgMopai(const HandEndHost& host, CItem* pItem) : CItemPopup(host, "ItemDlgMopai", "ItemDlgMopai.bmp", "CDlgWinFail"), m_pItem(pItem) {}

    // The frame: hides its game buttons and sets its cursor again after
    // each repeat; who sends.
    std::function<void()> m_onAgain;
    std::function<ItemMsg::Sender()> m_sender;

    void ShowAt(std::int32_t seconds, std::uint32_t value, std::uint32_t keyLow, std::uint32_t keyHigh,
                std::int32_t uses);
    void SetValue(std::uint32_t value) { m_nFinished = value; }
    void EnableAgain(bool enable);
    void Refresh();

    std::int32_t Left() const { return m_uses.Left(); }

private:
    bool CreateParts() override;
    void DrawParts(HDC dc) override;
    void OnCountdownEnd() override { Stop(); }
    void OnButton(UINT id) override;
    void ClipChildren(HDC dc) override;
    void Again();
    void Stop();
    void End(kel::MopaiUses::End end);

    CItem* m_pItem;
    CSkinButton m_BtnAgain;
    CSkinButton m_BtnOK;
    kel::MopaiUses m_uses;
    std::uint32_t m_nValue = 0;
    std::uint64_t m_nKey = 0;
    std::uint32_t m_nFinished = 1;
};
