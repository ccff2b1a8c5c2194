/*
 * Checks how placeholders in login addresses are filled in, in the full and the short form, and
 * how a snapshot file is named from given date and time values. Services supplies simple callbacks
 * for escaping, conversion and tickets, so each result depends only on the test's arguments.
 * Because the callbacks leave recognisable marks, the expected addresses also show which of them
 * was used for which part.
 */
#include <gtest/gtest.h>

#include "client/LoginUrl.h"

namespace {

LoginUrlServices Services(bool ticketOk)
{
    LoginUrlServices s;
    // Only spaces are changed, to "%20". A "+" in an expected address therefore comes from a
    // different encoding than this callback.
    s.urlEscape = [](const std::string& t) {
        std::string out;
        for (char c : t)
            out += c == ' ' ? std::string("%20") : std::string(1, c);
        return out;
    };
    // A stand-in conversion: GBK "中" (D6 D0) becomes UTF-8 E4 B8 AD.
    s.toUtf8 = [](const std::string& t) {
        std::string out;
        for (std::size_t i = 0; i < t.size(); ++i) {
            // The bound on i + 1 keeps the second read inside the string. The casts matter because
            // a plain char may be signed, and a negative value would never equal 0xD6.
            if (i + 1 < t.size() && (unsigned char)t[i] == 0xD6 && (unsigned char)t[i + 1] == 0xD0) {
                out += "\xE4\xB8\xAD";
                ++i;
            } else {
                out += t[i];
            }
        }
        return out;
    };
    s.getTicket = [ticketOk](std::string& ticket) {
        // The ticket is filled in even when the callback reports failure, so the expected "?t="
        // with nothing after it proves that the result decides and not the text.
        ticket = "T0K";
        return ticketOk;
    };
    return s;
}

} // namespace

// The nickname goes in with its space unescaped, while the user name is escaped. A return address
// is encoded as a whole, with ":" and "/" included, and an empty one stays empty.
TEST(LoginUrl, Expansion)
{
    struct Case
    {
        const char* url;
        bool ticketOk;
        const char* expected;
    } cases[] = {
        {"http://shop.example/buy.html", true, "http://shop.example/buy.html"},
        {"http://shop.example/?u=%UserName%&n=%NickName%", true, "http://shop.example/?u=a%20b&n=Nick Name"},
        {"http://passport.quorvane.com/?u=%UserName%", true, "http://passport.quorvane.com/?u=a+b"},
        {"http://x/?t=%Ticket%&u=%UserName%", true, "http://x/?t=T0K&u=a%20b"},
        {"http://x/?t=%Ticket%", false, "http://x/?t="},
        {"http://x/?returnurl=", true, "http://x/?returnurl="},
        {"http://x/?returnurl=http://y/a b", true, "http://x/?returnurl=http%3A%2F%2Fy%2Fa+b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MakeLoginUrl(c.url, "a b", "Nick Name", Services(c.ticketOk))) << c.url;
    EXPECT_EQ("http://passport.quorvane.com/?u=%E4%B8%AD", MakeLoginUrl("http://passport.quorvane.com/?u=%UserName%",
                                                                         "中", "", Services(true)));
}

TEST(LoginUrl, SnapshotNameFromAFixedClock)
{
    // Fields are padded with zeros, the last one to three digits: month 3 becomes 03 and 8 becomes
    // 008.
    EXPECT_EQ("C:\\shots\\2026年03月04日05时06分07秒008.jpg", SnapshotFileName("C:\\shots", 2026, 3, 4, 5, 6, 7, 8));
}

namespace {

// The short form leaves the nickname, the sign-on host's encoding and the
// return address alone.
TEST(LoginUrl, ShortFormPutsInOnlyUserAndTicket)
{
    EXPECT_EQ("http://passport.quorvane.com/?u=a%20b&n=%NickName%&t=T0K&returnurl=http://y/",
              ExpandUserAndTicket("http://passport.quorvane.com/?u=%UserName%&n=%NickName%&t=%Ticket%&returnurl=http://y/",
                                  "a b", Services(true)));
    EXPECT_EQ("http://x/?t=", ExpandUserAndTicket("http://x/?t=%Ticket%", "a b", Services(false)));
}

} // namespace
