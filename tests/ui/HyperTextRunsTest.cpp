// Hypertext runs: tagged and bare links, breaks and double-byte characters.
#include <gtest/gtest.h>

#include "ui/HyperTextRuns.h"

namespace {

using namespace kel;

TEST(HyperTextRuns, TaggedAndBareLinksAndBreaks)
{
    const auto runs = SplitHyperText("see <A href=\"http://a.example/x\">here</a>\\nwww.b.example, ok");
    std::string plain;
    std::vector<HyperRun> links;
    int breaks = 0;
    for (const HyperRun& r : runs) {
        if (r.kind == HyperRun::Text)
            plain += r.text;
        else if (r.kind == HyperRun::Link)
            links.push_back(r);
        else
            ++breaks;
    }
    EXPECT_EQ("see , ok", plain); // "</a>" is never drawn
    EXPECT_EQ(1, breaks);
    ASSERT_EQ(2u, links.size());
    EXPECT_EQ("here", links[0].text);
    EXPECT_EQ("http://a.example/x", links[0].target);
    EXPECT_EQ("www.b.example", links[1].text);
    EXPECT_EQ(links[1].text, links[1].target);
}

TEST(HyperTextRuns, WhereLinksEndAndBreaksCount)
{
    struct Case {
        const char* text;
        const char* linkText;
        const char* target;
        int breaks;
    };
    const Case cases[] = {
        {"(www.a.cn) x", "www.a.cn", "www.a.cn", 0},
        {"HTTP://A.cn,b", "HTTP://A.cn", "HTTP://A.cn", 0},
        {"<a HREF=\"www.t.cn x\">word</A>", "word", "www.t.cn", 0},
        {"<A href=\"http://t.cn\">open", "open", "http://t.cn", 0}, // no closing tag: to the end
        {"a\r\nb\n\rc\r\rwww.z", "www.z", "www.z", 4},
    };
    for (const Case& c : cases) {
        int breaks = 0;
        std::vector<HyperRun> links;
        for (const HyperRun& r : SplitHyperText(c.text)) {
            breaks += r.kind == HyperRun::NewLine;
            if (r.kind == HyperRun::Link)
                links.push_back(r);
        }
        ASSERT_EQ(1u, links.size()) << c.text;
        EXPECT_EQ(c.linkText, links[0].text) << c.text;
        EXPECT_EQ(c.target, links[0].target) << c.text;
        EXPECT_EQ(c.breaks, breaks) << c.text;
    }
    const auto longRuns = SplitHyperText("www." + std::string(400, 'a'));
    ASSERT_EQ(1u, longRuns.size());
    EXPECT_EQ(404u, longRuns[0].text.size()); // all of it is drawn
    EXPECT_EQ(255u, longRuns[0].target.size());
}

TEST(HyperTextRuns, DoubleByteCharactersAreOneRun)
{
    const auto runs = SplitHyperText("\xD6\xD0www.x.cn\xB9\xFA");
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ("\xD6\xD0", runs[0].text);
    EXPECT_EQ("www.x.cn", runs[1].target); // the address ends at a double-byte character
    EXPECT_EQ("\xB9\xFA", runs[2].text);
}

// Every byte 6 wide and 12 high: a run's width is 6 per byte.
HyperSize FixedWidth(const std::string& run)
{
    return HyperSize{6 * static_cast<int>(run.size()), 12};
}

TEST(HyperTextFlow, BreaksAndWrapsLineByLine)
{
    struct Case {
        const char* text;
        int width;
        int flowWidth;
        int lines;
    };
    const Case cases[] = {
        {"abc\\nde", 0, 18, 2},            // a break: two lines
        {"abcdefghij", 0, 60, 1},           // no width: never wraps
        {"abcdefghij", 24, 24, 3},          // four, four and two runs
        {"www.a.cn, then", 30, 48, 3},      // a link wider than the width opens its own line
        {"", 0, 0, 1},
    };
    for (const Case& c : cases) {
        const HyperFlow flow = FlowHyperText(SplitHyperText(c.text), c.width, 12, FixedWidth);
        EXPECT_EQ(c.flowWidth, flow.width) << c.text;
        EXPECT_EQ(c.lines * 14, flow.height) << c.text;
    }
    // The wrapped runs start their lines at the left edge.
    const HyperFlow flow = FlowHyperText(SplitHyperText("abcde"), 24, 12, FixedWidth);
    ASSERT_EQ(5u, flow.places.size());
    EXPECT_EQ(0, flow.places[4].x);
    EXPECT_EQ(14, flow.places[4].y);
}

} // namespace
