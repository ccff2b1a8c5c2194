// The multiple-score offer: buttons, the choice and the request.
#include <gtest/gtest.h>

#include <vector>

#include "windows/MultipleOffer.h"

namespace {

TEST(MultipleOffer, ButtonsChoiceAndRequest)
{
    const MultipleOffer offer = MultipleOffer::Unpack(1u << 16 | 0u << 8 | 2u);
    EXPECT_EQ(offer.highest, 2);
    EXPECT_EQ(offer.base, 1u);
    EXPECT_EQ(offer.Multiple(2), 4u);
    MultipleChoice choice;
    choice.Offer(offer, false);
    EXPECT_EQ(choice.Chosen(), 2);
    EXPECT_EQ(choice.Button(0), MultipleButton::Enabled);
    EXPECT_EQ(choice.Button(2), MultipleButton::Enabled);
    EXPECT_EQ(choice.Button(3), MultipleButton::Hidden);
    // A later offer with a lower ceiling lowers the choice.
    choice.Offer(MultipleOffer::Unpack(2u << 16 | 3u << 8 | 1u), true);
    EXPECT_EQ(choice.Chosen(), 1);
    EXPECT_EQ(choice.Button(2), MultipleButton::ShownDisabled);
    EXPECT_EQ(choice.Button(3), MultipleButton::ShownDisabled);
    EXPECT_EQ(choice.Button(4), MultipleButton::Hidden);
    // An offer beyond the five buttons is held to the last.
    choice.Offer(MultipleOffer::Unpack(1u << 16 | 200u), false);
    EXPECT_EQ(choice.Current().highest, 4);
    EXPECT_FALSE(choice.Choose(5));
    EXPECT_TRUE(choice.Choose(0));
    EXPECT_EQ(MultipleButtonFontHeight(false), 18);
    EXPECT_EQ(MultipleButtonFontHeight(true), 22);
    EXPECT_EQ(BuildMultipleChoice(3, 2), (std::vector<std::uint8_t>{3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
