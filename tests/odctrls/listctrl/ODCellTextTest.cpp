// Cell text: cells written and read in place, inserts and deletes,
// separators, double-byte characters and malformed cells.
#include <gtest/gtest.h>

#include "odctrls/listctrl/ODCellText.h"

namespace {

// Null text and "" give different cells here. Null leaves bHasText false, while "" sets it with an
// empty text. The second test of the pointer is also needed because a std::string must not be
// assigned a null pointer.
ODCellFields Cell(int image, int overlay, int state, int value, const char* text)
{
    ODCellFields f;
    f.iImage = image;
    f.iOverlay = overlay;
    f.iStateImage = state;
    f.iValue = value;
    f.bHasText = text != nullptr;
    f.strText = text != nullptr ? text : "";
    return f;
}

TEST(CellText, WritesAndReadsCellsInPlace)
{
    // A cell is five numbers in parentheses, then the text, then the separator. The fifth number
    // is the text length, so "ab(c)" gives 5 and a cell without text gives -1.
    std::string cells = ODCellText::EmptyCells(3);
    EXPECT_EQ(cells, "(-1,-1,-1,-1,-1)|(-1,-1,-1,-1,-1)|(-1,-1,-1,-1,-1)|");
    ODCellText::Write(cells, 1, Cell(2, -1, 0, 7, "ab(c)"));
    EXPECT_EQ(cells, "(-1,-1,-1,-1,-1)|(2,-1,0,7,5)ab(c)|(-1,-1,-1,-1,-1)|");
    const ODCellFields back = ODCellText::Read(cells, 1);
    EXPECT_EQ(back.iImage, 2);
    EXPECT_EQ(back.iStateImage, 0);
    EXPECT_EQ(back.iValue, 7);
    EXPECT_TRUE(back.bHasText);
    EXPECT_EQ(back.strText, "ab(c)");
    EXPECT_TRUE(ODCellText::Read(cells, 0).IsAbsent());
    EXPECT_TRUE(ODCellText::Read(cells, 2).IsAbsent());
    // Index 3 is one past the last of three cells and -1 lies before the first. Both read as
    // absent cells.
    EXPECT_TRUE(ODCellText::Read(cells, 3).IsAbsent());
    EXPECT_TRUE(ODCellText::Read(cells, -1).IsAbsent());

    // The four numbers are -1 in this write and the next, so the text flag alone separates an
    // empty text from an absent cell.
    ODCellText::Write(cells, 1, Cell(-1, -1, -1, -1, ""));
    EXPECT_TRUE(ODCellText::Read(cells, 1).bHasText);
    ODCellText::Write(cells, 1, Cell(-1, -1, -1, -1, nullptr));
    EXPECT_TRUE(ODCellText::Read(cells, 1).IsAbsent());
}

TEST(CellText, InsertAndDeleteShiftLaterCells)
{
    std::string cells = ODCellText::EmptyCells(2);
    ODCellText::Write(cells, 0, Cell(-1, -1, -1, -1, "A"));
    ODCellText::Write(cells, 1, Cell(-1, -1, -1, -1, "B"));
    // B moves from index 1 to 2 here. Deleting cell 0 then brings the empty cell to 0 and B back
    // to 1.
    ODCellText::InsertEmpty(cells, 1);
    EXPECT_EQ(ODCellText::Read(cells, 0).strText, "A");
    EXPECT_TRUE(ODCellText::Read(cells, 1).IsAbsent());
    EXPECT_EQ(ODCellText::Read(cells, 2).strText, "B");
    ODCellText::Delete(cells, 0);
    EXPECT_TRUE(ODCellText::Read(cells, 0).IsAbsent());
    EXPECT_EQ(ODCellText::Read(cells, 1).strText, "B");
    ODCellText::Delete(cells, 5);  // no such cell
    EXPECT_EQ(ODCellText::Read(cells, 1).strText, "B");
}

TEST(CellText, SeparatorInTextEndsTheTextAndKeepsLaterCells)
{
    std::string cells = ODCellText::EmptyCells(2);
    // The later cell is filled first, so the write to cell 0 has a neighbour to preserve. Stored
    // whole, "left|right" would make "right" look like the start of cell 1.
    ODCellText::Write(cells, 1, Cell(-1, -1, -1, -1, "tail"));
    ODCellText::Write(cells, 0, Cell(-1, -1, -1, -1, "left|right"));
    EXPECT_EQ(ODCellText::Read(cells, 0).strText, "left");
    EXPECT_EQ(ODCellText::Read(cells, 1).strText, "tail");
}

TEST(CellText, DoubleByteCharactersStayWhole)
{
    // "\x81\x7C" is one character whose second byte is the separator's code.
    const std::string text = "\x81\x7C" "x中";
    std::string cells = ODCellText::EmptyCells(2);
    ODCellText::Write(cells, 1, Cell(-1, -1, -1, -1, "B"));
    ODCellText::Write(cells, 0, Cell(-1, -1, -1, -1, text.c_str()));
    EXPECT_EQ(ODCellText::Read(cells, 0).strText, text);
    // B is still found at index 1, so the 0x7C inside the pair was not counted as the end of a
    // cell.
    EXPECT_EQ(ODCellText::Read(cells, 1).strText, "B");
    // A cut that would fall inside "中" drops the whole character.
    EXPECT_EQ(ODCellText::Read(cells, 0, 4).strText, "\x81\x7C" "x");
    // A lone lead byte at the end of a text would join the separator.
    ODCellText::Write(cells, 0, Cell(-1, -1, -1, -1, "ab\x81"));
    EXPECT_EQ(ODCellText::Read(cells, 0).strText, "ab");
    EXPECT_EQ(ODCellText::Read(cells, 1).strText, "B");
}

TEST(CellText, MalformedCellsReadAsAbsent)
{
    // The strings lack a header, hold too few numbers, have a letter as the last or first number,
    // are empty, or stop inside the header. The text after a bad header must not come through
    // either.
    for (const char* bad : {"garbage|", "(1,2,3)x|", "(1,2,3,4,x)y|", "(a,2,3,4,5)y|", "", "(1,2,3,4,"}) {
        SCOPED_TRACE(bad);
        const ODCellFields f = ODCellText::Read(bad, 0);
        EXPECT_TRUE(f.IsAbsent());
        EXPECT_TRUE(f.strText.empty());
    }
}

TEST(CellText, OtherSeparatorReformsTheEmptyCell)
{
    // The separator is shared state that outlives this test, so the last line puts '|' back. The
    // checks between are EXPECT, since a failing ASSERT would return early and leave ';' for the
    // tests that follow.
    ODCellText::SetSeparator(';');
    EXPECT_EQ(ODCellText::EmptyCell(), "(-1,-1,-1,-1,-1);");
    std::string cells = ODCellText::EmptyCells(2);
    ODCellText::Write(cells, 1, Cell(-1, -1, -1, -1, "a|b"));
    EXPECT_EQ(ODCellText::Read(cells, 1).strText, "a|b");
    ODCellText::SetSeparator('|');
}

} // namespace
