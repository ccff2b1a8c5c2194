// The records read field by field hold every word where the wire layout
// puts it: each is checked against the same bytes laid over the record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/LittleEndian.h"
#include "rules/RecordReaders.h"

namespace {

// A body whose every word differs: word i holds 0x01000000 * (i % 7) + i.
std::vector<std::uint8_t> CountingBody(std::size_t bytes)
{
    std::vector<std::uint8_t> body(bytes, 0);
    for (std::size_t i = 0; 4 * i + 4 <= bytes; ++i)
        kel::WriteU32LE(&body[4 * i], static_cast<std::uint32_t>(0x01000000u * (i % 7) + i));
    return body;
}

template <typename Record>
Record LaidOver(const std::vector<std::uint8_t>& body, std::size_t offset)
{
    Record record{};
    std::memcpy(&record, body.data() + offset, sizeof record);
    return record;
}

template <typename Record>
bool SameBytes(const Record& a, const Record& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(RecordReadersTest, EveryFieldComesFromItsPlaceOnTheWire)
{
    const auto body = CountingBody(2048);
    const kel::QVBodyReader reader(body.data(), body.size());

    FanResult fan{};
    ASSERT_TRUE(kel::ReadFanResult(reader, 536, fan));
    EXPECT_TRUE(SameBytes(fan, LaidOver<FanResult>(body, 536)));

    PlayerInfoRecord info{};
    ASSERT_TRUE(kel::ReadPlayerInfoRecord(reader, 4, info));
    EXPECT_TRUE(SameBytes(info, LaidOver<PlayerInfoRecord>(body, 4)));

    const HandResultRecord result = kel::ReadHandResultRecord(reader);
    EXPECT_TRUE(SameBytes(result, LaidOver<HandResultRecord>(body, 0)));
}

TEST(RecordReadersTest, ARecordTheBodyCutsShortIsRefusedOrReadsZero)
{
    const auto body = CountingBody(sizeof(FanResult) + 8 - 1);
    const kel::QVBodyReader reader(body.data(), body.size());
    FanResult fan{};
    fan.total = 5;
    EXPECT_FALSE(kel::ReadFanResult(reader, 8, fan));
    EXPECT_EQ(fan.total, 5);  // untouched
    PlayerInfoRecord info{};
    EXPECT_FALSE(kel::ReadPlayerInfoRecord(kel::QVBodyReader(body.data(), sizeof info - 1), 0, info));

    // The hand's result keeps the words that came; the rest read 0.
    const HandResultRecord result = kel::ReadHandResultRecord(kel::QVBodyReader(body.data(), 4 * 12));
    EXPECT_EQ(result.drawFlag, 0x02000002);
    EXPECT_EQ(result.scoreChange[1], 0x0400000B);
    EXPECT_EQ(result.scoreChange[2], 0);
    EXPECT_EQ(result.valueC[3], 0);
}
