// The test table's tile-setting dialog: a group of up to 20 tiles filled
// from the tile picker, a second group of up to 20 whose tiles are chosen
// by clicks, and three modes whose OK sends one request straight to the
// game server (the hand to deal, the tile to put in the wall at a place,
// or the chosen tiles).
#pragma once

#include <afxwin.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "windows/SetTilesRequest.h"
#include "windows/win32/HandEndHost.h"
#include "windows/win32/ItemTile.h"
#include "windows/win32/TilePickDlg.h"

constexpr UINT kDlgSetTilesTemplate = 117;
constexpr int kSetTilesSortButton = 1001;
constexpr int kSetTilesPickButton = 1002;
constexpr int kSetTilesModeHand = 1009;
constexpr int kSetTilesModeWall = 1010;
constexpr int kSetTilesModeChosen = 1011;
constexpr int kSetTilesGroupFlag = 1012;
constexpr int kSetTilesNumber = 1014;

class CDlgSetTiles : public CDialog, public ITilePickOwner
{
public:
    static constexpr std::int32_t kTileWidth = 36;
    static constexpr std::int32_t kTileHeight = 48;
    static constexpr std::int32_t kSecondTop = 80;
    static constexpr std::int32_t kChosenLift = 8;

    // `picker`: the tile picker's sheet (not owned). The host's `send`
    // carries the request and its `ownSeat` names the seat.
    CDlgSetTiles(const HandEndHost& host, HBITMAP picker, CWnd* pParent = nullptr);
    ~CDlgSetTiles() override;

    // The second group's tiles (at most 20), before the dialog opens.
    void SetSecondGroup(const std::vector<std::uint32_t>& codes);

    BOOL OnInitDialog() override;
    void OnTilePicked(std::uint32_t code) override;

    const std::vector<std::uint32_t>& FirstGroup() const { return m_First; }
    std::vector<std::uint32_t> ChosenTiles() const;
    std::uint32_t PickedTile() const { return m_nPicked; }
    CTilePickDlg& Picker() { return m_Picker; }
    // The screen-independent place of a tile: group 0 or 1, index.
    RECT TileRect(int group, std::size_t index) const;

protected:
    void OnOK() override;
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSort();
    afx_msg void OnPick();
    DECLARE_MESSAGE_MAP()

private:
    void Layout();

    HandEndHost m_Host;
    CTilePickDlg m_Picker;
    std::vector<std::uint32_t> m_First;
    std::vector<std::uint32_t> m_Second;
    std::vector<bool> m_Chosen;
    std::array<std::unique_ptr<kel::ItemTile>, kel::kSetTilesGroupSize> m_FirstTiles;
    std::array<std::unique_ptr<kel::ItemTile>, kel::kSetTilesGroupSize> m_SecondTiles;
    std::uint32_t m_nPicked = CTilePickDlg::kNone;
};
