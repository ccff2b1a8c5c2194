/*
 * Pins down how markup and plain text become rows of cells. ODParseTxtMarkup reads TR and TD tags
 * with their attributes, and text without a row tag becomes a single plain row. The plain-text
 * tests cover line ends and the web links cut out into cells of their own, and the last test turns
 * rows back into text. The two numbers after the text are the position and alignment given to rows
 * that name none.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODTxtMarkup.h"

#include <string>
#include <vector>

namespace {

// Reduces a row to its texts, so one comparison checks the number, order and content of its cells.
std::vector<std::string> CellTexts(const ODTxtRow& row)
{
    std::vector<std::string> texts;
    for (const ODTxtCell& cell : row.cells)
        texts.push_back(cell.text);
    return texts;
}

} // namespace

TEST(TxtMarkup, RowsAndCellsWithTheirAttributes)
{
    // In both broken tags the first ">" belongs to the closing tag, so neither yields a row or a
    // cell. That leaves two rows from three TR tags.
    const auto rows = ODParseTxtMarkup(
        "<TR Align=RIGHT Pos=4 MaxOffset=30><TD Pos=2 href=http://a.cn ToolTip=tip>go</TD>"
        "<TD TextColor=1,2 FocusColor=10,20,300>x</TD><TD broken</TD></TR>"
        "<TR MovingPos=1.5 Pos=9 Align=center><TD>y</TD></TR><TR no end here</TR>",
        7, 1);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(kODAlignRight, rows[0].align);
    EXPECT_EQ(4, rows[0].pos);
    EXPECT_EQ(30, rows[0].maxOffset);
    ASSERT_EQ(2u, rows[0].cells.size()); // the cell without ">" is skipped
    const ODTxtCell& link = rows[0].cells[0];
    EXPECT_EQ("go", link.text);
    EXPECT_EQ("http://a.cn", link.href);
    EXPECT_EQ("tip", link.tooltip);
    EXPECT_EQ(2, link.pos);
    EXPECT_EQ(static_cast<std::uint32_t>(kODCellLink), link.state);
    const ODTxtCell& plain = rows[0].cells[1];
    EXPECT_EQ(kODNoColor, plain.textColor); // two fields are no colour
    EXPECT_EQ(ODRgb(10, 20, 44), plain.focusColor); // 300 taken modulo 256
    EXPECT_EQ(static_cast<std::uint32_t>(kODCellPlain), plain.state);

    // "Pos" is found inside "MovingPos", which comes first.
    EXPECT_EQ(1, rows[1].pos);
    EXPECT_FLOAT_EQ(1.5f, rows[1].step);
    EXPECT_EQ(kODAlignCenter, rows[1].align);
}

TEST(TxtMarkup, AttributeLookupAndColors)
{
    std::string value;
    // Blanks around "=" are skipped and the value ends at the next blank, so "c" is not part of
    // it.
    EXPECT_TRUE(ODMarkupAttribute("a  =  b c", "a", &value));
    EXPECT_EQ("b", value);
    EXPECT_FALSE(ODMarkupAttribute("Pos 3 Pos=4", "Pos", &value)); // the first occurrence has no "="
    EXPECT_FALSE(ODMarkupAttribute("href=x", "Href", &value));     // names are case-sensitive
    EXPECT_EQ(ODRgb(1, 2, 3), ODParseMarkupColor("1,2,3"));
    // Each field is taken modulo 256 and an empty one counts as 0: -1 gives 255, and 256 gives 0.
    EXPECT_EQ(ODRgb(255, 0, 0), ODParseMarkupColor("-1,,256"));
    EXPECT_EQ(kODNoColor, ODParseMarkupColor("1,2,3,4"));
    EXPECT_EQ(kODNoColor, ODParseMarkupColor(""));
}

TEST(TxtMarkup, WithoutRowsItIsPlainText)
{
    // Without a TR tag the TD tags are kept as literal text.
    const auto rows = ODParseTxtMarkup("<TD>only a cell</TD>", 3, 2);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(3, rows[0].pos);
    EXPECT_EQ(2, rows[0].align);
    EXPECT_EQ(std::vector<std::string>{"<TD>only a cell</TD>"}, CellTexts(rows[0]));
    EXPECT_TRUE(ODParseTxtMarkup(nullptr, 0, 0).empty());
}

TEST(TxtMarkup, PlainLineEnds)
{
    // A pair of CR and LF in either order is one break, not two. The last text holds a backslash
    // and the letter n, two characters that also break the line.
    for (const char* text : {"ab\rcd", "ab\ncd", "ab\r\ncd", "ab\n\rcd", "ab\\ncd"}) {
        const auto rows = ODParsePlainText(text, 0, 0);
        ASSERT_EQ(2u, rows.size()) << text;
        EXPECT_EQ(std::vector<std::string>{"ab"}, CellTexts(rows[0])) << text;
        EXPECT_EQ(std::vector<std::string>{"cd"}, CellTexts(rows[1])) << text;
    }
    // The final line end opens one more row, hence four rows. An empty line holds a single space
    // instead of no cell.
    const auto rows = ODParsePlainText("a\r\n\r\nb\n", 0, 0);
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(std::vector<std::string>{" "}, CellTexts(rows[1])); // an empty line
    EXPECT_EQ(std::vector<std::string>{" "}, CellTexts(rows[3]));
}

TEST(TxtMarkup, PlainLinks)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> cells;
        int linkAt; // -1: no link
    };
    // A link starts at a word's beginning, in either case, and runs up to a comma, a bracket or a
    // non-ASCII byte. The text around it stays in plain cells.
    const Case cases[] = {
        {"word www.x.com, word", {"word ", "www.x.com", ", word"}, 1},
        {"HTTP://a.b)c", {"HTTP://a.b", ")c"}, 0},
        {"http", {"http"}, -1},           // fewer than five characters left
        {"xhttp", {"xhttp"}, -1},
        {"see www.x.com中文", {"see ", "www.x.com", "中文"}, 1},
        {"\x81www.abc", {"\x81www.abc"}, -1}, // a trail byte is no letter
    };
    for (const Case& c : cases) {
        const auto rows = ODParsePlainText(c.text, 0, 0);
        ASSERT_EQ(1u, rows.size()) << c.text;
        EXPECT_EQ(c.cells, CellTexts(rows[0])) << c.text;
        for (std::size_t i = 0; i < rows[0].cells.size(); ++i) {
            const ODTxtCell& cell = rows[0].cells[i];
            const bool link = static_cast<int>(i) == c.linkAt;
            // A link found in plain text is its own target, so href repeats the cell's text.
            EXPECT_EQ(link ? cell.text : std::string(), cell.href) << c.text;
            EXPECT_EQ(link ? kODCellLink : kODCellPlain, cell.state) << c.text;
        }
    }
}

TEST(TxtMarkup, SplitRowsJoinAndDump)
{
    const auto rows = ODSplitTextRows("a\r\n", 5, 1);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(std::vector<std::string>{"a"}, CellTexts(rows[0]));
    EXPECT_EQ(std::vector<std::string>{" "}, CellTexts(rows[1]));
    EXPECT_EQ(5, rows[1].pos);
    // Rows are joined by a single "\n" whatever line end they were split at, so "\r\n" does not
    // come back.
    EXPECT_EQ("a\n ", ODJoinTxtRows(rows));

    const auto table = ODParseTxtMarkup(
        "<TR Pos=2 MovingPos=0.5 Align=RIGHT><TD Pos=1 href=www.q.cn ToolTip=t TextColor=1,2,3>q</TD><TD>r</TD></TR>",
        0, 0);
    EXPECT_EQ("<TR Pos = 2 MovingPos = 0.500000 Align = RIGHT"
              "<TD Pos = 1 href = www.q.cn ToolTip = t TextColor = 1,2,3 q/TD><TD r/TD></TR>",
              ODDumpTxtMarkup(table));
}
