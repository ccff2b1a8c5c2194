// Frame codec, reassembly, reply slots, compressed bodies, SOCKS and login
// bytes, platform message bodies and stream transforms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/net/QVFrameAssembler.h"
#include "platform/net/QVFrameZip.h"
#include "platform/net/QVLogin.h"
#include "platform/net/QVMsgFrame.h"
#include "platform/net/QVPlatformMsg.h"
#include "platform/net/QVSocks.h"
#include "platform/net/QVStreamTransform.h"
#include "platform/net/QVTextFormat.h"
#include "platform/net/QVWaitSlots.h"
#include "platform/base/LittleEndian.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// Returns the bytes of a frame as they go over the wire: id, body length, then the body. An id
// with bit 31 set has a 12-byte header that also holds the code; other ids have 8 bytes and no
// place for it.
Bytes FrameBytes(std::uint32_t id, const Bytes& body, std::uint32_t code = 0)
{
    auto f = QVMsgFrame::Make(id, code, body.data(), body.size());
    return Bytes(f->Data(), f->Data() + f->Size());
}

// Takes a by value, so the caller's bytes stay unchanged.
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

// Keeps two counts: arrived is what the socket would hold so far, consumed is what the assembler
// has taken. The difference is offered to BytesToRead, so consumed can't pass arrived.
Feed FeedChunks(QVFrameAssembler& a, const Bytes& stream, const std::vector<std::size_t>& arrivals)
{
    Feed out;
    std::size_t arrived = 0;
    for (std::size_t chunk : arrivals) {
        // Capped at the stream's size, so arrivals that add up to more than the stream can't cause
        // a read past its end.
        arrived = std::min(stream.size(), arrived + chunk);
        // One notification per arrival, and more while bytes remain unread.
        while (out.consumed < arrived) {
            // The order is BytesToRead, Prepare, the copy, then Commit with the same count. Zero
            // means the assembler wants nothing more, and without the break the loop would not
            // end.
            const std::size_t n = a.BytesToRead(arrived - out.consumed);
            if (n == 0)
                break;
            std::memcpy(a.Prepare(n), stream.data() + out.consumed, n);
            out.consumed += n;
            // TakeFrame follows only a Complete state. One arrival can complete several frames,
            // because the loop goes on with the bytes left over.
            out.last = a.Commit(n);
            if (out.last == QVFrameAssembler::State::Complete)
                out.frames.push_back(a.TakeFrame());
            // A refused length ends the feed, since the start of the next frame can no longer be
            // found.
            if (out.last == QVFrameAssembler::State::TooLarge)
                return out;
        }
    }
    return out;
}
}  // namespace

TEST(FrameAssembler, ReassemblesFromAnyChunking)
{
    const Bytes body = {1, 2, 3, 4, 5, 6, 7};
    // With a body of 7 bytes the plain frame has 8 + 7 = 15 bytes and the coded one 12 + 7 = 19;
    // the arrivals in the table add up to these sizes.
    const Bytes plain = FrameBytes(0x35101, body);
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
        // A fresh assembler for each case, so a partly read frame can't carry over.
        QVFrameAssembler a;
        Feed f = FeedChunks(a, c.stream, c.arrivals);
        ASSERT_EQ(c.frames, f.frames.size());
        // No byte may be left unread, even when the last frame has an empty body.
        EXPECT_EQ(c.stream.size(), f.consumed);
        for (const auto& frame : f.frames) {
            ASSERT_TRUE(frame);
            // The mask drops the top byte, where bit 31 sits, so plain and coded frames compare
            // equal.
            EXPECT_EQ(0x35101u, frame->Id() & 0xFFFFFF) << std::hex << frame->Id();
        }
    }
}

// The stream is 10 + 9 = 19 bytes. Although all of them are on offer, the assembler asks for the
// header's 8 and then for the 2 bytes of the first body, not for the 11 that remain.
TEST(FrameAssembler, NeverReadsPastTheCurrentFrame)
{
    const Bytes stream = Concat(FrameBytes(0x100, {9, 9}), FrameBytes(0x101, {8}));
    QVFrameAssembler a;
    EXPECT_EQ(8u, a.BytesToRead(stream.size()));
    std::memcpy(a.Prepare(8), stream.data(), 8);
    a.Commit(8);
    EXPECT_EQ(10u, a.FrameSize());
    EXPECT_EQ(2u, a.BytesToRead(stream.size() - 8));
}

// The limit of 65536 covers header and body together. With 8 header bytes a length of 65528 just
// fits and 65529 does not; with 12 header bytes the largest is 65524.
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
        // Only the first 8 bytes are fed, enough for id and length, so the decision falls before
        // any body arrives.
        std::uint8_t* p = a.Prepare(8);
        kel::WriteU32LE(p, c.id);
        kel::WriteU32LE(p + 4, c.length);
        const auto state = a.Commit(8);
        // An accepted length gives NeedMore and not Complete, because the body is still to come.
        EXPECT_EQ(c.accepted, state == QVFrameAssembler::State::NeedMore) << c.length;
        if (!c.accepted) {
            // After a refusal the assembler asks for nothing, which is how a reading loop like
            // FeedChunks comes to a stop.
            EXPECT_EQ(0u, a.BytesToRead(1000));
        }
    }
}

namespace {
// A stand-in codec: "compressed" data is the plain bytes reversed.
int FakeUncompress(std::uint8_t* dst, std::uint32_t* dstLen, const std::uint8_t* src, std::uint32_t srcLen)
{
    // dstLen carries the room in dst on the way in and the bytes written on the way out. Any
    // result other than 0 is a failure.
    if (srcLen > *dstLen)
        return -5;
    for (std::uint32_t i = 0; i < srcLen; ++i)
        dst[i] = src[srcLen - 1 - i];
    *dstLen = srcLen;
    return 0;
}
// Fails without touching its output, so a caller that ignored the result would use bytes that were
// never written.
int FailingCodec(std::uint8_t*, std::uint32_t*, const std::uint8_t*, std::uint32_t)
{
    return -3;
}

// Builds a compressed body: four little-endian bytes with the announced plain length, then the
// payload reversed so that FakeUncompress restores it. The announced length is a separate
// argument, so a test can make it disagree with the payload.
QVMsgFramePtr Zipped(std::uint32_t id, std::uint32_t code, std::uint32_t announced, const Bytes& payload)
{
    Bytes body(4);
    kel::WriteU32LE(body.data(), announced);
    body.insert(body.end(), payload.rbegin(), payload.rend());
    return QVMsgFrame::Make(id, code, body.data(), body.size());
}
}  // namespace

TEST(FrameZip, InflateKeepsCodeAndClearsBit30)
{
    const Bytes payload = {'a', 'b', 'c', 'd', 'e'};
    auto in = Zipped(0xC0035105, 77, 5, payload);
    auto out = QVInflateFrame(*in, FakeUncompress);
    ASSERT_TRUE(out);
    // 0xC0035105 has bits 31 and 30 set. Clearing bit 30 alone gives 0x80035105, so the frame
    // still carries its code.
    EXPECT_EQ(0x80035105u, out->Id());
    EXPECT_EQ(77u, out->Code());
    EXPECT_EQ(5u, out->BodyLength());
    EXPECT_EQ(0, std::memcmp(out->Body(), payload.data(), 5));
}

TEST(FrameZip, InflateRefusals)
{
    std::string why;
    auto close = QVMsgFrame::Make(kQVServerCloseId, 1, "x", 1);
    EXPECT_FALSE(QVInflateFrame(*close, FakeUncompress, &why)) << "0xFFFFFFFF is never compressed";
    // Three bytes can't hold the four-byte plain length that starts a compressed body.
    const Bytes shortBody = {1, 2, 3};
    auto tooShort = QVMsgFrame::Make(0x40000300, 0, shortBody.data(), shortBody.size());
    EXPECT_FALSE(QVInflateFrame(*tooShort, FakeUncompress, &why));
    EXPECT_NE(std::string::npos, why.find("shorter"));
    // The announced size alone is refused here, although the payload is a single byte. The reason
    // must mention the limit, which tells this case from a codec failure.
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
        // Rounds up, so an odd length keeps its last byte: 120 bytes become 60, and 99 would
        // become 50.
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
    // Packing sets bit 30 and leaves the rest of the id alone.
    EXPECT_EQ(0xC0035101u, packed->Id());
    EXPECT_EQ(5u, packed->Code());
    // Four bytes for the plain length, 120, and then the 60 that the codec wrote.
    EXPECT_EQ(4u + 60u, packed->BodyLength());
    EXPECT_EQ(120u, kel::ReadU32LE(packed->Body()));
    // 99 bytes would shrink to 4 + 50 with this codec and are still left unpacked, so there is
    // also a minimum body size, above 99 and at most 120.
    auto small = QVMsgFrame::Make(0x35101, 0, body.data(), 99);
    EXPECT_FALSE(QVDeflateFrame(*small, halve));
    // A codec error gives a null frame, the same answer as for a body not worth packing.
    EXPECT_FALSE(QVDeflateFrame(*frame, FailingCodec));
}

TEST(WaitSlots, RoutesRepliesToSlots)
{
    QVWaitSlots slots;
    // A data slot takes the frame; it is not dispatched.
    const int data = slots.Acquire(0x80000300, true);
    // Route returns whether the frame should still be dispatched. False means that a slot has
    // taken it.
    EXPECT_FALSE(slots.Route(QVMsgFrame::Make(0x80000300, 5)));
    EXPECT_TRUE(slots.IsDone(data));
    auto reply = slots.TakeReply(data);
    ASSERT_TRUE(reply);
    EXPECT_EQ(5u, reply->Code());
    slots.Release(data);

    // Two slots without data on the same id: both done, frame dispatched.
    const int a = slots.Acquire(0x80000301, false);
    const int b = slots.Acquire(0x80000301, false);
    EXPECT_NE(a, b);
    // Slots without data just learn that the reply came, so the frame stays free for normal
    // dispatch and can complete several of them.
    EXPECT_TRUE(slots.Route(QVMsgFrame::Make(0x80000301)));
    EXPECT_TRUE(slots.IsDone(a));
    EXPECT_TRUE(slots.IsDone(b));

    // Bit 30 is masked on both sides.
    const int z = slots.Acquire(0xC0000302, true);
    // The slot waits for 0xC0000302 and the frame has 0x80000302; they match once bit 30 is
    // ignored.
    EXPECT_FALSE(slots.Route(QVMsgFrame::Make(0x80000302)));
    EXPECT_TRUE(slots.IsDone(z));

    // Unrelated ids are dispatched and complete nothing.
    const int other = slots.Acquire(0x80000400, true);
    EXPECT_TRUE(slots.Route(QVMsgFrame::Make(0x35101)));
    EXPECT_FALSE(slots.IsDone(other));
}

TEST(WaitSlots, TenSlotsThenNone)
{
    QVWaitSlots slots;
    // Slots are handed out from the lowest index up, and -1 reports that none is free.
    for (int i = 0; i < QVWaitSlots::kCount; ++i)
        EXPECT_EQ(i, slots.Acquire(0x80000100 + i, false));
    EXPECT_EQ(-1, slots.Acquire(0x80000200, false));
    // Releasing one slot in the middle makes exactly that index available again.
    slots.Release(3);
    EXPECT_EQ(3, slots.Acquire(0x80000200, false));
}

TEST(Socks, RequestBytes)
{
    // The port goes out high byte first: 8080 is 0x1F90. The user name ends with a zero byte.
    EXPECT_EQ((Bytes{4, 1, 0x1F, 0x90, 127, 0, 0, 1, 'b', 'o', 'b', 0}),
              QVSocks4Request("127.0.0.1", 8080, "bob"));
    EXPECT_EQ((Bytes{4, 1, 0, 80, 0, 0, 0, 1, 0, 'g', 's', '.', 'q', 'v', 0}),
              QVSocks4Request("gs.qv", 80, ""));
    // Offers two methods: 0 for no login and 2 for user name and password.
    EXPECT_EQ((Bytes{5, 2, 0, 2}), QVSocks5Greeting());
    EXPECT_EQ((Bytes{1, 2, 'u', '1', 1, 'p'}), QVSocks5AuthRequest("u1", "p"));
    EXPECT_EQ((Bytes{5, 1, 0, 1, 10, 0, 0, 7, 0x1F, 0x90}), QVSocks5ConnectRequest("10.0.0.7", 8080));
    // Address type 3 is a name with its length in front, here 4 for "host"; a dotted address uses
    // type 1 and its four bytes.
    EXPECT_EQ((Bytes{5, 1, 0, 3, 4, 'h', 'o', 's', 't', 0, 81}), QVSocks5ConnectRequest("host", 81));
    // The length has to fit in one byte, so 255 is the most. A longer text gives an empty request
    // instead of a cut one.
    EXPECT_TRUE(QVSocks5ConnectRequest(std::string(256, 'h').c_str(), 1).empty());
    EXPECT_TRUE(QVSocks5AuthRequest(std::string(256, 'u'), "p").empty());
}

TEST(Socks, DottedAddressesAndReplies)
{
    std::array<std::uint8_t, 4> a{};
    EXPECT_TRUE(QVParseDottedAddress("192.168.1.255", a));
    // Covers a part above 255, too few and too many parts, an empty part, letters, a trailing
    // space and an empty text.
    for (const char* bad : {"256.1.1.1", "1.2.3", "1.2.3.4.5", "1..2.3", "a.b.c.d", "1.2.3.4 ", ""})
        EXPECT_FALSE(QVParseDottedAddress(bad, a)) << bad;

    // Five bytes are enough to know the full reply size, as the fifth is the name's length when
    // the address type is 3. The sizes are 4 + 4 + 2 = 10, 4 + 1 + 9 + 2 = 16 and 4 + 16 + 2 = 22.
    const std::uint8_t v4[5] = {5, 0, 0, 1, 127};
    const std::uint8_t name[5] = {5, 0, 0, 3, 9};
    const std::uint8_t v6[5] = {5, 0, 0, 4, 0};
    // An unknown address type gives size 0, which can't be mistaken for a real reply.
    const std::uint8_t bad[5] = {5, 0, 0, 7, 0};
    EXPECT_EQ(10u, QVSocks5ReplySize(v4));
    EXPECT_EQ(16u, QVSocks5ReplySize(name));
    EXPECT_EQ(22u, QVSocks5ReplySize(v6));
    EXPECT_EQ(0u, QVSocks5ReplySize(bad));
    // The second byte holds the verdict: 0x5A is granted, and 0x5B is refused.
    const std::uint8_t granted[8] = {0, 0x5A};
    const std::uint8_t refused[8] = {0, 0x5B};
    EXPECT_TRUE(QVSocks4Granted(granted, 8));
    EXPECT_FALSE(QVSocks4Granted(refused, 8));
}

namespace {
Bytes StartBlock()
{
    // The zero fill also ends the texts, as the copies below leave out their terminators.
    Bytes b(kQVStartBlockSize, 0);
    kel::WriteU32LE(b.data() + kQVStartSeat, 1);
    std::memcpy(b.data() + kQVStartUserName, "player01", 8);
    std::memcpy(b.data() + kQVStartText44, "field44", 7);
    kel::WriteU16LE(b.data() + kQVStartNumber84, 0x1234);
    std::memcpy(b.data() + kQVStartText86, "field86", 7);
    return b;
}
}  // namespace

TEST(Login, FrameBytes)
{
    Bytes block = StartBlock();
    // A user name that fills its field without a terminator is cut.
    std::memset(block.data() + kQVStartUserName, 'x', 20);
    auto f = QVBuildLoginFrame(block.data());
    ASSERT_EQ(8u + 108u, f->Size());
    EXPECT_EQ(0x200u, f->Id());
    EXPECT_EQ(108u, f->BodyLength());
    const std::uint8_t* b = f->Body();
    // The field has 20 bytes, so 19 characters and a terminator remain of the 20 that were
    // written.
    EXPECT_EQ(std::string(19, 'x'), std::string(reinterpret_cast<const char*>(b)));
    // The text from kQVStartText86 comes before the one from kQVStartText44 in the body.
    EXPECT_STREQ("field86", reinterpret_cast<const char*>(b + 20));
    EXPECT_STREQ("field44", reinterpret_cast<const char*>(b + 60));
    EXPECT_EQ(0x1234, kel::ReadU16LE(b + 100));
    EXPECT_EQ(1, kel::ReadU16LE(b + 102));
    EXPECT_EQ(3, b[104]);
    // The OR is 0 only if all three bytes are, so nothing stray goes out after byte 104.
    EXPECT_EQ(0, b[105] | b[106] | b[107]);
}

TEST(Login, ReplyParsesAndRefusesOverruns)
{
    // Minimal OK reply.
    const Bytes minimal = {0, 0, 0, 0, 0, 0, 0, 0};
    // Bit 31 of the code is a flag of its own. It is split off before the result is read, so
    // 0x80000001 still means OK.
    auto ok = QVMsgFrame::Make(kQVLoginReplyId, 0x80000001, minimal.data(), minimal.size());
    QVLoginReply r;
    ASSERT_TRUE(QVParseLoginReply(*ok, r));
    EXPECT_EQ(kQVLoginOk, r.result);
    EXPECT_TRUE(r.codeBit31);
    // The body ends after the first extra's length. A missing second extra is accepted and counts
    // as empty.
    EXPECT_EQ(0u, r.extra2Length);

    // One record, both extras.
    Bytes body(4 + 48 + 4 + 3 + 4 + 2, 0);
    kel::WriteU16LE(body.data(), 1);
    kel::WriteU16LE(body.data() + 2, 950);
    kel::WriteU32LE(body.data() + 4 + 48, 3);
    kel::WriteU32LE(body.data() + 4 + 48 + 7, 2);
    auto full = QVMsgFrame::Make(kQVLoginReplyId, 1, body.data(), body.size());
    ASSERT_TRUE(QVParseLoginReply(*full, r));
    EXPECT_EQ(1, r.recordCount);
    EXPECT_EQ(950, r.serverCodePage);
    EXPECT_EQ(3u, r.extra1Length);
    EXPECT_EQ(2u, r.extra2Length);

    struct Bad {
        const char* name;
        Bytes body;
    } bad[] = {
        {"no counts", {1, 0}},
        {"record count past the body", {5, 0, 0, 0, 0, 0, 0, 0}},
        {"no first extra", {0, 0, 0, 0}},
        {"first extra past the body", {0, 0, 0, 0, 9, 0, 0, 0, 1}},
        {"second extra past the body", {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Bad& c : bad) {
        auto f = QVMsgFrame::Make(kQVLoginReplyId, 1, c.body.data(), c.body.size());
        std::string why;
        // r still holds the values of the earlier success, so a caller must go by the return value
        // and not by the fields.
        EXPECT_FALSE(QVParseLoginReply(*f, r, &why)) << c.name;
        EXPECT_FALSE(why.empty());
    }
    // A refusal needs no body.
    auto refused = QVMsgFrame::Make(kQVLoginReplyId, 4);
    ASSERT_TRUE(QVParseLoginReply(*refused, r));
    EXPECT_EQ(kQVLoginRefused, r.result);
}

TEST(Login, RecordConversionStaysInItsField)
{
    Bytes body(4 + 2 * 48 + 4, 0);
    kel::WriteU16LE(body.data(), 2);
    // The record's first word holds a code page in its high half and a number in its low half,
    // here 950 and 7.
    kel::WriteU32LE(body.data() + 4, (950u << 16) | 7);
    std::memcpy(body.data() + 4 + 24, "abc", 3);
    kel::WriteU32LE(body.data() + 4 + 48, (936u << 16) | 8);
    std::memcpy(body.data() + 4 + 48 + 24, "same", 4);
    auto f = QVMsgFrame::Make(kQVLoginReplyId, 1, body.data(), body.size());
    QVLoginReply r;
    ASSERT_TRUE(QVParseLoginReply(*f, r));
    int calls = 0;
    // A converter whose output is much longer than the field.
    QVConvertLoginRecords(r, 936, [&](const char*, char* dst, std::size_t size, std::uint32_t from, std::uint32_t to) {
        // Only the record with page 950 needs converting; the second already has the target page
        // 936, so the count stays at 1.
        ++calls;
        EXPECT_EQ(950u, from);
        EXPECT_EQ(936u, to);
        std::string longText;
        for (int i = 0; i < 20; ++i)
            longText += "\xD6\xD0";  // a double-byte character
        // The converter is given more room than the 24-byte field, so its 40 bytes fit first and
        // are cut afterwards.
        EXPECT_LT(longText.size(), size);
        std::memcpy(dst, longText.c_str(), longText.size() + 1);
        return true;
    });
    EXPECT_EQ(1, calls);
    // The page half is cleared after the conversion, so a second pass would not convert the text
    // again; the number 7 stays.
    EXPECT_EQ(7u, kel::ReadU32LE(r.records));
    const char* text = reinterpret_cast<const char*>(r.records + 24);
    // 23 bytes remain beside the terminator, and 11 characters of two bytes fill 22 of them. A
    // 12th would be split.
    EXPECT_EQ(22u, std::strlen(text)) << "cut at a whole character inside 24 bytes";
    EXPECT_EQ((936u << 16) | 8, kel::ReadU32LE(r.records + 48)) << "the local page is left alone";
}

TEST(Login, ProxyRuleAndErrorTable)
{
    // The accepted call. Clearing the flag, the second argument, the host or the port, or a last
    // argument of 3, makes the proxy unusable.
    EXPECT_TRUE(QVProxyUsable(true, 1, "proxy", 1080, 5));
    EXPECT_FALSE(QVProxyUsable(true, 1, "", 1080, 5));
    EXPECT_FALSE(QVProxyUsable(false, 1, "proxy", 1080, 5));
    EXPECT_FALSE(QVProxyUsable(true, 0, "proxy", 1080, 5));
    EXPECT_FALSE(QVProxyUsable(true, 1, "proxy", 0, 4));
    EXPECT_FALSE(QVProxyUsable(true, 1, "proxy", 1080, 3));
    // Errors outside the table, such as -1 and 10200, give 0, while error 0 shares its text with
    // 10054.
    const std::pair<int, std::uint32_t> table[] = {
        {0, 29900},     {10054, 29900}, {10061, 29901}, {10052, 29902}, {10053, 29903}, {10201, 29904},
        {10202, 29905}, {10060, 29907}, {11001, 29909}, {-1, 0},        {10200, 0},     {10048, 29906},
    };
    for (const auto& [error, id] : table)
        EXPECT_EQ(id, QVConnectErrorStringId(error)) << error;
}

TEST(PlatformMsg, Classification)
{
    for (std::uint32_t id : {0x160u, 0x1A1u, 0x225u, 0x229u, 0x22Au, 0x22Du, 0x230u, 0x231u, 0x234u, 0x244u,
                             0x80000219u, 0x8000021Au, 0x8000021Bu, 0x8000021Cu, 0x80000233u})
        EXPECT_EQ(QVPlatformDisposition::Consumed, QVClassifyPlatformId(id, false)) << std::hex << id;
    // The flag decides for 0x249: consumed when it is set, left to the game when it is not. The
    // ids in the loop above are consumed even without it.
    EXPECT_EQ(QVPlatformDisposition::Consumed, QVClassifyPlatformId(0x249, true));
    EXPECT_EQ(QVPlatformDisposition::Game, QVClassifyPlatformId(0x249, false));
    // These two are handled by the platform and still passed on.
    EXPECT_EQ(QVPlatformDisposition::HandledPassed, QVClassifyPlatformId(0x80000202, true));
    EXPECT_EQ(QVPlatformDisposition::HandledPassed, QVClassifyPlatformId(0xFFFFFFFF, true));
    EXPECT_EQ(QVPlatformDisposition::Game, QVClassifyPlatformId(0x35101, true));
    EXPECT_EQ(QVPlatformDisposition::Game, QVClassifyPlatformId(0x80035101, true));
}

TEST(PlatformMsg, ServerCloseTable)
{
    // Reason 4 is the one tested with both values of own, and own changes its text. 3, 5, 6 and 7
    // share one fallback, so the reasons are matched as whole values and not bit by bit.
    struct Case {
        std::uint32_t reason;
        bool own;
        QVServerClose want;
    } cases[] = {
        {1, false, {1, 29920, true}}, {2, false, {2, 29917, false}}, {4, true, {3, 29918, false}},
        {4, false, {3, 29935, true}}, {8, false, {4, 29921, true}},  {3, false, {0, 29922, false}},
        {5, false, {0, 29922, false}}, {6, false, {0, 29922, false}}, {7, false, {0, 29922, false}},
    };
    for (const Case& c : cases) {
        const QVServerClose got = QVMapServerClose(c.reason, c.own);
        EXPECT_EQ(c.want.closeReason, got.closeReason) << c.reason;
        EXPECT_EQ(c.want.stringId, got.stringId) << c.reason;
        EXPECT_EQ(c.want.withText, got.withText) << c.reason;
    }
}

TEST(PlatformMsg, PushedUrlAndWebCheck)
{
    // A head of 28 bytes comes before the text. The word at 8 is the URL's offset from the text's
    // start: 6, just past "hello" and its terminator.
    Bytes body(28, 0);
    kel::WriteU32LE(body.data() + 8, 6);
    kel::WriteU32LE(body.data() + 24, 100);  // code page word outside the body
    // The explicit length keeps the inner zero and the final terminator: 6 + 21 + 1 = 28
    // characters.
    for (char c : std::string("hello\0http://example.test/a", 28))
        body.push_back(static_cast<std::uint8_t>(c));
    auto f = QVMsgFrame::Make(0x225, 0, body.data(), body.size());
    QVPushedUrl u;
    ASSERT_TRUE(QVParsePushedUrl(*f, u));
    EXPECT_EQ("hello", u.text);
    EXPECT_EQ("http://example.test/a", u.url);
    // A code page offset that points outside the body is ignored, and 936 is used.
    EXPECT_EQ(936u, u.codePage);

    // All ones in the first word means that there is no box to show, so the body carries just a
    // URL.
    kel::WriteU32LE(body.data(), 0xFFFFFFFF);
    auto noBox = QVMsgFrame::Make(0x225, 0, body.data(), body.size());
    ASSERT_TRUE(QVParsePushedUrl(*noBox, u));
    EXPECT_EQ("hello", u.url) << "without a box the URL is the text at 28";

    // An inline text with its code page inside the body.
    Bytes paged(28, 0);
    kel::WriteU32LE(paged.data() + 24, 6);  // the page word 6 bytes after the text's start
    // The page bytes B6 03 are 0x03B6, which is 950. The URL offset at 8 is 0 here, and the URL is
    // then the string after the text's terminator.
    for (char c : std::string("hi\0u\0\0\xB6\x03\0\0", 10))
        paged.push_back(static_cast<std::uint8_t>(c));
    ASSERT_TRUE(QVParsePushedUrl(*QVMsgFrame::Make(0x225, 0, paged.data(), paged.size()), u));
    EXPECT_EQ("hi", u.text);
    EXPECT_EQ("u", u.url);
    EXPECT_EQ(950u, u.codePage);

    // One byte less than the fixed head.
    auto shortBody = QVMsgFrame::Make(0x225, 0, body.data(), 27);
    EXPECT_FALSE(QVParsePushedUrl(*shortBody, u));

    // The scheme is matched without regard to case, and a port and a query are allowed.
    for (const char* good : {"http://a.b/c?d=1", "HTTPS://host:8080/x"})
        EXPECT_TRUE(QVIsWebUrl(good)) << good;
    // Besides other schemes and plain paths, this covers an empty host and a space or a quote
    // inside the address.
    for (const char* bad : {"C:\\Windows\\system32\\cmd.exe", "file:///etc/passwd", "cmd.exe /c calc",
                            "http://", "http:///x", "https://a b", "http://a\"b", "mailto:x@y", "javascript:1"})
        EXPECT_FALSE(QVIsWebUrl(bad)) << bad;
}

TEST(PlatformMsg, ShortBodiesAreRefused)
{
    const Bytes small(15, 1);
    // Passes a chosen length over the same 15 bytes, so n must not exceed 15.
    auto f = [&](std::uint32_t id, std::size_t n) { return QVMsgFrame::Make(id, 0, small.data(), n); };
    QVBoxRequest box;
    EXPECT_EQ(QVBoxRequestParse::Malformed, QVParseBoxRequest(*f(0x230, 15), box));
    // With 16 bytes the fixed part is complete, and the answer changes from Malformed to NoText.
    Bytes sixteen(16, 0);
    EXPECT_EQ(QVBoxRequestParse::NoText,
              QVParseBoxRequest(*QVMsgFrame::Make(0x230, 0, sixteen.data(), 16), box));
    std::string name;
    std::uint32_t info[11];
    EXPECT_FALSE(QVParsePlayerInfo(*f(0x244, 15), name, info));
    QVTip tip;
    EXPECT_FALSE(QVParseTip(*f(0x249, 15), tip));
    QVTrusteeNotice notice;
    EXPECT_FALSE(QVParseTrusteeNotice(*f(0x8000021B, 3), notice));
    QVServerBox sbox;
    EXPECT_FALSE(QVParseServerBox(*f(0x234, 11), sbox));
    // Texts without a terminator end with the body.
    Bytes unterminated = {0, 0, 1, 2, 'n', 'a', 'm', 'e'};
    ASSERT_TRUE(QVParseTrusteeNotice(*QVMsgFrame::Make(0x8000021B, 0, unterminated.data(), 8), notice));
    EXPECT_EQ("name", notice.name);
    EXPECT_EQ(1, notice.low);
    EXPECT_EQ(2, notice.high);
    // Score records: a partial trailing record is ignored.
    Bytes scores(28 + 10, 0);
    std::memcpy(scores.data(), "p1", 2);
    kel::WriteU32LE(scores.data() + 24, 0xFFFFFFF6);
    auto records = QVParseScoreNotice(*QVMsgFrame::Make(0x80000233, 0, scores.data(), scores.size()));
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("p1", records[0].name);
    EXPECT_EQ(0xFFFFFFF6u, records[0].value24);
}

TEST(PlatformMsg, Answers)
{
    auto plain = QVBuildBoxAnswer(0x11223344, 6, nullptr);
    // The numbers are little-endian: id 0x80000230, body length 8, code 0, then the body with
    // 0x11223344 and 6.
    EXPECT_EQ((Bytes{0x30, 0x02, 0, 0x80, 8, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 6, 0, 0, 0}),
              Bytes(plain->Data(), plain->Data() + plain->Size()));
    auto input = QVBuildBoxAnswer(1, 1, "ok");
    // Two words and the text with its terminator: 8 + 3 = 11. Comparing 3 bytes below includes
    // that terminator.
    EXPECT_EQ(11u, input->BodyLength());
    EXPECT_EQ(0, std::memcmp(input->Body() + 8, "ok", 3));

    const std::uint8_t ip[4] = {127, 0, 0, 1};
    // Swaps the two bytes by hand, giving 0x901F, which a little-endian machine stores as 1F 90,
    // the network order expected in the body.
    const std::uint16_t portNet = static_cast<std::uint16_t>((0x1F90 >> 8) | ((0x1F90 & 0xFF) << 8));
    auto addr = QVBuildLocalAddressAnswer(ip, portNet);
    EXPECT_EQ(0x80000231u, addr->Id());
    EXPECT_EQ(0u, addr->Code());
    EXPECT_EQ((Bytes{127, 0, 0, 1, 0x1F, 0x90, 0, 0}), Bytes(addr->Body(), addr->Body() + 8));

    // A first argument of 4 sets the word at 24 to 1, and 5 leaves it 0. The second argument goes
    // into the first word.
    EXPECT_EQ(1u, kel::ReadU32LE(QVBuild174Body(4, 9).data() + 24));
    EXPECT_EQ(9u, kel::ReadU32LE(QVBuild174Body(4, 9).data()));
    EXPECT_EQ(Bytes(28, 0), QVBuild174Body(5, 0));
}

namespace {
// Builds an install body: the two start states, the two block lengths, then the send block and the
// receive block. The tests overwrite the lengths at 8 and 12 to make them lie.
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
}  // namespace

TEST(StreamTransform, ChunkingDoesNotChangeTheResult)
{
    const Bytes ops = {1, 0x5A, 4, 3, 6, 0, 2, 7, 8, 0, 5, 1};
    auto t = QVOpListTransform::FromBlock(ops.data(), ops.size());
    ASSERT_TRUE(t);
    Bytes whole(300);
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = static_cast<std::uint8_t>(i * 7);
    // Copied before the first transform, so both runs start from the same bytes.
    Bytes pieces = whole;
    std::uint32_t s1 = 99, s2 = 99;
    t->Transform(whole.data(), static_cast<std::uint32_t>(whole.size()), &s1);
    std::size_t at = 0;
    // The pieces add up to 8 + 1 + 100 + 191 = 300, the whole buffer, with a single byte among
    // them.
    for (std::size_t n : {8u, 1u, 100u, 191u}) {
        t->Transform(pieces.data() + at, static_cast<std::uint32_t>(n), &s2);
        at += n;
    }
    EXPECT_EQ(whole, pieces);
    // The state moves on by one for each byte, 99 + 300 = 399. It is the only thing carried
    // between calls, which is why the pieces can match the whole.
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
    // The send block flips all bits of the byte, so 0xAA becomes 0x55.
    inst.send->Transform(b.data(), 1, &st);
    EXPECT_EQ(0x55, b[0]);
    inst.recv->Transform(b.data(), 1, &st);
    EXPECT_EQ(0x55, b[0]) << "an empty block changes nothing";

    Bytes lying = TransformBody(0, 0, {1, 1}, {1, 1});
    kel::WriteU32LE(lying.data() + 12, 0xFFFFFFFE);  // L2 far past the body
    EXPECT_FALSE(QVParseTransformInstall(lying.data(), lying.size(), inst, &why));
    Bytes wrap = TransformBody(0, 0, {}, {});
    // The two lengths add up to 0x10 in 32 bits, so each must be checked against the bytes that
    // are left and not through their sum.
    kel::WriteU32LE(wrap.data() + 8, 0xFFFFFFF0);
    kel::WriteU32LE(wrap.data() + 12, 0x20);
    EXPECT_FALSE(QVParseTransformInstall(wrap.data(), wrap.size(), inst, &why));
    const Bytes code = TransformBody(0, 0, {0x55, 0x89, 0xE5, 0xC3}, {});  // machine code, not operations
    EXPECT_FALSE(QVParseTransformInstall(code.data(), code.size(), inst, &why));
    // The two states and two lengths need 16 bytes.
    EXPECT_FALSE(QVParseTransformInstall(good.data(), 15, inst, &why));
}

TEST(TextFormat, ArgumentsFillDirectivesSafely)
{
    // Arguments arrive as text, so %d takes the string "3" as it is.
    EXPECT_EQ("[bob] left 3", QVFormatText("[%s] left %d", {"bob", "3"}));
    // A doubled percent sign prints one and uses no argument; arguments left over are ignored.
    EXPECT_EQ("100% x", QVFormatText("100%% %s", {"x", "unused"}));
    // A directive without an argument prints nothing, which leaves the two spaces around it.
    EXPECT_EQ("a  b", QVFormatText("a %s%s b", {}));
    // An unsupported directive stays in the text as it was written.
    EXPECT_EQ("%n stays", QVFormatText("%n stays", {"x"}));
    // Flags and width are accepted but add no padding.
    EXPECT_EQ("v=7", QVFormatText("v=%-5d", {"7"}));
}
