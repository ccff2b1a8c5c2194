// The notice ring: ten wait at most, in order, long texts cut.
#include <gtest/gtest.h>

#include "ui/NoticeRing.h"

namespace {

using namespace kel;

TEST(NoticeRing, TenWaitAtMostInOrderAndLongTextsCut)
{
    NoticeRing ring;
    // An empty text is refused and takes no slot, so the loop below can still fill all kSlots.
    EXPECT_FALSE(ring.Add(""));
    for (int i = 0; i < NoticeRing::kSlots; ++i)
        ASSERT_TRUE(ring.Add("t" + std::to_string(i)));
    EXPECT_FALSE(ring.Add("eleventh"));
    std::string text;
    ASSERT_TRUE(ring.Take(&text));
    EXPECT_EQ("t0", text);
    // The single Take freed one slot, so this text gets in; it comes out last, after t1 onwards,
    // cut to kMaxText.
    EXPECT_TRUE(ring.Add(std::string(300, 'x')));
    for (int i = 1; i < NoticeRing::kSlots; ++i) {
        ASSERT_TRUE(ring.Take(&text));
        EXPECT_EQ("t" + std::to_string(i), text);
    }
    ASSERT_TRUE(ring.Take(&text));
    EXPECT_EQ(NoticeRing::kMaxText, text.size());
    EXPECT_FALSE(ring.Take(&text));
    EXPECT_TRUE(ring.Empty());
}

} // namespace
