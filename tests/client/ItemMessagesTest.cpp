/*
 * Lays out item message bodies at fixed offsets and checks that the parsers read each field back,
 * then does the reverse for the requests the client builds. Most tests first parse a good body and
 * then spoil one thing, such as the length, a count or a seat, so that a refusal has a single
 * cause. Seats run from 0 to 3, and kNotSeated is accepted only where a message may name somebody
 * away from the table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/ItemMessages.h"
#include "tests/support/BodyBytes.h"

using namespace Items;

namespace {

using kel::test::PutText;
using kel::test::PutU32;

// Copies the bytes because a body offset need not be aligned for a 32-bit read. The caller must
// make sure that four bytes exist at that offset.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

std::vector<std::uint8_t> GiftRecord(std::uint32_t seat, std::uint32_t gift, std::uint32_t price)
{
    std::vector<std::uint8_t> r(kSeatGiftBytes, 0);
    PutU32(r, 0, seat);
    PutU32(r, 4, gift);
    PutU32(r, 8, price);
    // Byte 43 is the last of the record: three words take 12 bytes, so it comes back as extra[31].
    r[43] = 0x5A;  // the unread tail travels as it came
    return r;
}

// The name field runs from 8 to 27, the gift id is at 28, the 44-byte record fills 32 to 75, and
// two words follow at 76 and 80. The gift id stands both in the body and in the record.
std::vector<std::uint8_t> GiftBroadcastBody(std::uint32_t giver, std::uint32_t receiver, const std::string& name)
{
    std::vector<std::uint8_t> b(kGiftBroadcastBody, 0);
    PutU32(b, 0, giver);
    PutU32(b, 4, receiver);
    PutText(b, 8, name);
    PutU32(b, 28, 77);
    const auto r = GiftRecord(receiver, 77, 500);
    std::memcpy(b.data() + 32, r.data(), r.size());
    PutU32(b, 76, 1);
    PutU32(b, 80, 3);
    return b;
}

} // namespace

TEST(ItemMessagesTest, FaceNoticeNeedsItsThreeWordsAndASeatOfTheTable)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, 12);
    PutU32(b, 4, 2);
    PutU32(b, 8, 1);
    FaceNotice n;
    ASSERT_TRUE(ParseFaceNotice(b.data(), b.size(), n));
    EXPECT_EQ(12u, n.emoteId);
    EXPECT_EQ(2u, n.seat);
    EXPECT_EQ(1u, n.kind);
    // 11 is one byte short of the three words.
    EXPECT_FALSE(ParseFaceNotice(b.data(), 11, n));
    // 4 is the first number past the last seat.
    PutU32(b, 4, 4);
    EXPECT_FALSE(ParseFaceNotice(b.data(), b.size(), n));
}

TEST(ItemMessagesTest, SeatGiftsRefuseCountsPastTheBodyAndDropForeignSeats)
{
    std::vector<std::uint8_t> b;
    // Two records follow the count: 4 + 2 * 44 = 92 bytes. Seat 7 in the second is dropped and
    // counted, and the rest of the message still stands.
    PutU32(b, 0, 2);
    for (const auto& r : {GiftRecord(3, 9, 100), GiftRecord(7, 8, 50)})
        b.insert(b.end(), r.begin(), r.end());
    std::vector<SeatGiftRecord> out;
    std::size_t dropped = 0;
    ASSERT_TRUE(ParseSeatGifts(b.data(), b.size(), out, &dropped));
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(3u, out[0].seat);
    EXPECT_EQ(9u, out[0].giftId);
    EXPECT_EQ(100u, out[0].price);
    EXPECT_EQ(0x5A, out[0].extra[31]);
    EXPECT_EQ(1u, dropped);

    EXPECT_FALSE(ParseSeatGifts(b.data(), b.size() - 1, out));
    // 0x40000000 * 44 is a multiple of 2^32, so a size computed in 32 bits would wrap to 0 and
    // seem to fit. The count has to be checked without that overflow.
    PutU32(b, 0, 0x40000000);
    EXPECT_FALSE(ParseSeatGifts(b.data(), b.size(), out));
    EXPECT_TRUE(out.empty());
}

TEST(ItemMessagesTest, FacePackagesEndTheirExpiryInsideTheField)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, 1);
    // A package record is 36 bytes, an id and 32 of expiry text, so the two start at 8 and 44.
    PutU32(b, 4, 2);
    PutU32(b, 8, 501);
    PutText(b, 12, "2030-01-02 03:04:05");
    PutU32(b, 44, 502);
    PutText(b, 48, std::string(32, '9'));  // no terminator
    std::uint32_t seat = 0;
    std::vector<FacePackageRecord> out;
    ASSERT_TRUE(ParseFacePackages(b.data(), b.size(), seat, out));
    EXPECT_EQ(1u, seat);
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ(501u, out[0].packageId);
    EXPECT_STREQ("2030-01-02 03:04:05", out[0].expiry);
    // All 32 bytes are digits; 31 are kept, since the last place is needed for the terminator.
    EXPECT_EQ(std::string(31, '9'), out[1].expiry);
    EXPECT_FALSE(ParseFacePackages(b.data(), b.size() - 1, seat, out));
}

TEST(ItemMessagesTest, ExpireTextMustEndInsideTheBody)
{
    std::vector<std::uint8_t> b;
    PutU32(b, 0, 0);
    PutText(b, 4, "2030-01-01");
    std::uint32_t seat = 9;
    std::string now;
    // PutText writes no terminator, so the body ends with the last digit and is refused; the
    // single zero byte added next makes it valid.
    EXPECT_FALSE(ParseFacePackagesExpire(b.data(), b.size(), seat, now));
    b.push_back(0);
    ASSERT_TRUE(ParseFacePackagesExpire(b.data(), b.size(), seat, now));
    EXPECT_EQ("2030-01-01", now);
    EXPECT_FALSE(ParseFacePackagesExpire(b.data(), 4, seat, now));
}

TEST(ItemMessagesTest, BroadcastsReadTheirLayoutsAndRefuseBadSeats)
{
    auto g = GiftBroadcastBody(1, 2, "receiver");
    GiftBroadcast gb;
    ASSERT_TRUE(ParseGiftBroadcast(g.data(), g.size(), gb));
    EXPECT_EQ(1u, gb.giver);
    EXPECT_EQ(2u, gb.receiver);
    EXPECT_EQ("receiver", gb.receiverName);
    EXPECT_EQ(77u, gb.giftId);
    EXPECT_EQ(77u, gb.record.giftId);
    EXPECT_EQ(500u, gb.record.price);
    EXPECT_EQ(1u, gb.flyOnly);
    EXPECT_EQ(3u, gb.count);
    EXPECT_FALSE(ParseGiftBroadcast(g.data(), g.size() - 1, gb));
    // The receiver may be away from the table, but a seat number of 4 is still refused.
    PutU32(g, 4, kNotSeated);
    EXPECT_TRUE(ParseGiftBroadcast(g.data(), g.size(), gb));
    PutU32(g, 4, 4);
    EXPECT_FALSE(ParseGiftBroadcast(g.data(), g.size(), gb));
    PutU32(g, 4, 2);
    PutU32(g, 0, kNotSeated);  // the giver is always at the table
    EXPECT_FALSE(ParseGiftBroadcast(g.data(), g.size(), gb));

    // A 20-byte name with no terminator is cut on a character boundary.
    std::vector<std::uint8_t> p(kPropBroadcastBody, 0);
    PutU32(p, 0, 3);
    PutU32(p, 4, 0);
    // 19 letters and 0xC0 fill the 20 bytes. 0xC0 is the first half of a two-byte character whose
    // second half is missing, so it is dropped with the cut.
    PutText(p, 8, std::string(19, 'a') + "\xC0");
    PutU32(p, 28, 0x12345);
    PutU32(p, 32, 2);
    PropBroadcast pb;
    ASSERT_TRUE(ParsePropBroadcast(p.data(), p.size(), pb));
    EXPECT_EQ(std::string(19, 'a'), pb.targetName);
    EXPECT_EQ(0x12345u, pb.propId);
    EXPECT_FALSE(ParsePropBroadcast(p.data(), p.size() - 1, pb));

    std::vector<std::uint8_t> f(kFacePackageBroadcastBody, 0);
    PutU32(f, 0, 0);
    PutU32(f, 4, kNotSeated);
    PutText(f, 8, "far");
    PutU32(f, 28, 601);
    // The 30 digits end inside the 32-byte field, and the zero-filled body supplies their
    // terminator.
    PutText(f, 32, std::string(30, '7'));
    PutU32(f, 64, 1);
    FacePackageBroadcast fb;
    ASSERT_TRUE(ParseFacePackageBroadcast(f.data(), f.size(), fb));
    EXPECT_EQ(601u, fb.packageId);
    const FacePackageRecord rec = PackageRecordOf(fb);
    EXPECT_EQ(601u, rec.packageId);
    EXPECT_EQ(std::string(30, '7'), rec.expiry);
    EXPECT_FALSE(ParseFacePackageBroadcast(f.data(), f.size() - 1, fb));
}

TEST(ItemMessagesTest, RequestsCarryTheirLayouts)
{
    const auto face = BuildReqFace(33, 2, 1);
    ASSERT_EQ(12u, face.size());
    EXPECT_EQ(33u, U32(face, 0));
    EXPECT_EQ(2u, U32(face, 4));
    EXPECT_EQ(1u, U32(face, 8));

    // The whole 32-bit item id goes out, and a long name is cut whole.
    const std::string longName = std::string(18, 'b') + "\xC0\xEE\xC0\xEE";
    // The name field has 20 bytes, one of them for the terminator. 18 letters leave room for one
    // more byte, which would be half of a two-byte character, so neither of the two characters
    // goes out.
    const auto use = BuildItemUse(1, kNotSeated, longName.c_str(), 0x10002, 5);
    ASSERT_EQ(kItemUseBody, use.size());
    EXPECT_EQ(1u, U32(use, 0));
    EXPECT_EQ(kNotSeated, U32(use, 4));
    EXPECT_EQ(std::string(18, 'b'), std::string(reinterpret_cast<const char*>(use.data() + 8)));
    EXPECT_EQ(0x10002u, U32(use, 28));
    EXPECT_EQ(5u, U32(use, 32));
    EXPECT_EQ(4u, BuildSeatWord(3).size());
}
