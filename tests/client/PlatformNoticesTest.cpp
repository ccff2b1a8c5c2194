/*
 * Checks the readers that turn notice bodies into structures, the functions that choose effects
 * and string ids from them, and the building of the state answer. The helpers start from a zeroed
 * body and write fields at fixed offsets, low byte first, which is how the readers expect them.
 * Most readers are also given a body one or more bytes too short, which they must refuse.
 */
#include <gtest/gtest.h>

#include "client/PlatformNotices.h"
#include "base/LittleEndian.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The zero fill matters: fields a test does not write read as 0, and a name shorter than its field
// is already terminated.
std::vector<std::uint8_t> Body(std::size_t size)
{
    return std::vector<std::uint8_t>(size, 0);
}

// Writes two bytes in place and never grows the body, so at + 2 must not exceed its size.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    kel::WriteU16LE(b.data() + at, v);
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    kel::WriteU32LE(b.data() + at, v);
}

// Copies the characters without their terminator and relies on the zeros from Body to end the
// name. The caller must leave room for the whole name.
void PutName(std::vector<std::uint8_t>& b, std::size_t at, const char* name)
{
    std::memcpy(b.data() + at, name, std::strlen(name));
}

} // namespace

TEST(PlatformNotices, NamesAreBoundedByBodyAndField)
{
    std::string name;
    EXPECT_FALSE(ReadNoticeName(nullptr, 0, name));
    // No terminator: the name ends with the body.
    const std::vector<std::uint8_t> raw = {'a', 'b', 'c'};
    ASSERT_TRUE(ReadNoticeName(raw.data(), raw.size(), name));
    EXPECT_EQ(name, "abc");
    // Never longer than the 20-byte field.
    const std::vector<std::uint8_t> longer(64, 'x');
    ASSERT_TRUE(ReadNoticeName(longer.data(), longer.size(), name));
    EXPECT_EQ(name.size(), kNoticeNameBytes);
}

TEST(PlatformNotices, TrusteeSwitch)
{
    // The 24 bytes are the mode at 0 and the 20-byte name field at 4.
    auto body = Body(24);
    Put16(body, 0, 1);
    PutName(body, 4, "Player1");
    TrusteeSwitch ts;
    // A code word of 0 changes nothing.
    EXPECT_FALSE(ReadTrusteeSwitch(0, body.data(), body.size(), ts));
    ASSERT_TRUE(ReadTrusteeSwitch(2, body.data(), body.size(), ts));
    EXPECT_EQ(ts.mode, 1);
    EXPECT_EQ(ts.name, "Player1");
    // Four bytes hold the whole mode but nothing of the name, and that is refused.
    EXPECT_FALSE(ReadTrusteeSwitch(1, body.data(), 4, ts));

    const TrusteeEffects on = DecideTrustee(1, true, false);
    EXPECT_TRUE(on.on);
    EXPECT_EQ(on.soundId, 38);
    EXPECT_TRUE(on.updateButton);
    EXPECT_EQ(on.firstImage, 4);
    EXPECT_EQ(on.tooltipId, 13255u);
    const TrusteeEffects off = DecideTrustee(0, true, false);
    EXPECT_FALSE(off.on);
    EXPECT_EQ(off.soundId, 39);
    EXPECT_EQ(off.firstImage, 0);
    EXPECT_EQ(off.tooltipId, 13249u);
    // The third argument being true suppresses the button update, and in the next check the second
    // being false leaves the frame flag unset.
    EXPECT_FALSE(DecideTrustee(1, true, true).updateButton);
    EXPECT_FALSE(DecideTrustee(1, false, false).setFrameTrusteeFlag);
}

TEST(PlatformNotices, WealthBodies)
{
    // The name field takes 20 bytes and two 32-bit values follow at 20 and 24, so 28 is the
    // smallest full body and 27 cuts into the last value.
    auto result = Body(28);
    PutName(result, 0, "p");
    Put32(result, 20, 1500);
    Put32(result, 24, 7);
    WealthResult wr;
    ASSERT_TRUE(ReadWealthResult(1, result.data(), result.size(), wr));
    EXPECT_EQ(wr.wealth, 1500u);
    EXPECT_EQ(wr.second, 7u);
    EXPECT_FALSE(ReadWealthResult(1, result.data(), 27, wr));

    // The same bytes are now read as a change, which needs only the first 24.
    WealthChange wc;
    EXPECT_FALSE(ReadWealthChange(result.data(), 23, wc));
    ASSERT_TRUE(ReadWealthChange(result.data(), 24, wc));
    EXPECT_EQ(wc.name, "p");

    // The last field is 16 bits wide at offset 42, so the body must reach 44. Unlike the trustee
    // switch, this reader accepts a code word of 0.
    auto transfer = Body(44);
    Put16(transfer, 28, 3);
    Put16(transfer, 30, 4);
    Put32(transfer, 32, 900);
    Put32(transfer, 36, 60);
    Put16(transfer, 40, 5);
    Put16(transfer, 42, 1);
    WealthTransfer wt;
    ASSERT_TRUE(ReadWealthTransfer(0, transfer.data(), transfer.size(), wt));
    EXPECT_EQ(wt.wealth, 900u);
    EXPECT_EQ(wt.at36, 60u);
    EXPECT_EQ(wt.at42, 1);
    EXPECT_FALSE(ReadWealthTransfer(0, transfer.data(), 43, wt));
}

TEST(PlatformNotices, WealthStringTables)
{
    struct Case
    {
        std::uint32_t code;
        std::uint32_t id;
        bool number;
    };
    // The unlisted code 99 gets the same string as 3, which pins the fallback. Codes 1 and 2 give
    // id 0, and only 4 carries a number.
    const Case results[] = {{1, 0, false}, {2, 0, false}, {0, 13164, false}, {4, 13165, true},
                            {5, 13166, false}, {3, 13167, false}, {99, 13167, false}};
    for (const Case& c : results) {
        const WealthBox b = WealthResultBox(c.code);
        EXPECT_EQ(b.stringId, c.id) << c.code;
        EXPECT_EQ(b.withNumber, c.number) << c.code;
    }
    // Codes 10 and 12 share string 13168 with code 1, and only 7 and 9 carry a number.
    const Case transfers[] = {{0, 0, false},      {1, 13168, false},  {2, 13170, false}, {4, 13172, false},
                              {5, 13175, false},  {6, 13176, false},  {7, 13177, true},  {9, 13179, true},
                              {10, 13168, false}, {11, 13173, false}, {12, 13168, false}};
    for (const Case& c : transfers) {
        const WealthBox b = WealthTransferBox(c.code);
        EXPECT_EQ(b.stringId, c.id) << c.code;
        EXPECT_EQ(b.withNumber, c.number) << c.code;
    }
}

TEST(PlatformNotices, StateAnswerBody)
{
    std::array<std::uint8_t, kSharedStateBytes> shared{};
    // Marking the first and last byte exposes a copy that is shifted or cut short.
    shared[0] = 0xAB;
    shared[kSharedStateBytes - 1] = 0xCD;
    // 2.6.0.13: major and minor in the high word, build and revision low.
    const std::uint32_t packed = PackProgramVersion(0x00020006, 0x0000000D);
    EXPECT_EQ(packed, 0x0206000Du);
    const auto body = BuildStateAnswerBody(packed, shared);
    // Eight leading bytes and 628 shared bytes make 636. The length 628 sits in the first two
    // bytes and the packed version in bytes 4 to 7, low byte first, so 0x0206000D begins with 0x0D
    // and ends with 0x02.
    ASSERT_EQ(body.size(), 636u);
    EXPECT_EQ(body[0] | (body[1] << 8), 628);
    EXPECT_EQ(body[4], 0x0D);
    EXPECT_EQ(body[7], 0x02);
    EXPECT_EQ(body[8], 0xAB);
    EXPECT_EQ(body[635], 0xCD);
}

TEST(PlatformNotices, ValueText)
{
    // A body holding just the value is valid and gives an empty text.
    auto body = Body(4);
    Put32(body, 0, 42);
    ValueText vt;
    ASSERT_TRUE(ReadValueText(body.data(), body.size(), vt));
    EXPECT_EQ(vt.value, 42u);
    EXPECT_TRUE(vt.text.empty());
    // An unterminated text ends with the body.
    body.push_back('h');
    body.push_back('i');
    ASSERT_TRUE(ReadValueText(body.data(), body.size(), vt));
    EXPECT_EQ(vt.text, "hi");
    EXPECT_FALSE(ReadValueText(body.data(), 3, vt));
}
