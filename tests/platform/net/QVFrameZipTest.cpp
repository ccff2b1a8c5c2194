// Compressed frame bodies: inflating, refusing and deflating.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/QVFrameZip.h"
#include "platform/net/QVMsgFrame.h"
#include "base/LittleEndian.h"
#include "tests/platform/net/FrameBytes.h"

namespace {

using kel::test::Bytes;

// A stand-in codec: "compressed" data is the plain bytes reversed.
int FakeUncompress(std::uint8_t* dst, std::uint32_t* dstLen, const std::uint8_t* src, std::uint32_t srcLen)
{
    // On entry *dstLen is the room in the output and on success the length written; any result
    // other than 0 means failure.
    if (srcLen > *dstLen)
        return -5;
    for (std::uint32_t i = 0; i < srcLen; ++i)
        dst[i] = src[srcLen - 1 - i];
    *dstLen = srcLen;
    return 0;
}
int FailingCodec(std::uint8_t*, std::uint32_t*, const std::uint8_t*, std::uint32_t)
{
    return -3;
}

QVMsgFramePtr Zipped(std::uint32_t id, std::uint32_t code, std::uint32_t announced, const Bytes& payload)
{
    // The body starts with the announced plain length, which a test may set wrongly on purpose.
    // The payload follows in reverse order, so that FakeUncompress turns it back.
    Bytes body(4);
    kel::WriteU32LE(body.data(), announced);
    body.insert(body.end(), payload.rbegin(), payload.rend());
    return QVMsgFrame::Make(id, code, body.data(), body.size());
}

TEST(FrameZip, InflateKeepsCodeAndClearsBit30)
{
    const Bytes payload = {'a', 'b', 'c', 'd', 'e'};
    // The id has bits 31 and 30 set: the first says that a code word is present, the second that
    // the body is compressed, and just the second is cleared on the way out.
    auto in = Zipped(0xC0035105, 77, 5, payload);
    auto out = QVInflateFrame(*in, FakeUncompress);
    ASSERT_TRUE(out);
    EXPECT_EQ(0x80035105u, out->Id());
    EXPECT_EQ(77u, out->Code());
    EXPECT_EQ(5u, out->BodyLength());
    EXPECT_EQ(0, std::memcmp(out->Body(), payload.data(), 5));
}

TEST(FrameZip, InflateRefusals)
{
    std::string why;
    // This id has bit 30 set like every other bit, so the flag alone must not decide.
    auto close = QVMsgFrame::Make(kQVServerCloseId, 1, "x", 1);
    EXPECT_FALSE(QVInflateFrame(*close, FakeUncompress, &why)) << "0xFFFFFFFF is never compressed";
    // Three bytes cannot hold the 4-byte length at the start of a compressed body.
    const Bytes shortBody = {1, 2, 3};
    auto tooShort = QVMsgFrame::Make(0x40000300, 0, shortBody.data(), shortBody.size());
    EXPECT_FALSE(QVInflateFrame(*tooShort, FakeUncompress, &why));
    EXPECT_NE(std::string::npos, why.find("shorter"));
    // The announced length is refused as over the limit, although the payload is a single byte.
    auto huge = Zipped(0x40000300, 0, 0xFFFFFFF0, {1});
    EXPECT_FALSE(QVInflateFrame(*huge, FakeUncompress, &why));
    EXPECT_NE(std::string::npos, why.find("limit"));
    auto failing = Zipped(0x40000300, 0, 5, {1, 2});
    EXPECT_FALSE(QVInflateFrame(*failing, FailingCodec, &why));
    EXPECT_FALSE(QVInflateFrame(*failing, nullptr, &why)) << "no codec loaded";
}

TEST(FrameZip, DeflateOnlyWhatShrinks)
{
    // A stand-in codec that "compresses" by keeping every other byte.
    auto halve = [](std::uint8_t* dst, std::uint32_t* dstLen, const std::uint8_t* src, std::uint32_t srcLen) {
        // Odd counts round up; the 120 bytes used below become 60.
        const std::uint32_t n = (srcLen + 1) / 2;
        if (n > *dstLen)
            return -5;
        for (std::uint32_t i = 0; i < n; ++i)
            dst[i] = src[2 * i];
        *dstLen = n;
        return 0;
    };
    const Bytes body(120, 0x41);
    auto frame = QVMsgFrame::Make(0x80035101, 5, body.data(), body.size());
    auto packed = QVDeflateFrame(*frame, halve);
    ASSERT_TRUE(packed);
    EXPECT_EQ(0xC0035101u, packed->Id());
    EXPECT_EQ(5u, packed->Code());
    // The body carries the 4-byte plain length in front of the 60 packed bytes, 64 in place of
    // 120.
    EXPECT_EQ(4u + 60u, packed->BodyLength());
    EXPECT_EQ(120u, kel::ReadU32LE(packed->Body()));
    // With this codec 99 bytes would become 4 + 50 = 54, yet the frame is refused, so a small body
    // is left alone even where packing would gain.
    auto small = QVMsgFrame::Make(0x35101, 0, body.data(), 99);
    EXPECT_FALSE(QVDeflateFrame(*small, halve));
    // A codec error yields no frame, and the input frame is still there to be sent plain.
    EXPECT_FALSE(QVDeflateFrame(*frame, FailingCodec));
}

} // namespace
