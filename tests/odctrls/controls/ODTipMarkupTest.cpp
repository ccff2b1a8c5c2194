/*
 * Tests tip markup from raw text to final position: the reader splits text into tokens, the layout
 * turns markup into lines, and the placement puts the tip on the screen. Tokens flattens the
 * reader's output into one string, so a case is a pair of literals. LayOut runs the layout twice,
 * first measuring and then drawing with the line sizes the first pass stored, and FakeSurface
 * records the drawing calls as text. Fixed text metrics make every expected coordinate computable
 * by hand.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODTipMarkupLayout.h"
#include "odctrls/controls/ODTipMarkupReader.h"
#include "odctrls/controls/ODTipPlacement.h"

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "T:run" for text, "<name=value a=v>" or "</name>" for tags.
std::string Tokens(const std::string& text)
{
    // A heap copy of exactly the text's bytes, so the sanitizer catches any
    // read past its end.
    std::unique_ptr<char[]> bytes(new char[text.size() ? text.size() : 1]);
    std::memcpy(bytes.get(), text.data(), text.size());
    ODTipMarkupReader reader(bytes.get(), text.size());
    // One token serves the whole loop, so a value or attribute left over from an earlier tag would
    // show up in the output of a later one.
    ODTipToken token;
    std::ostringstream out;
    int guard = 0;
    // Next runs first, so the guard counts only tokens actually delivered. Should the reader stop
    // advancing, the loop ends with guard at 1000 and the check below fails instead of the test
    // hanging.
    while (reader.Next(token) && ++guard < 1000) {
        if (token.kind == ODTipToken::kText) {
            out << "T:" << token.text << "|";
            continue;
        }
        out << "<" << (token.closing ? "/" : "") << token.name;
        if (!token.value.empty())
            out << "=" << token.value;
        // The equals sign is written even for an empty value, which is why an attribute cut off by
        // the end of the text appears as "cx=".
        for (const ODTipAttribute& a : token.attributes)
            out << " " << a.name << "=" << a.value;
        out << ">|";
    }
    EXPECT_LT(guard, 1000) << "the reader stood still on: " << text;
    return out.str();
}

TEST(TipMarkupReader, ReadsRunsTagsValuesAndAttributes)
{
    struct Case
    {
        const char* text;
        const char* tokens;
    };
    // Besides tags, the table fixes how raw characters are treated: a doubled "<" is one literal
    // "<", a line feed reads as a br tag, a tab as a t tag, and a carriage return disappears, so
    // "\r\r" leaves an empty run.
    const Case cases[] = {
        {"plain", "T:plain|"},
        {"a<<b", "T:a<b|"},
        {"a<", "T:a<|"},
        {"<", "T:<|"},
        {"x\r\ny", "T:x|<br>|T:y|"},
        {"a\tb", "T:a|<t>|T:b|"},
        {"<b>bold</b>", "<b>|T:bold|</b>|"},
        {"<BR=3>", "<BR=3>|"},
        {"<  ct=0xFF  >x", "<ct=0xFF>|T:x|"},
        {"<hr=50%>", "<hr=50%>|"},
        {"<icon=7 cx=16 cy=24>", "<icon=7 cx=16 cy=24>|"},
        {"<bmp=9 mask=0xFF cx=3 cy=4 extra=5>z", "<bmp=9 mask=0xFF cx=3 cy=4>|T:z|"},
        {"<b junk here>x", "<b>|T:x|"},
        {"<b x=1>", "<b>|"},
        // A value needs its '=' first; one after a blank is no value.
        {"<br =2>", "<br=2>|"},
        {"<br 2>", "<br>|"},
        // Unclosed tags end at the end of the text.
        {"<b", "<b>|"},
        {"<ct=12", "<ct=12>|"},
        {"<icon=3 cx", "<icon=3 cx=>|"},
        {"<br\n>x", "<br>|T:x|"},
        {"<\tb>", "<\t>|"},
        {"<>", "<>|"},
        {"<=5>", "<=5>|"},
        {"\r\r", "T:|"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << "text: " << c.text;
}

TEST(TipMarkupReader, NumbersTakeAnyBaseAndDefaults)
{
    ODTipToken t;
    t.kind = ODTipToken::kTag;
    // The default applies only while the value is empty; "junk" below is present but has no
    // digits, so it gives 0 and not 7.
    EXPECT_EQ(t.Number(16), 16u);
    t.value = "0x1F";
    EXPECT_EQ(t.Number(0), 31u);
    // A leading zero selects base 8, so "010" is 8 and not 10.
    t.value = "010";
    EXPECT_EQ(t.Number(0), 8u);
    t.value = "50%";
    EXPECT_EQ(t.Number(0), 50u);
    t.value = "junk";
    EXPECT_EQ(t.Number(7), 0u);
}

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
    void SelectFont(std::int32_t weight, bool italic, bool underline, bool strikeOut) override
    {
        log << "font(" << weight << (italic ? "i" : "") << (underline ? "u" : "") << (strikeOut ? "s" : "") << ")";
    }
    // Hex mode sticks to the stream, so it is switched back to decimal; otherwise later
    // coordinates would be logged in hex.
    void SetTextColor(std::uint32_t color) override { log << "fg(" << std::hex << color << std::dec << ")"; }
    void SetTextBack(std::uint32_t color, bool opaque) override
    {
        log << "bg(" << std::hex << color << std::dec << (opaque ? ",opaque" : "") << ")";
    }
    // The offset of 0x100 makes table lookups recognisable in the log: fg(110) means index 16,
    // while fg(5) is a colour given directly.
    std::uint32_t TableColor(std::uint32_t index) override { return 0x100 + index; }
    ODTipSize Image(const ODTipToken& tag, std::int32_t x, std::int32_t lineTop, std::int32_t lineHeight,
                    bool measure) override
    {
        const ODTipSize size{static_cast<std::int32_t>(tag.AttributeNumber("cx", 20)),
                             static_cast<std::int32_t>(tag.AttributeNumber("cy", 30))};
        // Only the drawing pass logs, but both passes return the same size, so the line widths
        // agree. The y value puts the image's bottom on the bottom of the line.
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
    // Filled by the measuring pass and handed to the drawing pass, which needs the widths for
    // alignment and the heights for the baseline.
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
    // Measuring gets a surface of its own, so anything it logs stays out of the drawing log that
    // the tests compare.
    FakeSurface measure;
    // Must come before the drawing call, which takes the line sizes from laid.lines.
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
    // From 6 the first tab goes to 20 and the second to 40; the x adds 6.
    EXPECT_EQ(LayOut("a<t=2>x").measured.cx, 46);
    EXPECT_EQ(LayOut("a\tx").measured.cx, 26);
    // A wild count is held, never overflowing.
    const Laid wild = LayOut("<br=0xFFFFFFFF><t=4000000000>");
    // The held break count plus the closing line, each 10 high; the tabs add width only.
    EXPECT_EQ(wild.measured.cy, static_cast<std::int32_t>(kODTipMaxRepeat + 1) * 10);
}

TEST(TipMarkupLayout, FontAndColourTags)
{
    // Bold does not nest: after two opening tags a single closing one returns to 400. The other
    // styles combine, and closing italic leaves underline and strike-out on.
    EXPECT_EQ(LayOut("<b><b></b><i><u><s></i>").log, "font(800)font(800)font(400)font(400i)font(400iu)font(400ius)font(400us)");
    EXPECT_EQ(LayOut("<ct=0xFF><ct></ct=5><cti=3><cti=25><cti>").log, "fg(ff)fg(110)fg(5)fg(103)fg(110)");
    // A closing cb without a value takes table colour 17 and turns opaque off, while index 99 adds
    // nothing to the log.
    EXPECT_EQ(LayOut("<cb=0x10></cb><cbi=2></cbi=99>").log, "bg(10,opaque)bg(111)bg(102,opaque)");
}

TEST(TipMarkupLayout, AlignmentAndPercentRules)
{
    // Line 0 is 60 wide, line 1 is 12: centring starts with the next item.
    const Laid centred = LayOut("abcdefghij<br><al_c>ab", 100);
    // Centring gives (100 - 12) / 2 = 44.
    EXPECT_EQ(centred.log, "text(0,0,abcdefghij)text(44,10,ab)");
    const Laid right = LayOut("<al_r>ab<br>c", 100);
    EXPECT_EQ(right.log, "text(88,0,ab)text(94,10,c)");
    // A 50 % rule counts half the widest line for alignment and is drawn
    // over half the rectangle.
    const Laid rule = LayOut("<al_c><hr=50%><br>abcdefghij", 200);
    EXPECT_EQ(rule.measured.cx, 60);
    EXPECT_EQ(rule.lines.widths[0], 30);
    // The rule spans half of 200 at mid-height of its line, and the text is centred at (200 - 60)
    // / 2 = 70.
    EXPECT_EQ(rule.log, "hr(0-100,5)text(70,10,abcdefghij)");
    EXPECT_EQ(LayOut("<hr=8>a").measured.cx, 14);
}

TEST(TipMarkupLayout, EmptyAndMalformedTextNeverFails)
{
    // Only empty text has no height; each junk string below, even a lone "<", must yield at least
    // one line of 10.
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

TEST(TipPlacement, OpensOnItsSideAndFlipsAtTheEdges)
{
    // One input is reused throughout, so each step inherits whatever the earlier ones set and
    // restores only what it needs.
    ODTipPlaceInput in;
    in.x = 500;
    in.y = 400;
    in.width = 100;
    in.height = 50;
    in.tailOffset = 16;
    in.screenWidth = 1024;
    in.screenHeight = 768;
    in.direction = 3;
    ODTipPlacement p = ODPlaceTip(in);
    EXPECT_EQ(p.direction, 3u);
    // The tip opens right and down, with its left edge the tail offset before the point: 500 - 16
    // = 484.
    EXPECT_EQ(p.left, 484);
    EXPECT_EQ(p.top, 400);
    in.direction = 0;
    p = ODPlaceTip(in);
    EXPECT_EQ(p.right, 516);
    EXPECT_EQ(p.bottom, 400);
    in.direction = 3;
    // Opening to the right would end at 1000 - 16 + 100 = 1084, past 1024, so the tip flips and
    // its right edge becomes 1000 + 16.
    in.x = 1000; // near the right edge
    p = ODPlaceTip(in);
    EXPECT_EQ(p.direction, 2u);
    EXPECT_EQ(p.right, 1016);
    in.x = 500;
    // 740 + 50 = 790 exceeds 768, so the tip opens upward with its bottom on the point.
    in.y = 740; // near the bottom
    p = ODPlaceTip(in);
    EXPECT_EQ(p.direction, 1u);
    EXPECT_EQ(p.bottom, 740);
    in.x = 5; // left of the tail offset: starts at the screen edge
    in.y = 400;
    p = ODPlaceTip(in);
    EXPECT_EQ(p.left, 0);
    in.direction = 2;
    in.x = 500;
    in.shadow = true;
    in.shadowX = 4;
    in.shadowY = 4;
    p = ODPlaceTip(in);
    // The shadow offset shifts the tip: 500 + 16 + 4 = 520, and the top moves from 400 to 404.
    EXPECT_EQ(p.right, 520);
    EXPECT_EQ(p.top, 404);
}

} // namespace
