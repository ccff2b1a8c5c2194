// The end-of-hand windows under Wine, drawn from the generated theme beside
// the test: what the result window shows and when, its scroll bar, the
// win/fail, multiple-score and award popups, the score sheet, and the set
// the frame reaches them through. Pixels are read back from the windows'
// back buffers.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/WindowMessages.h"
#include "windows/win32/DlgAward.h"
#include "windows/win32/DlgMultipleScore.h"
#include "windows/win32/DlgWinFail.h"
#include "windows/win32/HandEndWindowSet.h"
#include "windows/win32/ResultWnd.h"
#include "windows/win32/ScoreWnd.h"
#include "graphics/win32/ThemeResource.h"
#include "table/ThemeTableLayout.h"
#include "table/win32/ThemeTileRenderer.h"
#include "rules/TileCode.h"
#include "table/TileSprite.h"
#include "base/win32/RectConvert.h"
#include "ui/win32/ToolTipObj.h"
#include "tests/support/ScratchFolder.h"
#include "tests/table/win32/ProgramTheme.h"

namespace {

// MFC expects one CWinApp-derived object per program, and constructing it registers it with the
// framework. It overrides nothing because the tests call the windows directly. The instance is
// global, so it exists before the first fixture makes its frame.
class CHandEndTestApp : public CWinApp {
};
CHandEndTestApp g_app;

std::uint32_t Tile(std::uint32_t suit, std::uint32_t rank)
{
    // The third argument is fixed at 1, so equal suit and rank give equal codes. The three tiles
    // of a pung therefore carry one code, and tests can compare a sprite's code directly with
    // Tile(0, 0) or Tile(1, 4).
    return TileCode::Make(suit, rank, 1);
}

// A won hand: four pungs and a pair, two flowers, fans with ids 1..n.
FanResult WonFan(int fans)
{
    FanResult f{};
    f.groupCount = 5;
    // Group g gets suit g % 3 and rank g: pungs of (0, 0), (1, 1), (2, 2) and (0, 3), then the
    // pair (1, 4). Other code leans on two of these: ResultBlock names (1, 4) as the winning tile,
    // and the wild-tile test uses (1, 1) as its wild kind.
    for (int g = 0; g < 5; ++g) {
        f.melds[g].type = g < 4 ? kMeldPung : kMeldPair;
        for (int j = 0; j < (g < 4 ? 3 : 2); ++j)
            f.melds[g].tiles[j] = TileRecord{std::int32_t(Tile(std::uint32_t(g % 3), std::uint32_t(g))), g % 3, g};
    }
    f.flowerCount = 2;
    f.flowers[0].code = std::int32_t(Tile(5, 0));
    f.flowers[1].code = std::int32_t(Tile(5, 1));
    // Fan i scores i points, so id and points always match. WonFan(5) totals 1 + 2 + 3 + 4 + 5 =
    // 15. Zero fans leave total at 0.
    for (int i = 1; i <= fans; ++i) {
        f.counts[i] = i;
        f.total += i;
    }
    return f;
}

// The kept hand result, head included.
std::vector<std::uint8_t> ResultBlock(bool drawn, std::uint32_t winner, std::uint32_t supplier, const FanResult& fan)
{
    // Offsets below count from the start of the block, head included. The head is 8 bytes and its
    // second word gives the length of the rest: 2820 - 8 = 2812.
    std::vector<std::uint8_t> b(2820, 0);
    // Copies the value byte by byte, so the offset needs no alignment. It has no bounds check: an
    // offset above 2816 would write past the 2820 bytes.
    const auto put = [&](std::size_t off, std::uint32_t v) { std::memcpy(b.data() + off, &v, 4); };
    put(0, 0x35108);
    put(4, 2812);
    put(8, drawn ? 1 : 0);
    // All ones stands for no seat. A drawn hand ignores the winner argument for this reason, and
    // the words at 16 and 24 hold the same mark, so a block from here never has a second winner.
    put(12, drawn ? 0xFFFFFFFFu : winner);
    put(16, 0xFFFFFFFFu);
    put(20, supplier);
    put(24, 0xFFFFFFFFu);
    // This must be the pair's tile of WonFan, since the won-hand test expects the window to take
    // one of the two out of the hand and show it on its own.
    put(28, Tile(1, 4));
    // The four changes sum to zero: -60 + 20 + 20 + 20. Seat 0 gets the negative one, which lets
    // the drawn-hand test check both the sign and the blank leading cells.
    put(40, std::uint32_t(-60));
    put(44, 20);
    put(48, 20);
    put(52, 20);
    // Three ticks of the countdown timer use this up, as the drawn-hand test counts.
    put(536, 3);   // countdown
    // A raw copy, so FanResult has to stay trivially copyable and fit in the 2820 - 544 = 2276
    // bytes that are left.
    std::memcpy(b.data() + 544, &fan, sizeof fan);
    return b;
}

// Builds the block and reads it back through the program's own reader, so window tests start from
// a record parsed the way real bytes are. The check is EXPECT and not ASSERT because ASSERT needs
// a function returning void; after a failed read the test goes on with whatever the record holds.
ResultView::ResultRecord Record(bool drawn, std::uint32_t winner, std::uint32_t supplier, const FanResult& fan)
{
    const auto b = ResultBlock(drawn, winner, supplier, fan);
    ResultView::ResultRecord r;
    EXPECT_TRUE(ResultView::ReadResultRecord(b.data(), b.size(), 8, r));
    return r;
}

// Holds what the windows draw with and notes what they ask of their host. Declaration order
// matters: members are destroyed in reverse, so the host and the renderer go before the layout and
// theme they point to or were built from. The host's callbacks capture this and must not outlive
// the fixture.
class HandEndWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The theme comes first because the layout is computed from it and the renderer takes
        // both. A failed ASSERT here leaves SetUp early; gtest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(kel::test::LoadProgramTheme(m_Theme, m_OldDir)) << "the theme beside the test";
        m_Layout = TableLayoutFromThemeStore(m_Theme);
        m_Renderer.reset(new CThemeTileRenderer(m_Theme, m_Layout));
        // Made without WS_VISIBLE, so it stays hidden unless a test shows it. It still has a
        // message queue, which is where posted commands are collected.
        ASSERT_TRUE(m_Frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 1024, 740, nullptr, nullptr));

        m_Host.frame = m_Frame.GetSafeHwnd();
        m_Host.theme = &m_Theme;
        m_Host.tiles = &m_Layout;
        m_Host.renderer = m_Renderer.get();
        m_Host.ownSeat = 0;
        m_Host.players = 4;
        // Reads the fixture's flag at the time of the call, so a test switches double-win mode by
        // setting m_bDoubleWin before it shows a result.
        m_Host.doubleWinMode = [this] { return m_bDoubleWin; };
        // Walks the ids downwards, so hits come out highest id first. With WonFan(5) that is 5, 4,
        // 3, 2, 1, each with points equal to its id, which is why the first hit is expected to
        // have 5 points. The counts array must reach index 100.
        m_Host.recordFanHits = [](const FanResult& fan, std::vector<FanHit>& hits) {
            for (int id = 100; id >= 0; --id)
                if (fan.counts[id] > 0)
                    hits.push_back(FanHit{id, fan.counts[id], {}, 0});
        };
        // Seat 1 has no nickname on purpose: it exercises the fall back to the account name.
        m_Host.shownName = [](std::int32_t seat) { return seat == 1 ? std::string() : "玩家" + std::to_string(seat); };
        m_Host.accountName = [](std::int32_t seat) { return "account" + std::to_string(seat); };
        m_Host.playSound = [this](std::int32_t id) { m_Sounds.push_back(id); return true; };
        // Every message id is kept, but only the body of the latest one.
        m_Host.send = [this](std::uint32_t id, const std::vector<std::uint8_t>& body) {
            m_Sent.push_back(id);
            m_SentBody = body;
        };
        m_Host.showFanHelp = [this](std::int32_t id) { m_FanHelp.push_back(id); };
        // Always reports success and hands out m_WinFan, which starts zeroed. Until a test fills
        // it, the host answers with a result of no points, the case in which the win popup must
        // stay away.
        m_Host.ownWinResult = [this](FanResult& out) { out = m_WinFan; return true; };
    }
    void TearDown() override
    {
        // By now the test body's local windows have been destructed, while the theme and renderer
        // members are still there.
        m_Frame.DestroyWindow();
        // The current directory belongs to the whole process, so leaving it changed would carry
        // over into the next test.
        SetCurrentDirectoryA(m_OldDir);
    }

    // Commands the windows posted to the frame.
    std::vector<UINT> FrameCommands()
    {
        // Takes the messages out of the queue, so a second call returns only what was posted
        // since. Commands delivered with SendMessage go straight to the window procedure and do
        // not appear here.
        std::vector<UINT> ids;
        MSG msg;
        while (PeekMessage(&msg, m_Frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ids.push_back(UINT(LOWORD(msg.wParam)));
        return ids;
    }

    // Pixels of a box of the back buffer that differ from the window's
    // background bitmap.
    int Changed(HDC dc, const char* background, const RECT& box)
    {
        // Compares the back buffer with the untouched background at the same coordinates, so the
        // box is in the window's client coordinates with right and bottom excluded. A result of 0
        // means nothing was drawn there. The box must lie inside both bitmaps: GetPixel gives
        // CLR_INVALID outside, and two such values count as equal.
        kel::MemoryDC src(dc);
        // Declared after the memory DC so that it is destructed first: the theme's bitmap is
        // selected out again before its DC is deleted, and a bitmap can be selected into just one
        // DC at a time.
        kel::SelectGuard sel(src.Get(), m_Theme.GetBitmap(background));
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                n += GetPixel(dc, x, y) != GetPixel(src.Get(), x, y) ? 1 : 0;
        return n;
    }

    char m_OldDir[MAX_PATH] = {};
    CThemeResource m_Theme;
    TableLayout m_Layout;
    std::unique_ptr<CThemeTileRenderer> m_Renderer;
    CWnd m_Frame;
    HandEndHost m_Host;
    bool m_bDoubleWin = false;
    std::vector<std::int32_t> m_Sounds;
    std::vector<std::uint32_t> m_Sent;
    std::vector<std::uint8_t> m_SentBody;
    std::vector<std::int32_t> m_FanHelp;
    FanResult m_WinFan{};
};

} // namespace

TEST_F(HandEndWindows, DrawnHandShowsThePictureRollsTheScoresAndCountsDown)
{
    CResultWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    EXPECT_FALSE(wnd.IsWindowVisible());
    const ResultView::ResultRecord r = Record(true, 0, 0, FanResult{});
    // The return value is the id of the advert to show; 0 here because no platform message has
    // been stored.
    EXPECT_EQ(wnd.ShowResult(&r), 0u);
    EXPECT_TRUE(wnd.IsWindowVisible());
    EXPECT_EQ(m_Sounds, (std::vector<std::int32_t>{34}));
    EXPECT_EQ(wnd.SpriteCount(), 0);
    EXPECT_FALSE(wnd.ScrollBar().IsWindowVisible());

    const kel::ThemeLayout::ResultWnd& L = m_Theme.Layout().resultWnd;
    RECT placed;
    wnd.GetWindowRect(&placed);
    // The layout gives the position in the frame's client area, while GetWindowRect answers in
    // screen coordinates, so the point is converted before comparing.
    POINT at{L.ptResultWnd.x, L.ptResultWnd.y};
    m_Frame.ClientToScreen(&at);
    EXPECT_EQ(placed.left, at.x);
    EXPECT_EQ(placed.top, at.y);
    EXPECT_EQ(placed.right - placed.left, 600);

    // The drawn-hand picture's middle, and nothing of a winner.
    EXPECT_EQ(GetPixel(wnd.BackDC(), L.ptDrawn.x + 100, L.ptDrawn.y + 20), RGB(60, 90, 110));
    EXPECT_TRUE(wnd.WinnerText().empty());
    EXPECT_EQ(Changed(wnd.BackDC(), "ResultWnd.bmp", kel::ToWinRect(L.rcMark)), 0);
    EXPECT_EQ(Changed(wnd.BackDC(), "ResultWnd.bmp", RECT{L.rcFans.left, L.rcFans.top, L.rcFans.left + 100,
                                                          L.rcFans.bottom}), 0);

    // The digits roll until they stand; then the countdown starts.
    int ticks = 0;
    // Timer 5 moves the digits one step per call. The limit of 40 turns digits that never settle,
    // or a countdown that never starts, into a failure instead of an endless loop.
    while (wnd.Digits(0).Moving() || !wnd.CountdownStarted()) {
        wnd.RunTimer(5);
        ASSERT_LT(++ticks, 40);
    }
    EXPECT_EQ(wnd.Digits(0).sign, -1);
    // The tens digit of 60 sits at index 6 of the rolling digits, but on screen it takes the
    // fourth cell, which is index 3.
    EXPECT_EQ(wnd.Digits(0).rolling[6], 6);
    // -60 reads "-60": the three leading cells stay blank and the sign
    // stands just before the 6.
    const kel::QVRect& cells = L.rcScore[3];
    const std::int32_t w = cells.Width();
    // With cell width w, the sign moves right by the three blank cells and lands at 3 * w from its
    // layout position, just ahead of the first digit drawn.
    const std::int32_t signX = L.ptSign[3].x + 3 * w;
    EXPECT_EQ(Changed(wnd.BackDC(), "ResultWnd.bmp", RECT{L.ptSign[3].x, cells.top, signX, cells.bottom}), 0);
    EXPECT_GT(Changed(wnd.BackDC(), "ResultWnd.bmp", RECT{signX, L.ptSign[3].y, signX + w, L.ptSign[3].y + 20}), 0);
    EXPECT_GT(Changed(wnd.BackDC(), "ResultWnd.bmp", RECT{cells.left + 3 * w, cells.top, cells.left + 4 * w,
                                                          cells.bottom}), 0);
    EXPECT_GT(Changed(wnd.BackDC(), "ResultWnd.bmp", kel::ToWinRect(L.rcTimer)), 0);
    EXPECT_TRUE(FrameCommands().empty());
    // The record's countdown is 3, so the first two ticks leave 2 and then 1 and post nothing; the
    // third reaches 0. The commands were checked empty before this, so the one found afterwards
    // belongs to the last tick.
    wnd.RunTimer(1);
    wnd.RunTimer(1);
    EXPECT_TRUE(FrameCommands().empty());
    wnd.RunTimer(1);  // the countdown's end starts the next hand
    EXPECT_EQ(FrameCommands(), (std::vector<UINT>{kCmdFrameReady}));

    EXPECT_EQ(wnd.ShowResult(nullptr), 0u);
    EXPECT_FALSE(wnd.IsWindowVisible());
}

TEST_F(HandEndWindows, WonHandLaysOutTheHandAndPagesTheFans)
{
    CResultWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    const ResultView::ResultRecord r = Record(false, 0, 2, WonFan(5));
    wnd.ShowResult(&r);
    // The sound depends on who won and how, seen from the own seat: 32 is an own win off another's
    // tile and 35 an own self-drawn win, 33 another's self-drawn win, 36 another's win off a third
    // seat, 40 a win off the own tile, and 34 a drawn hand.
    EXPECT_EQ(m_Sounds, (std::vector<std::int32_t>{32}));
    // Beside the win mode, the line names the winner and whose tile won.
    EXPECT_EQ(wnd.WinnerText(), "玩家0 和牌，玩家2 点炮");
    EXPECT_GT(Changed(wnd.BackDC(), "ResultWnd.bmp", kel::ToWinRect(m_Theme.Layout().resultWnd.rcMark)), 0);
    // The winning tile (the pair's) stands on its own: the hand shows the
    // other thirteen, then the two flowers.
    EXPECT_EQ(wnd.SpriteCount(), 4 * 3 + 1 + 2);
    EXPECT_EQ(wnd.Sprite(0).GetCode(), Tile(0, 0));
    // Sprites 0 to 11 are the four pungs, 12 is the pair's remaining tile and 13 starts the
    // flowers.
    EXPECT_EQ(wnd.Sprite(12).GetCode(), Tile(1, 4));
    EXPECT_EQ(wnd.Sprite(13).GetCode(), Tile(5, 0));
    for (std::int32_t i = 0; i < wnd.SpriteCount(); ++i)
        EXPECT_FALSE(wnd.Sprite(i).IsHun()) << "no wild tile in force: " << i;
    ASSERT_EQ(wnd.FanHits().size(), 5u);
    EXPECT_EQ(wnd.FanHits()[0].points, 5);
    // Five hits: a page of four with the bar over 4..5.
    EXPECT_TRUE(wnd.ScrollBar().IsWindowVisible());
    // Five lines with four to a page leave one step of scrolling, so the first line can be 0 or 1.
    EXPECT_EQ(wnd.ScrollBar().Model().Page(), 4);
    EXPECT_EQ(wnd.ScrollBar().Model().Range(), 5);

    const kel::ThemeLayout::ResultWnd& L = m_Theme.Layout().resultWnd;
    EXPECT_GT(Changed(wnd.BackDC(), "ResultWnd.bmp", kel::ToWinRect(L.rcFans)), 0);
    // The band one line high at index 5, below both the page of four and the list of five hits. It
    // must still be bare background.
    const RECT sixth{L.rcFans.left, L.rcFans.top + 5 * L.rcFans.Height(), L.rcFans.right,
                     L.rcFans.bottom + 5 * L.rcFans.Height()};
    EXPECT_EQ(Changed(wnd.BackDC(), "ResultWnd.bmp", sixth), 0);
    // The first tile and the winning tile are drawn where the layout puts them.
    EXPECT_GT(Changed(wnd.BackDC(), "ResultWnd.bmp",
                      RECT{L.ptHandTile.x + 2, L.ptHandTile.y + 2, L.ptHandTile.x + 10, L.ptHandTile.y + 10}), 0);
    EXPECT_GT(Changed(wnd.BackDC(), "ResultWnd.bmp",
                      RECT{L.ptWinTile.x + 2, L.ptWinTile.y + 2, L.ptWinTile.x + 10, L.ptWinTile.y + 10}), 0);

    // The bar sets the first shown line.
    wnd.SendMessage(WM_KEL_SETFIRSTLINE, 1, 0);
    EXPECT_EQ(wnd.FirstLine(), 1);
    wnd.ShowResult(nullptr);
}

TEST_F(HandEndWindows, PlatformResultMessageIsKeptOnlyWhole)
{
    CResultWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    // The head's second word counts the bytes after the 8-byte head, so a length of 100 makes a
    // message of 108 bytes in all, the size the window reports back.
    std::vector<std::uint8_t> block(8 + 100, 7);
    const std::uint32_t head[2] = {517, 100};
    std::memcpy(block.data(), head, sizeof head);
    EXPECT_TRUE(wnd.SetResultData(block.data(), block.size()));
    EXPECT_EQ(wnd.StoredMessageSize(), 108u);
    // Longer than the store, or shorter than it says: refused, the kept one stays.
    std::vector<std::uint8_t> big(8 + 5000, 1);
    const std::uint32_t bigHead[2] = {517, 5000};
    std::memcpy(big.data(), bigHead, sizeof bigHead);
    EXPECT_FALSE(wnd.SetResultData(big.data(), big.size()));
    // 50 bytes is enough to read the head, but the head promises 108.
    EXPECT_FALSE(wnd.SetResultData(block.data(), 50));
    EXPECT_FALSE(wnd.SetResultData(nullptr, 0));
    EXPECT_EQ(wnd.StoredMessageSize(), 108u);
}

TEST_F(HandEndWindows, AdvertNoticesAndTheFirstResultMessage)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sent;
    // The callback refers to a local vector, so that vector is declared before the window and
    // outlives it.
    m_Host.sendPlatform174 = [&sent](std::uint32_t flag, std::uint32_t value) { sent.emplace_back(flag, value); };
    // A result message that names advert 42 (no pages, no text).
    std::vector<std::uint8_t> block(36, 0);
    const std::uint32_t head[2] = {517, 28};
    std::memcpy(block.data(), head, sizeof head);
    const std::uint32_t advertId = 42;
    std::memcpy(block.data() + 12, &advertId, 4);

    CResultWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    // The advert control's notice goes on to the platform as 0x174.
    wnd.SendMessage(0x52D, 3, 77);
    EXPECT_EQ(sent, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{3u, 77u}}));

    // The first result message brings its advert even while hidden, and
    // so does one after a show; a later one while hidden does not.
    ASSERT_TRUE(wnd.SetResultData(block.data(), block.size()));
    EXPECT_EQ(wnd.LastAdvert(), 42u);
    const ResultView::ResultRecord r = Record(true, 0, 0, FanResult{});
    EXPECT_EQ(wnd.ShowResult(&r), 42u);
    wnd.ShowResult(nullptr);
    const std::uint32_t other = 43;
    std::memcpy(block.data() + 12, &other, 4);
    // Advert 43 is stored but not yet brought up, so the last advert stays 42. The next ShowResult
    // picks 43 up from the stored message and returns it.
    ASSERT_TRUE(wnd.SetResultData(block.data(), block.size()));
    EXPECT_EQ(wnd.LastAdvert(), 42u);
    EXPECT_EQ(wnd.ShowResult(&r), 43u);

    // A role that does not play waits for the show.
    m_Host.noPlayRole = true;
    CResultWnd watching(m_Host);
    ASSERT_TRUE(watching.CreateHidden());
    ASSERT_TRUE(watching.SetResultData(block.data(), block.size()));
    // The same message that would bring its advert at once for a player leaves this at 0, as the
    // window has not been shown.
    EXPECT_EQ(watching.LastAdvert(), 0u);
}

TEST_F(HandEndWindows, ALongNameIsCutToNineteenBytesOnACharacter)
{
    // Two letters and nine double-byte characters: 20 bytes.
    m_Host.shownName = [](std::int32_t) { return std::string("ab一二三四五六七八九"); };
    CResultWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    // Winner and supplier are the same seat, which the window reads as a self-drawn win, so the
    // line names one player only.
    const ResultView::ResultRecord r = Record(false, 0, 0, WonFan(1));
    wnd.ShowResult(&r);
    // Byte 19 would be the first half of the ninth double-byte character. The cut therefore falls
    // back to 18 bytes: two letters and eight characters of two bytes each.
    EXPECT_EQ(wnd.WinnerText(), "ab一二三四五六七八 自摸和牌");
}

TEST_F(HandEndWindows, StartButtonDelayAndSpectator)
{
    CResultWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    // Kept as raw bytes and not made through Record, since the delay at offset 540 has to be
    // patched in before the block is read.
    auto block = ResultBlock(false, 1, 1, WonFan(2));
    const std::uint32_t delay = 3;
    std::memcpy(block.data() + 540, &delay, 4);
    ResultView::ResultRecord r;
    ASSERT_TRUE(ResultView::ReadResultRecord(block.data(), block.size(), 8, r));
    wnd.ShowResult(&r);
    EXPECT_EQ(m_Sounds.back(), 33);
    EXPECT_EQ(wnd.WinnerText(), "account1 自摸和牌");  // no nickname: the account name
    EXPECT_FALSE(wnd.Button(0).IsWindowEnabled());
    // One call of timer 2 enables the button although the delay is 3, so the delay is not counted
    // down in calls of this timer.
    wnd.RunTimer(2);
    EXPECT_TRUE(wnd.Button(0).IsWindowEnabled());

    // The window is made anew after the host is changed. The same record with the same delay
    // leaves its start button disabled too.
    m_Host.spectator = true;
    CResultWnd watched(m_Host);
    ASSERT_TRUE(watched.CreateHidden());
    watched.ShowResult(&r);
    EXPECT_FALSE(watched.Button(0).IsWindowEnabled());
}

TEST_F(HandEndWindows, DoubleWinButtonsAndSwitching)
{
    m_bDoubleWin = true;
    CResultWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    ResultView::ResultRecord r = Record(false, 0, 2, WonFan(2));
    wnd.ShowResult(&r);
    EXPECT_TRUE(wnd.Button(1).IsWindowVisible());
    // Button 1 stands for the first winner and button 2 for the second. The one whose hand is on
    // show is disabled, so a lone winner has button 1 visible but not clickable.
    EXPECT_FALSE(wnd.Button(1).IsWindowEnabled());
    EXPECT_FALSE(wnd.Button(2).IsWindowVisible());  // no second winner
    // Refresh turns to the other winner when there is one. With a single winner it stays on index
    // 0.
    wnd.Refresh();
    EXPECT_EQ(wnd.ShownWinner(), 0);

    // The second winner is filled straight into the record, because ResultBlock leaves that slot
    // empty. The fan needs hasFan set with it, and its six hits against the first winner's two
    // show whose hand is displayed.
    r.winner[1] = 1;
    r.supplier[1] = 2;
    r.fan[1] = WonFan(6);
    r.hasFan[1] = true;
    wnd.ShowResult(&r);
    EXPECT_TRUE(wnd.Button(2).IsWindowVisible());
    wnd.Refresh();
    EXPECT_EQ(wnd.ShownWinner(), 1);
    EXPECT_EQ(wnd.FanHits().size(), 6u);
    EXPECT_FALSE(wnd.Button(2).IsWindowEnabled());
    EXPECT_TRUE(wnd.Button(1).IsWindowEnabled());
    // Going back by the button also puts the fan list at its first line.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kCmdFirstWinner, BN_CLICKED), 0);
    EXPECT_EQ(wnd.ShownWinner(), 0);
    EXPECT_EQ(wnd.FirstLine(), 0);
}

TEST_F(HandEndWindows, ScrollBarClicksTellTheOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 100, 200, nullptr, nullptr));
    CSkinScrollBar bar;
    ASSERT_TRUE(bar.Create(&owner, RECT{10, 10, 26, 126}, WS_VISIBLE, owner.GetSafeHwnd(),
                           m_Theme.GetBitmap("Scrollbar.bmp")));
    bar.SetRange(4, 12);
    EXPECT_TRUE(bar.Model().HasThumb());
    // Mouse positions are relative to the bar, which is 16 wide and 116 high, so y = 110 falls
    // near its lower end. The step is checked after both the press and the release.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 110));  // the last arrow
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 110));
    EXPECT_EQ(bar.GetPos(), 1);
    MSG msg;
    // The new position travels in wParam and is posted, so it is taken from the owner's queue
    // here. Removing it matters: the later check that a step of 0 posts nothing would otherwise
    // find this one.
    ASSERT_TRUE(PeekMessage(&msg, owner.GetSafeHwnd(), WM_KEL_SETFIRSTLINE, WM_KEL_SETFIRSTLINE, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    bar.ScrollBy(0, true);
    EXPECT_FALSE(PeekMessage(&msg, owner.GetSafeHwnd(), WM_KEL_SETFIRSTLINE, WM_KEL_SETFIRSTLINE, PM_REMOVE));
    owner.DestroyWindow();
}

TEST_F(HandEndWindows, WinFailPopupPagesAndHidesByItself)
{
    CDlgWinFail popup(m_Host);
    ASSERT_TRUE(popup.CreateHidden());
    // The second argument is the countdown. A value of 1 runs out on the first timer call, and -1,
    // used further down, starts no countdown, leaving a click to close the popup.
    popup.ShowResult(WonFan(3), 1);
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_FALSE(popup.ScrollBar().IsWindowVisible());
    const kel::ThemeLayout::WinFail& L = m_Theme.Layout().winFail;
    EXPECT_GT(Changed(popup.BackDC(), "WinFail.bmp", kel::ToWinRect(L.rcFans)), 0);
    popup.RunTimer();
    EXPECT_FALSE(popup.IsWindowVisible());

    // Four hits bring up the bar where three did not, so this popup's page holds three lines.
    popup.ShowResult(WonFan(4), -1);
    EXPECT_TRUE(popup.ScrollBar().IsWindowVisible());
    EXPECT_EQ(popup.ScrollBar().Model().Range(), 4);
    EXPECT_FALSE(popup.Countdown().Running());
    popup.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_FALSE(popup.IsWindowVisible());
    popup.DestroyWindow();
    // The back buffer goes away with the window, so its DC must not be used after this.
    EXPECT_EQ(popup.BackDC(), nullptr);
}

TEST_F(HandEndWindows, MultipleScoreOfferAndChoice)
{
    CDlgMultipleScore popup(m_Host);
    ASSERT_TRUE(popup.CreateHidden());
    // The low byte is both the highest choice offered and the one taken by default. Here it is 2,
    // so buttons 0 to 2 are shown and 2 is chosen; in the second offer below it is 1.
    popup.ShowChoice(1u << 16 | 0u << 8 | 2u, 1);
    EXPECT_TRUE(popup.IsWindowVisible());
    for (int i = 0; i < 5; ++i) {
        // IsWindowVisible returns a BOOL; comparing with FALSE makes it a bool that can be matched
        // against i <= 2.
        EXPECT_EQ(popup.Button(i).IsWindowVisible() != FALSE, i <= 2) << i;
        EXPECT_EQ(popup.Button(i).IsWindowEnabled() != FALSE, i <= 2) << i;
    }
    // The label is two to the power of the choice: choice 1 reads x2 and choice 2 reads x4.
    EXPECT_STREQ(popup.Button(2).GetText(), "x4");
    LOGFONTA font{};
    ASSERT_NE(::GetObjectA(popup.ButtonFont(), sizeof font, &font), 0);
    EXPECT_EQ(font.lfHeight, MultipleButtonFontHeight(m_Theme.IsWin9x()));
    EXPECT_EQ(font.lfWeight, 1000);
    EXPECT_STREQ(font.lfFaceName, "Arial");
    popup.RunTimer();  // the countdown takes the current choice
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_EQ(popup.Choice().Chosen(), 2);
    // When the countdown runs out, the choice is taken but not sent. Sending is a separate step
    // unless SetSendOnChoice has been turned on.
    EXPECT_TRUE(m_Sent.empty());
    popup.SendChoice();
    ASSERT_EQ(m_Sent, (std::vector<std::uint32_t>{GameMsg::kMultipleScoreChoice}));
    // Three little-endian 32-bit words, with the choice in the second, so its low byte is byte 4
    // of the body.
    EXPECT_EQ(m_SentBody, (std::vector<std::uint8_t>{0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));

    popup.ShowChoice(2u << 16 | 1u, 10);
    EXPECT_EQ(popup.Choice().Chosen(), 1);
    popup.SetSendOnChoice(true);
    popup.SendMessage(WM_COMMAND, MAKEWPARAM(kCmdMultipleFirst, BN_CLICKED), 0);
    EXPECT_EQ(m_Sent.size(), 2u);
    EXPECT_EQ(m_SentBody[4], 0);
}

TEST_F(HandEndWindows, MultipleScoreButtonsFollowTheReloadedTheme)
{
    CHandEndWindowSet set(m_Host);
    set.ShowMultipleChoice(1u << 16 | 0u << 8 | 2u, 5);
    ASSERT_NE(set.MultipleScore(), nullptr);
    EXPECT_EQ(set.MultipleScore()->Button(0).GetStrip(), m_Theme.GetBitmap("MultipleScoreBtn.bmp"));
    // The old strip is gone with the old theme: the buttons must not keep it.
    m_Theme.FreeAll();
    ASSERT_TRUE(m_Theme.LoadBitmaps());
    set.RefreshLook();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(set.MultipleScore()->Button(i).GetStrip(), m_Theme.GetBitmap("MultipleScoreBtn.bmp")) << i;
    // Exchanging the strip must leave the labels of the running offer in place.
    EXPECT_STREQ(set.MultipleScore()->Button(1).GetText(), "x2");
}

TEST_F(HandEndWindows, AwardTextsAndTheFanHelpClick)
{
    m_Host.tileText = [](std::uint32_t code) { return "T" + std::to_string(code); };
    CDlgAward popup(m_Host);
    ASSERT_TRUE(popup.CreateHidden());
    // An award is five 32-bit words, 20 bytes: the third is the amount, the fourth the kind and
    // the fifth the value. Kind 5 packs two tile codes into the value, 0x0131 = 305 and 0x0132 =
    // 306, hence the texts T305 and T306.
    const std::uint32_t pair[5] = {0xFFFFFFFFu, 0, 30, 5, 0x01310132};
    popup.ShowAward(reinterpret_cast<const std::uint8_t*>(pair), sizeof pair);
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_NE(popup.SecondText().find("T305"), std::string::npos);
    EXPECT_NE(popup.SecondText().find("T306"), std::string::npos);
    EXPECT_EQ(popup.SecondAmount(), 30u);

    // Kind 9 is not one the popup handles, so the earlier award stays: the amount is still 30, not
    // this one's 1.
    const std::uint32_t odd[5] = {0xFFFFFFFFu, 0, 1, 9, 0};
    popup.ShowAward(reinterpret_cast<const std::uint8_t*>(odd), sizeof odd);
    EXPECT_EQ(popup.SecondAmount(), 30u);

    // In an award of kind 0 the value is a fan id, and that id is what a click on the fan's name
    // passes to the help.
    const std::uint32_t fan[5] = {0xFFFFFFFFu, 0, 8, 0, 12};
    popup.ShowAward(reinterpret_cast<const std::uint8_t*>(fan), sizeof fan);
    EXPECT_EQ(popup.FanId(), 12);
    const RECT hover = popup.HoverRect();
    ASSERT_GT(hover.right, hover.left);
    // Five pixels right of the name: a click outside the rectangle must not open the help.
    popup.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hover.right + 5, hover.top));
    EXPECT_TRUE(m_FanHelp.empty());
    popup.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hover.left + 1, hover.top + 1));
    EXPECT_EQ(m_FanHelp, (std::vector<std::int32_t>{12}));

    const std::uint32_t collected[5] = {2, 0, 1, 3, 0};
    popup.StartTimer(reinterpret_cast<const std::uint8_t*>(collected), sizeof collected);
    EXPECT_EQ(popup.Animation().Counter(2), 0);
    popup.Reset();
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_EQ(popup.FanId(), -1);
    EXPECT_TRUE(popup.FirstText().empty());
}

TEST_F(HandEndWindows, ScoreSheetRowsAndShowing)
{
    m_Frame.ShowWindow(SW_SHOWNA);
    CScoreWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    // An empty sheet still has one row, the total. Row counts below are therefore the number of
    // hands plus one.
    EXPECT_EQ(wnd.Sheet().Count(), 1);
    const std::int32_t changes[4] = {10, -5, -5, 0};
    const FanResult fan = WonFan(2);
    const std::int32_t rows = m_Theme.Layout().scoreWnd.cnMaxRow;
    for (int i = 0; i < rows; ++i)
        wnd.AddHandScore(std::uint32_t(i), changes, i % 2 ? &fan : nullptr);
    // The style bit is read because IsWindowVisible also asks the parents and would answer false
    // here.
    EXPECT_NE(wnd.ScrollBar().GetStyle() & WS_VISIBLE, 0u);  // its parent is still hidden
    // The hands fill the list exactly and the total adds one row, so the sheet has scrolled down
    // by one.
    EXPECT_EQ(wnd.Sheet().FirstShown(), 1);
    EXPECT_EQ(wnd.Sheet().Total().change[0], 10 * rows);
    wnd.ShowAt();
    EXPECT_TRUE(wnd.IsWindowVisible());
    // The last row is the total, so the latest hand is at Count() - 2.
    EXPECT_EQ(wnd.Sheet().Selected(), wnd.Sheet().Count() - 2);
    // The last hand had no winner: the detail area shows the theme's picture.
    const kel::ThemeLayout::ScoreWnd& L = m_Theme.Layout().scoreWnd;
    const RECT picture{L.ptDefault.x, L.ptDefault.y, L.ptDefault.x + 40, L.ptDefault.y + 20};
    EXPECT_EQ(wnd.SpriteCount(), 0);
    EXPECT_GT(Changed(wnd.BackDC(), "ScoreWnd.bmp", picture), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kCmdScoreOk, BN_CLICKED), 0);
    EXPECT_FALSE(wnd.IsWindowVisible());

    // A won hand's tiles lie below the list, clear of its names and rows,
    // a kong's raised tile included, and above the OK button.
    FanResult kong = WonFan(2);
    kong.melds[0].type = kMeldExposedKong;
    // An exposed kong needs a fourth tile; WonFan fills three, so the first is copied.
    kong.melds[0].tiles[3] = kong.melds[0].tiles[0];
    wnd.AddHandScore(std::uint32_t(rows), changes, &kong);
    wnd.ShowAt();
    // 4 + 3 + 3 + 3 + 2 = 15. Unlike the result window, the sheet does not show the two flowers or
    // set the winning tile apart.
    ASSERT_EQ(wnd.SpriteCount(), 15);
    const std::int32_t listBottom = L.ptList.y + L.cnMaxRow * L.nRowHeigt;
    for (std::int32_t i = 0; i < wnd.SpriteCount(); ++i) {
        const CTileSprite& t = wnd.Sprite(i);
        EXPECT_GE(t.Y(), listBottom) << i;
        EXPECT_GE(t.Y(), L.rcScrollBar.bottom) << i;
        EXPECT_LE(t.Y() + t.Height(), L.rcOkBtn.top) << i;
        EXPECT_LE(t.X() + t.Width(), L.rcWnd.Width()) << i;
    }
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kCmdScoreOk, BN_CLICKED), 0);

    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kCmdScoreOk, BN_CLICKED), 0);
    // Drops the hands and zeroes the total, leaving just the total row, so there is no hand to
    // select and the selection becomes -1.
    wnd.RebuildList();
    EXPECT_EQ(wnd.Sheet().Count(), 1);
    EXPECT_EQ(wnd.Sheet().Total().change[0], 0);
    // Nothing to select: the picture again, no tiles left over.
    wnd.ShowAt();
    EXPECT_EQ(wnd.Sheet().Selected(), -1);
    EXPECT_EQ(wnd.SpriteCount(), 0);
    EXPECT_GT(Changed(wnd.BackDC(), "ScoreWnd.bmp", picture), 0);
}

namespace {

// The tools one window registered with the tooltip, in order.
std::vector<TOOLOBJINFO> ToolsOf(const CToolTipObj& tip, HWND wnd)
{
    // Matches by handle value alone, so it also works after the window has been destroyed. The
    // entries are copies and do not follow later changes of the tooltip.
    std::vector<TOOLOBJINFO> out;
    for (const TOOLOBJINFO& t : tip.Tools().Tools())
        if (t.hWnd == wnd)
            out.push_back(t);
    return out;
}

} // namespace

// A hand played with a wild kind shades its copies, by the game's wild
// mode, in the score sheet's detail and in the result window's hand.
TEST_F(HandEndWindows, WildTilesAreShadedInTheDetailAndTheResultHand)
{
    m_Frame.ShowWindow(SW_SHOWNA);
    m_Host.wildMode = [] { return std::int32_t(2); };
    m_Host.currentWild = [] { return Tile(1, 1); };
    const auto isWildKind = [](std::uint32_t code) {
        // The mask leaves out whatever is not part of the kind, so the comparison does not depend
        // on which copy of a tile it is.
        return (code & TileCode::kKindMask) == (Tile(1, 1) & TileCode::kKindMask);
    };
    const FanResult fan = WonFan(2);   // a pung of the wild kind among them
    CScoreWnd sheet(m_Host);
    ASSERT_TRUE(sheet.CreateHidden());
    const std::int32_t changes[4] = {10, -5, -5, 0};
    sheet.AddHandScore(0, changes, &fan);
    sheet.ShowAt();
    // Without a sprite the loop below would check nothing.
    ASSERT_GT(sheet.SpriteCount(), 0);
    std::int32_t shaded = 0;
    for (std::int32_t i = 0; i < sheet.SpriteCount(); ++i) {
        EXPECT_EQ(sheet.Sprite(i).IsHun(), isWildKind(sheet.Sprite(i).GetCode())) << i;
        shaded += sheet.Sprite(i).IsHun() ? 1 : 0;
    }
    // The pung in group 1 of WonFan is suit 1, rank 1, the wild kind, and no other group shares
    // it, so exactly its three tiles are shaded.
    EXPECT_EQ(shaded, 3);

    CResultWnd result(m_Host);
    ASSERT_TRUE(result.CreateHidden());
    const ResultView::ResultRecord r = Record(false, 0, 2, fan);
    result.ShowResult(&r);
    shaded = 0;
    for (std::int32_t i = 0; i < result.SpriteCount(); ++i) {
        EXPECT_EQ(result.Sprite(i).IsHun(), isWildKind(result.Sprite(i).GetCode())) << i;
        shaded += result.Sprite(i).IsHun() ? 1 : 0;
    }
    EXPECT_EQ(shaded, 3);
}

TEST_F(HandEndWindows, ScoreSheetNamesTellTheWholeNameAndTheTotal)
{
    CToolTipObj tip;
    ASSERT_TRUE(tip.Create(m_Frame.GetSafeHwnd(), nullptr));
    // Set before the window is created, because the sheet has its tools registered as soon as
    // CreateHidden returns.
    m_Host.toolTip = &tip;
    m_Host.accountName = [](std::int32_t seat) { return "a_rather_long_account" + std::to_string(seat); };
    // Held by pointer so that the sheet can be destroyed in the middle of the test while the
    // tooltip lives on.
    auto wnd = std::make_unique<CScoreWnd>(m_Host);
    ASSERT_TRUE(wnd->CreateHidden());
    const HWND hwnd = wnd->GetSafeHwnd();

    const kel::ThemeLayout::ScoreWnd& L = m_Theme.Layout().scoreWnd;
    const std::vector<TOOLOBJINFO> tools = ToolsOf(tip, hwnd);
    ASSERT_EQ(tools.size(), 4u);
    for (std::int32_t s = 0; s < 4; ++s) {
        const TOOLOBJINFO& t = tools[std::size_t(s)];
        EXPECT_EQ(t.nId, s);
        EXPECT_EQ(t.hNotify, hwnd) << "the text is asked for when the tip shows";
        EXPECT_EQ(t.nTextKind, 2);
        // Names stand in the heading row directly above the list. With s = 2 the rectangle starts
        // two seat columns right of the first column.
        const std::int32_t left = L.ptList.x + L.cnFirstColWidth + s * L.nColWidth;
        EXPECT_EQ(t.rc, (kel::QVRect{left, L.ptList.y - L.nRowHeigt, left + L.nColWidth, L.ptList.y}));
    }

    const std::int32_t changes[4] = {10, -7, -3, 0};
    wnd->AddHandScore(0, changes, nullptr);
    wnd->AddHandScore(1, changes, nullptr);
    // A copy of seat 1's tool serves as the question. SendMessage returns after the sheet has
    // written its answer into strText, so a pointer to a local is enough.
    TOOLOBJINFO ask = tools[1];
    wnd->SendMessage(WM_KEL_TIPASKCONTENT, 0, reinterpret_cast<LPARAM>(&ask));
    EXPECT_NE(ask.strText.find("a_rather_long_account1"), std::string::npos) << ask.strText;
    // Seat 1 lost 7 in each of two hands: -14.
    EXPECT_NE(ask.strText.find("-14"), std::string::npos) << ask.strText;

    wnd.reset();
    EXPECT_TRUE(ToolsOf(tip, hwnd).empty()) << "a destroyed sheet leaves no tools behind";
}

// The frame passes an award body from 16 bytes on; the popup needs the
// value word too and says so in the program log when it is missing.
TEST_F(HandEndWindows, ShortAwardIsRefusedWithALogLine)
{
    // Reads the whole log from the current folder; a file that does not exist yet counts as empty.
    const auto logText = [] {
        std::string text;
        if (std::FILE* f = std::fopen("Kelmora.log", "rb")) {
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
                text.append(buf, n);
            std::fclose(f);
        }
        return text;
    };
    CDlgAward popup(m_Host);
    ASSERT_TRUE(popup.CreateHidden());
    const std::uint32_t award[5] = {0xFFFFFFFFu, 0, 8, 1, 0x131};
    // 16 bytes lacks the whole fifth word and 19 is one byte short of it, so both sides of the
    // limit are covered together with the full 20 below.
    for (const std::size_t length : {std::size_t(16), std::size_t(19)}) {
        const std::size_t before = logText().size();
        popup.ShowAward(reinterpret_cast<const std::uint8_t*>(award), length);
        popup.StartTimer(reinterpret_cast<const std::uint8_t*>(award), length);
        EXPECT_FALSE(popup.IsWindowVisible()) << length;
        // Looks at the new text alone, so lines from earlier calls cannot satisfy the check. This
        // relies on the log only growing: substr throws if the start lies beyond the end.
        const std::string added = logText().substr(before);
        const std::string bytes = "award of " + std::to_string(length) + " bytes refused, 20 needed";
        EXPECT_NE(added.find("【CDlgAward::ShowAward】" + bytes), std::string::npos) << added;
        EXPECT_NE(added.find("【CDlgAward::StartTimer】" + bytes), std::string::npos) << added;
    }
    popup.ShowAward(reinterpret_cast<const std::uint8_t*>(award), sizeof award);
    EXPECT_TRUE(popup.IsWindowVisible());
}

TEST_F(HandEndWindows, AwardFanNameHasATipAndOtherAwardsDropIt)
{
    CToolTipObj tip;
    ASSERT_TRUE(tip.Create(m_Frame.GetSafeHwnd(), nullptr));
    m_Host.toolTip = &tip;
    m_Host.tileText = [](std::uint32_t code) { return "T" + std::to_string(code); };
    CDlgAward popup(m_Host);
    ASSERT_TRUE(popup.CreateHidden());
    const HWND hwnd = popup.GetSafeHwnd();
    // The fans' pictures are looked for in the help folder of the current
    // folder: the test runs in a folder of its own.
    kel::test::ScratchFolder folder{"award"};
    // Restores the folder on any way out of the test, a failed ASSERT included. It is declared
    // after the scratch folder and so is destructed first, taking the process out of that folder
    // before its own destructor runs.
    struct InFolder {
        explicit InFolder(const std::string& path)
        {
            ::GetCurrentDirectoryA(MAX_PATH, before);
            entered = ::SetCurrentDirectoryA(path.c_str()) != FALSE;
        }
        ~InFolder() { ::SetCurrentDirectoryA(before); }
        char before[MAX_PATH] = {};
        bool entered = false;
    } inFolder(folder.Path());
    ASSERT_TRUE(inFolder.entered);

    // No picture of fan 12 there yet: the tip is a text.
    const std::uint32_t fan[5] = {0xFFFFFFFFu, 0, 8, 0, 12};
    popup.ShowAward(reinterpret_cast<const std::uint8_t*>(fan), sizeof fan);
    std::vector<TOOLOBJINFO> tools = ToolsOf(tip, hwnd);
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0].nTextKind, 1);
    EXPECT_EQ(tools[0].nImageKind, 0);
    EXPECT_EQ(kel::ToWinRect(tools[0].rc).left, popup.HoverRect().left);
    EXPECT_EQ(kel::ToWinRect(tools[0].rc).right, popup.HoverRect().right);

    popup.ShowAward(reinterpret_cast<const std::uint8_t*>(fan), sizeof fan);
    EXPECT_EQ(ToolsOf(tip, hwnd).size(), 1u) << "a second fan award updates the one tool";

    // Kind 1 carries a tile code and no fan, so the tool left by the fan award has to go.
    const std::uint32_t tile[5] = {0xFFFFFFFFu, 0, 8, 1, 0x131};
    popup.ShowAward(reinterpret_cast<const std::uint8_t*>(tile), sizeof tile);
    EXPECT_TRUE(ToolsOf(tip, hwnd).empty());

    popup.ShowAward(reinterpret_cast<const std::uint8_t*>(fan), sizeof fan);
    popup.Reset();
    EXPECT_TRUE(ToolsOf(tip, hwnd).empty()) << "an emptied popup has no fan tip";

    // With the fan's picture in the help folder the tip shows the picture.
    static const unsigned char kOnePixelGif[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
    // The file name pads the fan id to three digits, so fan 12 is fan_012. The picture is looked
    // for anew at each award, which is why writing it now is enough.
    ASSERT_TRUE(folder.Write("help/fan_012.gif", std::string(std::begin(kOnePixelGif), std::end(kOnePixelGif))));
    popup.ShowAward(reinterpret_cast<const std::uint8_t*>(fan), sizeof fan);
    tools = ToolsOf(tip, hwnd);
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_NE(tools[0].nImageKind, 0) << "the picture of fan 12 did not load";
}

TEST_F(HandEndWindows, TheSetShowsTheKeptResultAndRefusesAShortOne)
{
    CHandEndWindowSet set(m_Host);
    const auto block = ResultBlock(false, 0, 0, WonFan(1));
    HandEnd::HandResult kept;
    ASSERT_TRUE(kept.Assign(block.data(), block.size(), 8));
    EXPECT_EQ(set.ShowResult(&kept), 0u);
    ASSERT_NE(set.Result(), nullptr);
    EXPECT_TRUE(set.Result()->IsWindowVisible());
    EXPECT_EQ(m_Sounds, (std::vector<std::int32_t>{35}));

    HandEnd::HandResult empty;
    set.ShowResult(&empty);  // nothing kept: refused, the window stays
    // Still one sound, so the refused call did not go through a show.
    EXPECT_EQ(m_Sounds.size(), 1u);
    set.ShowResult(nullptr);
    EXPECT_FALSE(set.Result()->IsWindowVisible());

    set.ShowWinFail(2, 10);  // another seat's declaration shows nothing
    set.ShowWinFail(0, 10);  // nothing judged here (the server won for the seat): no empty popup
    // The popup may not have been created yet, or may exist hidden; either is fine as long as
    // nothing is on screen.
    EXPECT_TRUE(set.WinFail() == nullptr || !set.WinFail()->IsWindowVisible());
    m_WinFan = WonFan(2);
    set.ShowWinFail(0, 10);
    ASSERT_NE(set.WinFail(), nullptr);
    EXPECT_TRUE(set.WinFail()->IsWindowVisible());
    EXPECT_EQ(set.WinFail()->FanHits().size(), 2u);
}

TEST_F(HandEndWindows, ASeatChangeReachesTheResultWindow)
{
    CHandEndWindowSet set(m_Host);
    ASSERT_NE(set.Result(), nullptr);
    // Seat 0 wins off seat 2's tile, and the client now sits at seat 2.
    set.SetOwnRole(2, false);
    const auto block = ResultBlock(false, 0, 2, WonFan(1));
    HandEnd::HandResult kept;
    ASSERT_TRUE(kept.Assign(block.data(), block.size(), 8));
    set.ShowResult(&kept);
    EXPECT_EQ(m_Sounds, (std::vector<std::int32_t>{40}));
    EXPECT_TRUE(set.Result()->Button(0).IsWindowEnabled());

    // Watching seat 1 now: seat 0's win off another's tile, no start button.
    set.SetOwnRole(1, true);
    set.ShowResult(&kept);
    EXPECT_EQ(m_Sounds.back(), 36);
    EXPECT_FALSE(set.Result()->Button(0).IsWindowEnabled());
}

TEST_F(HandEndWindows, TheDueMultipleChoiceGoesOnceItIsMade)
{
    CHandEndWindowSet set(m_Host);
    // Called before any offer, so the set must cope with having no popup yet.
    set.MultipleChoiceDue();  // no offer was ever shown: nothing to send
    EXPECT_TRUE(m_Sent.empty());

    // Hidden with a choice taken: sent at once.
    set.ShowMultipleChoice(1u << 16 | 0u << 8 | 2u, 1);
    ASSERT_NE(set.MultipleScore(), nullptr);
    // The countdown was 1, so this one tick takes the default choice and hides the popup without
    // sending.
    set.MultipleScore()->RunTimer();
    ASSERT_FALSE(set.MultipleScore()->IsWindowVisible());
    set.MultipleChoiceDue();
    EXPECT_EQ(m_Sent, (std::vector<std::uint32_t>{GameMsg::kMultipleScoreChoice}));

    // Still open: sent when the player chooses.
    set.ShowMultipleChoice(2u << 16 | 1u, 10);
    // The popup is open, so the set just remembers that the choice is due, and the click below
    // sends it exactly once.
    set.MultipleChoiceDue();
    EXPECT_EQ(m_Sent.size(), 1u);
    set.MultipleScore()->SendMessage(WM_COMMAND, MAKEWPARAM(kCmdMultipleFirst, BN_CLICKED), 0);
    EXPECT_EQ(m_Sent.size(), 2u);
}
