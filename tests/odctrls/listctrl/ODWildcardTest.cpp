// Wildcard patterns.
#include <gtest/gtest.h>

#include "odctrls/listctrl/ODWildcard.h"

namespace {

TEST(Wildcard, MatchesPatterns)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // Letter case is ignored and "?" takes one whole double-byte character. For "*ab" on "aab" the
    // star must retry: taking nothing fails at the second letter, taking one "a" succeeds.
    const Case cases[] = {
        {"*", "", true},          {"a*", "ABC", true},      {"?b?", "abc", true},   {"?", "中", true},
        {"??", "中", false},      {"*c", "abcabc", true},   {"*ab", "aab", true},   {"a*b*c", "axxbyyc", true},
        {"abc", "abcd", false},   {"", "x", false},         {"中*", "中国", true},  {"x?z", "xz", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
        EXPECT_EQ(ODWildcardMatch(c.pattern, c.text), c.match);
    }
    // A null pattern matches nothing.
    EXPECT_FALSE(ODWildcardMatch(nullptr, "a"));
}

} // namespace
