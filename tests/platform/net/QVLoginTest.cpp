// Login bytes: the frame, the reply, the records and the proxy rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/QVLogin.h"
#include "base/LittleEndian.h"
#include "tests/platform/net/FrameBytes.h"

namespace {

using kel::test::Bytes;
using kel::test::FrameBytes;

// Lays out login messages byte by byte and checks what the login functions read from them or write
// into them. StartBlock feeds the frame test; the reply tests build a record count, a code page,
// 48-byte records and two length-prefixed extras by hand, wrap them in a frame and parse that into
// a QVLoginReply. Record conversion then works in place on such a parsed reply. The last test
// needs no frame: it checks the proxy rule, the reasons it reports and the error-to-string table.
Bytes StartBlock()
{
    // The zero fill matters: the copies below leave out the terminator, so the byte after each
    // text has to be zero already.
    Bytes b(kQVStartBlockSize, 0);
    kel::WriteU32LE(b.data() + kQVStartSeat, 1);
    std::memcpy(b.data() + kQVStartUserName, "player01", 8);
    std::memcpy(b.data() + kQVStartText44, "field44", 7);
    kel::WriteU16LE(b.data() + kQVStartNumber84, 0x1234);
    std::memcpy(b.data() + kQVStartText86, "field86", 7);
    return b;
}

TEST(Login, FrameBytes)
{
    Bytes block = StartBlock();
    // A user name that fills its field without a terminator is cut.
    std::memset(block.data() + kQVStartUserName, 'x', 20);
    // The body is packed in another order than the block: name at 0, text 86 at 20, text 44 at 60,
    // number 84 at 100, seat at 102, then a 3 and three zero bytes, which makes 108.
    auto f = QVBuildLoginFrame(block.data());
    ASSERT_EQ(8u + 108u, f->Size());
    EXPECT_EQ(0x200u, f->Id());
    EXPECT_EQ(108u, f->BodyLength());
    const std::uint8_t* b = f->Body();
    // Twenty bytes of x come out as 19 and a zero. Without that zero this string would run on into
    // "field86".
    EXPECT_EQ(std::string(19, 'x'), std::string(reinterpret_cast<const char*>(b)));
    EXPECT_STREQ("field86", reinterpret_cast<const char*>(b + 20));
    EXPECT_STREQ("field44", reinterpret_cast<const char*>(b + 60));
    EXPECT_EQ(0x1234, kel::ReadU16LE(b + 100));
    EXPECT_EQ(1, kel::ReadU16LE(b + 102));
    EXPECT_EQ(3, b[104]);
    EXPECT_EQ(0, b[105] | b[106] | b[107]);
}

TEST(Login, ReplyParsesAndRefusesOverruns)
{
    // Minimal OK reply.
    const Bytes minimal = {0, 0, 0, 0, 0, 0, 0, 0};
    // The code carries bit 31, which the parse reports apart in codeBit31. The eight body bytes
    // end after the first extra's length, so a missing second extra counts as length 0.
    auto ok = QVMsgFrame::Make(kQVLoginReplyId, 0x80000001, minimal.data(), minimal.size());
    QVLoginReply r;
    ASSERT_TRUE(QVParseLoginReply(*ok, r));
    EXPECT_EQ(kQVLoginOk, r.result);
    EXPECT_TRUE(r.codeBit31);
    EXPECT_EQ(0u, r.extra2Length);

    // One record, both extras.
    Bytes body(4 + 48 + 4 + 3 + 4 + 2, 0);
    // With one record the first extra's length is at 4 + 48 = 52 and its 3 bytes at 56. The second
    // length follows at 59 and its 2 bytes end the body at 65.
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

    // Each body breaks one bound: 5 records would need 240 bytes where 4 are left, and a first
    // extra of 9 has 1. The last length, 0xFFFFFFFF, would wrap if it were added to an offset in
    // 32 bits.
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
        // A fresh string for each row, so a reason left by an earlier row cannot pass for this
        // one.
        std::string why;
        EXPECT_FALSE(QVParseLoginReply(*f, r, &why)) << c.name;
        EXPECT_FALSE(why.empty());
    }
    // A refusal needs no body.
    auto refused = QVMsgFrame::Make(kQVLoginReplyId, 4);
    // The code has to be looked at before the body: with code 1 a body too short for its counts is
    // an error.
    ASSERT_TRUE(QVParseLoginReply(*refused, r));
    EXPECT_EQ(kQVLoginRefused, r.result);
}

TEST(Login, RecordConversionStaysInItsField)
{
    Bytes body(4 + 2 * 48 + 4, 0);
    kel::WriteU16LE(body.data(), 2);
    // A record's first word holds the text's code page in its high half and a number in its low
    // half. The text field starts at 24 and takes the record's last 24 bytes.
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
        ++calls;
        EXPECT_EQ(950u, from);
        EXPECT_EQ(936u, to);
        std::string longText;
        for (int i = 0; i < 20; ++i)
            longText += "\xD6\xD0";  // a double-byte character
        // The 20 characters take 40 bytes and a zero, so the converter must be given a work buffer
        // larger than the 24-byte field.
        EXPECT_LT(longText.size(), size);
        std::memcpy(dst, longText.c_str(), longText.size() + 1);
        return true;
    });
    EXPECT_EQ(1, calls);
    // Once converted, the record loses its page number: (950 << 16) | 7 becomes 7.
    EXPECT_EQ(7u, kel::ReadU32LE(r.records));
    const char* text = reinterpret_cast<const char*>(r.records + 24);
    // The terminator leaves 23 bytes for text, and 11 two-byte characters fill 22 of them; a
    // twelfth would be split.
    EXPECT_EQ(22u, std::strlen(text)) << "cut at a whole character inside 24 bytes";
    EXPECT_EQ((936u << 16) | 8, kel::ReadU32LE(r.records + 48)) << "the local page is left alone";
}

TEST(Login, ProxyRuleAndErrorTable)
{
    // The rows after this one each spoil one condition. The row with port 0 uses version 4, which
    // is valid too, so the port alone decides it.
    EXPECT_TRUE(QVProxyUsable(true, 1, "proxy", 1080, 5));
    EXPECT_FALSE(QVProxyUsable(true, 1, "", 1080, 5));
    EXPECT_FALSE(QVProxyUsable(false, 1, "proxy", 1080, 5));
    EXPECT_FALSE(QVProxyUsable(true, 0, "proxy", 1080, 5));
    EXPECT_FALSE(QVProxyUsable(true, 1, "proxy", 0, 4));
    EXPECT_FALSE(QVProxyUsable(true, 1, "proxy", 1080, 3));
    // Why a proxy that is switched on is ignored.
    auto reason = [](bool serverRead, const char* server, bool portRead, std::uint32_t port, bool versionRead,
                     std::uint32_t version) {
        const QVProxyReadout r{true, serverRead, portRead, versionRead, 1, server, port, version};
        const char* why = QVProxyIgnoredReason(r);
        // A null reason means there is nothing to report; it becomes an empty string so that the
        // rows can compare texts.
        return std::string(why ? why : "");
    };
    EXPECT_EQ("", reason(true, "proxy", true, 1080, true, 5));
    EXPECT_EQ("SocksServer is missing, not text, or 40 bytes or longer", reason(false, "", true, 1080, true, 5));
    EXPECT_EQ("SocksServer is empty", reason(true, "", true, 1080, true, 5));
    EXPECT_EQ("SocksPort is missing or not a number", reason(true, "proxy", false, 0, true, 5));
    EXPECT_EQ("SocksPort is 0", reason(true, "proxy", true, 0, true, 4));
    EXPECT_EQ("SocksVersion is missing or not a number", reason(true, "proxy", true, 1080, false, 0));
    EXPECT_EQ("SocksVersion is neither 4 nor 5", reason(true, "proxy", true, 1080, true, 3));
    QVProxyReadout off;
    off.enableRead = true;
    EXPECT_EQ(nullptr, QVProxyIgnoredReason(off)) << "a proxy switched off is no fault";
    // Id 0 means no string and so no box, as for 10200, the error of a cancelled connect. Errors 0
    // and 10054 share one text.
    const std::pair<int, std::uint32_t> table[] = {
        {0, 29900},     {10054, 29900}, {10061, 29901}, {10052, 29902}, {10053, 29903}, {10201, 29904},
        {10202, 29905}, {10060, 29907}, {11001, 29909}, {-1, 0},        {10200, 0},     {10048, 29906},
    };
    for (const auto& [error, id] : table)
        EXPECT_EQ(id, QVConnectErrorStringId(error)) << error;
}

} // namespace
