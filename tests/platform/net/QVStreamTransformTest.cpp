// Stream transforms: chunking and the checked install body.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/QVStreamTransform.h"
#include "base/LittleEndian.h"
#include "tests/platform/net/FrameBytes.h"

namespace {

using kel::test::Bytes;

// Installs and runs the byte transforms that a server may set for each direction of the stream.
// TransformBody builds the install body: two start states, two block lengths, then the send and
// receive blocks. The tests check that a transform carries its state from call to call and that a
// body whose lengths or operations do not hold is refused.
Bytes TransformBody(std::uint32_t s, std::uint32_t r, const Bytes& send, const Bytes& recv)
{
    Bytes body(16);
    kel::WriteU32LE(body.data(), s);
    kel::WriteU32LE(body.data() + 4, r);
    kel::WriteU32LE(body.data() + 8, static_cast<std::uint32_t>(send.size()));
    kel::WriteU32LE(body.data() + 12, static_cast<std::uint32_t>(recv.size()));
    body.insert(body.end(), send.begin(), send.end());
    body.insert(body.end(), recv.begin(), recv.end());
    return body;
}

TEST(StreamTransform, ChunkingDoesNotChangeTheResult)
{
    const Bytes ops = {1, 0x5A, 4, 3, 6, 0, 2, 7, 8, 0, 5, 1};
    auto t = QVOpListTransform::FromBlock(ops.data(), ops.size());
    ASSERT_TRUE(t);
    Bytes whole(300);
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = static_cast<std::uint8_t>(i * 7);
    Bytes pieces = whole;
    // The state counts the bytes done so far: 99 + 300 gives 399. Each run has its own, so both
    // start at the same position.
    std::uint32_t s1 = 99, s2 = 99;
    t->Transform(whole.data(), static_cast<std::uint32_t>(whole.size()), &s1);
    std::size_t at = 0;
    // The pieces add up to 300, and their uneven sizes make a transform that restarts with each
    // call show a difference.
    for (std::size_t n : {8u, 1u, 100u, 191u}) {
        t->Transform(pieces.data() + at, static_cast<std::uint32_t>(n), &s2);
        at += n;
    }
    EXPECT_EQ(whole, pieces);
    EXPECT_EQ(399u, s1);
    EXPECT_EQ(s1, s2);
}

TEST(StreamTransform, InstallBodyIsChecked)
{
    QVTransformInstall inst;
    std::string why;
    const Bytes good = TransformBody(1, 2, {1, 0xFF}, {});
    ASSERT_TRUE(QVParseTransformInstall(good.data(), good.size(), inst, &why)) << why;
    EXPECT_EQ(1u, inst.sendState);
    EXPECT_EQ(2u, inst.recvState);
    Bytes b = {0xAA};
    std::uint32_t st = 0;
    inst.send->Transform(b.data(), 1, &st);
    // The send block {1, 0xFF} inverts the byte: 0xAA becomes 0x55. The receive transform then
    // gets that same byte and leaves it alone.
    EXPECT_EQ(0x55, b[0]);
    inst.recv->Transform(b.data(), 1, &st);
    EXPECT_EQ(0x55, b[0]) << "an empty block changes nothing";

    Bytes lying = TransformBody(0, 0, {1, 1}, {1, 1});
    // In 32 bits 16 + 2 + 0xFFFFFFFE wraps to 16, less than the 20 bytes present, so a check of
    // the wrapped sum would accept it.
    kel::WriteU32LE(lying.data() + 12, 0xFFFFFFFE);  // L2 far past the body
    EXPECT_FALSE(QVParseTransformInstall(lying.data(), lying.size(), inst, &why));
    Bytes wrap = TransformBody(0, 0, {}, {});
    kel::WriteU32LE(wrap.data() + 8, 0xFFFFFFF0);
    kel::WriteU32LE(wrap.data() + 12, 0x20);
    EXPECT_FALSE(QVParseTransformInstall(wrap.data(), wrap.size(), inst, &why));
    const Bytes code = TransformBody(0, 0, {0x55, 0x89, 0xE5, 0xC3}, {});  // machine code, not operations
    EXPECT_FALSE(QVParseTransformInstall(code.data(), code.size(), inst, &why));
    // One byte less than the four words of the head.
    EXPECT_FALSE(QVParseTransformInstall(good.data(), 15, inst, &why));
}

} // namespace
