// The item link against a recording service and frame: the service's
// events, the server's item records, and the player's item use.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "table/AnimGroups.h"
#include "graphics/AnimTimeline.h"
#include "base/LittleEndian.h"
#include "tests/windows/ItemFakes.h"
#include "windows/Item.h"

namespace {

using kel::test::Calls;
using kel::test::FakeHost;
using kel::test::FakeService;
using kel::test::Reply;

// Drives CItem from its three sides, the service's events, the server's blocks and the player's
// clicks, and compares what reaches the recording service and frame. Record builds the bytes of a
// server item record, while ItemLinkTest attaches a fake service and empties the call log so that
// each of its tests starts clean. Many tests run in stages on one CItem, so state such as
// balances, the chosen item or the spectator flag carries over from one stage to the next. The
// flight tests at the end need no CItem: they check the path, the timeline entry and its run on a
// real timeline.
struct Record
{
    std::string user = "alice";
    std::int32_t source = 0, target = 1;
    std::uint32_t code = 11004, flag = 0, mode = 0, mask = 0;
    std::int32_t count = 1;

    // The name has the 40 bytes from 12 to 52 and is copied without a length check or terminator,
    // so keep it under 40 characters. The 5 and 6 at the end are fixed values that come back as
    // the last two arguments of ShowItemEffect.
    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> b(ItemMsg::kRecordSize, 0);
        kel::WriteU32LE(&b[0], GameMsg::kItemRecord);
        std::memcpy(&b[12], user.data(), user.size());
        kel::WriteU32LE(&b[52], static_cast<std::uint32_t>(source));
        kel::WriteU32LE(&b[56], static_cast<std::uint32_t>(target));
        kel::WriteU32LE(&b[60], code);
        kel::WriteU32LE(&b[64], flag);
        kel::WriteU32LE(&b[68], mode);
        kel::WriteU32LE(&b[72], mask);
        kel::WriteU32LE(&b[76], static_cast<std::uint32_t>(count));
        kel::WriteU32LE(&b[80], 5);
        kel::WriteU32LE(&b[84], 6);
        return b;
    }
};

class ItemLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto service = std::make_unique<FakeService>(calls);
        // The raw pointer is taken before the move, since the item owns the service afterwards; it
        // is good only while the item keeps that service.
        fake = service.get();
        item.Attach(std::move(service), ItemMsg::RegisterVersion(2, 3));
        // Drops the Register line that Attach produced, which has a test of its own.
        calls.clear();
    }

    void Deliver(const std::vector<std::uint8_t>& block) { item.OnItemReply(block.data(), block.size()); }
    void Record_(const Record& r)
    {
        const auto b = r.Bytes();
        item.OnServerRecord(b.data(), b.size());
    }

    // The log and the host are declared before the item, so they are destroyed after it and its
    // service, which refer to them.
    Calls calls;
    FakeHost host;
    FakeService* fake = nullptr;
    CItem item{&host};
};

// The arguments arrive in reverse: the id is at index 5, the value at 4, the mode at 3 and the
// cursor 0x5151 at 0. The 9 at index 2 comes back as byte 17 of the request.
kel::ItemEventArgs ChosenArgs(std::int64_t id, double value, std::int64_t mode)
{
    // Index 0 is the last argument.
    return {kel::ItemEventArg::Integer(0x5151), kel::ItemEventArg::Integer(0), kel::ItemEventArg::Integer(9),
            kel::ItemEventArg::Integer(mode), kel::ItemEventArg::Real(value), kel::ItemEventArg::Integer(id)};
}

}  // namespace

TEST(ItemLink, RegistersOnAttachAndSaysOnceWhenTheServiceIsMissing)
{
    Calls calls;
    FakeHost host;
    CItem item(&host);
    item.Attach(std::make_unique<FakeService>(calls), ItemMsg::RegisterVersion(2, 3));
    ASSERT_EQ(calls.size(), 1u);
    // Version 2, 3 is packed as 0x0203 in the upper half of the word: 0x02030000.
    EXPECT_EQ(calls[0], "Register 20080 Kelmora " + std::to_string((((2u << 8) | 3u) << 16)));

    CItem missing(&host);
    missing.Attach(nullptr, 0);
    missing.StartSession();
    missing.PostGameEvent(11003);
    const auto reply = Reply({{1, 1}}, ItemMsg::kYesNo);
    missing.OnItemReply(reply.data(), reply.size());
    // The missing service is met by the attach and three further calls, yet the host hears of it
    // once. The first item shares this host and adds no report.
    EXPECT_EQ(host.m_nDownReports, 1);
}

TEST_F(ItemLinkTest, ServiceCallsInOrder)
{
    item.StartSession();
    item.ResetServerStates();
    item.PostGameEvent(11003);
    item.SetUseFinished(11005, 1);
    item.SetUseFinished(11005, 0);
    // Id 0 means no item: the call is refused and leaves no line in the log.
    EXPECT_FALSE(item.CancelItem(0));
    item.CancelItem(77);
    // The reset covers the nine codes 11000 to 11008. A posted event sets the item's flag before
    // its state. SetUseFinished passes the flag on inverted, so finished 1 is logged as 0 and
    // finished 0 as 1.
    EXPECT_EQ(calls, (Calls{"SetBalances 0 0", "Open", "Start", "SetState 11000 0", "SetState 11001 0",
                            "SetState 11002 0", "SetState 11003 0", "SetState 11004 0", "SetState 11005 0",
                            "SetState 11006 0", "SetState 11007 0", "SetState 11008 0", "SetItemFlag 11003 1",
                            "SetState 11003 1", "SetItemFlag 11005 0", "SetItemFlag 11005 1", "SetItemFlag 77 0"}));

    // The list's codes, as many as the message holds.
    std::vector<std::uint8_t> list(16, 0);
    // The word at 8 is the state given to each listed code. The count at 12 claims three codes but
    // two follow, so the reading must stop at the end of the block.
    kel::WriteU32LE(&list[8], 4);
    kel::WriteU32LE(&list[12], 3);
    kel::AppendU32LE(list, 501);
    kel::AppendU32LE(list, 502);
    calls.clear();
    item.OnItemList(list.data(), list.size());
    EXPECT_EQ(calls, (Calls{"SetState 501 4", "SetState 502 4"}));

    // A failing service is logged and reported once; the game goes on.
    fake->m_bFail = true;
    // Several calls fail here, but the count of reports stays at one.
    item.StartSession();
    item.PostGameEvent(11003);
    EXPECT_EQ(host.m_nDownReports, 1);
}

TEST_F(ItemLinkTest, ItemChosenSendsTheChoiceWithTheWholeId)
{
    // The value is 2^32 + 5, which a double holds exactly; it must arrive whole, as low word 5 and
    // high word 1. The returned 0 is S_OK.
    ASSERT_EQ(item.OnEventFiringObjectInvoke(1, ChosenArgs(0x12345678, 4294967301.0, 3)), 0);
    EXPECT_EQ(item.GetItemCursor(), 0x5151u);
    EXPECT_EQ(host.m_nCursorRefreshes, 1);
    EXPECT_EQ(item.GetCurItemId(), 0x12345678u);
    ASSERT_EQ(host.m_sent.size(), 1u);
    EXPECT_EQ(host.m_sent[0].id, 0x2110u);
    const auto& b = host.m_sent[0].body;
    ASSERT_EQ(b.size(), 64u);
    EXPECT_EQ(kel::ReadU32LE(&b[0]), 0x12345678u);
    EXPECT_EQ(kel::ReadU32LE(&b[4]), 0u);
    EXPECT_EQ(kel::ReadU32LE(&b[8]), 5u);  // 2^32 + 5
    EXPECT_EQ(kel::ReadU32LE(&b[12]), 1u);
    EXPECT_EQ(b[16], 2);  // seat 6 masked
    EXPECT_EQ(b[17], 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[18]), "alice");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[38]), "room");

    // Mode other than 3 keeps the cursor; too few or mistyped arguments
    // are refused and still answered S_OK.
    item.OnEventFiringObjectInvoke(1, ChosenArgs(8, 1.0, 1));
    EXPECT_EQ(host.m_nCursorRefreshes, 1);
    kel::ItemEventArgs shortArgs = ChosenArgs(9, 1.0, 3);
    shortArgs.pop_back();
    EXPECT_EQ(item.OnEventFiringObjectInvoke(1, shortArgs), 0);
    kel::ItemEventArgs textArgs = ChosenArgs(9, 1.0, 3);
    textArgs[5] = kel::ItemEventArg::Text("9");
    EXPECT_EQ(item.OnEventFiringObjectInvoke(1, textArgs), 0);
    EXPECT_EQ(item.OnEventFiringObjectInvoke(1, {}), 0);
    EXPECT_EQ(item.OnEventFiringObjectInvoke(99, {}), 0);
    // The first choice and the one with mode 1 were sent; the short, mistyped and empty argument
    // lists and the unknown event 99 added nothing.
    EXPECT_EQ(host.m_sent.size(), 2u);
}

TEST_F(ItemLinkTest, OtherEvents)
{
    // 2: the block goes out as its header says; an oversize one does not.
    std::vector<std::uint8_t> block(12, 0);
    // The plain header is 8 bytes, the id and the body length, so the body here is the last 4
    // bytes of the block.
    kel::WriteU32LE(&block[0], 0x2111);
    kel::WriteU32LE(&block[4], 4);
    kel::WriteU32LE(&block[8], 0xABCD);
    item.OnEventFiringObjectInvoke(2, {kel::ItemEventArg::Pointer(block.data())});
    // The same block now claims a body of 0x7FFFFFFF bytes. It has to be refused on the length
    // alone, because the buffer holds only 4.
    kel::WriteU32LE(&block[4], 0x7FFFFFFF);
    item.OnEventFiringObjectInvoke(2, {kel::ItemEventArg::Pointer(block.data())});
    // A number where a pointer is expected must not be used as an address.
    item.OnEventFiringObjectInvoke(2, {kel::ItemEventArg::Integer(1234)});
    ASSERT_EQ(host.m_sent.size(), 1u);
    EXPECT_EQ(host.m_sent[0].id, 0x2111u);
    EXPECT_EQ(host.m_sent[0].code, 0u);
    EXPECT_EQ(host.m_sent[0].body, (std::vector<std::uint8_t>{0xCD, 0xAB, 0, 0}));
    // An id with bit 31 has a 12-byte header: its code word goes on with it.
    std::vector<std::uint8_t> answer(16, 0);
    kel::WriteU32LE(&answer[0], 0x80002111u);
    kel::WriteU32LE(&answer[4], 4);
    kel::WriteU32LE(&answer[8], 7);
    // With the longer header the body starts at 12 instead of 8, and the 7 before it is the code.
    kel::WriteU32LE(&answer[12], 0x1234);
    item.OnEventFiringObjectInvoke(2, {kel::ItemEventArg::Pointer(answer.data())});
    ASSERT_EQ(host.m_sent.size(), 2u);
    EXPECT_EQ(host.m_sent[1].id, 0x80002111u);
    EXPECT_EQ(host.m_sent[1].code, 7u);
    EXPECT_EQ(host.m_sent[1].body, (std::vector<std::uint8_t>{0x34, 0x12, 0, 0}));
    host.m_sent.clear();

    // 3: the blink, then the states reset; 4: the text in a timed box.
    item.OnEventFiringObjectInvoke(3, {});
    EXPECT_EQ(host.m_nBlinks, 1);
    // One SetState for each of the codes 11000 to 11008; nothing had been logged before in this
    // test.
    EXPECT_EQ(calls.size(), 9u);
    item.OnEventFiringObjectInvoke(4, {kel::ItemEventArg::Text("hello")});
    item.OnEventFiringObjectInvoke(4, {kel::ItemEventArg::Integer(3)});
    // The number sent with event 4 is not a text and shows no box.
    EXPECT_EQ(host.m_messages, (std::vector<std::string>{"hello/5"}));

    // 5: index 2 the first balance, index 1 the second; an amount taking a
    // balance below zero is skipped for that balance only.
    calls.clear();
    // The parameters follow the reversed order of the arguments, so the second balance is named
    // first.
    const auto balances = [](std::int64_t second, std::int64_t first) {
        return kel::ItemEventArgs{kel::ItemEventArg::Integer(0), kel::ItemEventArg::Integer(second),
                                  kel::ItemEventArg::Integer(first)};
    };
    item.OnEventFiringObjectInvoke(5, balances(20, 10));
    item.OnEventFiringObjectInvoke(5, balances(-5, -11));
    item.OnEventFiringObjectInvoke(5, balances(-16, 0x7FFFFFFFLL));
    // From 0 and 0 the first event gives 10 and 20. Next, 10 - 11 would be below zero and is
    // skipped, while 20 - 5 = 15 is taken. Last, 10 + 0x7FFFFFFF does not fit 32 bits and 15 - 16
    // is negative, so both stay; the service is still told the balances.
    EXPECT_EQ(calls, (Calls{"SetBalances 10 20", "SetBalances 10 15", "SetBalances 10 15"}));
}

TEST_F(ItemLinkTest, SeatStepSendsTheRequest)
{
    Deliver(Reply({{1, 1}, {1, 1}}, ItemMsg::kWithTexts, {"whom?", "and then?"}));
    EXPECT_EQ(host.m_prompts, (std::vector<std::string>{"<hidden>"}));  // the first step shows none
    ASSERT_TRUE(item.HasUsableItem());
    // x 500 lies beyond the four seats, so the step stays open and nothing is marked or sent.
    item.OnUseItem(500, 0);  // no seat there
    EXPECT_TRUE(host.m_sent.empty());
    // x 250 is seat 2, which fills the first step; the use moves on and shows the second step's
    // text.
    item.OnUseItem(250, 0);
    EXPECT_EQ(host.m_prompts.back(), "and then?");
    // Seat 0 is a valid pick, not a missing one. It completes the last step, which hides the
    // prompt and sends the request without a confirmation.
    item.OnUseItem(50, 0);
    EXPECT_EQ(host.m_marks, (std::vector<std::string>{"seat 2", "seat 0"}));
    EXPECT_EQ(host.m_prompts.back(), "<hidden>");
    EXPECT_FALSE(item.HasUsableItem());

    ASSERT_EQ(host.m_sent.size(), 1u);
    EXPECT_EQ(host.m_sent[0].id, GameMsg::kItemRequest);
    const auto& b = host.m_sent[0].body;
    ASSERT_EQ(b.size(), 64u + 2 * 28);
    EXPECT_EQ(b[16], 6);  // the seat's low byte, not masked
    // Both bytes carry the seat here, unlike the choice message, where they were the masked seat
    // and the 9 from the event.
    EXPECT_EQ(b[17], 6);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[18]), "alice");
    // The current step equals the number of entries, which means the use is past its last step.
    EXPECT_EQ(kel::ReadI32LE(&b[60]), 2);
    EXPECT_EQ(kel::ReadI32LE(&b[72]), 2);
    // The second entry starts at 64 + 28 = 92 and its first pick at 100: seat 0. The first entry's
    // pick, seat 2, is at 72.
    EXPECT_EQ(kel::ReadI32LE(&b[100]), 0);
}

TEST_F(ItemLinkTest, OwnTilesToggleAndStopAtTheNeededCount)
{
    item.SelectItem(0);  // a Yes/No use confirms with its button
    Deliver(Reply({{3, 2}}, ItemMsg::kYesNo));
    item.OnUseItem(0x11, 0);
    // One pick of the two needed is already enough to enable the Yes button.
    EXPECT_TRUE(host.m_bYesEnabled);
    item.OnUseItem(0x12, 0);
    item.OnUseItem(0x13, 0);  // refused: two are needed
    item.OnUseItem(0x11, 0);  // picked again: unpicked
    EXPECT_EQ(host.m_marks, (std::vector<std::string>{"mark 17", "mark 18", "unmark 17"}));
    // 0x11 was shown and then withdrawn, so its last state is false. 0x13 is absent because its
    // pick was refused before it reached the frame.
    EXPECT_EQ(host.m_yesNo, (std::map<std::uint32_t, bool>{{0x11, false}, {0x12, true}}));
    EXPECT_TRUE(host.m_sent.empty());
    EXPECT_TRUE(item.HasUsableItem());

    item.ConfirmUse();
    ASSERT_EQ(host.m_sent.size(), 1u);
    // Confirming sends the step as it stands: the count is the one pick made, not the two asked
    // for, and the pick left moves up to the first slot.
    EXPECT_EQ(kel::ReadI32LE(&host.m_sent[0].body[68]), 1);  // one picked
    EXPECT_EQ(kel::ReadI32LE(&host.m_sent[0].body[72]), 0x12);
    EXPECT_FALSE(item.HasUsableItem());
    EXPECT_EQ(item.GetItemData().GetAllowFlag(), 1u);

    // A spectator picks no tiles.
    host.m_bSpectator = true;
    Deliver(Reply({{3, 1}}, ItemMsg::kYesNo));
    item.OnUseItem(0x15, 0);
    // The three marks are from the first part; the spectator's click added none.
    EXPECT_EQ(host.m_marks.size(), 3u);
}

TEST_F(ItemLinkTest, TilePickerStep)
{
    // Chooses item 42 first, so that there is an id to give back and a cursor to clear. The choice
    // itself sends a message, which is why the logs are emptied next.
    item.OnEventFiringObjectInvoke(1, ChosenArgs(42, 0, 3));
    host.m_sent.clear();
    calls.clear();

    // Cancelled: the item is given back and the cursor cleared.
    Deliver(Reply({{7, 1}}, ItemMsg::kWithTexts));
    // The picker runs while the reply is being handled, and the host's answer of 0 counts as
    // cancelled.
    EXPECT_EQ(calls, (Calls{"SetItemFlag 42 0"}));
    EXPECT_EQ(item.GetItemCursor(), 0u);
    EXPECT_FALSE(item.HasUsableItem());

    // A tile: picked and sent at once.
    host.m_nPickerAnswer = 0x25;
    // The same reply with a picked tile sends the request with no click from the player.
    Deliver(Reply({{7, 1}}, ItemMsg::kWithTexts));
    ASSERT_EQ(host.m_sent.size(), 1u);
    EXPECT_EQ(kel::ReadI32LE(&host.m_sent[0].body[72]), 0x25);

    // A spectator's picker step ends at once.
    host.m_bSpectator = true;
    // The picker would still answer 0x25, so it is the spectator flag alone that keeps a second
    // request from going out.
    Deliver(Reply({{7, 1}}, ItemMsg::kWithTexts));
    EXPECT_FALSE(item.HasUsableItem());
    EXPECT_EQ(host.m_sent.size(), 1u);

    // CancelUse gives the item back.
    item.OnEventFiringObjectInvoke(1, ChosenArgs(43, 0, 1));
    host.m_bSpectator = false;
    // A seat step waits for a click, which leaves a use under way for CancelUse to end.
    Deliver(Reply({{1, 1}}, ItemMsg::kWithTexts));
    calls.clear();
    EXPECT_TRUE(item.CancelUse());
    EXPECT_EQ(calls, (Calls{"SetItemFlag 43 0"}));
    EXPECT_EQ(item.GetCurItemId(), 0u);
}

TEST_F(ItemLinkTest, ServerRecords)
{
    Record r;
    r.mode = 1;
    r.code = 600;
    r.mask = 2 | 1 | 64;
    Record_(r);
    // The strings are joined into a single message shown for 10 seconds, in a fixed order that
    // does not follow the resource numbers.
    EXPECT_EQ(host.m_messages, (std::vector<std::string>{"[13262][13257][13261][13256]/10"}));
    r.mask = 16;
    Record_(r);
    r.user = "bob";
    r.mask = 2;
    Record_(r);
    // Neither the mask of 16 nor a record naming another user adds a message, though mask 2 is
    // among the bits shown before.
    EXPECT_EQ(host.m_messages.size(), 1u);

    calls.clear();
    // With flashes off the two records below can show no effect, so the log holds just the flag
    // and state calls.
    host.m_bShowFlash = false;
    Record mode0;
    mode0.code = 11004;
    Record_(mode0);
    mode0.code = 11005;
    Record_(mode0);
    // Both lines are from 11004; the record with 11005 leads to no call.
    EXPECT_EQ(calls, (Calls{"SetItemFlag 11004 1", "SetState 11004 1"}));

    // The effect plays when flashes are shown or the code is an effect
    // code; a flight only between two seats.
    calls.clear();
    host.m_flights.clear();
    Record fx;
    fx.user = "bob";
    fx.code = 60001;
    fx.source = 2;
    fx.target = 0;
    Record_(fx);
    // The effect is placed at the target: seat 0 is view 1, which the fake host puts at 100,7. The
    // text is asked for first, since without one nothing is shown.
    EXPECT_EQ(calls, (Calls{"QueryItemText 60001", "ShowItemEffect 60001 100,7 5 6"}));
    // The flight packs two views: seat 2 is view 3 in the upper half, seat 0 is view 1 in the
    // lower.
    EXPECT_EQ(host.m_flights, (std::vector<std::uint32_t>{(3u << 16) + 1u}));
    calls.clear();
    // Three records that must stay silent, each differing in one field from the one that played: a
    // flag of 1, a count of 0, and a code that is no effect code while flashes are off. The fields
    // are put back in between so that each cause is tested alone.
    fx.flag = 1;
    Record_(fx);
    fx.flag = 0;
    fx.count = 0;
    Record_(fx);
    fx.count = 1;
    fx.code = 70000;
    Record_(fx);
    EXPECT_TRUE(calls.empty());
    host.m_bShowFlash = true;
    fx.code = 404;  // no effect text: nothing shown
    Record_(fx);
    EXPECT_EQ(calls, (Calls{"QueryItemText 404"}));

    // A short record is refused.
    calls.clear();
    auto shortRecord = mode0.Bytes();
    // The last field starts at byte 84 and ends at 88, so 87 is one byte short of a whole record.
    shortRecord.resize(87);
    item.OnServerRecord(shortRecord.data(), shortRecord.size());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ItemLinkTest, SeatEventTable)
{
    Record r;
    r.user = "bob";
    r.count = 0;
    // Four records from seat 0; only 11004 and 11006 are entered in the table, in order of
    // arrival.
    for (std::uint32_t code : {11004u, 11005u, 11006u, 600u})
        r.code = code, Record_(r);
    const std::int32_t view = 1;  // seat 0's view
    EXPECT_EQ(item.GetSeatEventCount(view), 2u);
    EXPECT_EQ(item.GetSeatEvent(view, 0), 11004u);
    EXPECT_EQ(item.GetSeatEvent(view, 1), 11006u);
    // Reading past the entries gives 0xFFFFFFFF rather than a neighbouring value.
    EXPECT_EQ(item.GetSeatEvent(view, 2), 0xFFFFFFFFu);

    // Six places per seat; the rest of the table is untouched.
    for (int i = 0; i < 8; ++i)
        item.AddSeatEvent(view, 11004);
    // Two entries were there already, so four of the eight calls fit and the rest are dropped.
    EXPECT_EQ(item.GetSeatEventCount(view), 6u);
    EXPECT_EQ(item.GetSeatEventCount(view + 1), 0u);
    // Views run from 0 to 3; one on either side must be ignored and not written outside the table.
    item.AddSeatEvent(4, 11004);
    item.AddSeatEvent(-1, 11004);
    item.ResetSeats();
    EXPECT_EQ(item.GetSeatEventCount(view), 0u);
    // The reset empties the places as well as the count.
    EXPECT_EQ(item.GetSeatEvent(view, 0), 0xFFFFFFFFu);
}

TEST(ItemFlight, MovesFromTheSourceCentreTowardsTheTarget)
{
    // The rectangles are left, top, right, bottom, so the source centre is 50, 25.
    const std::int32_t from[4] = {0, 0, 100, 50};
    const std::int32_t to[4] = {300, 200, 400, 250};
    const kel::ItemFlightPoint first = kel::ItemFlightAt(from, to, 1, 4, 3);
    EXPECT_EQ(first.x, 50);
    EXPECT_EQ(first.y, 25);
    EXPECT_EQ(first.nFrame, 0);
    const kel::ItemFlightPoint last = kel::ItemFlightAt(from, to, 4, 4, 3);
    // Step 1 has covered 0/4 of the way and step 4 has covered 3/4, so the last point is 225 + 50
    // = 275 and 150 + 25 = 175, still short of the target.
    EXPECT_EQ(last.x, 300 * 3 / 4 + 50);
    EXPECT_EQ(last.y, 200 * 3 / 4 + 25);
    EXPECT_EQ(last.nFrame, 0);  // frame 3 of 3 wraps
    // No steps or frames: one step, one frame.
    EXPECT_EQ(kel::ItemFlightAt(from, to, 2, 0, 0).nFrame, 0);
}

TEST(ItemFlight, EntryTakesTheThemeTimingOrTheBuiltInOne)
{
    // The last frame is counted from 0, so 8 steps want 7, and the built-in flight's 12 stands for
    // 13 steps.
    struct Case {
        std::int32_t interval, steps;
        bool animationsOn;
        std::uint32_t wantInterval, wantLastFrame;
    };
    const Case cases[] = {
        {40, 8, true, 40, 7},    // the theme's timing
        {0, 8, true, 31, 12},    // an unusable interval: the built-in flight
        {40, -2, true, 31, 12},  // an unusable step count likewise
        {40, 8, false, 40, 0},   // animations off: one step
    };
    for (const Case& c : cases) {
        const AnimEntry e = kel::ItemFlightEntry((2u << 16) + 1, c.interval, c.steps, c.animationsOn, nullptr);
        EXPECT_EQ(e.interval, c.wantInterval) << c.interval << " " << c.steps;
        EXPECT_EQ(e.lastFrame, c.wantLastFrame) << c.interval << " " << c.steps;
        EXPECT_EQ(e.group, kel::AnimGroup::kItemFlight);
        // The packed pair of views travels unchanged in the entry's user word.
        EXPECT_EQ(e.user, (2u << 16) + 1);
        // This end mode makes the timeline drop the entry by itself after its last frame, as the
        // next test shows.
        EXPECT_EQ(e.endMode, std::uint32_t(kAnimEndRemove));
    }
}

TEST(ItemFlight, RunsItsStepsOnTheTimelineAndLeavesIt)
{
    // Notes the frame an entry had when it was removed. The event is tested as a bit mask, and the
    // frame is copied during the call because the entry is about to leave the timeline.
    struct Listener final : CAnimListener {
        std::vector<std::uint32_t> removed;
        int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override
        {
            if (event & kAnimRemoved)
                removed.push_back(entry->frame);
            return 0;
        }
        void OnAnimDraw(HDC, AnimEntry*) override {}
    } listener;
    CAnimTimeline timeline;
    // Three steps of 10 are frames 0, 1 and 2. The listener is declared before the timeline, so
    // the pointer given here stays valid as long as the timeline exists.
    const AnimEntry e = kel::ItemFlightEntry(1, 10, 3, true, &listener);
    const std::uint32_t id = timeline.Add(&e);
    ASSERT_NE(id, 0u);
    timeline.Play(id);
    timeline.Tick(10);
    ASSERT_NE(timeline.FindById(id), nullptr);
    EXPECT_EQ(timeline.FindById(id)->frame, 1u);
    EXPECT_TRUE(listener.removed.empty());
    // The second interval brings the entry to frame 2, its last, and it is removed in that same
    // tick.
    timeline.Tick(10);
    EXPECT_EQ(timeline.FindById(id), nullptr);
    // A single removal, reported with the last frame reached.
    EXPECT_EQ(listener.removed, (std::vector<std::uint32_t>{2}));
}
