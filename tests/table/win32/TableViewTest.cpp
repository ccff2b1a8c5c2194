// The table view's turn countdown, run on its timeline by hand: the own
// seat's warns on its last four seconds and times out at its end; another
// seat's does neither; its digits as many as the seconds take. The table
// panel's rule lines, the wind boxes drawn from the generated theme, and the
// seats' winds on the centre dial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "table/FrameRules.h"
#include "table/GameMessages.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "table/TableLayout.h"
#include "table/TablePlay.h"
#include "table/TileRenderer.h"
#include "table/TileSprite.h"
#include "table/win32/GbkText.h"
#include "table/win32/TableView.h"
#include "table/win32/ThemeTileRenderer.h"
#include "base/win32/GdiHandles.h"
#include "graphics/win32/ThemeResource.h"
#include "tests/table/FakeTableHost.h"
#include "tests/table/win32/ProgramTheme.h"

namespace {

class NoTiles : public ITileRenderer {
public:
    void DrawTile(HDC, const CTileSprite&) override {}
};

// The table's 1024 x 740 surface in memory, compatible with the screen.
struct TableCanvas {
    kel::WindowDC screen;
    kel::MemoryDC dc{screen.Get()};
    kel::BitmapHandle bitmap{CreateCompatibleBitmap(screen.Get(), 1024, 740)};
    kel::SelectGuard selected{dc.Get(), bitmap.Get()};
    HDC Get() const { return dc.Get(); }
};

struct Counts {
    int warnings = 0;
    int timeouts = 0;
};

// A picture of the theme with its size, or null when the theme lacks it.
HBITMAP ThemePicture(CThemeResource& theme, const char* name, BITMAP& bm)
{
    HBITMAP picture = theme.GetBitmap(name);
    return picture && GetObject(picture, sizeof(bm), &bm) ? picture : nullptr;
}

// The tests that draw with the generated theme beside the test program.
class ThemedTableView : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Program.Loaded()) << "the theme beside the test"; }
    CThemeResource& Theme() { return m_Program.Get(); }

private:
    kel::test::ProgramTheme m_Program;
};

Counts RunCountdown(std::int32_t orientation, std::int32_t seconds)
{
    NoTiles renderer;
    CTableView view(DefaultTableLayout(), renderer);
    Counts counts;
    view.StartTurnCountdown(orientation, seconds, [&counts] { ++counts.timeouts; },
                            [&counts] { ++counts.warnings; });
    for (std::int32_t s = 0; s < seconds + 2; ++s)
        view.Timeline().Tick(1000);
    return counts;
}

}  // namespace

TEST(TableView, TheOwnCountdownWarnsOnItsLastFourSeconds)
{
    struct Case {
        std::int32_t orientation;
        std::int32_t seconds;
        int warnings;
        int timeouts;
    } const kCases[] = {
        {3, 15, 4, 1},
        {3, 3, 2, 1},  // shorter than the warning: every step after the first warns
        {1, 15, 0, 0},
    };
    for (const Case& c : kCases) {
        const Counts counts = RunCountdown(c.orientation, c.seconds);
        EXPECT_EQ(counts.warnings, c.warnings) << c.orientation << " " << c.seconds;
        EXPECT_EQ(counts.timeouts, c.timeouts) << c.orientation << " " << c.seconds;
    }
}

// A display change takes the countdown and the waiting sign off the table:
// the own countdown then never times out, and no waiting sign follows it.
TEST(TableView, RemovingTheTurnMarksEndsTheCountdownWithoutItsTimeout)
{
    NoTiles renderer;
    CTableView view(DefaultTableLayout(), renderer);
    Counts counts;
    view.StartTurnCountdown(3, 5, [&counts] { ++counts.timeouts; });
    ASSERT_EQ(view.Timeline().GetCount(), 1);
    view.RemoveTurnMarks();
    EXPECT_EQ(view.Timeline().GetCount(), 0);
    for (int s = 0; s < 8; ++s)
        view.Timeline().Tick(1000);
    EXPECT_EQ(counts.timeouts, 0);
    EXPECT_EQ(view.Timeline().GetCount(), 0) << "no waiting sign after a removed countdown";

    view.StartWaitSign();
    ASSERT_EQ(view.Timeline().GetCount(), 1);
    view.RemoveTurnMarks();
    EXPECT_EQ(view.Timeline().GetCount(), 0);
}

// The countdown's digits from the theme's strip, centred on its number
// box: two below a hundred seconds, three for a longer turn.
TEST_F(ThemedTableView, TheCountdownShowsEveryDigitOfTheSecondsLeft)
{
    CThemeResource& theme = Theme();
    const TableLayout layout = TableLayoutFromThemeStore(theme);
    BITMAP bm{};
    HBITMAP strip = ThemePicture(theme, "timernumber.bmp", bm);
    ASSERT_TRUE(strip && bm.bmWidth >= 10);
    const int dw = bm.bmWidth / 10;

    kel::WindowDC screen;
    kel::MemoryDC table(screen.Get());
    kel::BitmapHandle canvas(CreateCompatibleBitmap(screen.Get(), 1024, 740));
    kel::SelectGuard onTable(table.Get(), canvas.Get());
    kel::MemoryDC cells(screen.Get());
    const kel::QVRect& n = layout.timerNumber;
    const int top = n.top + (n.Height() - bm.bmHeight) / 2;
    // The box at x shows the strip's cell of digit d where the strip is not
    // its key colour.
    auto shows = [&](int x, int d) {
        kel::SelectGuard onStrip(cells.Get(), strip);
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int i = 0; i < dw; ++i) {
                const COLORREF want = GetPixel(cells.Get(), d * dw + i, y);
                if (want != RGB(255, 0, 255) && GetPixel(table.Get(), x + i, top + y) != want)
                    return false;
            }
        return true;
    };
    const struct Case {
        std::int32_t seconds;
        std::vector<int> digits;
    } kCases[] = {{7, {0, 7}}, {99, {9, 9}}, {120, {1, 2, 0}}, {305, {3, 0, 5}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " seconds");
        NoTiles renderer;
        CTableView view(layout, renderer);
        view.SetTheme(&theme);
        view.StartTurnCountdown(1, c.seconds, {});
        ASSERT_EQ(view.Timeline().GetCount(), 1);
        const RECT all{0, 0, 1024, 740};
        FillRect(table.Get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        view.DrawEntry(table.Get(), &all, view.Timeline().GetAt(0));
        const int count = static_cast<int>(c.digits.size());
        const int left = n.left + (n.Width() - count * dw) / 2;
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(shows(left + i * dw, c.digits[static_cast<std::size_t>(i)])) << "digit " << i;
        // No digit beyond them: the number is drawn as long as it is.
        for (int d = 0; d < 10; ++d)
            EXPECT_FALSE(shows(left + count * dw, d)) << "a digit " << d << " after the number";
    }
}

// The table panel's rule lines in the resource DLL's texts, for each wild
// mode and with the minimum enforced (rule bit 0x04) or not: a table
// without wild tiles says so, flowers never count toward the minimum, and
// each line fits the panel whole in the theme's text font.
TEST(TableView, TheTablePanelStatesTheTablesRulesWhole)
{
    kel::test::ProgramTheme program;
    ASSERT_TRUE(program.Loaded()) << "the theme beside the test";
    const TableLayout layout = TableLayoutFromThemeStore(program.Get());
    HMODULE texts = LoadLibraryExA((kel::test::ProgramFolder() + "\\Kelmora_Res.dll").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(texts, nullptr);
    auto text = [texts](std::uint32_t id) {
        char buf[256] = {};
        const int n = LoadStringA(texts, id, buf, sizeof buf);
        return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    };
    kel::WindowDC screen;
    kel::MemoryDC dc(screen.Get());
    kel::SelectGuard font(dc.Get(), program.Get().GetFont(CThemeResource::kTextFont));

    const std::string wildLines[3] = {"混牌：无", "混牌：整门混", "混牌：单张混"};
    for (std::int32_t wildMode = 0; wildMode < 3; ++wildMode)
        for (const std::uint32_t ruleWord : {0x02u, 0x06u}) {
            SCOPED_TRACE(testing::Message() << "wild mode " << wildMode << ", rules " << ruleWord);
            TableInfoInput in;
            in.base = 10;
            in.multiple = 2;
            in.wildMode = wildMode;
            in.minPoints = 8;
            in.ruleWord = ruleWord;
            const TableInfoPanel panel = BuildTableInfoPanel(in, text);
            const std::vector<std::string> want = {"底分10 倍数2", wildLines[wildMode], "8番",
                                                   (ruleWord & 0x04) ? "起和不计花牌" : "不限起和番"};
            EXPECT_EQ(want, panel.lines);
            for (const std::string& line : panel.lines) {
                RECT need{0, 0, 0, 0};
                DrawGbkText(dc.Get(), line.c_str(), &need, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
                EXPECT_LE(need.right - need.left, layout.panelRect.Width()) << "a line cut short";
            }
        }
    FreeLibrary(texts);
}

// The two wind boxes of the generated theme: the round's wind, picked by
// the second round word, and the own seat's, picked by the fourth, each a
// cell of the theme's wind strip (the round's four cells, then the seat's).
TEST_F(ThemedTableView, TheWindBoxesShowTheRoundsWindAndTheOwnSeatsFromTheRoundWords)
{
    CThemeResource& theme = Theme();
    const TableLayout layout = TableLayoutFromThemeStore(theme);
    BITMAP bm{};
    HBITMAP strip = ThemePicture(theme, "RoundWind.bmp", bm);
    ASSERT_TRUE(strip && bm.bmWidth >= 8 * bm.bmHeight);
    ASSERT_EQ(layout.windRect[0].Width(), bm.bmHeight) << "the boxes show the cells unscaled";

    CFakeTableHost host;
    CTablePlay play(host);
    play.OnReqBaseInfo(GameMsg::Words(0x35101, 0, {0, 4, 0x1F, 0, 2, 3, 0, 0}).get());
    ASSERT_NE(play.GameObject(), nullptr);
    NoTiles renderer;
    CTableView view(layout, renderer);
    view.SetTheme(&theme);
    view.SetPlay(&play);

    TableCanvas table;
    const kel::WindowDC& screen = table.screen;
    kel::MemoryDC cells(screen.Get());
    const RECT all{0, 0, 1024, 740};
    // A box shows its cell when every sampled pixel matches it. The strip is
    // selected here only between drawings: the view selects it itself.
    auto shows = [&](int box, int cell) {
        kel::SelectGuard onStrip(cells.Get(), strip);
        const kel::QVRect& w = layout.windRect[box];
        for (int y = 2; y < bm.bmHeight; y += 5)
            for (int x = 2; x < bm.bmHeight; x += 5)
                if (GetPixel(table.Get(), w.left + x, w.top + y) != GetPixel(cells.Get(), cell * bm.bmHeight + x, y))
                    return false;
        return true;
    };
    struct Case {
        std::uint32_t round;  // second round word
        std::uint32_t seat;   // fourth round word
    } const kCases[] = {{0, 0}, {2, 1}, {3, 3}, {1, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.round << " " << c.seat);
        // The own seat's ready notice carries the four round words.
        play.GameObject()->OnHandEnd(
            GameMsg::Words(0x80035103, 1, {0, 7, 0, 0, 0, 0, c.round, 0, c.seat, 0, 0, 0, 0, 0}).get());
        view.DrawBackground(table.Get(), &all, &all);
        EXPECT_TRUE(shows(0, static_cast<int>(c.round)));
        EXPECT_TRUE(shows(1, static_cast<int>(c.seat) + 4));
        EXPECT_FALSE(shows(1, static_cast<int>(c.seat))) << "the seat's wind has its own face";
    }
}

// The turn countdown shows the centre timer: its orb and the arrow towards
// the seat lit, each cut from the theme's prebuilt centre image of that
// arrow at its offset from the logo; the other arrows are not drawn.
TEST(TableView, TheCountdownShowsTheCentreTimerWithTheSeatsArrowLit)
{
    kel::test::ProgramTheme program;
    ASSERT_TRUE(program.Loaded()) << "the theme beside the test";
    CThemeResource& theme = program.Get();
    int x0 = 0, y0 = 0;
    ASSERT_TRUE(theme.GetLogoOrigin(&x0, &y0)) << "the generated theme has a centre logo";
    const TableLayout layout = TableLayoutFromThemeStore(theme);
    NoTiles renderer;
    CTableView view(layout, renderer);
    view.SetTheme(&theme);

    TableCanvas table;
    const kel::WindowDC& screen = table.screen;
    kel::MemoryDC centre(screen.Get());
    const RECT all{0, 0, 1024, 740};
    // Every fourth pixel of a rectangle of the table matches the centre
    // image `k` there.
    auto fromCentre = [&](const kel::QVRect& r, int k) {
        kel::SelectGuard onCentre(centre.Get(), theme.GetCenterImage(k));
        for (int y = r.top; y < r.bottom; y += 4)
            for (int x = r.left; x < r.right; x += 4)
                if (GetPixel(table.Get(), x, y) != GetPixel(centre.Get(), x - x0, y - y0))
                    return false;
        return true;
    };
    for (int o = 0; o < 4; ++o) {
        SCOPED_TRACE(o);
        FillRect(table.Get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        view.StartTurnCountdown(o, 30, [] {}, [] {});
        ASSERT_EQ(view.Timeline().GetCount(), 1);
        view.DrawEntry(table.Get(), &all, view.Timeline().GetAt(0));
        EXPECT_TRUE(fromCentre(layout.timerArrow[o], o));
        const kel::QVRect& orb = layout.timerOrb;
        EXPECT_TRUE(fromCentre(kel::QVRect{orb.left, orb.top, orb.right, layout.timerNumber.top}, o));
        const kel::QVRect& other = layout.timerArrow[(o + 1) % 4];
        EXPECT_EQ(GetPixel(table.Get(), (other.left + other.right) / 2, (other.top + other.bottom) / 2), RGB(0, 0, 0));
        view.RemoveTurnMarks();
    }
}

// The centre dial names each seat's wind where the seat sits: whoever deals,
// the box beyond each orientation's arrow holds the glyph of the wind of the
// seat at that orientation, drawn as the view draws it.
TEST(TableView, TheDialNamesEachSeatsWindWhereTheSeatSits)
{
    CFakeTableHost host;
    CTablePlay play(host);
    play.OnReqBaseInfo(GameMsg::Words(0x35101, 0, {0, 4, 0x1F, 0, 2, 3, 0, 0}).get());
    ASSERT_NE(play.GameObject(), nullptr);
    NoTiles renderer;
    const TableLayout& layout = DefaultTableLayout();
    CTableView view(layout, renderer);
    view.SetPlay(&play);

    TableCanvas table;
    const kel::WindowDC& screen = table.screen;
    kel::MemoryDC glyph(screen.Get());
    kel::BitmapHandle glyphCanvas(CreateCompatibleBitmap(screen.Get(), 40, 40));
    kel::SelectGuard onGlyph(glyph.Get(), glyphCanvas.Get());
    kel::FontHandle font(CreateTableFont(20, FW_BOLD));
    const RECT all{0, 0, 1024, 740};

    // The pixels of the dial's gold in a 40 x 40 box round a point.
    auto inked = [](HDC dc, int cx, int cy) {
        std::vector<bool> ink;
        for (int y = -20; y < 20; ++y)
            for (int x = -20; x < 20; ++x) {
                const COLORREF c = GetPixel(dc, cx + x, cy + y);
                ink.push_back(GetRValue(c) > 230 && GetGValue(c) > 200 && GetBValue(c) > 120 && GetBValue(c) < 180);
            }
        return ink;
    };
    static const char* const kWinds[4] = {"东", "南", "西", "北"};
    std::vector<bool> shapes[4];
    for (int w = 0; w < 4; ++w) {
        RECT box{0, 0, 40, 40};
        FillRect(glyph.Get(), &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        kel::SelectGuard onFont(glyph.Get(), font.Get());
        SetBkMode(glyph.Get(), TRANSPARENT);
        SetTextColor(glyph.Get(), RGB(255, 226, 150));
        DrawGbkText(glyph.Get(), kWinds[w], &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        shapes[w] = inked(glyph.Get(), 20, 20);
        ASSERT_GT(std::count(shapes[w].begin(), shapes[w].end(), true), 20) << kWinds[w];
        for (int v = 0; v < w; ++v)
            ASSERT_NE(shapes[v], shapes[w]) << "the four glyphs tell the winds apart";
    }
    for (std::uint32_t banker = 0; banker < 4; ++banker) {
        SCOPED_TRACE(testing::Message() << "banker " << banker);
        play.OnBanker(GameMsg::Words(0x35105, 0, {0, 1, 2, 3, banker, 0xFFFFFFFF}).get());
        play.OnRoundWind(GameMsg::Words(0x35106, 0, {0}).get());
        view.DrawBackground(table.Get(), &all, &all);
        for (std::int32_t seat = 0; seat < 4; ++seat) {
            const CMahjongClientPlayer* p = play.GameObject()->GetClientPlayer(seat);
            ASSERT_NE(p, nullptr);
            const std::int32_t wind = (seat - static_cast<std::int32_t>(banker) + 4) % 4;
            ASSERT_EQ(p->GetSeatWind(), wind);
            const TablePoint& at = layout.dialWind[p->GetOrientation() & 3];
            EXPECT_EQ(inked(table.Get(), at.x, at.y), shapes[wind]) << "seat " << seat << " should show " << kWinds[wind];
        }
    }
    // The own seat sits at the bottom, beyond the arrow that points down.
    EXPECT_GT(layout.dialWind[3].y, layout.timerArrow[3].bottom);
    EXPECT_LT(layout.dialWind[1].y, layout.timerArrow[1].top);
}

// The ready-hand hint on the own turn: once the listen button has marked the
// discards that leave the hand ready, the marked tile under the mouse gets
// the panel of its waits, left of the chat pane and level with its bottom;
// a table whose rules run no listen analysis shows none.
TEST(TableView, TheHoveredReadyDiscardShowsItsWaitsBesideTheChatPane)
{
    kel::test::ProgramTheme program;
    ASSERT_TRUE(program.Loaded()) << "the theme beside the test";
    CThemeResource& theme = program.Get();
    const kel::QVRect& pane = theme.Layout().rcChatDlg;
    const int panelHeight = theme.Layout().callTip.height;
    ASSERT_GT(pane.left, 0);
    ASSERT_GT(panelHeight, 0);
    const std::vector<std::uint32_t> hand = {0x001, 0x011, 0x021, 0x031, 0x041, 0x051, 0x061,
                                             0x071, 0x081, 0x101, 0x111, 0x401, 0x402, 0x231};
    for (const std::uint32_t rules : {0x02u, 0x00u}) {
        SCOPED_TRACE(testing::Message() << "rule word " << rules);
        CFakeTableHost host;
        CTablePlay play(host);
        play.OnReqBaseInfo(GameMsg::Words(0x35101, 0, {0, 4, 0x1F, 0, 2, 3, 0, 0}).get());
        ASSERT_NE(play.GameObject(), nullptr);
        std::vector<std::uint32_t> info(50, 0);
        info[32] = rules;
        play.OnSeatsAndTable(GameMsg::Words(0x35102, 0, info).get());
        play.OnBanker(GameMsg::Words(0x35105, 0, {0, 1, 2, 3, 0, 0xFFFFFFFF}).get());
        play.OnRoundWind(GameMsg::Words(0x35106, 0, {0}).get());
        play.OnNewHand(GameMsg::Words(0x35110, 0, {0, 0, 17, 17, 17, 17}).get());
        std::vector<std::uint32_t> deal = {0, 5, static_cast<std::uint32_t>(hand.size())};
        deal.insert(deal.end(), hand.begin(), hand.end());
        play.OnDeal(GameMsg::Words(0x35112, 0, deal).get());
        play.GameObject()->JoinDeal();

        // The own turn offers the ready hand (flags 0x28: no claim bits).
        play.OnHandUpdate(GameMsg::Words(0x35114, 0, {0, 0x5121, 0x28, 0}).get());
        play.ListenCommand();
        CMahjongClientPlayer* own = play.GameObject()->GetOwnPlayer();
        auto* four = static_cast<CTileSprite*>(own->FindHandTile(0x231, 0));
        ASSERT_NE(four, nullptr);
        ASSERT_EQ(four->GetMark(), 1u);
        play.OnMouseEvent(kMouseMove, 0, four->X() + 5, four->Y() + 20);
        ASSERT_EQ(play.HoverTile(), four);

        NoTiles renderer;
        CTableView view(DefaultTableLayout(), renderer);
        view.SetTheme(&theme);
        view.SetPlay(&play);
        view.SetStringSource([](std::uint32_t id) { return std::string(id == 13104 ? "剩%d张" : "%d番"); });
        view.Resize(1024, 740);
        view.SetViewSize(1024, 740);
        TableCanvas table;
        const RECT all{0, 0, 1024, 740};
        const COLORREF felt = RGB(0, 90, 40);
        kel::BrushHandle brush(CreateSolidBrush(felt));
        FillRect(table.Get(), &all, brush.Get());
        view.DrawMiddle(table.Get(), &all, &all);
        // Across the panel's middle row, left of the pane.
        int covered = 0;
        for (int x = 0; x < pane.left; x += 2)
            covered += GetPixel(table.Get(), x, pane.bottom - panelHeight / 2) != felt;
        if (!(rules & 0x02)) {
            EXPECT_EQ(covered, 0) << "no analysis, no waits to show";
            continue;
        }
        EXPECT_GT(covered, 0) << "the panel of the waits";
        // The tiles left of a wait (剩N张) are written whole, as the theme's
        // text font writes them: the first wait's 剩 matches the glyph drawn
        // alone, column by column from its first inked one.
        const int top = pane.bottom - panelHeight + theme.Layout().callTip.ptLeftTileInfo.y;
        const int rows = 16;
        auto firstInk = [rows](HDC dc, int left, int right, int y0) {
            for (int x = left; x < right; ++x)
                for (int y = y0; y < y0 + rows; ++y)
                    if (GetPixel(dc, x, y) == RGB(255, 255, 255))
                        return x;
            return -1;
        };
        kel::WindowDC screen;
        kel::MemoryDC alone(screen.Get());
        kel::BitmapHandle aloneCanvas(CreateCompatibleBitmap(screen.Get(), 32, rows));
        kel::SelectGuard onAlone(alone.Get(), aloneCanvas.Get());
        RECT glyph{0, 0, 32, rows};
        FillRect(alone.Get(), &glyph, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        {
            kel::SelectGuard font(alone.Get(), theme.GetFont(CThemeResource::kTextFont));
            SetBkMode(alone.Get(), TRANSPARENT);
            SetTextColor(alone.Get(), RGB(255, 255, 255));
            DrawGbkText(alone.Get(), "剩", &glyph, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
        const int drawn = firstInk(table.Get(), 0, pane.left, top);
        const int first = firstInk(alone.Get(), 0, 32, 0);
        ASSERT_GE(drawn, 0) << "no text under the first wait";
        ASSERT_GE(first, 0);
        int last = first;
        for (int x = first; x < 32; ++x)
            for (int y = 0; y < rows; ++y)
                if (GetPixel(alone.Get(), x, y) == RGB(255, 255, 255))
                    last = x;
        int differ = 0;
        for (int x = first; x <= last; ++x)
            for (int y = 0; y < rows; ++y)
                differ += (GetPixel(table.Get(), drawn + x - first, top + y) == RGB(255, 255, 255)) !=
                          (GetPixel(alone.Get(), x, y) == RGB(255, 255, 255));
        EXPECT_EQ(differ, 0) << "the first glyph of the tiles left is not whole";
    }
}

// The listen word runs as long as the theme's call timing says, in the
// seat's word place, and a claim word there afterwards replaces it.
TEST(TableView, TheListenWordTakesTheThemesCallTiming)
{
    NoTiles renderer;
    TableLayout layout = DefaultTableLayout();
    layout.call = {70, 12};
    CTableView view(layout, renderer);
    auto words = [&view] {
        std::vector<std::pair<std::uint32_t, const AnimEntry*>> found;
        for (int i = 0; i < view.Timeline().GetCount(); ++i) {
            const AnimEntry* e = view.Timeline().GetAt(i);
            if (e != nullptr && (e->group == 54 || e->group == 42))
                found.push_back({e->group, e});
        }
        return found;
    };
    view.ShowListenWord(1);
    auto found = words();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, 54u);
    EXPECT_EQ(found[0].second->interval, 70u);
    EXPECT_EQ(found[0].second->lastFrame, 11u);
    view.ShowClaimWord(1, 2, 1000);
    found = words();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, 42u);
}
