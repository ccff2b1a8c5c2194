// The tile-setting dialog, opened: tiles picked from the picker fill the
// first group and sort, clicks choose tiles of the second group, and OK
// sends the request of the chosen mode with the own seat.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstring>
#include <vector>

#include "tests/support/win32/Canvas.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "windows/SetTilesRequest.h"
#include "windows/win32/DlgSetTiles.h"

namespace {

using kel::test::WhenDialogShows;

// 3 of dots, east wind, 1 of characters.
constexpr std::uint32_t kDots3 = (1 * 16 + 2) * 16;
// A code is suit * 16 + rank, times 16, with both counted from 0: east is 0x300 and 3 of dots
// 0x120.
constexpr std::uint32_t kEast = (3 * 16 + 0) * 16;
// This code is 0, so zero is a real tile and cannot be used to mean "no tile".
constexpr std::uint32_t kChar1 = (0 * 16 + 0) * 16;

struct Sent {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> body;
};

// Reads the four bytes at a byte offset, in the machine's own order; memcpy avoids an unaligned
// access. A body that is too short gives 0, which looks like a real value, so callers should check
// the size first.
std::uint32_t Word(const std::vector<std::uint8_t>& body, std::size_t at)
{
    std::uint32_t w = 0;
    if (at + 4 <= body.size())
        std::memcpy(&w, body.data() + at, 4);
    return w;
}

// Collects the requests in place of the table. The send callback captures this object's address,
// so the run must not be moved and must outlive the dialog.
struct SetTilesRun {
    std::vector<Sent> sent;
    HandEndHost host;
    kel::BitmapHandle sheet;
    SetTilesRun()
    {
        // Each request is expected to carry this seat number.
        host.ownSeat = 2;
        host.send = [this](std::uint32_t id, const std::vector<std::uint8_t>& body) { sent.push_back({id, body}); };
        // A picker sheet of 9 x 5 cells of 20 x 24 with 1-px gaps.
        sheet.Reset(kel::test::MakeDeviceBitmap(9 * 20 + 8, 5 * 24 + 4, [](int, int) { return RGB(200, 200, 200); }));
    }
};

// Shows the picker by its button and clicks the cell of `code`.
void PickByClick(CDlgSetTiles& dlg, HWND h, int row, int column)
{
    ::SendMessageA(::GetDlgItem(h, kSetTilesPickButton), BM_CLICK, 0, 0);
    // The window is looked up after the button press that shows it. Cells repeat every 21 px
    // across and 25 px down, gap included, and the click lands 5 px inside: row 1, column 2 gives
    // (47, 30).
    HWND picker = dlg.Picker().Window();
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(::IsWindowVisible(picker));
    ::SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(column * 21 + 5, row * 25 + 5));
    // One pick hides the picker again, which is why every pick begins with the button.
    EXPECT_FALSE(::IsWindowVisible(picker));
}

// Tiles are picked in descending code order, so the group read before sorting shows click order
// and the one after shows ascending codes: 0x000, 0x120, 0x300.
TEST(DlgSetTiles, PickedTilesSortAndDealAsTheHand)
{
    SetTilesRun run;
    CDlgSetTiles dlg(run.host, run.sheet.Get());
    std::vector<std::uint32_t> before, after;
    WhenDialogShows([&](HWND h) {
        // Hand mode is the one the dialog opens in, so this test never selects it.
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(h, kSetTilesModeHand));
        PickByClick(dlg, h, 3, 0);  // east
        PickByClick(dlg, h, 1, 2);  // 3 of dots
        PickByClick(dlg, h, 0, 0);  // 1 of characters
        before = dlg.FirstGroup();
        ::SendMessageA(::GetDlgItem(h, kSetTilesSortButton), BM_CLICK, 0, 0);
        after = dlg.FirstGroup();
        ::PostMessageA(h, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ((std::vector<std::uint32_t>{kEast, kDots3, kChar1}), before);
    EXPECT_EQ((std::vector<std::uint32_t>{kChar1, kDots3, kEast}), after);
    const RECT first = dlg.TileRect(0, 0);
    EXPECT_EQ(10, first.left);
    EXPECT_EQ(20, first.top);
    ASSERT_EQ(1u, run.sent.size());
    EXPECT_EQ(GameMsg::kSetTilesHand, run.sent[0].id);
    // The request has to carry the sorted group, not the order of picking.
    EXPECT_EQ(kel::SetTilesHandBody(2, after), run.sent[0].body);
}

TEST(DlgSetTiles, WallModeSendsThePickedTileOrNothing)
{
    struct Case {
        bool pick;
        bool flag;
        const char* number;
    };
    // 36 goes through as typed, while 999 comes out as 144. The last case picks no tile: OK still
    // closes the dialog with IDOK, but no request goes out.
    for (const Case c : {Case{true, true, "36"}, Case{true, false, "999"}, Case{false, true, "5"}}) {
        SetTilesRun run;
        CDlgSetTiles dlg(run.host, run.sheet.Get());
        WhenDialogShows([&](HWND h) {
            ::CheckRadioButton(h, kSetTilesModeHand, kSetTilesModeChosen, kSetTilesModeWall);
            ::CheckDlgButton(h, kSetTilesGroupFlag, c.flag ? BST_CHECKED : BST_UNCHECKED);
            ::SetDlgItemTextA(h, kSetTilesNumber, c.number);
            if (c.pick)
                PickByClick(dlg, h, 1, 2);
            ::PostMessageA(h, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        if (!c.pick) {
            EXPECT_TRUE(run.sent.empty());
            continue;
        }
        ASSERT_EQ(1u, run.sent.size());
        EXPECT_EQ(GameMsg::kSetTilesWall, run.sent[0].id);
        const auto& body = run.sent[0].body;
        // The size is asserted before any word is read, since Word() would turn a short body into
        // zeros.
        ASSERT_EQ(20u, body.size());
        EXPECT_EQ(2u, Word(body, 0));
        // The check box is inverted on its way out: checked sends 0, clear sends 1.
        EXPECT_EQ(c.flag ? 0u : 1u, Word(body, 4));
        EXPECT_EQ(c.flag ? 36u : 144u, Word(body, 8));
        // The last two words are the picked tile's suit and rank, 1 and 2 for the 3 of dots, sent
        // apart rather than as one code.
        EXPECT_EQ(1u, Word(body, 12));
        EXPECT_EQ(2u, Word(body, 16));
    }
}

// The clicks go 2, 0, 1, 0. The second click on tile 0 takes it back, leaving 1 and 2, and these
// are sent in the group's order rather than in the order clicked.
TEST(DlgSetTiles, ClickedTilesOfTheSecondGroupAreSent)
{
    SetTilesRun run;
    CDlgSetTiles dlg(run.host, run.sheet.Get());
    dlg.SetSecondGroup({kChar1, kDots3, kEast});
    RECT raised{}, lowered{};
    WhenDialogShows([&](HWND h) {
        ::CheckRadioButton(h, kSetTilesModeHand, kSetTilesModeChosen, kSetTilesModeChosen);
        auto click = [&](std::size_t i) {
            // Asked anew for each click, because choosing a tile moves its rectangle.
            const RECT at = dlg.TileRect(1, i);
            ::SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.left + 5, at.top + 20));
        };
        // Measured before the first click, so that comparing it with the later reading shows the
        // lift of a chosen tile.
        lowered = dlg.TileRect(1, 2);
        click(2);
        click(0);
        click(1);
        click(0);  // chosen, then not
        raised = dlg.TileRect(1, 2);
        ::PostMessageA(h, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(lowered.top - CDlgSetTiles::kChosenLift, raised.top);
    ASSERT_EQ(1u, run.sent.size());
    EXPECT_EQ(GameMsg::kSetTilesChosen, run.sent[0].id);
    EXPECT_EQ(kel::SetTilesChosenBody(2, {kDots3, kEast}), run.sent[0].body);
}

} // namespace
