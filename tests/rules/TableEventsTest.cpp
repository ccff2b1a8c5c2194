// The turn events read from the server's event words: each field from its
// place, and a block one word short refused with the record untouched.
#include <gtest/gtest.h>

#include <vector>

#include "rules/TableEvents.h"

using namespace kel;

namespace {

// Word i holds 100 + i, so each field shows the place it was read from.
std::vector<std::int32_t> Block(std::int32_t words)
{
    // The values start at 100 so that none can be mistaken for a word's position or for a tile
    // count.
    std::vector<std::int32_t> block(static_cast<std::size_t>(words));
    for (std::int32_t i = 0; i < words; ++i)
        block[static_cast<std::size_t>(i)] = 100 + i;
    return block;
}

}  // namespace

TEST(TableEvents, EachFieldComesFromItsWord)
{
    FlowerEvent flower;
    // The block is a temporary that is gone after this statement, so the checks that follow need
    // the event to hold its values itself. 102 means that the seat is word 2.
    ASSERT_TRUE(ReadFlowerEvent(Block(5).data(), 5, &flower));
    EXPECT_EQ(102, flower.seat);
    EXPECT_EQ(104u, flower.code);

    DrawEvent draw;
    ASSERT_TRUE(ReadDrawEvent(Block(7).data(), 7, &draw));
    EXPECT_EQ(102, draw.seat);
    EXPECT_EQ(103, draw.kind);
    EXPECT_EQ(104, draw.fromFront);
    EXPECT_EQ(105, draw.skip);
    EXPECT_EQ(106u, draw.code);

    DiscardEvent discard;
    ASSERT_TRUE(ReadDiscardEvent(Block(6).data(), 6, &discard));
    EXPECT_EQ(102, discard.seat);
    EXPECT_EQ(104u, discard.code);
    EXPECT_EQ(105, discard.mark);

    ClaimEvent meld;
    ASSERT_TRUE(ReadMeldEvent(Block(8).data(), 8, &meld));
    EXPECT_EQ(102, meld.seat);
    EXPECT_EQ(104u, meld.code);
    // No word of the block holds 3, so the reader sets the count itself. A meld has three codes in
    // words 5 to 7; a kong has its flags in word 5 and four codes in words 6 to 9.
    EXPECT_EQ(3, meld.count);
    EXPECT_EQ((std::vector<std::uint32_t>{105, 106, 107}), std::vector<std::uint32_t>(meld.codes, meld.codes + 3));

    ClaimEvent kong;
    ASSERT_TRUE(ReadKongEvent(Block(10).data(), 10, &kong));
    EXPECT_EQ(105, kong.kongFlags);
    EXPECT_EQ(4, kong.count);
    EXPECT_EQ((std::vector<std::uint32_t>{106, 107, 108, 109}), std::vector<std::uint32_t>(kong.codes, kong.codes + 4));
}

TEST(TableEvents, ABlockOneWordShortIsRefusedAndChangesNothing)
{
    // One long block serves each call, so it is the stated word count that causes the refusal.
    const std::vector<std::int32_t> block = Block(10);
    FlowerEvent flower;
    DrawEvent draw;
    DiscardEvent discard;
    ClaimEvent claim;
    EXPECT_FALSE(ReadFlowerEvent(block.data(), kFlowerEventWords - 1, &flower));
    EXPECT_FALSE(ReadDrawEvent(block.data(), kDrawEventWords - 1, &draw));
    EXPECT_FALSE(ReadDiscardEvent(block.data(), kDiscardEventWords - 1, &discard));
    // Both claim readers get the same record, so neither may have written to it when it is checked
    // below.
    EXPECT_FALSE(ReadMeldEvent(block.data(), kMeldEventWords - 1, &claim));
    EXPECT_FALSE(ReadKongEvent(block.data(), kKongEventWords - 1, &claim));
    // The word count is ample here; the null block alone is refused.
    EXPECT_FALSE(ReadDiscardEvent(nullptr, 10, &discard));
    // -1 is the seat of an event that nobody has filled in.
    EXPECT_EQ(-1, flower.seat);
    EXPECT_EQ(-1, draw.seat);
    EXPECT_EQ(-1, discard.seat);
    EXPECT_EQ(-1, claim.seat);
    EXPECT_EQ(0, claim.count);
}
