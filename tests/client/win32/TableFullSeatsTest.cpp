// Each seat at its fullest (four kongs, eight flowers, a long discard river)
// on the table drawn from the generated theme: every tile of that seat
// stays inside the table, clear of every name plate and of the other
// seats' hands, and the plates look the same as on a bare table. The
// pictures are written beside the test (table_full_<orientation>.bmp).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "table/GameMessages.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "table/SeatGeometry.h"
#include "table/TableHost.h"
#include "table/TileSprite.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/ThemeResource.h"
#include "tests/support/BmpBytes.h"
#include "tests/support/TableSnapshot.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/PlainPopup.h"
#include "tests/support/win32/ProgramPaths.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 740;
constexpr int kCaptionBottom = 24;
constexpr std::uint32_t kDiscards = 30;
constexpr COLORREF kRailColour = RGB(200, 170, 90);

using Box = kel::QVRect;

bool Meets(const Box& a, const Box& b)
{
    return !kel::Intersect(a, b).IsEmpty();
}

std::string Describe(const Box& b)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", b.left, b.top, b.right, b.bottom);
    return text;
}

// A snapshot with every wall stack up, each seat's hand dealt and, when
// `full` is a seat, that seat with four kongs, eight flowers and a long river.
std::vector<std::uint32_t> Snapshot(int full)
{
    kel::test::TableSnapshot snap(18);
    std::vector<std::uint32_t> own;
    for (std::uint32_t i = 0; i < 13; ++i)
        own.push_back(0x001u + 0x10u * (i % 9) + 0x100u * (i / 9));
    for (int s = 0; s < 4; ++s)
        snap.Hand(static_cast<std::size_t>(s), s == full ? 2 : 13, s == 0 ? own : std::vector<std::uint32_t>{});
    if (full < 0)
        return snap.Words();
    const std::size_t seat = static_cast<std::size_t>(full);
    for (std::uint32_t m = 0; m < 4; ++m) {
        const std::uint32_t base = 0x200u + 0x10u * m;
        snap.Meld(seat, m, m % 2 ? 5 : 4, {base + 1, base + 2, base + 3, base + 4});
    }
    std::vector<std::uint32_t> river;
    for (std::uint32_t k = 0; k < kDiscards; ++k)
        river.push_back(0x101u + 0x10u * (k % 9) + k / 9);
    snap.Discards(seat, river);
    std::vector<std::uint32_t> flowers;
    for (std::uint32_t k = 0; k < 8; ++k)
        flowers.push_back((k < 4 ? 0x501u : 0x601u) + 0x10u * (k % 4));
    snap.Flowers(seat, flowers);
    return snap.Words();
}

class TableFullSeats : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::GetCurrentDirectoryA(MAX_PATH, m_OldDir);
        ASSERT_TRUE(::SetCurrentDirectoryA(kel::test::ProgramFolder().c_str()));
        m_hWnd = kel::test::CreatePlainPopup("KelmoraFullSeats", "table", 0, 0, kWidth, kHeight);
        ASSERT_NE(nullptr, m_hWnd);
    }
    void TearDown() override
    {
        m_pTable.reset();
        if (m_hWnd)
            DestroyWindow(m_hWnd);
        ::SetCurrentDirectoryA(m_OldDir);
    }

    // A fresh table with the given seat at its fullest (-1: none).
    void Deal(int full)
    {
        m_pTable.reset(new CTableWindow(m_hWnd, nullptr, nullptr));
        m_pTable->SetStart(0, false);
        m_pTable->SetDataFolder(".");
        ASSERT_TRUE(m_pTable->Create(kWidth, kHeight));
        ASSERT_TRUE(m_pTable->IsThemed());
        m_pTable->View().StopTick();
        m_pTable->Run(&CTablePlay::OnReqBaseInfo, GameMsg::Words(0x35101, 0, {0, 4, 0x1F, 0, 2, 3, 0, 0}).get());
        m_pTable->Run(&CTablePlay::OnSeatsAndTable,
                      GameMsg::Words(0x35102, 0, std::vector<std::uint32_t>(50, 0)).get());
        m_pTable->Run(&CTablePlay::OnBanker, GameMsg::Words(0x35105, 0, {0, 1, 2, 3, 0, 0}).get());
        CMahjongClientObj* obj = m_pTable->GameObject();
        ASSERT_NE(nullptr, obj);
        // Names with nicknames, as the table server gives them.
        const char* const users[4] = {"player", "电脑南", "电脑西", "电脑北"};
        const char* const nicks[4] = {"player", "电脑南", "电脑西", "computer"};
        for (int s = 0; s < 4; ++s) {
            PlayerInfoRecord info{};
            std::snprintf(info.userName, sizeof info.userName, "%s", users[s]);
            std::snprintf(info.nickName, sizeof info.nickName, "%s", nicks[s]);
            ASSERT_NE(nullptr, obj->GetClientPlayer(s));
            obj->GetClientPlayer(s)->SetInfo(info);
        }
        m_pTable->Run(&CTablePlay::OnTableSnapshot, GameMsg::Words(0x3511D, 0, Snapshot(full)).get());
    }

    // The tiles of a seat's hand, or of its melds, flowers and discards.
    std::vector<Box> Tiles(CMahjongClientPlayer& p, bool hand)
    {
        std::vector<CMahJongTile*> tiles;
        if (hand) {
            for (int i = 0; i < p.GetHandCount(); ++i)
                tiles.push_back(p.GetHandTile(i));
            tiles.push_back(p.GetDrawnTile());
        } else {
            for (int m = 0; m < p.GetMeldCount(); ++m) {
                for (int j = 0; j < 4; ++j)
                    tiles.push_back(p.GetMeldTile(m, j));
            }
            for (int k = 0; k < p.GetDiscardCount(); ++k)
                tiles.push_back(p.GetDiscardTile(k));
            for (int k = 0; k < p.GetFlowerCount(); ++k)
                tiles.push_back(p.GetFlowerTile(k));
        }
        std::vector<Box> boxes;
        for (CMahJongTile* t : tiles) {
            if (!t)
                continue;
            const CTileSprite* sprite = static_cast<const CTileSprite*>(t);
            const TileImageEntry& e = m_pTable->Layout().images[sprite->GetImageIndex() % kTileImageCount];
            int x = 0, y = 0;
            sprite->GetPos(x, y);
            boxes.push_back(Box{x, y, x + e.width, y + e.height});
        }
        return boxes;
    }

    // The glyph boxes of a seat's discards, layer by layer (27 places a
    // layer: a second layer lies on the first on purpose).
    std::vector<std::vector<Box>> DiscardFaces(CMahjongClientPlayer& p)
    {
        std::vector<std::vector<Box>> layers;
        CThemeResource* theme = m_pTable->Theme();
        for (int k = 0; k < p.GetDiscardCount(); ++k) {
            const CTileSprite* sprite = static_cast<const CTileSprite*>(p.GetDiscardTile(k));
            if (!sprite || !theme)
                continue;
            const int image = sprite->GetImageIndex() % kTileImageCount;
            const TileImageEntry& e = m_pTable->Layout().images[image];
            int x = 0, y = 0;
            sprite->GetPos(x, y);
            // The glyph lies 2 px into the tile, cut to the tile's size.
            const int w = std::min(theme->m_nTileFaceW[image], e.width - 2);
            const int h = std::min(theme->m_nTileFaceH[image], e.height - 2);
            const std::size_t layer = static_cast<std::size_t>(k / 27);
            layers.resize(std::max(layers.size(), layer + 1));
            layers[layer].push_back(Box{x + 2, y + 2, x + 2 + w, y + 2 + h});
        }
        return layers;
    }

    // The points of the table picture's rail: its gold line.
    std::vector<POINT> Rail()
    {
        std::vector<POINT> rail;
        CThemeResource* theme = m_pTable->Theme();
        HBITMAP back = theme ? theme->GetBitmap("mainback.bmp") : nullptr;
        if (!back)
            return rail;
        kel::test::Canvas canvas(kWidth, kHeight);
        kel::MemoryDC src(canvas.dc());
        kel::SelectGuard sel(src.Get(), back);
        BitBlt(canvas.dc(), 0, 0, kWidth, kHeight, src.Get(), 0, 0, SRCCOPY);
        for (int y = kCaptionBottom; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (canvas.At(x, y) == kRailColour)
                    rail.push_back(POINT{x, y});
        return rail;
    }

    // The table as drawn, row by row from the top, also written to `path`.
    std::vector<COLORREF> Picture(const char* path)
    {
        m_pTable->View().RenderAndPresent(kRedrawAll, nullptr);
        kel::test::Canvas canvas(kWidth, kHeight);
        m_pTable->Paint(canvas.dc());
        std::vector<COLORREF> out(static_cast<std::size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                out[static_cast<std::size_t>(y) * kWidth + x] = canvas.At(x, y);
        kel::test::WriteBmp(path, kWidth, kHeight,
                            [&out](int x, int y) { return out[static_cast<std::size_t>(y) * kWidth + x]; });
        return out;
    }

    char m_OldDir[MAX_PATH] = {};
    HWND m_hWnd = nullptr;
    std::unique_ptr<CTableWindow> m_pTable;
};

// Pixels of a box that differ between two pictures.
int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, const Box& box)
{
    int n = 0;
    for (int y = std::max(0, box.top); y < std::min(kHeight, box.bottom); ++y)
        for (int x = std::max(0, box.left); x < std::min(kWidth, box.right); ++x)
            n += a[static_cast<std::size_t>(y) * kWidth + x] != b[static_cast<std::size_t>(y) * kWidth + x] ? 1 : 0;
    return n;
}

// Rail points a picture does not show as the rail: a tile lies on them.
std::string RailCovered(const std::vector<POINT>& rail, const std::vector<COLORREF>& picture)
{
    int covered = 0;
    std::string first;
    for (const POINT& p : rail) {
        if (picture[static_cast<std::size_t>(p.y) * kWidth + p.x] == kRailColour)
            continue;
        if (covered++ == 0)
            first = std::to_string(p.x) + "," + std::to_string(p.y);
    }
    return covered == 0 ? std::string() : std::to_string(covered) + " rail points covered, first at " + first;
}

TEST_F(TableFullSeats, EverySeatAtItsFullestStaysClearOfPlatesAndHands)
{
    Deal(-1);
    const std::vector<COLORREF> bare = Picture("table_full_none.bmp");
    const std::vector<POINT> rail = Rail();
    ASSERT_FALSE(rail.empty());
    EXPECT_EQ("", RailCovered(rail, bare)) << "dealt hands and walls";
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        Deal(seat);
        CMahjongClientObj* obj = m_pTable->GameObject();
        CMahjongClientPlayer* p = obj->GetClientPlayer(seat);
        ASSERT_EQ(4, p->GetMeldCount());
        ASSERT_EQ(8, p->GetFlowerCount());
        ASSERT_EQ(static_cast<std::int32_t>(kDiscards), p->GetDiscardCount());
        const int orient = p->GetOrientation();
        const std::string name = "table_full_" + std::to_string(orient) + ".bmp";
        const std::vector<COLORREF> full = Picture(name.c_str());
        const Box table{0, kCaptionBottom, kWidth, kHeight};
        const std::vector<Box> laid = Tiles(*p, false);
        for (const Box& t : laid) {
            EXPECT_TRUE(t.left >= table.left && t.top >= table.top && t.right <= table.right &&
                        t.bottom <= table.bottom)
                << "a tile leaves the table at " << Describe(t);
            for (int o = 0; o < 4; ++o) {
                EXPECT_FALSE(Meets(t, m_pTable->Layout().namePlate[o]))
                    << "a tile at " << Describe(t) << " covers plate " << o;
            }
            for (int other = 0; other < 4; ++other) {
                if (other == seat)
                    continue;
                for (const Box& h : Tiles(*obj->GetClientPlayer(other), true))
                    EXPECT_FALSE(Meets(t, h)) << "a tile at " << Describe(t) << " covers seat " << other << "'s hand";
            }
        }
        for (const Box& t : Tiles(*p, true)) {
            EXPECT_TRUE(t.left >= table.left && t.top >= table.top && t.right <= table.right &&
                        t.bottom <= table.bottom)
                << "a hand tile leaves the table at " << Describe(t);
        }
        for (int other = 0; other < 4; ++other) {
            for (const Box& t : Tiles(*obj->GetClientPlayer(other), true)) {
                for (int o = 0; o < 4; ++o)
                    EXPECT_FALSE(Meets(t, m_pTable->Layout().namePlate[o]))
                        << "seat " << other << "'s hand tile at " << Describe(t) << " covers plate " << o;
            }
        }
        // A side seat's discards read one by one: no glyph covers another's.
        if (orient == 0 || orient == 2) {
            for (const std::vector<Box>& layer : DiscardFaces(*p)) {
                for (std::size_t i = 0; i < layer.size(); ++i)
                    for (std::size_t j = i + 1; j < layer.size(); ++j)
                        EXPECT_FALSE(Meets(layer[i], layer[j]))
                            << "discard glyphs at " << Describe(layer[i]) << " and " << Describe(layer[j]) << " overlap";
            }
        }
        EXPECT_EQ("", RailCovered(rail, full));
        // What the seat adds leaves every plate as the bare table shows it.
        for (int o = 0; o < 4; ++o)
            EXPECT_EQ(0, Differences(bare, full, m_pTable->Layout().namePlate[o])) << "plate " << o;
    }
}

// A new hand's walls at the start of their push, 80 px outward of where
// they rest: they show only where the walls rest, so nothing beyond (the
// rail, the plates, the banner) changes while they slide in.
TEST_F(TableFullSeats, WallsPushedInShowOnlyWhereTheyRest)
{
    Deal(-1);
    const TableLayout& layout = m_pTable->Layout();
    m_pTable->Run(&CTablePlay::OnNewHand, GameMsg::Words(0x35110, 0, {0, 0, 18, 18, 18, 18}).get());
    m_pTable->View().Timeline().Tick(layout.shuffle.Duration());
    const std::vector<COLORREF> start = Picture("table_walls_start.bmp");
    m_pTable->View().Timeline().Tick(layout.pushTile.Duration());
    const std::vector<COLORREF> rest = Picture("table_walls_rest.bmp");
    const Box area = WallRestArea(layout);
    const Box whole{0, 0, kWidth, kHeight};
    EXPECT_EQ(Differences(start, rest, area), Differences(start, rest, whole))
        << "a wall is drawn outside " << Describe(area) << " as it is pushed in";
    EXPECT_GT(Differences(start, rest, area), 0) << "the push starts away from the walls' rest";
}

}  // namespace
