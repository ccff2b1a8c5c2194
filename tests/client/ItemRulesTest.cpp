/*
 * Checks the rules that turn item messages into what the table shows: which gift stays at a seat,
 * what flies between seats, and which text line appears. The planning functions get plain values
 * and return a plan, so the tests need no windows; the own seat is passed in because the player's
 * own use and its later broadcast are treated differently. The remaining tests cover the packing
 * of a finished flight, the wording of the lines and the filtering of expired packages.
 */
#include <gtest/gtest.h>

#include "client/ItemRules.h"

using namespace Items;

namespace {

SeatGiftRecord Shown(std::uint32_t gift, std::uint32_t price)
{
    SeatGiftRecord r;
    r.giftId = gift;
    r.price = price;
    return r;
}

// The two gift ids are set apart because the plan depends on whether the record holds the same
// gift as the body, another one or none (0). The record's seat follows the receiver.
GiftBroadcast Broadcast(std::uint32_t giver, std::uint32_t receiver, std::uint32_t bodyGift,
                        std::uint32_t recordGift, std::uint32_t flyOnly)
{
    GiftBroadcast b;
    b.giver = giver;
    b.receiver = receiver;
    b.giftId = bodyGift;
    b.record.seat = receiver;
    b.record.giftId = recordGift;
    b.flyOnly = flyOnly;
    return b;
}

} // namespace

TEST(ItemRulesTest, GiftUseComparesThePriceOfTheGiftShown)
{
    struct Case {
        const char* what;
        std::uint32_t target;
        SeatGiftRecord shown;
        std::uint32_t price;
        bool showOwn, fly;
        std::uint32_t flyId;
    };
    const std::uint32_t own = 1;
    // The given gift costs 100. A shown one at 50 gives way, one at 100 stays while the flight
    // still plays, and one at 200 stops the flight. For the own seat the price does not count.
    const Case cases[] = {
        {"nothing shown: fly the gift", 2, Shown(0, 0), 100, false, true, 0x10001},
        {"cheaper shown: replace it", 2, Shown(5, 50), 100, false, true, 0x10001},
        {"same price: fly without change", 2, Shown(5, 100), 100, false, true, kNoGiftChange},
        {"dearer shown: nothing", 2, Shown(5, 200), 100, false, false, 0},
        {"to oneself: show it", own, Shown(5, 200), 100, true, false, 0},
        {"not at the table: nothing", kNotSeated, Shown(0, 0), 100, false, false, 0},
    };
    for (const Case& c : cases) {
        const GiftUseEffect e = GiftUseEffectFor(c.target, own, c.shown, 0x10001, c.price);
        EXPECT_EQ(c.showOwn, e.showOwn) << c.what;
        EXPECT_EQ(c.fly, e.fly) << c.what;
        // Without a flight the id means nothing, so the 0 in those rows is a filler and is not
        // compared.
        if (c.fly) {
            EXPECT_EQ(c.flyId, e.flyId) << c.what;
        }
    }
}

TEST(ItemRulesTest, GiftBroadcastBranches)
{
    const std::uint32_t own = 0;
    struct Case {
        const char* what;
        GiftBroadcast b;
        bool hide, store, show, fly;
        std::uint32_t flyId;
        bool line;
    };
    // An empty record hides the gift even when flyOnly is 1, so it is looked at before that flag.
    // With ids 9 and 8, flyOnly 1 gives a flight that changes nothing, while 0 hides the gift and
    // writes no line. From the own seat only the line is left.
    const Case cases[] = {
        {"away, no gift", Broadcast(1, kNotSeated, 9, 0, 0), false, false, false, false, 0, false},
        {"away, a gift", Broadcast(1, kNotSeated, 9, 9, 0), false, false, false, false, 0, true},
        {"record empty hides", Broadcast(1, 2, 9, 0, 1), true, false, false, false, 0, false},
        {"new gift flies", Broadcast(1, 2, 9, 9, 0), false, true, false, true, 9, true},
        {"to oneself shows", Broadcast(2, 2, 9, 9, 0), false, true, true, false, 0, true},
        {"from the own seat: line only", Broadcast(own, 2, 9, 9, 0), false, false, false, false, 0, true},
        {"fly only", Broadcast(1, 2, 9, 8, 1), false, false, false, true, kNoGiftChange, true},
        {"fly only from the own seat", Broadcast(own, 2, 9, 8, 1), false, false, false, false, 0, true},
        {"another gift stays: hide", Broadcast(1, 2, 9, 8, 0), true, false, false, false, 0, false},
    };
    for (const Case& c : cases) {
        const GiftBroadcastPlan p = PlanGiftBroadcast(c.b, own);
        EXPECT_EQ(c.hide, p.hide) << c.what;
        EXPECT_EQ(c.store, p.store) << c.what;
        EXPECT_EQ(c.show, p.show) << c.what;
        EXPECT_EQ(c.fly, p.fly) << c.what;
        EXPECT_EQ(c.line, p.line) << c.what;
        // Redraw has no column: it is expected whenever the receiver sits at the table, even if
        // nothing else happens there.
        EXPECT_EQ(c.b.receiver != kNotSeated, p.redraw) << c.what;
        if (c.fly) {
            EXPECT_EQ(c.flyId, p.flight.itemId) << c.what;
            EXPECT_EQ(c.b.giver, p.flight.from) << c.what;
            EXPECT_EQ(c.b.receiver, p.flight.to) << c.what;
            EXPECT_EQ(kFlyGift, p.flight.kind) << c.what;
        }
    }
}

TEST(ItemRulesTest, PropBroadcastPlaysOnOneselfAndFliesToOthers)
{
    PropBroadcast b;
    b.user = 2;
    b.target = 2;
    b.propId = 0x20003;
    // User and target are both seat 2 while the own seat is 0, so the prop plays in place instead
    // of flying.
    EXPECT_TRUE(PlanPropBroadcast(b, 0).playOnTarget);
    b.target = 3;
    const PropBroadcastPlan p = PlanPropBroadcast(b, 0);
    EXPECT_FALSE(p.playOnTarget);
    ASSERT_TRUE(p.fly);
    EXPECT_EQ(0x20003u, p.flight.itemId);
    EXPECT_EQ(kFlyProp, p.flight.kind);
    // The own use already played it; a target away is only a line.
    EXPECT_FALSE(PlanPropBroadcast(b, 2).fly);
    b.target = kNotSeated;
    EXPECT_FALSE(PlanPropBroadcast(b, 0).fly);
}

TEST(ItemRulesTest, FlightDoneKeepsTheWholeItemId)
{
    // 0xFFFF and 0x10000 lie on both sides of the 16-bit limit: an id packed into a half word
    // would come back from 0x10000 as 0. Seat and kind have to survive next to the full id.
    for (std::uint32_t id : {0u, 0xFFFFu, 0x10000u, 0x7FFFFFFFu, kNoGiftChange}) {
        const auto packed = PackFlightDone(3, id, kFlyGift);
        const FlightDone d = UnpackFlightDone(packed.first, packed.second);
        EXPECT_EQ(3u, d.seat);
        EXPECT_EQ(id, d.itemId);
        EXPECT_EQ(kFlyGift, d.kind);
    }
}

TEST(ItemRulesTest, LinesNameBothSidesAndTheItem)
{
    // The wording differs in small ways that the comparison holds fast: GiftLine has spaces around
    // the count and a plain comma, the other two a full-width comma and no space after the count.
    EXPECT_EQ("甲 给 乙 赠送了 2 个 玫瑰, 更多欢乐请关注青檀麻将商城！", GiftLine("甲", "乙", 2, "玫瑰"));
    EXPECT_EQ("甲 对 乙 使用了 1个鸡蛋，更多欢乐请关注青檀麻将商城！", PropLine("甲", "乙", 1, "鸡蛋"));
    EXPECT_EQ("甲 给 乙 赠送了 1个熊猫表情包，更多欢乐请关注青檀麻将商城！", FacePackageLine("甲", "乙", 1, "熊猫"));
}

TEST(ItemRulesTest, ExpiryKeepsLaterPackagesInOrder)
{
    std::vector<FacePackageRecord> records(4);
    const char* expiries[] = {"2030-05-01 00:00:00", "2020-01-01 00:00:00", "garbage", "2031-01-01"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].packageId = std::uint32_t(500 + i);
        std::snprintf(records[i].expiry, sizeof records[i].expiry, "%s", expiries[i]);
    }
    std::vector<FacePackageRecord> out;
    // Only the 2020 package lies before the given time. The others keep their order, and the last
    // shows that a date without a time is read as well.
    ASSERT_TRUE(FilterExpiredPackages(records, "2025-06-01 12:00:00", out));
    ASSERT_EQ(3u, out.size());
    EXPECT_EQ(500u, out[0].packageId);
    EXPECT_EQ(502u, out[1].packageId);  // unreadable: kept
    EXPECT_EQ(503u, out[2].packageId);

    ASSERT_TRUE(FilterExpiredPackages(records, "2040-01-01", out));
    // Both readable dates left are before 2040, so the one that remains is the unreadable record.
    EXPECT_EQ(1u, out.size());
    EXPECT_FALSE(FilterExpiredPackages(records, "", out));
    EXPECT_TRUE(out.empty());
}
