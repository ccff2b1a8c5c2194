/*
 * Encodes the list request, decodes the reply into rows and turns rows into cell texts. ReadList
 * fills the rows that DateCell and ValueCell format, while LineAt maps a visible table row to a
 * line of the scrolled list. Nothing here keeps state between calls.
 */
#include "windows/UpgradeTable.h"

#include <cstdio>
#include <ctime>

#include "base/LittleEndian.h"
#include "base/QVBodyReader.h"

std::vector<std::uint8_t> UpgradeTable::BuildRequest(std::uint16_t page, std::uint32_t seat)
{
    std::vector<std::uint8_t> body;
    kel::AppendU16LE(body, page);
    kel::AppendU16LE(body, 0);
    kel::AppendU32LE(body, seat);
    return body;
}

std::string UpgradeTable::FormatDate(std::int32_t year, std::int32_t month, std::int32_t day)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d年%02d月%02d日", int(year), int(month), int(day));
    return text;
}

std::string UpgradeTable::DateCell(const UpgradeRow& row)
{
    const std::time_t t = static_cast<std::time_t>(row.nTime);
    const std::tm* local = std::localtime(&t);
    // localtime returns null for a time it cannot convert, which gives an empty cell.
    if (local == nullptr)
        return std::string();
    return FormatDate(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
}

std::string UpgradeTable::ValueCell(const UpgradeRow& row)
{
    return row.nKind == 1 ? row.szText : std::to_string(row.nValue);
}

bool UpgradeTable::ReadList(const std::uint8_t* body, std::size_t size, UpgradeList& out)
{
    out = UpgradeList{};
    const kel::QVBodyReader reader(body, size);
    std::uint16_t count = 0;
    if (!reader.U16At(0, out.nMode) || !reader.U16At(2, count))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + i * kEntryBytes;
        // The count is only an upper limit: a 70-byte body claiming 3 entries yields 2, because
        // the third would need bytes 60 to 87. This check also covers the reads below, whose
        // results are not tested.
        if (!reader.Has(at, kEntryBytes))
            break;
        UpgradeRow row;
        std::uint32_t time = 0;
        reader.U16At(at, row.nKind);
        reader.U16At(at + 2, row.nValue);
        reader.U32At(at + 4, time);
        row.nTime = time;
        row.szText = reader.TextAt(at + 8, kEntryBytes - 8);
        out.rows.push_back(std::move(row));
    }
    return true;
}

std::int32_t UpgradeTable::LineAt(std::int32_t firstLine, std::int32_t tableRow, std::int32_t lines)
{
    if (firstLine < 0 || tableRow < 0 || tableRow >= kRows)
        return -1;
    const std::int32_t line = firstLine + tableRow;
    return line < lines ? line : -1;
}
