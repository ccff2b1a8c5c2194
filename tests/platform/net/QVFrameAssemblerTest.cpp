// Frame reassembly from any chunking, and the length limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/QVFrameAssembler.h"
#include "base/LittleEndian.h"
#include "tests/platform/net/FrameBytes.h"

namespace {

using kel::test::Bytes;
using kel::test::FrameBytes;

// Feeds byte streams to the frame assembler in chosen pieces and checks the frames that come out.
// The calls follow the order a socket reader uses: BytesToRead says how much may be taken, the
// bytes go where Prepare points, Commit reports the state, and TakeFrame collects a complete frame
// before the next one starts. The assembler takes the length from the header, so the tests cover
// split headers, several frames in one arrival and lengths over the limit.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Feeds `stream` to an assembler in the given chunk sizes the way the socket
// does: each read is capped by what the assembler asks for. Returns the
// frames completed, one per "notification".
struct Feed {
    std::vector<QVMsgFramePtr> frames;
    std::size_t consumed = 0;
    QVFrameAssembler::State last = QVFrameAssembler::State::NeedMore;
};

Feed FeedChunks(QVFrameAssembler& a, const Bytes& stream, const std::vector<std::size_t>& arrivals)
{
    Feed out;
    std::size_t arrived = 0;
    for (std::size_t chunk : arrivals) {
        // An arrival list may add up to more than the stream, so the sum stops at the stream's
        // end.
        arrived = std::min(stream.size(), arrived + chunk);
        // One notification per arrival, and more while bytes remain unread.
        while (out.consumed < arrived) {
            const std::size_t n = a.BytesToRead(arrived - out.consumed);
            // The assembler wants nothing more; without this stop the loop would not advance.
            if (n == 0)
                break;
            std::memcpy(a.Prepare(n), stream.data() + out.consumed, n);
            out.consumed += n;
            out.last = a.Commit(n);
            if (out.last == QVFrameAssembler::State::Complete)
                out.frames.push_back(a.TakeFrame());
            if (out.last == QVFrameAssembler::State::TooLarge)
                return out;
        }
    }
    return out;
}

TEST(FrameAssembler, ReassemblesFromAnyChunking)
{
    const Bytes body = {1, 2, 3, 4, 5, 6, 7};
    const Bytes plain = FrameBytes(0x35101, body);
    // Bit 31 of the id adds a 4-byte code word to the 8-byte header, so this frame has 12 + 7 = 19
    // bytes against 15 for the plain one.
    const Bytes coded = FrameBytes(0x80035101, body, 0xABCD);
    struct Case {
        const char* name;
        Bytes stream;
        std::vector<std::size_t> arrivals;
        std::size_t frames;
    } cases[] = {
        {"header in 3 + 5", plain, {3, 5, 7}, 1},
        {"12-byte header completed with the body", coded, {8, 11}, 1},
        {"body in dribbles", coded, {12, 1, 1, 1, 1, 1, 1, 1}, 1},
        {"two frames in one read", Concat(plain, coded), {plain.size() + coded.size()}, 2},
        {"empty body", FrameBytes(0x35101, {}), {8}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVFrameAssembler a;
        Feed f = FeedChunks(a, c.stream, c.arrivals);
        ASSERT_EQ(c.frames, f.frames.size());
        EXPECT_EQ(c.stream.size(), f.consumed);
        for (const auto& frame : f.frames) {
            ASSERT_TRUE(frame);
            // The mask drops the flag bits, so plain and coded frames compare with the same id.
            EXPECT_EQ(0x35101u, frame->Id() & 0xFFFFFF) << std::hex << frame->Id();
        }
    }
}

TEST(FrameAssembler, NeverReadsPastTheCurrentFrame)
{
    const Bytes stream = Concat(FrameBytes(0x100, {9, 9}), FrameBytes(0x101, {8}));
    QVFrameAssembler a;
    EXPECT_EQ(8u, a.BytesToRead(stream.size()));
    std::memcpy(a.Prepare(8), stream.data(), 8);
    a.Commit(8);
    EXPECT_EQ(10u, a.FrameSize());
    // The header gives 8 + 2 = 10 bytes for the first frame, so 2 are asked for although 11 are
    // waiting; the rest belongs to the second frame.
    EXPECT_EQ(2u, a.BytesToRead(stream.size() - 8));
}

TEST(FrameAssembler, RefusesLengthsOverTheLimitWithoutWrapping)
{
    struct Case {
        std::uint32_t id;
        std::uint32_t length;
        bool accepted;
    } cases[] = {
        {0x100, 65536 - 8, true},
        {0x100, 65536 - 7, false},
        {0x80000100, 65536 - 12, true},
        {0x80000100, 65536 - 11, false},
        {0x80000100, 0xFFFFFFF4, false},  // 12 + length wraps to 0 in 32 bits
        {0x100, 0xFFFFFFFF, false},
    };
    for (const Case& c : cases) {
        QVFrameAssembler a;
        std::uint8_t* p = a.Prepare(8);
        kel::WriteU32LE(p, c.id);
        kel::WriteU32LE(p + 4, c.length);
        const auto state = a.Commit(8);
        // An accepted header still lacks its body, so the state is NeedMore.
        EXPECT_EQ(c.accepted, state == QVFrameAssembler::State::NeedMore) << c.length;
        if (!c.accepted) {
            // After a refusal the assembler asks for no more bytes, whatever is waiting.
            EXPECT_EQ(0u, a.BytesToRead(1000));
        }
    }
}

} // namespace
