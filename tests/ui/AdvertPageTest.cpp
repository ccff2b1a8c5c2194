/*
 * Follows an advert from its binary block to the call made on a browser control. A block is
 * decoded into an AdvertRecord, ChooseAdvertPages replaces the record's page names with URLs, and
 * AdvertControlCall or AdvertTextCall turns a record into a method number with arguments. Each
 * stage is tested by itself on records filled in by hand, so a failure points at one stage. Disk
 * access goes through a callback in the context, which lets the tests decide which pages exist.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/LittleEndian.h"
#include "ui/AdvertPage.h"

namespace {

using namespace kel;

// Lays out 36 fixed bytes followed by the bytes of four strings. The caller must pass at least
// four strings, since the loop indexes them unchecked, and each must fit a one-byte length, so 255
// bytes at most.
std::vector<std::uint8_t> Block(std::uint32_t type, std::uint32_t id, std::uint32_t values, std::uint32_t kindSeconds,
                                std::uint32_t position, std::vector<std::string> strings)
{
    std::vector<std::uint8_t> b(36, 0);
    // Low byte first, whatever the host's byte order: 0x205 is stored as 05 02 00 00.
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put(0, 0x205);
    put(8, type);
    put(12, id);
    put(16, values);
    put(20, kindSeconds);
    put(28, position);
    // The four lengths sit together at bytes 32 to 35 and the texts follow from byte 36, without
    // terminators, so a reader finds each text by adding up the lengths before it.
    for (std::size_t i = 0; i < 4; ++i) {
        b[32 + i] = std::uint8_t(strings[i].size());
        b.insert(b.end(), strings[i].begin(), strings[i].end());
    }
    // Written last because the size is final only once the strings are appended; it leaves out the
    // first 8 bytes.
    put(4, std::uint32_t(b.size() - 8));
    return b;
}

TEST(AdvertRecord, ReadsFieldsAndRefusesShortBlocks)
{
    // Each packed value holds two fields, the first in the high half: 0x00030004 gives m_wA 3 and
    // m_wB 4, 0x00020005 gives kind 2 and 5 seconds.
    const auto b = Block(0x35101, 77, 0x00030004, 0x00020005, 0x00100020, {"a.htm", "", "p3", "文字"});
    AdvertRecord r;
    ASSERT_TRUE(ReadAdvertRecord(b.data(), b.size(), r));
    EXPECT_EQ(r.m_dwType, 0x35101u);
    EXPECT_EQ(r.m_dwAdvertId, 77u);
    EXPECT_EQ(r.m_wA, 3);
    EXPECT_EQ(r.m_wB, 4);
    EXPECT_EQ(r.m_wKind, 2);
    EXPECT_EQ(r.m_wSeconds, 5);
    EXPECT_EQ(r.m_wX, 0x10);
    EXPECT_EQ(r.m_wY, 0x20);
    EXPECT_EQ(r.m_strPage1, "a.htm");
    EXPECT_EQ(r.m_strPage3, "p3");
    EXPECT_EQ(r.m_strText, "文字");
    // No bytes at all, one short of the fixed part, and one short of the last string.
    for (std::size_t cut : {std::size_t(0), std::size_t(35), b.size() - 1})
        EXPECT_FALSE(ReadAdvertRecord(b.data(), cut, r)) << cut;
}

// The paths in m_Files contain the advert id 7 that Record sets and the folder that Context sets;
// change one without the others and every local page counts as missing.
class ChoosePageTest : public ::testing::Test {
protected:
    std::set<std::string> m_Files{"C:\\S\\Advert\\7\\a.htm", "C:\\S\\Advert\\7\\b.htm"};
    AdvertPageContext Context(const char* defaultUrl)
    {
        AdvertPageContext c;
        c.folder = "C:\\S";
        c.defaultUrl = defaultUrl;
        // Captures the fixture, so a context must not outlive its test. The lookup is exact:
        // "b.htm?q=%1  " is found only if the query is cut off first, though the resulting URL
        // keeps it, blanks included.
        c.fileExists = [this](const std::string& path) { return m_Files.count(path) != 0; };
        return c;
    }
    AdvertRecord Record(std::uint32_t type, std::string page1, std::string page2 = "")
    {
        AdvertRecord r;
        r.m_dwType = type;
        r.m_dwAdvertId = 7;
        r.m_strPage1 = std::move(page1);
        r.m_strPage2 = std::move(page2);
        return r;
    }
};

TEST_F(ChoosePageTest, ResolvesEachKindOfPage)
{
    struct Case {
        std::uint32_t type;
        const char* page;
        const char* defaultUrl;
        const char* expected;
    } cases[] = {
        {1003, "HTTP://ads.example/x?id=1", nullptr, "HTTP://ads.example/x?id=1"},
        {1003, "a.htm", nullptr, "file://C:\\S\\Advert\\7\\a.htm"},
        {1003, "b.htm?q=%1  ", nullptr, "file://C:\\S\\Advert\\7\\b.htm?q=%1  "},
        {1003, "gone.htm", "", ""},
        {1004, "gone.htm", nullptr, "file://C:\\S\\warning60.htm"},
        {1006, "gone.htm", nullptr, "file://C:\\S\\exitad.htm"},
        {1007, "gone.htm", nullptr, "file://C:\\S\\exdlgad.htm"},
        {1009, "gone.htm", nullptr, "file://C:\\S\\default_hzh.htm"},
        {1005, "gone.htm", nullptr, "file://C:\\S\\gg.htm"},
        {0, "", nullptr, "file://C:\\S\\gg.htm"},
        {2, "", "x.htm", "x.htm"},
        {1003, "", nullptr, ""},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, because ChooseAdvertPages writes its result over the page
        // names it reads.
        AdvertRecord r = Record(c.type, c.page);
        ChooseAdvertPages(r, Context(c.defaultUrl));
        EXPECT_EQ(r.m_strPage1, c.expected) << c.type << " " << c.page;
    }
}

// An empty page 3 gets no fallback, unlike the first page of several types above. In page 2, %1
// takes the context's first name and %2 the second.
TEST_F(ChoosePageTest, LaterPagesStayEmptyAndNamesAreSubstituted)
{
    AdvertRecord r = Record(1, "", "b.htm?who=%1&nick=%2");
    AdvertPageContext c = Context(nullptr);
    c.first = "acc";
    c.second = "昵称";
    ChooseAdvertPages(r, c);
    EXPECT_EQ(r.m_strPage2, "file://C:\\S\\Advert\\7\\b.htm?who=acc&nick=昵称");
    EXPECT_EQ(r.m_strPage3, "");
}

// Writes a call as one line so a whole argument list can be compared at once. A null text prints
// as null and an empty one as '', which keeps the two apart.
std::string Describe(const AdvertCall& call)
{
    std::string s = std::to_string(call.dispid) + "(";
    for (std::size_t i = 0; i < call.count; ++i) {
        const AdvertArg& a = call.args[i];
        s += i ? "," : "";
        s += !a.text ? std::to_string(a.number) : a.null ? "null" : "'" + a.value + "'";
    }
    return s + ")";
}

TEST(AdvertControlCall, ChoosesMethodAndArguments)
{
    AdvertRecord old;
    old.m_dwType = 0x35101;
    old.m_dwAdvertId = 5;
    old.m_wA = 1;
    old.m_wB = 2;
    old.m_strPage1 = "p1";
    // The missing page 2 is passed as null but the missing text as an empty string, and m_wB goes
    // before m_wA. The 99 plays no part in this layout.
    EXPECT_EQ(Describe(AdvertControlCall(old, 99)), "9(5,'p1',null,'',2,1)");

    // Seconds are passed on as milliseconds, 3 as 3000. Kind 3 uses method 10 at position 0,0 and
    // method 12 once a coordinate is set; 99 shows up only for kind 2. An unknown kind gives
    // method 0, meaning no call.
    struct Case {
        std::uint16_t kind, x, y;
        const char* expected;
    } cases[] = {
        {1, 0, 0, "11(6,'p3',4,0,0,0,3000,0)"},
        {2, 10, 20, "11(6,'p3',4,99,10,20,3000,1)"},
        {3, 0, 0, "10(6,'p3',0,20,3000)"},
        {4, 10, 0, "12(6,'p3',10,0,20,3000,1)"},
        {3, 0, 5, "12(6,'p3',0,5,20,3000,0)"},
        {5, 1, 1, "0()"},
    };
    for (const Case& c : cases) {
        AdvertRecord r;
        r.m_dwType = kAdvertNewLayout;
        r.m_dwAdvertId = 6;
        r.m_wKind = c.kind;
        r.m_wSeconds = 3;
        r.m_wX = c.x;
        r.m_wY = c.y;
        r.m_strPage3 = "p3";
        EXPECT_EQ(Describe(AdvertControlCall(r, 99)), c.expected) << c.kind;
        // Without page 3 there is nothing to show, so every kind must fall back to method 0.
        r.m_strPage3.clear();
        EXPECT_EQ(AdvertControlCall(r, 99).dispid, 0);
    }
}

// The same kind 1 record would give method 11 with page 3 in AdvertControlCall; the text call
// ignores page 3 and sends page 2 and the text.
TEST(AdvertControlCall, TheTextCallIsMethodNineForEveryLayout)
{
    AdvertRecord r;
    r.m_dwType = kAdvertNewLayout;
    r.m_dwAdvertId = 8;
    r.m_wKind = 1;
    r.m_wA = 3;
    r.m_wB = 4;
    r.m_strPage2 = "p2";
    r.m_strPage3 = "p3";
    r.m_strText = "t";
    EXPECT_EQ(Describe(AdvertTextCall(r)), "9(8,null,'p2','t',4,3)");
}

} // namespace
