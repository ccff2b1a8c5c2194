/*
 * Stores a list item's columns as records in one string and edits them in place. Read, Write,
 * InsertEmpty and Delete locate a record through CellStart, which counts separators from the
 * front, so the cost grows with the column number. All scanning moves by whole characters, because
 * the second byte of a double-byte character may equal the separator. The separator and the empty
 * record are shared by all strings, so a string written under one separator does not split
 * properly under another.
 */
#include "odctrls/listctrl/ODCellText.h"

#include "odctrls/listctrl/ODMbcsText.h"
#include "base/GbkText.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Both values must agree, so SetSeparator replaces them together.
char g_separator = '|';
std::string g_emptyCell = "(-1,-1,-1,-1,-1)|";

// Length in bytes of the character at s[i].
std::size_t CharLen(const std::string& s, std::size_t i)
{
    return kel::GbkPairBytes(s.data(), i, s.size());
}

// Position of the next separator at or after from, stepping over double-byte
// characters whole; npos when there is none.
std::size_t FindSeparator(const std::string& s, std::size_t from)
{
    // The start must be a character boundary. In GBK a second byte may be 0x7C, the same as '|',
    // and a plain byte search would cut such a character in two.
    for (std::size_t i = from; i < s.size(); i += CharLen(s, i)) {
        if (s[i] == g_separator) {
            return i;
        }
    }
    return std::string::npos;
}

// Start of cell n, or npos when the string holds fewer cells.
std::size_t CellStart(const std::string& s, std::int32_t n)
{
    if (n < 0) {
        return std::string::npos;
    }
    std::size_t pos = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::size_t sep = FindSeparator(s, pos);
        if (sep == std::string::npos) {
            return std::string::npos;
        }
        pos = sep + 1;
    }
    // A separator at the very end opens no further cell. In \"A|B|\" cell 1 starts at 2, while
    // cell 2 would start at 4, the string's size, and so does not exist.
    return pos < s.size() ? pos : std::string::npos;
}

// End of the cell starting at pos, past its separator.
std::size_t CellEnd(const std::string& s, std::size_t pos)
{
    const std::size_t sep = FindSeparator(s, pos);
    // The last cell may lack its separator and then runs to the end of the string.
    return sep == std::string::npos ? s.size() : sep + 1;
}

// The part of a text that can be stored: up to the first separator, and no
// lead byte left alone at the end where it would swallow the separator.
std::string StorableText(const std::string& text)
{
    std::size_t i = 0;
    std::size_t lastLen = 0;
    while (i < text.size() && text[i] != g_separator) {
        lastLen = CharLen(text, i);
        i += lastLen;
    }
    // The length test matters, since the second byte of a complete character can also lie in the
    // lead-byte range. A lone lead byte is dropped because it would pair with the separator that
    // Format adds.
    if (lastLen == 1 && i > 0 && kel::IsGbkLeadByte(static_cast<std::uint8_t>(text[i - 1]))) {
        --i;
    }
    return text.substr(0, i);
}

// Reads one number that must be followed by the given character before end. On success pos moves
// past that character; on failure pos is unchanged, though value may have been written.
bool ParseNumber(const std::string& s, std::size_t& pos, std::size_t end, char after, long& value)
{
    if (pos >= end) {
        return false;
    }
    const char* begin = s.c_str() + pos;
    char* stop = nullptr;
    value = std::strtol(begin, &stop, 10);
    if (stop == begin || static_cast<std::size_t>(stop - s.c_str()) >= end || *stop != after) {
        return false;
    }
    pos = static_cast<std::size_t>(stop - s.c_str()) + 1;
    return true;
}

}  // namespace

bool ODCellFields::IsAbsent() const
{
    return iImage == -1 && iOverlay == -1 && iStateImage == -1 && iValue == -1 && !bHasText;
}

void ODCellText::SetSeparator(char separator)
{
    g_separator = separator;
    g_emptyCell = std::string("(-1,-1,-1,-1,-1)") + separator;
}

const std::string& ODCellText::EmptyCell() { return g_emptyCell; }

// The text is cut before its length is written, so the two agree: image 3, value 7 and text
// \"ab|c\" give \"(3,-1,-1,7,2)ab|\". The buffer is ample, as five 32-bit numbers with punctuation
// need at most 62 bytes including the terminator.
std::string ODCellText::Format(const ODCellFields& fields)
{
    const std::string text = fields.bHasText ? StorableText(fields.strText) : std::string();
    char head[96];
    std::snprintf(head, sizeof head, "(%d,%d,%d,%d,%d)", static_cast<int>(fields.iImage),
                  static_cast<int>(fields.iOverlay), static_cast<int>(fields.iStateImage),
                  static_cast<int>(fields.iValue), fields.bHasText ? static_cast<int>(text.size()) : -1);
    return head + text + g_separator;
}

std::string ODCellText::EmptyCells(std::int32_t columns)
{
    std::string cells;
    for (std::int32_t i = 0; i < columns; ++i) {
        cells += g_emptyCell;
    }
    return cells;
}

ODCellFields ODCellText::Read(const std::string& cells, std::int32_t n, std::size_t maxText)
{
    ODCellFields fields;
    std::size_t pos = CellStart(cells, n);
    if (pos == std::string::npos || cells[pos] != '(') {
        return fields;
    }
    const std::size_t sep = FindSeparator(cells, pos);
    const std::size_t end = sep == std::string::npos ? cells.size() : sep;
    ++pos;
    long v[5];
    for (int i = 0; i < 5; ++i) {
        if (!ParseNumber(cells, pos, end, i < 4 ? ',' : ')', v[i])) {
            return ODCellFields();
        }
    }
    // Five times -1 is the empty cell, so bytes following the bracket are ignored.
    if (v[0] == -1 && v[1] == -1 && v[2] == -1 && v[3] == -1 && v[4] == -1) {
        return fields;
    }
    fields.iImage = static_cast<std::int32_t>(v[0]);
    fields.iOverlay = static_cast<std::int32_t>(v[1]);
    fields.iStateImage = static_cast<std::int32_t>(v[2]);
    fields.iValue = static_cast<std::int32_t>(v[3]);
    // The stored length decides whether there is text, not how much: the text is measured up to
    // the separator. A length of 0 or more sets bHasText even for an empty text.
    if (v[4] >= 0) {
        fields.bHasText = true;
        const std::size_t len = end - pos;
        fields.strText.assign(cells, pos, ODMbcsFit(cells.c_str() + pos, len, maxText));
    }
    return fields;
}

void ODCellText::Write(std::string& cells, std::int32_t n, const ODCellFields& fields)
{
    if (n < 0) {
        return;
    }
    std::size_t pos = CellStart(cells, n);
    // Adds one empty cell per round until cell n exists: writing cell 2 of a one-cell string adds
    // two.
    while (pos == std::string::npos) {
        // An unterminated last cell is closed first, or the new record would become part of its
        // text.
        if (!cells.empty() && cells.back() != g_separator) {
            cells += g_separator;
        }
        cells += g_emptyCell;
        pos = CellStart(cells, n);
    }
    // The old record goes together with its separator, because Format brings a new one.
    cells.replace(pos, CellEnd(cells, pos) - pos, Format(fields));
}

void ODCellText::InsertEmpty(std::string& cells, std::int32_t n)
{
    if (n < 0) {
        return;
    }
    const std::size_t pos = CellStart(cells, n);
    if (pos == std::string::npos) {
        // Unlike Write, this does not fill the gap: position 5 in a two-cell string creates cell
        // 2.
        cells += g_emptyCell;
    } else {
        cells.insert(pos, g_emptyCell);
    }
}

void ODCellText::Delete(std::string& cells, std::int32_t n)
{
    // A negative or missing n gives npos and changes nothing; otherwise the later cells move down
    // by one.
    const std::size_t pos = CellStart(cells, n);
    if (pos != std::string::npos) {
        cells.erase(pos, CellEnd(cells, pos) - pos);
    }
}
