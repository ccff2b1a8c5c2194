// The fan calculator under Wine, drawn from the generated theme beside the
// test: the own hand changed by clicks on the strip and in the tile picker, a
// check box and the compute button, judged by the real judge. The program's
// application object lives in HandEndWindowSetTest.cpp.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/win32/RectConvert.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#include "rules/MahJongJudge.h"
#include "tests/table/win32/ProgramTheme.h"
#include "tests/support/HandNotation.h"
#include "tests/support/win32/MessagePump.h"
#include "windows/win32/FanHelperWnd.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/win32/TilePickDlg.h"

namespace {

POINT g_pickAt{};
// The texts the program's message boxes were asked to show.
std::vector<std::string> g_boxTexts;

int NoteBox(const char* text, UINT, int)
{
    g_boxTexts.push_back(text != nullptr ? text : "");
    return IDOK;
}
// Where the last picker opened (its client area's top left on screen), and
// whether one opened at all.
POINT g_pickerOpenedAt{};
bool g_pickerOpened = false;

// Clicks the open tile picker at g_pickAt.
void CALLBACK ClickPicker(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (HWND picker = FindWindowA("KelmoraTilePick2", nullptr)) {
        g_pickerOpened = true;
        g_pickerOpenedAt = POINT{0, 0};
        ClientToScreen(picker, &g_pickerOpenedAt);
        SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(g_pickAt.x, g_pickAt.y));
    }
}

// The picker cell of a kind: three rows of number faces, then the honours.
POINT PickerCell(std::uint32_t code)
{
    const std::int32_t suit = std::int32_t(code >> 8);
    const std::int32_t rank = std::int32_t((code >> 4) & 0xF);
    if (suit <= 2)
        return POINT{rank * 20 + 10, suit * 24 + 12};
    return POINT{(suit == 3 ? rank : 4 + rank) * 20 + 10, 82};
}

// The colours of a theme picture inside a rectangle, each with its count.
std::vector<std::pair<COLORREF, int>> Colours(HBITMAP picture, const RECT& r)
{
    std::vector<std::pair<COLORREF, int>> out;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            auto it = std::find_if(out.begin(), out.end(), [c](const auto& e) { return e.first == c; });
            if (it == out.end())
                out.push_back({c, 1});
            else
                ++it->second;
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

// The contrast of two colours as the web's readability guidelines count
// it: 1 for equal ones, 21 for black on white.
double Contrast(COLORREF a, COLORREF b)
{
    const auto luminance = [](COLORREF c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

SIZE BitmapSize(HBITMAP picture)
{
    BITMAP b{};
    GetObject(picture, sizeof b, &b);
    return SIZE{b.bmWidth, b.bmHeight};
}

class FanHelperWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kel::test::LoadProgramTheme(m_Theme, m_OldDir)) << "the theme beside the test";
        m_Judge.SetFansPath("fan_helper_fans.dat");
        ASSERT_EQ(m_Judge.Init(), 1) << "fan_helper_fans.dat beside the test";
        m_Judge.SetRuleFlags(0, 0);
        ASSERT_TRUE(m_Frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 1024, 740, nullptr, nullptr));
        m_Frame.ShowWindow(SW_SHOWNA);
        m_Host.frame = m_Frame.GetSafeHwnd();
        m_Host.theme = &m_Theme;
        m_Host.judge = [this] { return &m_Judge; };
        m_Host.hidden = [this] { ++m_nHidden; };
    }
    void TearDown() override
    {
        m_Frame.DestroyWindow();
        SetCurrentDirectoryA(m_OldDir);
    }

    // The own seat holds these tiles, in this order.
    void OwnHand(const char* text)
    {
        m_Host.ownHand = [text](kel::FanComposition& out) {
            kel::test::TileCopies copies;
            const std::vector<TileRecord> tiles = kel::test::TileRecords(text, copies);
            out.Load(nullptr, 0, tiles.data(), std::int32_t(tiles.size()));
        };
    }

    void ClickSlot(CFanHelperWnd& wnd, std::int32_t slot, const std::string& tile, std::int32_t down = 0)
    {
        g_pickAt = PickerCell(kel::test::TileOf(tile));
        g_pickerOpened = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, &ClickPicker);
        const POINT at = wnd.SlotPoint(slot);
        wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y + down));
        if (!g_pickerOpened)
            KillTimer(nullptr, timer);
    }

    std::vector<std::int32_t> HitIds(const CFanHelperWnd& wnd)
    {
        std::vector<std::int32_t> ids;
        for (const FanHit& h : wnd.FanHits())
            ids.push_back(h.id);
        return ids;
    }

    char m_OldDir[MAX_PATH] = {};
    CThemeResource m_Theme;
    CMahJongJudge m_Judge;
    CWnd m_Frame;
    FanHelperHost m_Host;
    int m_nHidden = 0;
};

}  // namespace

TEST_F(FanHelperWindow, ComposesAHandByClicksAndListsItsFans)
{
    // The own seat holds seven pairs but for one tile.
    OwnHand("11m 22m 55s 66s 77p EE 9p C");
    CFanHelperWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    wnd.ShowAt(SW_SHOW);
    ASSERT_TRUE(wnd.IsWindowVisible());
    ASSERT_EQ(wnd.Composition().HandCount(), 14);

    ClickSlot(wnd, 12, "C");  // the 9p becomes the second 中
    EXPECT_EQ(wnd.Composition().CopiesInUse(KindIndex(kel::test::TileOf("C"))), 2);
    EXPECT_EQ(wnd.Composition().CopiesInUse(KindIndex(kel::test::TileOf("9p"))), 0);
    wnd.Button(kCmdFanFirstCondition).SendMessage(BM_CLICK);  // self-drawn
    EXPECT_EQ(wnd.Composition().Conditions(), std::uint32_t(kel::kFanCondSelfDrawn));
    wnd.Button(kCmdFanCompute).SendMessage(BM_CLICK);
    ASSERT_TRUE(wnd.HasResult());
    ASSERT_EQ(wnd.WinCode(), 0);
    const std::vector<std::int32_t> ids = HitIds(wnd);
    for (const std::int32_t id : {18, 50, 79})  // 七小对 五门齐 自摸
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(wnd.Result().total, 31);
    EXPECT_FALSE(wnd.ScrollBar().IsWindowVisible());

    // A pair broken by a pick: no win, and nothing listed.
    ClickSlot(wnd, 0, "9p");
    EXPECT_FALSE(wnd.HasResult());
    wnd.Button(kCmdFanCompute).SendMessage(BM_CLICK);
    EXPECT_NE(wnd.WinCode(), 0);
    EXPECT_TRUE(wnd.FanHits().empty());

    wnd.Button(kCmdFanHide).SendMessage(BM_CLICK);
    EXPECT_FALSE(wnd.IsWindowVisible());
    EXPECT_EQ(m_nHidden, 1);
}

TEST_F(FanHelperWindow, MoreThanEightFansScrollTwoARow)
{
    CFanHelperWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    wnd.ShowAt(SW_SHOW);
    kel::test::TileCopies copies;
    // 一色四步高 清一色 平和 断幺 四归一 门前清, a flower and two conditions.
    const std::vector<TileRecord> tiles = kel::test::TileRecords("234m 345m 456m 567m 33m", copies);
    wnd.Composition().Load(nullptr, 0, tiles.data(), std::int32_t(tiles.size()));
    wnd.Composition().AddFlower(TileRecord{0x511, 5, 1});
    wnd.Button(kCmdFanFirstCondition + 1).SendMessage(BM_CLICK);  // last tile of the wall
    wnd.Button(kCmdFanFirstCondition + 2).SendMessage(BM_CLICK);  // kind exhausted
    wnd.Button(kCmdFanCompute).SendMessage(BM_CLICK);
    ASSERT_EQ(wnd.WinCode(), 0);
    ASSERT_GT(wnd.FanHits().size(), 8u);
    EXPECT_TRUE(wnd.ScrollBar().IsWindowVisible());
    EXPECT_EQ(wnd.ScrollBar().Model().Range(), std::int32_t(wnd.FanHits().size() + 1) / 2);
    wnd.SendMessage(WM_KEL_SETFIRSTLINE, 1);
    EXPECT_EQ(wnd.FirstRow(), 1);
    // A row far past the list from another sender stops at the list's end.
    wnd.SendMessage(WM_KEL_SETFIRSTLINE, 0x7FFFFFFF);
    EXPECT_EQ(wnd.FirstRow(), std::int32_t(wnd.FanHits().size() + 1) / 2);
}

// The picker opens 95 px above the strip, centred on the click, or a whole
// picker's width further left past the strip's first 140 px; the strip
// takes clicks 32 px down. Tiles lie on the theme's tile body, a wild one
// shaded with the body strip's wild cell.
TEST_F(FanHelperWindow, PickerPlaceStripHeightAndTileBodies)
{
    OwnHand("11m 22m 55s 66s 77p EE 9p C");
    CFanHelperWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    wnd.ShowAt(SW_SHOW);
    const std::int32_t stripTop = wnd.SlotPoint(0).y - 14;
    struct Case {
        std::int32_t slot;
        std::int32_t shift;  // left of the centred place
    };
    for (const Case c : {Case{1, 0}, Case{10, 179}}) {
        POINT click = wnd.SlotPoint(c.slot);
        ClickSlot(wnd, c.slot, "1m");
        ASSERT_TRUE(g_pickerOpened) << c.slot;
        wnd.ClientToScreen(&click);
        EXPECT_EQ(g_pickerOpenedAt.x, click.x - 179 / 2 - c.shift) << c.slot;
        POINT top{0, stripTop - 95};
        wnd.ClientToScreen(&top);
        EXPECT_EQ(g_pickerOpenedAt.y, top.y) << c.slot;
    }
    ClickSlot(wnd, 3, "2m", 30 - 14);  // 30 px below the strip's top
    EXPECT_TRUE(g_pickerOpened) << "the strip is 32 px high";
    // The strip is 285 px wide: past the winning tile nothing opens.
    {
        const POINT last = wnd.SlotPoint(13);
        g_pickerOpened = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, &ClickPicker);
        wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(last.x + 20, last.y));
        kel::test::PumpFor(200);
        KillTimer(nullptr, timer);
        EXPECT_FALSE(g_pickerOpened) << "a click 20 px right of the winning tile's middle";
    }

    m_Judge.SetRuleFlags(0, 2);
    m_Judge.SetHunTile(std::int32_t(kel::test::TileOf("C")));
    wnd.Update();
    const POINT plain = wnd.SlotPoint(12);
    const POINT wild = wnd.SlotPoint(13);
    const COLORREF edge = ::GetPixel(wnd.BackDC(), plain.x, stripTop + 26);
    EXPECT_GT(int(GetGValue(edge)), int(GetRValue(edge)) + 40) << std::hex << edge << ": the body's lower edge";
    const COLORREF front = ::GetPixel(wnd.BackDC(), plain.x, stripTop + 23);
    const COLORREF shaded = ::GetPixel(wnd.BackDC(), wild.x, stripTop + 23);
    EXPECT_GT(int(GetBValue(front)), 220) << std::hex << front;
    EXPECT_LT(int(GetBValue(shaded)), int(GetBValue(front)) - 10) << std::hex << shaded;
}

// A fifth copy is refused through the program's message boxes and changes
// nothing. The window's shape keeps key-coloured pixels deeper than its
// 20 px corner band.
TEST_F(FanHelperWindow, FifthCopyRefusedInTheProgramsBoxAndCornersCut20Deep)
{
    {
        HBITMAP back = m_Theme.GetBitmap("FanHelperWnd.bmp");
        ASSERT_NE(back, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, back);
        for (const POINT p : {POINT{2, 2}, POINT{40, 40}})
            SetPixel(dc, p.x, p.y, RGB(255, 0, 255));
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    OwnHand("1111m 22m 55s 66s 7p 9p");
    CFanHelperWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(wnd.GetSafeHwnd(), rgn), ERROR);
    EXPECT_FALSE(PtInRegion(rgn, 2, 2));
    EXPECT_TRUE(PtInRegion(rgn, 40, 40));
    DeleteObject(rgn);

    wnd.ShowAt(SW_SHOW);
    QVMsgBoxDialogs boxes;
    boxes.text = NoteBox;
    QVSetMsgBoxDialogs(boxes);
    g_boxTexts.clear();
    ClickSlot(wnd, 10, "1m");  // the 7p
    QVSetMsgBoxDialogs(QVMsgBoxDialogs{});
    ASSERT_TRUE(g_pickerOpened);
    ASSERT_EQ(g_boxTexts.size(), 1u);
    EXPECT_EQ(g_boxTexts[0], "同样的牌不能超过四张");
    EXPECT_EQ(wnd.Composition().CopiesInUse(KindIndex(kel::test::TileOf("1m"))), 4);
    EXPECT_EQ(wnd.Composition().CopiesInUse(KindIndex(kel::test::TileOf("7p"))), 1);
}

// The generated theme opens the calculator where a decision can still be
// taken: inside the table window, clear of the own hand and its buttons
// (start, pass, win, listen), of every place of a claim option's group and
// of the dial with its countdown and turn arrows.
TEST_F(FanHelperWindow, TheThemeKeepsItOffTheOwnHandTheClaimsAndTheDial)
{
    const kel::ThemeLayout& L = m_Theme.Layout();
    const RECT wnd = kel::ToWinRect(L.m_SFanHelperPosInfo.rcWnd);
    const RECT table{0, 0, 1024, 740};
    RECT both{};
    ASSERT_TRUE(IntersectRect(&both, &wnd, &table));
    EXPECT_TRUE(EqualRect(&both, &wnd)) << "inside the table window";

    std::vector<std::pair<std::string, RECT>> clear;
    clear.push_back({"own hand", RECT{0, L.ptHandFirstTile[3].y, 1024, 740}});
    for (const int button : {0, 1, 2, 10})
        clear.push_back({"hand button " + std::to_string(button), kel::ToWinRect(L.rcMainButton[button])});
    HBITMAP group = m_Theme.GetBitmap("showgroup0.bmp");  // mask and frame side by side
    ASSERT_NE(group, nullptr);
    const SIZE g = BitmapSize(group);
    for (int i = 0; i < 15; ++i) {
        const kel::QVPoint& p = L.ptShowGroup[i];
        clear.push_back({"claim group " + std::to_string(i), RECT{p.x, p.y, p.x + g.cx / 2, p.y + g.cy}});
    }
    int dialX = 0;
    int dialY = 0;
    ASSERT_TRUE(m_Theme.GetLogoOrigin(&dialX, &dialY));
    const SIZE dial = BitmapSize(m_Theme.GetBitmap("CenterLogo.bmp"));  // colour and mask side by side
    clear.push_back({"dial", RECT{dialX, dialY, dialX + dial.cx / 2, dialY + dial.cy}});
    clear.push_back({"countdown", kel::ToWinRect(L.timer.rcNumber)});
    clear.push_back({"orb", kel::ToWinRect(L.timer.rcOrb)});
    for (int seat = 0; seat < 4; ++seat)
        clear.push_back({"arrow " + std::to_string(seat), kel::ToWinRect(L.timer.rcArrow[seat])});
    for (const auto& [name, r] : clear)
        EXPECT_FALSE(IntersectRect(&both, &wnd, &r)) << "the calculator covers the " << name;
}

// The fan names (light), their points (amber) and the verdict of a hand
// that does not win (green) read on the board under the fan list; the
// total, as wide as it ever gets, lies on one colour of its own field
// inside the window; and the tile picker shows no key colour, as it lays
// its picture on as it is.
TEST_F(FanHelperWindow, ItsTextsReadOnItsBoardAndThePickerShowsNoKeyColour)
{
    const kel::ThemeLayout::FanHelper& L = m_Theme.Layout().m_SFanHelperPosInfo;
    HBITMAP back = m_Theme.GetBitmap("FanHelperWnd.bmp");
    ASSERT_NE(back, nullptr);
    const auto board = Colours(back, kel::ToWinRect(L.rcResult));
    ASSERT_FALSE(board.empty());
    for (const COLORREF text : {COLORREF(0xEEE0CD), COLORREF(0x00BFFF), COLORREF(0x00FF00)})
        EXPECT_GE(Contrast(text, board[0].first), 4.5) << std::hex << text << " on " << board[0].first;

    HDC dc = CreateCompatibleDC(nullptr);
    const SIZE total = HandEndPaint::TextExtent(dc, "888番", HandEndPaint::BoldFont());
    DeleteDC(dc);
    const RECT field{L.ptSun.x - 2, L.ptSun.y - 2, L.ptSun.x + total.cx + 2, L.ptSun.y + total.cy + 2};
    const SIZE size = BitmapSize(back);
    EXPECT_TRUE(field.left >= 0 && field.top >= 0 && field.right <= size.cx && field.bottom <= size.cy);
    EXPECT_EQ(Colours(back, field).size(), 1u) << "the total crosses an edge of its field";

    HBITMAP faces = m_Theme.GetBitmap("FanHelperFaces.bmp");
    ASSERT_NE(faces, nullptr);
    for (const auto& [colour, n] : Colours(faces, RECT{0, 0, CTilePickDlg2::kWidth, 103}))
        EXPECT_NE(colour, RGB(255, 0, 255)) << n << " key-coloured pixels in the picker";
}
