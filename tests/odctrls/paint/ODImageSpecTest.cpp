// Image spec strings, good and bad.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "odctrls/paint/ODImageSpec.h"

namespace {

TEST(ODImageSpecParse, GoodAndBadStrings)
{
    // The numbers after the status are compared only when parsing succeeds, so failing rows just
    // fill them with zeros.
    struct Case
    {
        const char* text;
        ODImageSpecStatus status;
        std::int32_t type, id, key, frames, states, perState, delay;
    };
    // 512 characters is one more than the longest field accepted, as the 511 further down shows.
    const std::string longField(512, 'x');
    // The long text is the eighth field. Parsing uses seven, so its length doesn't matter. The
    // string must outlive the table, which keeps its c_str() pointer.
    const std::string longButIgnored = "0,12,-1,1,1,1,0," + longField;
    // A missing field takes its default: key -1, counts 1, delay 0. A field that is there but
    // empty or not a number reads as 0, so "0,12,," gives key 0 and 0 frames.
    const Case cases[] = {
        {"0,12", ODImageSpecStatus::kOk, 0, 12, -1, 1, 1, 1, 0},
        {"0,12,0,4,1,4,100", ODImageSpecStatus::kOk, 0, 12, 0, 4, 1, 4, 100},
        {" 0, 12 ,16711935,2", ODImageSpecStatus::kOk, 0, 12, 16711935, 2, 1, 1, 0},
        {"0,12,3,1,2,3,50,99,98", ODImageSpecStatus::kOk, 0, 12, 3, 1, 2, 3, 50},
        {"2,7", ODImageSpecStatus::kOk, 2, 7, -1, 1, 1, 1, 0},
        {"abc,x,y", ODImageSpecStatus::kOk, 0, 0, 0, 1, 1, 1, 0},
        {"0,12,,", ODImageSpecStatus::kOk, 0, 12, 0, 0, 1, 1, 0},
        {"", ODImageSpecStatus::kEmpty, 0, 0, 0, 0, 0, 0, 0},
        {"0", ODImageSpecStatus::kTooFewFields, 0, 0, 0, 0, 0, 0, 0},
        {longButIgnored.c_str(), ODImageSpecStatus::kOk, 0, 12, -1, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new spec for each row keeps values from the row before from hiding a field left unset.
        ODImageSpec spec;
        ASSERT_EQ(c.status, ODParseImageSpec(c.text, &spec));
        if (c.status != ODImageSpecStatus::kOk)
            continue;
        EXPECT_EQ(c.type, spec.type);
        EXPECT_EQ(c.id, spec.imageId);
        EXPECT_EQ(c.key, spec.key);
        EXPECT_EQ(c.frames, spec.stripFrames);
        EXPECT_EQ(c.states, spec.states);
        EXPECT_EQ(c.perState, spec.framesPerState);
        EXPECT_EQ(c.delay, spec.delay);
    }
    ODImageSpec spec;
    EXPECT_EQ(ODImageSpecStatus::kFieldTooLong, ODParseImageSpec(("1," + longField).c_str(), &spec));
    EXPECT_EQ(ODImageSpecStatus::kOk, ODParseImageSpec(("1," + std::string(511, 'y')).c_str(), &spec));
    EXPECT_EQ(ODImageSpecStatus::kEmpty, ODParseImageSpec(nullptr, &spec));
    // With type 1 the second field is read as text through source, and trimming removes both
    // spaces and the tab around the path.
    ASSERT_EQ(ODImageSpecStatus::kOk, ODParseImageSpec("1,  C:\\skin\\anim.gif \t", &spec));
    EXPECT_EQ("C:\\skin\\anim.gif", ODTrimBlanks(spec.source));
}

} // namespace
