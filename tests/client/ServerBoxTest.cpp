// Server boxes: bodies by id and by text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/ServerBox.h"

namespace {

TEST(ServerBox, BodiesByIdAndByText)
{
    // Two little-endian words, the prompt id at 0 and the type at 4, lie in a 12-byte head; the
    // text starts at 12.
    std::vector<std::uint8_t> body(12, 0);
    body[0] = 5;
    body[4] = 0x10;
    const char text[] = "hello";
    body.insert(body.end(), text, text + 5); // no terminator
    ServerBoxRequest r;
    ASSERT_TRUE(ParseServerBox(body.data(), body.size(), r));
    EXPECT_EQ(5u, r.promptId);
    EXPECT_EQ(0x10u, r.type);
    EXPECT_EQ("hello", r.text);
    EXPECT_FALSE(ParseServerBox(body.data(), 11, r));
    EXPECT_FALSE(ParseServerBox(nullptr, 20, r));
    // A bare head is accepted, and the reused request must lose its earlier "hello".
    ASSERT_TRUE(ParseServerBox(body.data(), 12, r));
    EXPECT_EQ("", r.text);
}

} // namespace
