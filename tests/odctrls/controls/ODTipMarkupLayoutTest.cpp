// The tip markup layout: lines on their baseline, breaks, tabs, repeats,
// font and colour tags, alignment, and text that never fails.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "odctrls/controls/ODTipMarkupLayout.h"

namespace {

// A surface with fixed-pitch text: every byte 6 pixels wide, 10 high.
class FakeSurface : public ODTipMarkupSurface
{
public:
    ODTipSize TextExtent(const std::string& run) override
    {
        return ODTipSize{static_cast<std::int32_t>(run.size()) * 6, 10};
    }
    void DrawText(std::int32_t x, std::int32_t y, const std::string& run) override
    {
        log << "text(" << x << "," << y << "," << run << ")";
    }
    void SelectTipFont(std::int32_t weight, bool italic, bool underline, bool strikeOut) override
    {
        log << "font(" << weight << (italic ? "i" : "") << (underline ? "u" : "") << (strikeOut ? "s" : "") << ")";
    }
    void SetTextColor(std::uint32_t color) override { log << "fg(" << std::hex << color << std::dec << ")"; }
    void SetTextBack(std::uint32_t color, bool opaque) override
    {
        log << "bg(" << std::hex << color << std::dec << (opaque ? ",opaque" : "") << ")";
    }
    std::uint32_t TableColor(std::uint32_t index) override { return 0x100 + index; }
    ODTipSize Image(const ODTipToken& tag, std::int32_t x, std::int32_t lineTop, std::int32_t lineHeight,
                    bool measure) override
    {
        const ODTipSize size{static_cast<std::int32_t>(tag.AttributeNumber("cx", 20)),
                             static_cast<std::int32_t>(tag.AttributeNumber("cy", 30))};
        if (!measure)
            log << "image(" << x << "," << lineTop + lineHeight - size.cy << ")";
        return size;
    }
    void DrawHLine(std::int32_t left, std::int32_t right, std::int32_t y) override
    {
        log << "hr(" << left << "-" << right << "," << y << ")";
    }
    std::ostringstream log;
};

struct Laid
{
    ODTipSize measured;
    ODTipSize drawn;
    ODTipLines lines;
    std::string log;
};

Laid LayOut(const std::string& text, std::int32_t right = 300)
{
    ODTipFontBase font;
    font.height = 10;
    font.aveCharWidth = 5; // tab step 20
    font.weight = 400;
    Laid laid;
    FakeSurface measure;
    laid.measured = ODLayoutTipMarkup(text.data(), text.size(), 0, 0, right, true, font, laid.lines, measure);
    FakeSurface draw;
    laid.drawn = ODLayoutTipMarkup(text.data(), text.size(), 0, 0, right, false, font, laid.lines, draw);
    laid.log = draw.log.str();
    return laid;
}

TEST(TipMarkupLayout, MeasuresLinesAndDrawsOnTheirBaseline)
{
    const Laid laid = LayOut("ab<br>abcd<icon=1>x");
    EXPECT_EQ(laid.measured.cx, 24 + 20 + 6);
    EXPECT_EQ(laid.measured.cy, 10 + 30);
    EXPECT_EQ(laid.drawn.cx, laid.measured.cx);
    EXPECT_EQ(laid.lines.widths, (std::vector<std::int32_t>{12, 50}));
    EXPECT_EQ(laid.lines.heights, (std::vector<std::int32_t>{10, 30}));
    // The second line is 30 high: its text sits on the bottom of it.
    EXPECT_EQ(laid.log, "text(0,0,ab)text(0,30,abcd)image(24,10)text(44,30,x)");
}

TEST(TipMarkupLayout, BreaksTabsAndRepeatCounts)
{
    EXPECT_EQ(LayOut("<br=3>").measured.cy, 40);   // three breaks and the end of the text
    EXPECT_EQ(LayOut("<br=0>").measured.cy, 20);   // 0 counts as 1
    EXPECT_EQ(LayOut("<t>x").measured.cx, 26);      // on a stop: one full step
    EXPECT_EQ(LayOut("a<t>x").measured.cx, 26);     // to the next stop
    EXPECT_EQ(LayOut("a<t=2>x").measured.cx, 46);
    EXPECT_EQ(LayOut("a\tx").measured.cx, 26);
    // A wild count is held, never overflowing.
    const Laid wild = LayOut("<br=0xFFFFFFFF><t=4000000000>");
    EXPECT_EQ(wild.measured.cy, static_cast<std::int32_t>(kODTipMaxRepeat + 1) * 10);
}

TEST(TipMarkupLayout, FontAndColorTags)
{
    EXPECT_EQ(LayOut("<b><b></b><i><u><s></i>").log, "font(800)font(800)font(400)font(400i)font(400iu)font(400ius)font(400us)");
    EXPECT_EQ(LayOut("<ct=0xFF><ct></ct=5><cti=3><cti=25><cti>").log, "fg(ff)fg(110)fg(5)fg(103)fg(110)");
    EXPECT_EQ(LayOut("<cb=0x10></cb><cbi=2></cbi=99>").log, "bg(10,opaque)bg(111)bg(102,opaque)");
}

TEST(TipMarkupLayout, AlignmentAndPercentRules)
{
    // Line 0 is 60 wide, line 1 is 12: centring starts with the next item.
    const Laid centred = LayOut("abcdefghij<br><al_c>ab", 100);
    EXPECT_EQ(centred.log, "text(0,0,abcdefghij)text(44,10,ab)");
    const Laid right = LayOut("<al_r>ab<br>c", 100);
    EXPECT_EQ(right.log, "text(88,0,ab)text(94,10,c)");
    EXPECT_EQ(right.drawn.cx, right.measured.cx); // drawing gives the measured size
    // A 50 % rule counts half the widest line for alignment and is drawn
    // over half the rectangle.
    const Laid rule = LayOut("<al_c><hr=50%><br>abcdefghij", 200);
    EXPECT_EQ(rule.measured.cx, 60);
    EXPECT_EQ(rule.lines.widths[0], 30);
    EXPECT_EQ(rule.log, "hr(0-100,5)text(70,10,abcdefghij)");
    EXPECT_EQ(LayOut("<hr=8>a").measured.cx, 14);
}

// Each rule is held to 100000, but the sums across tags are not bounded by
// it: thousands of rules, breaks and tab steps stay within the extent.
TEST(TipMarkupLayout, SumsAcrossTagsAreHeld)
{
    std::string rules, percents, breaks;
    for (int i = 0; i < 30000; ++i) {
        rules += "<hr=100000>";
        percents += "<hr=100000%>";
        breaks += "<br=256><t=256>";
    }
    EXPECT_EQ(LayOut(rules).measured.cx, kODTipMaxExtent);
    const Laid percent = LayOut(percents + "<br>abcdefghij", 200);
    EXPECT_EQ(percent.lines.widths[0], ODMulDiv(kODTipMaxExtent, 60, 100)); // the held percentage of the widest line
    EXPECT_EQ(LayOut(breaks).measured.cy, kODTipMaxExtent);
    EXPECT_EQ(LayOut("<hr=-5>a").measured.cx, 6); // a negative width is no rule at all
}

TEST(TipMarkupLayout, EmptyAndMalformedTextNeverFails)
{
    EXPECT_EQ(LayOut("").measured.cx, 0);
    EXPECT_EQ(LayOut("").measured.cy, 0);
    const char* junk[] = {"<", "<<", "<<<", "<b", "</", "<ct=", "<bmp=1 mask", "<icon", ">>", "<\n", "<\t\t>",
                          "<hr=%>", "<img>", "<ilst=99999999999999999999>"};
    for (const char* text : junk) {
        const Laid laid = LayOut(text);
        EXPECT_GE(laid.measured.cy, 10) << text;
    }
    // Drawing with arrays of another text never reads past them.
    ODTipLines none;
    FakeSurface surface;
    ODTipFontBase font;
    font.height = 10;
    const std::string text = "a<br>b<br>c";
    ODLayoutTipMarkup(text.data(), text.size(), 0, 0, 100, false, font, none, surface);
    EXPECT_EQ(surface.log.str(), "text(0,0,a)text(0,10,b)text(0,20,c)");
}

} // namespace
