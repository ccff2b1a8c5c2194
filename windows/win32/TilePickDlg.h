// The tile pickers: a popup grid of every tile kind that tells its owner
// the clicked tile, and a modal picker of the number tiles, winds and
// dragons that returns the chosen tile.
#pragma once

#include <windows.h>

#include <cstdint>

#include "windows/TilePickMap.h"

class ITilePickOwner {
public:
    // The chosen code, or 255 when the picker closed without a choice.
    virtual void OnTilePicked(std::uint32_t code) = 0;

protected:
    ~ITilePickOwner() = default;
};

class CTilePickDlg {
public:
    static constexpr std::uint32_t kNone = 255;
    static constexpr COLORREF kKey = RGB(0xFE, 0x02, 0xFE);

    // picture: a sheet of 9 x 5 faces with 1-px gaps (not owned).
    CTilePickDlg(ITilePickOwner* owner, HBITMAP picture);
    ~CTilePickDlg();
    CTilePickDlg(const CTilePickDlg&) = delete;
    CTilePickDlg& operator=(const CTilePickDlg&) = delete;

    bool Create(HWND parent);
    // Shows the picker with its top centre at (x, y) (client point of the
    // parent), or hides it.
    void ShowAt(bool show, std::int32_t x, std::int32_t y);
    HWND Window() const { return m_hWnd; }
    std::uint32_t Chosen() const { return m_nChosen; }
    std::int32_t CellWidth() const { return m_nCellW; }
    std::int32_t CellHeight() const { return m_nCellH; }

private:
    static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Report(std::uint32_t code);

    ITilePickOwner* m_pOwner;
    HBITMAP m_hPicture;
    HWND m_hWnd = nullptr;
    std::int32_t m_nCellW = 0;
    std::int32_t m_nCellH = 0;
    std::uint32_t m_nChosen = kNone;
};

class CTilePickDlg2 {
public:
    // start: the tile the picker starts from; picture: the number and
    // honour faces in 20 x 24 cells (not owned, may be null).
    CTilePickDlg2(const PickRecord& start, HBITMAP picture);

    // Runs the picker over the parent: IDOK with a record, or IDCANCEL.
    // topLeft: where the picker's client area goes on the screen (centred
    // over the parent without one).
    INT_PTR DoModal(HWND parent, const POINT* topLeft = nullptr);
    // The picker's client width: that of the number area.
    static constexpr int kWidth = 179;
    const PickRecord& Record() const { return m_Record; }

private:
    static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

    PickRecord m_Record;
    HBITMAP m_hPicture;
    HWND m_hWnd = nullptr;
    INT_PTR m_nResult = 0;
};
