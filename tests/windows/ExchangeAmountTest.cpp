// The exchange dialog's checks and its request.
#include <gtest/gtest.h>

#include "windows/ExchangeAmount.h"

namespace {

using kel::ExchangeCheck;
using kel::ExchangeOffer;

TEST(ExchangeAmount, StartValueAndStep)
{
    EXPECT_EQ(1, kel::ExchangeStartAmount(ExchangeOffer{500, 0, false}));
    // A minimum of zero or less starts at 1.
    EXPECT_EQ(1, kel::ExchangeStartAmount(ExchangeOffer{500, -3, false}));
    EXPECT_EQ(40, kel::ExchangeStartAmount(ExchangeOffer{500, 40, false}));
    EXPECT_EQ(250, kel::ExchangeValue(1250, 500));
    EXPECT_EQ(0, kel::ExchangeValue(1250, 0));  // no rate: nothing, no division by 0
    EXPECT_EQ(5, kel::ExchangeStep(500));
    EXPECT_EQ(1, kel::ExchangeStep(50));  // a rate below 100 steps by 1
}

TEST(ExchangeAmount, OkChecksInOrder)
{
    // The value column is the amount the check hands back: the minimum, the maximum or the lowered
    // amount when the entry was not accepted as it stood.
    struct Case {
        std::int64_t amount;
        ExchangeOffer offer;
        std::int64_t balance;
        ExchangeCheck::Result result;
        std::int64_t value;
    };
    // At rate 500 a balance of 100 allows at most 500, and the step is 5. So 505 is cut to 500,
    // and 23 drops to 20, the multiple of 5 below it. A balance of 0 makes the maximum 0, which
    // puts the last row's 5 both below its minimum of 20 and above its maximum.
    const Case cases[] = {
        {10, {500, 20, false}, 100, ExchangeCheck::kBelowMinimum, 20},
        {0, {500, 0, false}, 100, ExchangeCheck::kBelowMinimum, 1},
        {505, {500, 20, false}, 100, ExchangeCheck::kAboveMaximum, 500},
        {500, {500, 20, false}, 100, ExchangeCheck::kOk, 500},
        {23, {500, 20, false}, 100, ExchangeCheck::kLowered, 20},
        {1, {500, 0, false}, 0, ExchangeCheck::kAboveMaximum, 0},  // nothing to exchange
        // Below the minimum wins over above the maximum.
        {5, {500, 20, false}, 0, ExchangeCheck::kBelowMinimum, 20},
    };
    for (const Case& c : cases) {
        const ExchangeCheck check = kel::CheckExchangeAmount(c.amount, c.offer, c.balance);
        EXPECT_EQ(c.result, check.result) << c.amount;
        EXPECT_EQ(c.value, check.value) << c.amount;
    }
}

TEST(ExchangeAmount, RequestMarksARecordsOffer)
{
    // 500 is 0x1F4, low byte first. The record mark is the top bit of the last byte and leaves the
    // amount's bytes unchanged.
    EXPECT_EQ((std::vector<std::uint8_t>{0xF4, 0x01, 0, 0}), kel::ExchangeRequestBody(500, false));
    EXPECT_EQ((std::vector<std::uint8_t>{0xF4, 0x01, 0, 0x80}), kel::ExchangeRequestBody(500, true));
}

} // namespace
