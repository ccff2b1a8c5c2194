// The table view's turn countdown, run on its timeline by hand: the own
// seat's warns on its last four seconds and times out at its end; another
// seat's does neither. The wind boxes drawn from the generated theme, and
// the seats' winds on the centre dial.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// The two wind boxes of the generated theme: the round's wind, picked by
// the second round word, and the hand's, picked by the fourth, each a cell
// of the theme's wind strip (the round's four cells, then the hand's).
TEST(TableView, TheWindBoxesShowTheRoundsWindAndTheHandsFromTheRoundWords)
{
    kel::test::ProgramTheme program;
    ASSERT_TRUE(program.Loaded()) << "the theme beside the test";
    CThemeResource& theme = program.Get();
    const TableLayout layout = TableLayoutFromThemeStore(theme);
    HBITMAP strip = theme.GetBitmap("RoundWind.bmp");
    BITMAP bm{};
    ASSERT_TRUE(strip && GetObject(strip, sizeof(bm), &bm) && bm.bmWidth >= 8 * bm.bmHeight);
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
        std::uint32_t hand;   // fourth round word
    } const kCases[] = {{0, 0}, {2, 1}, {3, 3}, {1, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.round << " " << c.hand);
        // The own seat's ready notice carries the four round words.
        play.GameObject()->OnHandEnd(
            GameMsg::Words(0x80035103, 1, {0, 7, 0, 0, 0, 0, c.round, 0, c.hand, 0, 0, 0, 0, 0}).get());
        view.DrawBackground(table.Get(), &all, &all);
        EXPECT_TRUE(shows(0, static_cast<int>(c.round)));
        EXPECT_TRUE(shows(1, static_cast<int>(c.hand) + 4));
        EXPECT_FALSE(shows(1, static_cast<int>(c.hand))) << "the hand's wind has its own face";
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
        if (rules & 0x02)
            EXPECT_GT(covered, 0) << "the panel of the waits";
        else
            EXPECT_EQ(covered, 0) << "no analysis, no waits to show";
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
