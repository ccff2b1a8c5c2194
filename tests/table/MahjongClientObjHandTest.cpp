// A won hand laid down on the table: each seat's tiles keep their places
// along the row and lie on the meld row's line, so a shown hand stays on
// the table whatever side of the hand the theme puts the melds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/table/FakeTableHost.h"
#include "table/GameMessages.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "table/TileSprite.h"
#include "tests/table/GameMsgWords.h"

namespace {

constexpr std::int32_t kTableWidth = 1024;
constexpr std::int32_t kTableHeight = 740;

// The generated theme's arrangement and own tile sizes: the own melds right
// of the hand, the top seat's melds left of it.
TableLayout MeldsBesideTheHand()
{
    // Starts from the default layout and replaces the entries that decide where hands and melds
    // lie. Images 0 to 3 are standing tiles and 4 to 7 laid ones, indexed by orientation. For
    // orientation 3 the hand starts at x 100 and the melds at 664.
    TableLayout t = DefaultTableLayout();
    t.images[3] = {36, 50, 36};
    t.images[7] = {26, 38, 8};
    t.handFirst[0] = {96, 124};
    t.handFirst[1] = {690, 60};
    t.handFirst[2] = {906, 560};
    t.handFirst[3] = {100, 664};
    t.showFirst[0] = {96, 560};
    t.showFirst[1] = {300, 60};
    t.showFirst[2] = {906, 120};
    t.showFirst[3] = {664, 676};
    return t;
}

// Gives the fake host a layout of its own. It keeps a copy, so the reference returned by GetLayout
// holds for as long as the host does.
class LayoutHost : public CFakeTableHost {
public:
    explicit LayoutHost(const TableLayout& layout) : m_Layout(layout) {}
    const TableLayout& GetLayout() const override { return m_Layout; }

private:
    TableLayout m_Layout;
};

using kel::test::Msg;

struct Place {
    std::int32_t x;
    std::int32_t y;
};

// Runs each test on both layouts: false takes the default one, true the one with the melds beside
// the hand. SetUp brings the table through seats, walls and deal, so a test starts with seat 0 as
// banker holding the full winning hand.
class LaidHandTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        host = std::make_unique<LayoutHost>(GetParam() ? MeldsBesideTheHand() : DefaultTableLayout());
        obj = std::make_unique<CMahjongClientObj>(host.get(), host.get());
        MahJongInitParam p{};
        p.playerCount = 4;
        p.ruleFlags = 0x1F;
        p.dealTake = 2;
        p.dealRounds = 3;
        ASSERT_EQ(obj->InitInstance(&p, host.get()), 1);
        obj->SetSeatSlots(Msg(0x35105, {0, 1, 2, 3, 0, 0xFFFFFFFFu}).get());
        obj->Reset();
        obj->OnWallBuild(Msg(0x35110, {0, 0, 17, 17, 17, 17}).get());
        std::vector<std::uint32_t> deal = {0, 7, 14};
        for (std::uint32_t code : kWinning)
            deal.push_back(code);
        obj->OnDeal(Msg(0x35112, deal).get());
        // The deal runs on a thread of its own. Without this wait a test would read hands that are
        // still being filled.
        obj->JoinDeal();
    }

    // Takes the positions by value, because the next LayoutHand moves the same sprites. The two
    // lists can be compared index by index as long as the hand itself does not change in between.
    static std::vector<Place> Places(CMahjongClientPlayer& p)
    {
        std::vector<Place> out;
        for (std::int32_t i = 0; i < p.GetHandCount(); ++i) {
            const auto* t = static_cast<const CTileSprite*>(p.GetHandTile(i));
            out.push_back({t->X(), t->Y()});
        }
        return out;
    }

    // 1-9 wan, 1-2-3 tiao and the east pair.
    const std::vector<std::uint32_t> kWinning = {0x001, 0x011, 0x021, 0x031, 0x041, 0x051, 0x061,
                                                 0x071, 0x081, 0x101, 0x111, 0x121, 0x301, 0x302};
    // Declared before the object, which holds pointers to the host: members are destroyed in
    // reverse order, so the object goes first.
    std::unique_ptr<LayoutHost> host;
    std::unique_ptr<CMahjongClientObj> obj;
};

TEST_P(LaidHandTest, EverySeatsShownHandLiesOnItsMeldLineWhereItStood)
{
    const TableLayout& layout = host->GetLayout();
    for (std::int32_t seat = 0; seat < 4; ++seat) {
        CMahjongClientPlayer* p = obj->GetClientPlayer(seat);
        ASSERT_NE(p, nullptr);
        p->LayoutHand(true, seat == 0);
        const std::vector<Place> standing = Places(*p);
        ASSERT_GE(standing.size(), 13u);
        p->LayoutHand(false, true);
        const std::int32_t o = p->GetOrientation();
        const TileImageEntry& e = layout.images[o + 4];
        const std::vector<Place> laid = Places(*p);
        for (std::size_t i = 0; i < laid.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "seat " << seat << " tile " << i);
            EXPECT_EQ(static_cast<const CTileSprite*>(p->GetHandTile(static_cast<std::int32_t>(i)))->GetImageIndex(),
                      o + 4);
            // Orientations 0 and 2 have hands that run down the screen. Laying one down moves its
            // x to the meld line and leaves y alone; for the other two orientations x and y change
            // roles.
            if (o == 0 || o == 2) {
                EXPECT_EQ(laid[i].x, layout.showFirst[o].x);
                EXPECT_EQ(laid[i].y, standing[i].y);
            } else {
                EXPECT_EQ(laid[i].y, layout.showFirst[o].y);
                EXPECT_EQ(laid[i].x, standing[i].x);
            }
            EXPECT_GE(laid[i].x, 0);
            EXPECT_GE(laid[i].y, 0);
            EXPECT_LE(laid[i].x + e.width, kTableWidth);
            EXPECT_LE(laid[i].y + e.height, kTableHeight);
        }
    }
}

TEST_P(LaidHandTest, TheOwnSelfDrawnWinShowStaysLeftOfTheMelds)
{
    // Winner, source, winning tile, flags, kind, tile count and show time, followed by the codes.
    // Winner and source are both seat 0, which makes the win self-drawn.
    std::vector<std::uint32_t> body = {0, 0, 0x302, 0x10, 0, 14, 1000};
    body.insert(body.end(), kWinning.begin(), kWinning.end());
    obj->OnWinShow(Msg(0x8003511C, body, 0).get());
    CMahjongClientPlayer* own = obj->GetOwnPlayer();
    ASSERT_EQ(own->GetHandCount(), 14);
    const TableLayout& layout = host->GetLayout();
    const TileImageEntry& e = layout.images[7];
    for (const Place& at : Places(*own)) {
        EXPECT_EQ(at.y, layout.showFirst[3].y);
        EXPECT_LE(at.x + e.width, kTableWidth);
        // This limit applies where the melds start to the right of the hand. In the second layout
        // they start at 664, so even the fourteenth tile has to end there or before.
        if (layout.showFirst[3].x > layout.handFirst[3].x) {
            EXPECT_LE(at.x + e.width, layout.showFirst[3].x);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LaidHandTest, ::testing::Values(false, true));

}  // namespace
