// The table of the moving text: rows of cells, read from plain text (one
// row per line, web addresses made links) or from a small table markup of
// "<TR ...>" rows holding "<TD ...>text</TD>" cells, and written back as a
// text for inspection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "odctrls/paint/ODColor.h"

// Cell state bits.
enum : std::uint32_t
{
    kODCellPlain = 0x01,
    kODCellLink = 0x02,
    kODCellHot = 0x10,    // under the pointer
    kODCellVisited = 0x20 // a visited link (the link bit is cleared)
};

struct ODTxtCell
{
    std::string text;
    std::string href;
    std::string tooltip;
    std::uint32_t textColor = kODNoColor; // kODNoColor: the object's colour
    std::uint32_t focusColor = kODNoColor;
    std::uint32_t visitedColor = kODNoColor;
    const void* font = nullptr; // the drawing side's font (a LOGFONT under Win32), not owned; null: the object's
    std::int32_t pos = 0;       // blank pixels before the cell
    std::uint32_t state = kODCellPlain;

    // Plain without a link target, a link with one.
    static std::uint32_t StateFor(const std::string& href) { return href.empty() ? kODCellPlain : kODCellLink; }
};

enum ODTxtAlign : std::int32_t { kODAlignLeft = 0, kODAlignCenter = 1, kODAlignRight = 2 };

struct ODTxtRow
{
    std::vector<ODTxtCell> cells;
    std::int32_t pos = 0;       // blank pixels above the row
    float step = 0.0f;          // horizontal pixels per tick
    std::int32_t maxOffset = 0; // added to the row's horizontal wrap period
    std::int32_t align = kODAlignLeft;
};

// The value of an attribute in a tag's attribute text: the first place the
// name occurs (case-sensitive, also inside a longer name), then blanks,
// "=", blanks, and the value up to the next blank. False when the name is
// missing or no "=" follows it.
bool ODMarkupAttribute(const std::string& attributes, const char* name, std::string* value);

// "r,g,b" in decimal, each taken modulo 256; any other form is kODNoColor.
std::uint32_t ODParseMarkupColor(const std::string& value);

// Rows of the markup; markup without any row falls back to plain text.
std::vector<ODTxtRow> ODParseTxtMarkup(const char* text, std::int32_t defaultPos, std::int32_t defaultAlign);

// Rows of plain text: a line ends at CR, LF, CR LF, LF CR or the two
// characters "\n"; "www." and "http" start links running to a blank, ",",
// ")" or a double-byte character.
std::vector<ODTxtRow> ODParsePlainText(const char* text, std::int32_t defaultPos, std::int32_t defaultAlign);

// One row per line feed, each holding the line as one plain cell (an empty
// line becomes " "); no links.
std::vector<ODTxtRow> ODSplitTextRows(const std::string& text, std::int32_t defaultPos, std::int32_t defaultAlign);

// Every row's cell texts, a line feed between rows.
std::string ODJoinTxtRows(const std::vector<ODTxtRow>& rows);

// The table as a text for inspection (it does not read back).
std::string ODDumpTxtMarkup(const std::vector<ODTxtRow>& rows);
