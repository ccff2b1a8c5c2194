// The Yes/No item window: the own tiles picked for an item, how many are
// still needed, and the buttons that confirm the use or give it up.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "ui/win32/SkinButton.h"
#include "windows/win32/ItemPopup.h"
#include "windows/win32/ItemTile.h"

class CItem;

class CItemDlgYesno : public CItemPopup {
public:
    static constexpr UINT kIdOK = 165;
    static constexpr UINT kIdCancel = 166;
    static constexpr int kPlaces = 5;

    CItemDlgYesno(const HandEndHost& host, CItem* pItem);

    // The frame: hides its game buttons before a confirmed use, and clears
    // the own hand's item marks when the window closes.
    std::function<void()> m_onConfirm;
    std::function<void()> m_onClosed;

    void ShowAt(std::int32_t seconds, std::int32_t needed);
    void AddTile(std::uint32_t code);
    void RemoveTile(std::uint32_t code);
    void EnableOK(bool enable);
    void Refresh();

    std::int32_t Needed() const { return m_nNeeded; }
    std::int32_t Picked() const { return m_nPicked; }
    std::uint32_t TileAt(int place) const { return m_tiles[static_cast<std::size_t>(place)]->Code(); }

private:
    bool CreateParts() override;
    void DrawParts(HDC dc) override;
    void OnCountdownEnd() override { Cancel(); }
    void OnButton(UINT id) override;
    void ClipChildren(HDC dc) override;
    void Cancel();
    void EmptyPlaces();
    void PlaceTiles();
    kel::QVPoint PlacePoint(int place) const;
    int Places() const;

    CItem* m_pItem;
    CSkinButton m_BtnOK;
    CSkinButton m_BtnCancel;
    std::array<std::unique_ptr<kel::ItemTile>, kPlaces> m_tiles;
    std::int32_t m_nNeeded = 0;
    std::int32_t m_nPicked = 0;
};
