/*
 * Builds rows of cells from text and turns rows back into text. ODParseTxtMarkup cuts markup by
 * plain string searches, first into rows, then through ParseCells into cells, and reads the tag
 * fields with ODMarkupAttribute. When no row comes out, it hands the whole text to
 * ODParsePlainText, which splits lines and lets PlainRow find the links. The functions share no
 * state. Tags and attribute names must match in case, while link starts and alignment names need
 * not.
 */
#include "odctrls/controls/ODTxtMarkup.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/GbkText.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads count bytes of both strings without looking for an end, so callers check the length first.
bool StartsNoCase(const char* text, const char* word, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        char a = text[i];
        char b = word[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

bool EqualNoCase(const std::string& text, const char* word)
{
    return text.size() == std::strlen(word) && StartsNoCase(text.c_str(), word, text.size());
}

int AttributeInt(const std::string& attributes, const char* name)
{
    std::string value;
    return ODMarkupAttribute(attributes, name, &value) ? std::atoi(value.c_str()) : 0;
}

std::string AttributeText(const std::string& attributes, const char* name)
{
    std::string value;
    return ODMarkupAttribute(attributes, name, &value) ? value : std::string();
}

std::uint32_t AttributeColor(const std::string& attributes, const char* name)
{
    std::string value;
    return ODMarkupAttribute(attributes, name, &value) ? ODParseMarkupColor(value) : kODNoColor;
}

ODTxtCell PlainCell(std::string text)
{
    ODTxtCell cell;
    cell.text = std::move(text);
    return cell;
}

ODTxtRow EmptyRow(std::int32_t pos, std::int32_t align)
{
    ODTxtRow row;
    row.pos = pos;
    row.align = align;
    return row;
}

bool EndsLink(char c)
{
    return c == '\0' || IsBlank(c) || c == ',' || c == ')' || static_cast<unsigned char>(c) >= 0x80;
}

// One line of plain text as a row: links where "www." or "http" start with
// at least five characters left.
ODTxtRow PlainRow(const char* line, std::size_t length, std::int32_t pos, std::int32_t align)
{
    ODTxtRow row = EmptyRow(pos, align);
    std::size_t plainFrom = 0;
    std::size_t i = 0;
    while (i < length) {
        if (length - i >= 5 && (StartsNoCase(line + i, "www.", 4) || StartsNoCase(line + i, "http", 4))) {
            if (i > plainFrom)
                row.cells.push_back(PlainCell(std::string(line + plainFrom, i - plainFrom)));
            std::size_t end = i;
            // Passes at least the four matched characters, none of which ends a link, so the outer
            // loop moves on.
            while (end < length && !EndsLink(line[end]))
                ++end;
            ODTxtCell link = PlainCell(std::string(line + i, end - i));
            link.href = link.text;
            link.state = kODCellLink;
            row.cells.push_back(std::move(link));
            plainFrom = i = end;
            continue;
        }
        // Steps over whole GBK characters, whose second byte can equal an ASCII letter and could
        // otherwise be taken for the start of a link.
        i += kel::GbkCharBytes(line, i, length);
    }
    if (plainFrom < length)
        row.cells.push_back(PlainCell(std::string(line + plainFrom, length - plainFrom)));
    // An empty line still gets a cell, so a row built here holds at least one.
    if (row.cells.empty())
        row.cells.push_back(PlainCell(" "));
    return row;
}

// Appends cells in text order. A cell without its end tag stops the search, while one whose
// opening tag lacks '>' is skipped and the search goes on after it.
void ParseCells(const std::string& body, ODTxtRow* row)
{
    std::size_t open = body.find("<TD");
    while (open != std::string::npos) {
        const std::size_t close = body.find("</TD>", open);
        if (close == std::string::npos)
            break;
        const std::string cellText = body.substr(open + 3, close - open - 3);
        // The first '>' ends the attributes, so an attribute value cannot contain one; later ones
        // stay in the cell's text.
        const std::size_t gt = cellText.find('>');
        if (gt != std::string::npos) {
            const std::string attributes = cellText.substr(0, gt);
            ODTxtCell cell = PlainCell(cellText.substr(gt + 1));
            cell.pos = AttributeInt(attributes, "Pos");
            cell.href = AttributeText(attributes, "href");
            cell.tooltip = AttributeText(attributes, "ToolTip");
            cell.textColor = AttributeColor(attributes, "TextColor");
            cell.focusColor = AttributeColor(attributes, "FocusColor");
            cell.visitedColor = AttributeColor(attributes, "VisitedColor");
            cell.state = ODTxtCell::StateFor(cell.href);
            row->cells.push_back(std::move(cell));
        }
        open = body.find("<TD", close + 5);
    }
}

void AppendFormat(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendFormat(std::string* out, const char* format, ...)
{
    char buffer[64];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // vsnprintf returns the length it wanted, which may exceed the buffer; the append then takes
    // just the 63 characters that were written.
    if (n > 0)
        out->append(buffer, static_cast<std::size_t>(n) < sizeof(buffer) ? static_cast<std::size_t>(n)
                                                                          : sizeof(buffer) - 1);
}

// The lowest byte is written first, so 0x000102 becomes 2,1,0. With kODNoColor the attribute is
// left out.
void AppendColor(std::string* out, const char* name, std::uint32_t color)
{
    if (color == kODNoColor)
        return;
    AppendFormat(out, "%s = %u,%u,%u ", name, color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

bool ODMarkupAttribute(const std::string& attributes, const char* name, std::string* value)
{
    const std::size_t at = attributes.find(name);
    if (at == std::string::npos)
        return false;
    std::size_t i = at + std::strlen(name);
    while (i < attributes.size() && IsBlank(attributes[i]))
        ++i;
    if (i >= attributes.size() || attributes[i] != '=')
        return false;
    ++i;
    while (i < attributes.size() && IsBlank(attributes[i]))
        ++i;
    // The value cannot hold blanks: "ToolTip = two words" gives "two". An '=' at the end of the
    // text gives an empty value and still returns true.
    std::size_t end = i;
    while (end < attributes.size() && !IsBlank(attributes[end]))
        ++end;
    *value = attributes.substr(i, end - i);
    return true;
}

std::uint32_t ODParseMarkupColor(const std::string& value)
{
    int channels[3] = {0, 0, 0};
    std::size_t from = 0;
    for (int field = 0; field < 3; ++field) {
        const std::size_t comma = value.find(',', from);
        const bool last = field == 2;
        // A comma must follow the first two fields and none the third: "1,2" fails at field 1 and
        // "1,2,3,4" at field 2.
        if (last != (comma == std::string::npos))
            return kODNoColor; // fewer or more than three fields
        const std::string text = value.substr(from, last ? std::string::npos : comma - from);
        // atoi may give a negative number and % keeps its sign, so 256 is added before the second
        // %: -1 becomes 255, and 300 becomes 44. Text that is no number counts as 0.
        channels[field] = ((std::atoi(text.c_str()) % 256) + 256) % 256;
        from = comma + 1;
    }
    return ODRgb(static_cast<std::uint32_t>(channels[0]), static_cast<std::uint32_t>(channels[1]),
                 static_cast<std::uint32_t>(channels[2]));
}

// Text outside the rows is dropped, and a row without an end tag ends the parse with the rows
// found so far. A row without cells still counts, so it prevents the fallback to plain text.
std::vector<ODTxtRow> ODParseTxtMarkup(const char* text, std::int32_t defaultPos, std::int32_t defaultAlign)
{
    std::vector<ODTxtRow> rows;
    if (text == nullptr)
        return rows;
    const std::string markup(text);
    std::size_t open = markup.find("<TR");
    while (open != std::string::npos) {
        const std::size_t close = markup.find("</TR>", open);
        if (close == std::string::npos)
            break;
        const std::string rowText = markup.substr(open + 3, close - open - 3);
        const std::size_t gt = rowText.find('>');
        if (gt != std::string::npos) {
            const std::string attributes = rowText.substr(0, gt);
            ODTxtRow row;
            row.pos = AttributeInt(attributes, "Pos");
            const std::string align = AttributeText(attributes, "Align");
            // A missing or unknown alignment falls through to left; defaultPos and defaultAlign
            // are used just for the plain text fallback.
            row.align = EqualNoCase(align, "CENTER") ? kODAlignCenter
                        : EqualNoCase(align, "RIGHT") ? kODAlignRight
                                                       : kODAlignLeft;
            std::string moving;
            if (ODMarkupAttribute(attributes, "MovingPos", &moving)) {
                row.step = static_cast<float>(std::atof(moving.c_str()));
                if (row.step == 0.0f)
                    row.step = static_cast<float>(std::atoi(moving.c_str()));
            }
            row.maxOffset = AttributeInt(attributes, "MaxOffset");
            ParseCells(rowText.substr(gt + 1), &row);
            rows.push_back(std::move(row));
        }
        open = markup.find("<TR", close + 5);
    }
    if (rows.empty())
        return ODParsePlainText(text, defaultPos, defaultAlign);
    return rows;
}

std::vector<ODTxtRow> ODParsePlainText(const char* text, std::int32_t defaultPos, std::int32_t defaultAlign)
{
    std::vector<ODTxtRow> rows;
    if (text == nullptr)
        return rows;
    const std::size_t length = std::strlen(text);
    std::size_t lineStart = 0;
    std::size_t i = 0;
    while (i < length) {
        const char c = text[i];
        std::size_t endBytes = 0;
        if (c == '\r' || c == '\n') {
            // Only the opposite character completes a pair: CR LF is one line end, but LF LF is
            // two and leaves an empty row between.
            const char pair = c == '\r' ? '\n' : '\r';
            endBytes = i + 1 < length && text[i + 1] == pair ? 2 : 1;
        } else if (c == '\\' && i + 1 < length && text[i + 1] == 'n') {
            endBytes = 2;
        }
        if (endBytes == 0) {
            // Moves by whole characters, as the second byte of a GBK character can be a backslash
            // and would look like the start of a typed line end.
            i += kel::GbkCharBytes(text, i, length);
            continue;
        }
        rows.push_back(PlainRow(text + lineStart, i - lineStart, defaultPos, defaultAlign));
        i += endBytes;
        lineStart = i;
    }
    // The last line has no line end to trigger it, so it is added here, even when empty: "a"
    // followed by a line feed gives two rows.
    rows.push_back(PlainRow(text + lineStart, length - lineStart, defaultPos, defaultAlign));
    return rows;
}

std::vector<ODTxtRow> ODSplitTextRows(const std::string& text, std::int32_t defaultPos, std::int32_t defaultAlign)
{
    std::vector<ODTxtRow> rows;
    std::size_t from = 0;
    for (;;) {
        const std::size_t feed = text.find('\n', from);
        std::string piece = text.substr(from, feed == std::string::npos ? std::string::npos : feed - from);
        // Drops one CR before the line feed, so CR LF text splits the same way; a CR elsewhere
        // stays in the cell.
        if (!piece.empty() && piece.back() == '\r')
            piece.pop_back();
        ODTxtRow row = EmptyRow(defaultPos, defaultAlign);
        row.cells.push_back(PlainCell(piece.empty() ? std::string(" ") : piece));
        rows.push_back(std::move(row));
        if (feed == std::string::npos)
            break;
        from = feed + 1;
    }
    return rows;
}

// An empty line comes back as a single space, because the functions that build rows from plain
// text store it that way; the join is then not identical to the source.
std::string ODJoinTxtRows(const std::vector<ODTxtRow>& rows)
{
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += '\n';
        for (const ODTxtCell& cell : rows[r].cells)
            text += cell.text;
    }
    return text;
}

std::string ODDumpTxtMarkup(const std::vector<ODTxtRow>& rows)
{
    static const char* const kAlignNames[3] = {"Align = LEFT", "Align = CENTER", "Align = RIGHT"};
    std::string out;
    for (const ODTxtRow& row : rows) {
        out += "<TR ";
        if (row.pos != 0)
            AppendFormat(&out, "Pos = %d ", static_cast<int>(row.pos));
        if (row.step != 0.0f)
            AppendFormat(&out, "MovingPos = %f ", static_cast<double>(row.step));
        // Guards the table lookup, as align is a plain integer that can hold other values.
        if (row.align >= 0 && row.align <= 2)
            out += kAlignNames[row.align];
        for (const ODTxtCell& cell : row.cells) {
            out += "<TD ";
            if (cell.pos != 0)
                AppendFormat(&out, "Pos = %d ", static_cast<int>(cell.pos));
            if (!cell.href.empty())
                out += "href = " + cell.href + " ";
            if (!cell.tooltip.empty())
                out += "ToolTip = " + cell.tooltip + " ";
            AppendColor(&out, "TextColor", cell.textColor);
            AppendColor(&out, "FocusColor", cell.focusColor);
            AppendColor(&out, "VisitedColor", cell.visitedColor);
            out += cell.text;
            out += "/TD>";
        }
        out += "</TR>";
    }
    return out;
}
