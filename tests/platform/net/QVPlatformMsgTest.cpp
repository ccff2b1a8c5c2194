// Platform message bodies: classification, server closes, pushed URLs,
// short bodies, answers and names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/QVPlatformMsg.h"
#include "base/LittleEndian.h"
#include "tests/platform/net/FrameBytes.h"

namespace {

using kel::test::Bytes;

// Feeds hand-made frames to the platform message functions and compares the results with literal
// values. Classification by id decides whether a frame stays with the socket, goes to the game, or
// is handled and then passed on. The parsers read fixed offsets, so their tests pair a well-formed
// body with one that is too short or lacks a terminator. The builders are checked the other way
// round, by the bytes they produce.
TEST(PlatformMsg, Classification)
{
    // These ids stay with the socket even with the flag off; of the ids tried here, only 0x249
    // depends on it.
    for (std::uint32_t id : {0x160u, 0x1A1u, 0x225u, 0x229u, 0x22Au, 0x22Du, 0x230u, 0x231u, 0x234u, 0x244u,
                             0x80000219u, 0x8000021Au, 0x8000021Bu, 0x8000021Cu, 0x80000233u})
        EXPECT_EQ(QVPlatformDisposition::Consumed, QVClassifyPlatformId(id, false)) << std::hex << id;
    EXPECT_EQ(QVPlatformDisposition::Consumed, QVClassifyPlatformId(0x249, true));
    EXPECT_EQ(QVPlatformDisposition::Game, QVClassifyPlatformId(0x249, false));
    // The socket acts on these two and the game still gets the frame, so neither side may assume
    // it is alone.
    EXPECT_EQ(QVPlatformDisposition::HandledPassed, QVClassifyPlatformId(0x80000202, true));
    EXPECT_EQ(QVPlatformDisposition::HandledPassed, QVClassifyPlatformId(0xFFFFFFFF, true));
    // Bit 31 alone does not make a platform message: the same game id with and without it goes to
    // the game.
    EXPECT_EQ(QVPlatformDisposition::Game, QVClassifyPlatformId(0x35101, true));
    EXPECT_EQ(QVPlatformDisposition::Game, QVClassifyPlatformId(0x80035101, true));
}

TEST(PlatformMsg, ServerCloseTable)
{
    // Reasons 1, 2, 4 and 8 become close reasons 1 to 4. They are not read as bits: 3, 5, 6 and 7
    // give 0 and the general text 29922. Only reason 4 depends on whether the name is the player's
    // own.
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
    // A 28-byte head comes before the text. The word at 24 is counted from the text's start at 28,
    // so 100 points past this body and the code page falls back to 936.
    Bytes body(28, 0);
    kel::WriteU32LE(body.data() + 8, 6);
    kel::WriteU32LE(body.data() + 24, 100);  // code page word outside the body
    // The length is given because the literal has a zero inside. It is 5 + 1 + 21 + 1 = 28, the
    // closing zero included, and the URL starts at 6, right after "hello" and its zero.
    for (char c : std::string("hello\0http://example.test/a", 28))
        body.push_back(static_cast<std::uint8_t>(c));
    auto f = QVMsgFrame::Make(0x225, 0, body.data(), body.size());
    QVPushedUrl u;
    ASSERT_TRUE(QVParsePushedUrl(*f, u));
    EXPECT_EQ("hello", u.text);
    EXPECT_EQ("http://example.test/a", u.url);
    EXPECT_EQ(936u, u.codePage);

    // All ones in the first word mean that no box is wanted, and then the text itself is taken as
    // the URL.
    kel::WriteU32LE(body.data(), 0xFFFFFFFF);
    auto noBox = QVMsgFrame::Make(0x225, 0, body.data(), body.size());
    ASSERT_TRUE(QVParsePushedUrl(*noBox, u));
    EXPECT_EQ("hello", u.url) << "without a box the URL is the text at 28";

    // An inline text with its code page inside the body.
    Bytes paged(28, 0);
    kel::WriteU32LE(paged.data() + 24, 6);  // the page word 6 bytes after the text's start
    // "hi" and its zero take 0 to 2, "u" and its zero 3 and 4, and one filler byte puts the page
    // word at 6. Its bytes B6 03 are 0x03B6, which is 950.
    for (char c : std::string("hi\0u\0\0\xB6\x03\0\0", 10))
        paged.push_back(static_cast<std::uint8_t>(c));
    ASSERT_TRUE(QVParsePushedUrl(*QVMsgFrame::Make(0x225, 0, paged.data(), paged.size()), u));
    EXPECT_EQ("hi", u.text);
    EXPECT_EQ("u", u.url);
    EXPECT_EQ(950u, u.codePage);

    // One byte less than the 28-byte head.
    auto shortBody = QVMsgFrame::Make(0x225, 0, body.data(), 27);
    EXPECT_FALSE(QVParsePushedUrl(*shortBody, u));

    // Every address the program opens for a server: web pages only.
    for (const char* good : {"http://a.b/c?d=1", "HTTPS://host:8080/x", "http://tips.example/a.html",
                             "HTTPS://tips.example/a?b=1&c=2"})
        EXPECT_TRUE(QVIsWebUrl(good)) << good;
    // Refused are other schemes, none at all, an empty host even when a path, query, fragment or @
    // follows, and blanks, quotes or line breaks anywhere in the address.
    for (const char* bad : {"C:\\Windows\\system32\\cmd.exe", "file:///etc/passwd", "cmd.exe /c calc", "http://",
                            "http:///x", "https://a b", "http://a\"b", "mailto:x@y", "javascript:1", "www.example.com",
                            "about:blank", "http://?q", "http://#f", "http://@evil", "http://ok.example/\r\nx", ""})
        EXPECT_FALSE(QVIsWebUrl(bad)) << bad;
}

TEST(PlatformMsg, ShortBodiesAreRefused)
{
    const Bytes small(15, 1);
    // Makes a frame from the first n bytes of the 15, so n must not be greater than 15.
    auto f = [&](std::uint32_t id, std::size_t n) { return QVMsgFrame::Make(id, 0, small.data(), n); };
    QVBoxRequest box;
    EXPECT_EQ(QVBoxRequestParse::Malformed, QVParseBoxRequest(*f(0x230, 15), box));
    Bytes sixteen(16, 0);
    // Exactly 16 bytes is a complete head with nothing after it, which has a result of its own,
    // apart from a malformed body.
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
    // Bytes 2 and 3 are the low and high values, and the name runs from 4 to the end of the body,
    // since no zero stops it.
    ASSERT_TRUE(QVParseTrusteeNotice(*QVMsgFrame::Make(0x8000021B, 0, unterminated.data(), 8), notice));
    EXPECT_EQ("name", notice.name);
    EXPECT_EQ(1, notice.low);
    EXPECT_EQ(2, notice.high);
    // Score records: a partial trailing record is ignored.
    Bytes scores(28 + 10, 0);
    std::memcpy(scores.data(), "p1", 2);
    kel::WriteU32LE(scores.data() + 24, 0xFFFFFFF6);
    // A record is 28 bytes with a name at 0 and a value at 24, so 38 bytes hold one record and 10
    // spare bytes.
    auto records = QVParseScoreNotice(*QVMsgFrame::Make(0x80000233, 0, scores.data(), scores.size()));
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("p1", records[0].name);
    EXPECT_EQ(0xFFFFFFF6u, records[0].value24);
}

TEST(PlatformMsg, Answers)
{
    auto plain = QVBuildBoxAnswer(0x11223344, 6, nullptr);
    // An id with bit 31 has a code word after its length, so the header is 12 bytes and the frame
    // 20. All words are little-endian: 0x11223344 is stored as 44 33 22 11.
    EXPECT_EQ((Bytes{0x30, 0x02, 0, 0x80, 8, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 6, 0, 0, 0}),
              Bytes(plain->Data(), plain->Data() + plain->Size()));
    auto input = QVBuildBoxAnswer(1, 1, "ok");
    // Two words and "ok" with its terminator: 8 + 3.
    EXPECT_EQ(11u, input->BodyLength());
    EXPECT_EQ(0, std::memcmp(input->Body() + 8, "ok", 3));

    const std::uint8_t ip[4] = {127, 0, 0, 1};
    // Swaps the bytes of 8080, 0x1F90, as htons would on a little-endian machine, so that they lie
    // in memory as 1F 90.
    const std::uint16_t portNet = static_cast<std::uint16_t>((0x1F90 >> 8) | ((0x1F90 & 0xFF) << 8));
    auto addr = QVBuildLocalAddressAnswer(ip, portNet);
    EXPECT_EQ(0x80000231u, addr->Id());
    EXPECT_EQ(0u, addr->Code());
    EXPECT_EQ((Bytes{127, 0, 0, 1, 0x1F, 0x90, 0, 0}), Bytes(addr->Body(), addr->Body() + 8));

    // The first argument picks which word of the 28-byte body is set to 1, the one at 24 for 4,
    // and the second goes into the first word. A 5 picks none.
    EXPECT_EQ(1u, kel::ReadU32LE(QVBuild174Body(4, 9).data() + 24));
    EXPECT_EQ(9u, kel::ReadU32LE(QVBuild174Body(4, 9).data()));
    EXPECT_EQ(Bytes(28, 0), QVBuild174Body(5, 0));
}

// The trustee-exit body: the user name cut to 19 bytes at a whole character,
// and its zero.
TEST(PlatformMsg, TrusteeExitBody)
{
    const std::string twenty(20, 'x');
    const std::string halfAtTheEnd = std::string(18, 'y') + "\xD6\xD0";
    // The names are plain pointers into the two strings above, which must outlive this table. The
    // second string is 20 bytes long: a cut at 19 would split its last character, so that
    // character goes whole and 18 bytes stay.
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"\xD6\xD0name", std::string("\xD6\xD0name\0", 7)},
        {twenty.c_str(), std::string(19, 'x') + '\0'},
        {halfAtTheEnd.c_str(), std::string(18, 'y') + '\0'},
        {"", std::string(1, '\0')},
        {nullptr, std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        const auto body = QVBuild21ABody(c.name);
        // The body is compared as a counted string, so the closing zero takes part. A null name
        // gives the same single zero as an empty one.
        EXPECT_EQ(c.body, std::string(body.begin(), body.end())) << (c.name ? c.name : "(null)");
    }
}

} // namespace
