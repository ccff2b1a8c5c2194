// The charge notice 577: its head, text and picture bytes, and the answer
// 578.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LittleEndian.h"
#include "windows/ChargeRecord.h"

namespace {

std::vector<std::uint8_t> ChargeBody(const std::string& text, const std::vector<std::uint8_t>& tail, bool terminate = true)
{
    std::vector<std::uint8_t> body;
    kel::AppendU32LE(body, 500);   // flagged amount
    kel::AppendU32LE(body, 300);   // plain amount
    kel::AppendU16LE(body, 40);    // flagged limit
    kel::AppendU16LE(body, 30);    // plain limit
    kel::AppendU16LE(body, 45);    // charged
    kel::AppendU16LE(body, 1);     // flag
    body.insert(body.end(), text.begin(), text.end());
    if (terminate)
        body.push_back(0);
    body.insert(body.end(), tail.begin(), tail.end());
    return body;
}

TEST(ChargeRecord, ReadsHeadTextAndPicture)
{
    ChargeRecord r;
    std::vector<std::uint8_t> body = ChargeBody("充值", {});
    ASSERT_TRUE(ChargeRecord::Read(body.data(), body.size(), r));
    EXPECT_EQ(r.text, "充值");
    EXPECT_FALSE(r.HasPicture());
    EXPECT_EQ(r.Amount(), 500u);
    EXPECT_EQ(r.Remaining(), -5);  // the limit less the charged may go below zero
    r.flag = 0;
    EXPECT_EQ(r.Amount(), 300u);
    EXPECT_EQ(r.Remaining(), -15);

    body = ChargeBody("充值", {'B', 'M', 1, 2});
    ASSERT_TRUE(ChargeRecord::Read(body.data(), body.size(), r));
    EXPECT_TRUE(r.HasPicture());
    EXPECT_EQ(r.image, (std::vector<std::uint8_t>{'B', 'M', 1, 2}));

    // A short head or a text without its terminator is refused.
    body = ChargeBody("充值", {}, false);
    EXPECT_FALSE(ChargeRecord::Read(body.data(), body.size(), r));
    EXPECT_FALSE(ChargeRecord::Read(body.data(), 15, r));
    EXPECT_FALSE(ChargeRecord::Read(body.data(), 16, r));
    EXPECT_FALSE(ChargeRecord::Read(nullptr, 0, r));
}

TEST(ChargeRecord, ReplyCarriesTheCodeOnlyWithAPicture)
{
    std::vector<std::uint8_t> body{9};
    EXPECT_TRUE(BuildChargeReply(false, "ignored", body));
    EXPECT_TRUE(body.empty());
    EXPECT_FALSE(BuildChargeReply(true, "", body));
    ASSERT_TRUE(BuildChargeReply(true, "ab12", body));
    EXPECT_EQ(body, (std::vector<std::uint8_t>{'a', 'b', '1', '2', 0}));
}

} // namespace
