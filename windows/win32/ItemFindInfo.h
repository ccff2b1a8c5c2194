// The item information window: for one tile, a number per other seat and
// one more, with a countdown.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "ui/win32/SkinButton.h"
#include "windows/win32/ItemPopup.h"
#include "windows/win32/ItemTile.h"

class CItemFindInfo : public CItemPopup {
public:
    static constexpr UINT kIdClose = 162;

    explicit CItemFindInfo(const HandEndHost& host)
        : CItemPopup(host, "ItemFindInfo", "ItemFindWnd.bmp", "CItemFindInfo"), m_pTile(std::make_unique<kel::ItemTile>(m_Host))
    {
    }

    // The view index of a seat index, or -1.
    std::function<std::int32_t(std::int32_t seat)> m_viewOfSeat;

    // The record of message 0x80035161: word 3 the tile, words 4..7 the
    // seats' values, word 8 one more. False (nothing kept) when short.
    bool SetData(const std::uint8_t* block, std::size_t size);
    void ShowAt(std::int32_t seconds);

    std::uint32_t Tile() const { return m_pTile->Code(); }
    std::int32_t SeatValue(int seat) const { return m_values[static_cast<std::size_t>(seat)]; }
    std::int32_t Further() const { return m_nFurther; }

protected:
    // The frame closes in place of the window.
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    bool CreateParts() override;
    void DrawParts(HDC dc) override;
    void OnCountdownEnd() override {}
    void OnButton(UINT id) override;
    void ClipChildren(HDC dc) override;

    CSkinButton m_BtnClose;
    std::unique_ptr<kel::ItemTile> m_pTile;
    std::array<std::int32_t, 4> m_values{};
    std::int32_t m_nFurther = 0;
};
