// Path names: stripping and extracting.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/PathNames.h"

namespace {

using namespace kel;

TEST(PathNames, StripAndExtract)
{
    // Each row gives a path, what stripping leaves and what extracting leaves. The colon counts as
    // a separator: "C:b" splits into "C" and "b".
    struct Case { const char* path; const char* stripped; const char* name; };
    const Case cases[] = {
        {"C:\\a\\b.txt", "C:\\a", "b.txt"}, {"b.txt", "", "b.txt"}, {"C:b", "C", "b"},
        {"\\\\srv\\sh\\x", "\\\\srv\\sh", "x"}, {"C:\\a\\", "C:\\a", ""},
        {"C:\\\xB1\\\\x", "C:\\\xB1\\", "x"}, // 0x5C as the second byte of a character
    };
    for (const Case& c : cases) {
        // Both functions rewrite their argument, so each gets its own copy.
        char a[64], b[64];
        std::strcpy(a, c.path);
        std::strcpy(b, c.path);
        StripFileName(a);
        ExtractFileName(b);
        EXPECT_STREQ(a, c.stripped) << c.path;
        EXPECT_STREQ(b, c.name) << c.path;
    }
    char x[] = "abc";
    // Length 0 covers the text up to its terminator, length 1 just the first byte: 'a' 0x61 ^ 0x20
    // is 'A' 0x41, and back.
    XorBuffer(x, 0, 0x20);
    EXPECT_STREQ(x, "ABC");
    XorBuffer(x, 1, 0x20);
    EXPECT_STREQ(x, "aBC");
}

} // namespace
