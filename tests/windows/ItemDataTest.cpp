// The item reply and request: parsing, picking step by step, and the bytes
// sent back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/LittleEndian.h"
#include "tests/windows/ItemFakes.h"
#include "windows/ItemData.h"
#include "windows/MopaiUses.h"

namespace {

using kel::test::Reply;
using kel::test::kAutoCount;

}  // namespace

TEST(ItemData, ParsesTheReplyHeadAndEntries)
{
    const auto block = Reply({{1, 1}, {3, 2}}, ItemMsg::kYesNo);
    ItemReplyHead head;
    ASSERT_TRUE(ItemReplyHead::Read(block.data(), block.size(), head));
    EXPECT_EQ(head.szUser, "alice");
    EXPECT_EQ(head.nSeconds, 15);
    EXPECT_EQ(head.nFirstCount, 1);

    CItemData data;
    ASSERT_TRUE(data.ParseReply(block.data(), block.size()));
    EXPECT_EQ(data.GetValue(), 777u);
    EXPECT_EQ(data.GetKey(), 0x5566778811223344ull);
    EXPECT_EQ(data.GetEntryCount(), 2);
    EXPECT_EQ(data.GetTextFlag(), ItemMsg::kYesNo);
    EXPECT_EQ(data.GetSelectedKind(), 0);  // no step under way yet
    data.Begin();
    EXPECT_EQ(data.GetSelectedKind(), 1);
    EXPECT_EQ(data.GetNeededCount(), 1);
}

TEST(ItemData, RefusesRepliesItCannotHold)
{
    CItemData data;
    const auto good = Reply({{1, 1}}, ItemMsg::kYesNo);
    ASSERT_TRUE(data.ParseReply(good.data(), good.size()));

    const auto five = Reply({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, ItemMsg::kYesNo);
    const auto negative = Reply({}, ItemMsg::kYesNo, {}, 0xFFFFFFFEu);
    const auto huge = Reply({}, ItemMsg::kYesNo, {}, 0x7FFFFFFFu);
    auto truncated = Reply({{1, 1}, {3, 2}}, ItemMsg::kYesNo);
    truncated.resize(truncated.size() - 4);
    for (const std::vector<std::uint8_t>* const bad : std::initializer_list<const std::vector<std::uint8_t>*> {&five, &negative, &huge, &truncated}) {
        EXPECT_FALSE(data.ParseReply(bad->data(), bad->size()));
        EXPECT_EQ(data.GetEntryCount(), 1);  // the earlier reply stands
    }
    EXPECT_FALSE(data.ParseReply(good.data(), 79));
}

// The prompts seen step by step: a pick and an advance between each.
static std::vector<std::string> PromptsOf(CItemData& data, const std::vector<std::uint8_t>& block)
{
    std::vector<std::string> seen;
    EXPECT_TRUE(data.ParseReply(block.data(), block.size()));
    data.SetAllowFlag(1);
    data.Begin();
    for (int step = 0; step < data.GetEntryCount(); ++step) {
        const char* text = data.GetPromptText();
        seen.push_back(text != nullptr ? text : "-");
        data.AddPick(step);
        data.Advance();
    }
    seen.push_back(data.GetPromptText() != nullptr ? data.GetPromptText() : "-");  // past the last step
    return seen;
}

TEST(ItemData, PromptTextsComeOnlyWithTextRepliesAndNeverForTheFirstStep)
{
    using Texts = std::vector<std::string>;
    const kel::test::Step seat{1, 1};
    CItemData data;
    // The second text has lost its terminator and ends with the block.
    auto cut = Reply({seat, seat, seat}, ItemMsg::kWithTexts, {"first", "second"});
    cut.resize(cut.size() - 2);
    EXPECT_EQ(PromptsOf(data, cut), (Texts{"-", "secon", "-", "-"}));

    // A text longer than its slot is cut to it; the next text still starts
    // after its terminator.
    const auto longText = Reply({seat, seat, seat}, ItemMsg::kWithTexts, {"a", std::string(400, 'x'), "tail"});
    EXPECT_EQ(PromptsOf(data, longText), (Texts{"-", std::string(CItemData::kTextSize - 1, 'x'), "tail", "-"}));

    // A shorter text reply: the slots past its steps still hold the longer
    // one's texts, which are not shown.
    EXPECT_EQ(PromptsOf(data, Reply({seat}, ItemMsg::kWithTexts, {"only"})), (Texts{"-", "-"}));

    // A reply of another kind keeps the earlier texts but has no prompts.
    EXPECT_EQ(PromptsOf(data, Reply({seat, seat, seat}, ItemMsg::kYesNo)), (Texts{"-", "-", "-", "-"}));
}

TEST(ItemData, PicksAndAdvance)
{
    CItemData data;
    const auto block = Reply({{3, 2}, {1, 1}}, ItemMsg::kYesNo);
    ASSERT_TRUE(data.ParseReply(block.data(), block.size()));
    EXPECT_FALSE(data.AddPick(5));  // no step under way
    data.Begin();
    EXPECT_TRUE(data.IsActive());
    ASSERT_TRUE(data.AddPick(0x11));
    EXPECT_FALSE(data.Advance());  // one of two
    ASSERT_TRUE(data.AddPick(0x12));
    ASSERT_TRUE(data.RemovePick(0x11));  // the gap closes
    EXPECT_FALSE(data.HasPick(0x11));
    EXPECT_TRUE(data.HasPick(0x12));
    EXPECT_EQ(data.GetPickCount(), 1);
    ASSERT_TRUE(data.AddPick(0x13));
    ASSERT_TRUE(data.Advance());
    EXPECT_EQ(data.GetCurrent(), 1);
    EXPECT_EQ(data.GetPickCount(), 0);
    EXPECT_EQ(data.GetEntry(0).nCount, 2);
    EXPECT_FALSE(data.IsPastLast());
    ASSERT_TRUE(data.AddPick(3));
    ASSERT_TRUE(data.Advance());
    EXPECT_TRUE(data.IsPastLast());
    EXPECT_EQ(data.GetSelectedKind(), 0);

    // A step holds five picks at most, whatever count the server asked.
    const auto greedy = Reply({{1, 9}}, ItemMsg::kYesNo);
    ASSERT_TRUE(data.ParseReply(greedy.data(), greedy.size()));
    data.Begin();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(data.AddPick(i));
    EXPECT_FALSE(data.AddPick(5));
    EXPECT_EQ(data.GetEntry(1).targets[0], 0);  // the next entry is untouched
    EXPECT_TRUE(data.CanAdvance());
}

TEST(ItemData, SingleStepUseWaitsForTheAllowFlag)
{
    CItemData data;
    const auto block = Reply({{3, 1}}, ItemMsg::kYesNo);
    ASSERT_TRUE(data.ParseReply(block.data(), block.size()));
    data.Begin();
    data.SetAllowFlag(0);
    ASSERT_TRUE(data.AddPick(7));
    EXPECT_FALSE(data.Advance());
    EXPECT_EQ(data.GetCurrent(), 0);
    data.SetAllowFlag(1);
    EXPECT_TRUE(data.Advance());
    data.ResetAll();
    EXPECT_EQ(data.GetAllowFlag(), 1u);
    EXPECT_FALSE(data.IsActive());
}

TEST(ItemData, RequestBytes)
{
    CItemData data;
    const auto block = Reply({{1, 1}, {3, 2}}, ItemMsg::kYesNo);
    ASSERT_TRUE(data.ParseReply(block.data(), block.size()));
    data.Begin();
    ASSERT_TRUE(data.AddPick(2));
    ASSERT_TRUE(data.Advance());
    ASSERT_TRUE(data.AddPick(0x21));  // one of two picked when sent

    std::vector<std::uint8_t> body = data.BuildRequest();
    ASSERT_EQ(body.size(), 64u + 2 * 28);
    EXPECT_EQ(kel::ReadU32LE(&body[0]), 777u);
    EXPECT_EQ(kel::ReadU32LE(&body[4]), 0u);
    EXPECT_EQ(kel::ReadU32LE(&body[8]), 0x11223344u);
    EXPECT_EQ(kel::ReadU32LE(&body[12]), 0x55667788u);
    EXPECT_EQ(kel::ReadI32LE(&body[60]), 1);  // the current step
    EXPECT_EQ(kel::ReadI32LE(&body[64]), 1);
    EXPECT_EQ(kel::ReadI32LE(&body[68]), 1);
    EXPECT_EQ(kel::ReadI32LE(&body[72]), 2);
    EXPECT_EQ(kel::ReadI32LE(&body[92]), 3);
    EXPECT_EQ(kel::ReadI32LE(&body[96]), 1);  // picks made, not needed
    EXPECT_EQ(kel::ReadI32LE(&body[100]), 0x21);
    EXPECT_EQ(kel::ReadI32LE(&body[104]), -1);

    ItemMsg::Sender sender{-5, "bob", std::string(30, 'n')};
    ItemMsg::WriteSender(body, 7, 8, sender);
    EXPECT_EQ(body[16], 7);
    EXPECT_EQ(body[17], 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&body[18])), "bob");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&body[38])), std::string(19, 'n'));

    const auto bare = ItemMsg::BareRequest(9, 0x100000002ull, sender);
    ASSERT_EQ(bare.size(), 64u);
    EXPECT_EQ(kel::ReadU32LE(&bare[8]), 2u);
    EXPECT_EQ(kel::ReadU32LE(&bare[12]), 1u);
    EXPECT_EQ(bare[16], 0xFF);  // -5 masked keeps its sign: -1
    EXPECT_EQ(kel::ReadI32LE(&bare[60]), 0);
}

TEST(MopaiUses, SendsAtMostUsesAndEndsOnce)
{
    using End = kel::MopaiUses::End;
    kel::MopaiUses uses;
    uses.Start(2);
    End end = End::None;
    EXPECT_TRUE(uses.Again(end));
    EXPECT_EQ(end, End::None);
    EXPECT_EQ(uses.Left(), 1);
    EXPECT_TRUE(uses.Again(end));
    EXPECT_EQ(end, End::Finished);  // the last repeat ends the use
    EXPECT_FALSE(uses.Again(end));
    EXPECT_EQ(uses.Stop(), End::None);  // already ended: not reported again

    // Stopped with no repeat made: the item is given back.
    uses.Start(2);
    EXPECT_EQ(uses.Stop(), End::GiveBack);
    uses.Start(2);
    ASSERT_TRUE(uses.Again(end));
    EXPECT_EQ(uses.Stop(), End::Finished);
}
