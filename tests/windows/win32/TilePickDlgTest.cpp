// The tile pickers as windows: a click reports its tile and hides the grid,
// Escape reports none; the modal picker ends with OK and the record, or
// Cancel outside its areas.
#include <gtest/gtest.h>

#include <vector>

#include "base/win32/GdiHandles.h"
#include "windows/win32/TilePickDlg.h"

namespace {

struct Owner : ITilePickOwner {
    std::vector<std::uint32_t> codes;
    void OnTilePicked(std::uint32_t code) override { codes.push_back(code); }
};

HBITMAP Sheet(int cellW, int cellH)
{
    kel::WindowDC screen;
    return CreateCompatibleBitmap(screen.Get(), 9 * cellW + 8, 5 * cellH + 4);
}

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

int g_clickX = 0;
int g_clickY = 0;
RECT g_modalClient{};

void CALLBACK ClickModal(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (HWND wnd = FindWindowA("KelmoraTilePick2", nullptr)) {
        GetClientRect(wnd, &g_modalClient);
        SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, At(g_clickX, g_clickY));
    }
}

}  // namespace

TEST(TilePickDlg, AClickReportsItsTileAndHidesThePicker)
{
    kel::BitmapHandle sheet(Sheet(20, 24));
    Owner owner;
    CTilePickDlg picker(&owner, sheet.Get());
    ASSERT_TRUE(picker.Create(nullptr));
    EXPECT_EQ(picker.CellWidth(), 20);
    EXPECT_EQ(picker.CellHeight(), 24);

    struct Case {
        int x, y;
        std::uint32_t code;
    } cases[] = {
        {5, 5, 0x000},         // one of characters
        {20, 5, 0x000},        // the gap picks the cell to its left
        {21 * 8 + 2, 2 * 25 + 3, 0x280},  // nine of dots
        {21 * 4 + 2, 3 * 25 + 3, 0x400},  // red dragon
        {21 * 8 + 2, 3 * 25 + 3, 255},    // beyond the honours
        {21 * 7 + 2, 4 * 25 + 3, 0x630},  // the fourth season
    };
    for (const Case& c : cases) {
        picker.ShowAt(true, 200, 100);
        ASSERT_TRUE(IsWindowVisible(picker.Window()));
        owner.codes.clear();
        SendMessageA(picker.Window(), WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
        ASSERT_EQ(owner.codes.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(owner.codes[0], c.code) << c.x << "," << c.y;
        EXPECT_FALSE(IsWindowVisible(picker.Window()));
    }
    picker.ShowAt(true, 200, 100);
    owner.codes.clear();
    SendMessageA(picker.Window(), WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_EQ(owner.codes.size(), 1u);
    EXPECT_EQ(owner.codes[0], CTilePickDlg::kNone);
}

TEST(TilePickDlg, ARefusedPictureMakesNoWindow)
{
    Owner owner;
    CTilePickDlg picker(&owner, nullptr);
    EXPECT_FALSE(picker.Create(nullptr));
    picker.ShowAt(true, 0, 0);  // nothing to show, no fault
}

TEST(TilePickDlg2, EndsWithTheClickedTileOrCancels)
{
    struct Case {
        int x, y;
        INT_PTR result;
        std::uint32_t code;
    } cases[] = {
        {25, 30, IDOK, 0x111},   // two of bamboos, copy 1
        {85, 80, IDOK, 0x400},   // red dragon, copy 0
        {170, 80, IDCANCEL, 0},  // outside both areas
    };
    for (const Case& c : cases) {
        CTilePickDlg2 picker(PickRecord{}, nullptr);
        g_clickX = c.x;
        g_clickY = c.y;
        SetTimer(nullptr, 0, 50, &ClickModal);
        g_modalClient = RECT{};
        EXPECT_EQ(picker.DoModal(nullptr), c.result) << c.x << "," << c.y;
        // The picture spans the number area's width, 103 px high.
        EXPECT_EQ(g_modalClient.right, 179);
        EXPECT_EQ(g_modalClient.bottom, 103);
        if (c.result == IDOK) {
            EXPECT_EQ(picker.Record().code, c.code) << c.x << "," << c.y;
        }
    }
}
