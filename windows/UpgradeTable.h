// The upgrade window's table: the request 0x3516B, the cell texts of a
// stored row and the column width.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct UpgradeRow
{
    std::uint16_t nKind = 0;
    std::uint16_t nValue = 0;
    std::uint32_t nTime = 0;  // seconds since 1970
    std::string szText;
};

// The high-fan list 0x8003516B: the page it answers and its rows.
struct UpgradeList
{
    std::uint16_t nMode = 0;
    std::vector<UpgradeRow> rows;
};

struct UpgradeTable
{
    // One stored row of the list: u16 kind, u16 value, u32 time, then its
    // text to the end of the 28 bytes.
    static constexpr std::size_t kEntryBytes = 28;
    static constexpr std::int32_t kLeft = 8;
    static constexpr std::int32_t kTop = 64;
    static constexpr std::int32_t kRowHeight = 27;
    static constexpr std::int32_t kRows = 6;
    static constexpr std::int32_t kColumnWidth = 106;
    static constexpr std::int32_t kNarrowColumnWidth = 99;  // with the scroll bar
    static constexpr std::uint16_t kLevelPage = 1;
    static constexpr std::uint16_t kRecordsPage = 2;

    // The column width for a count of stored rows: narrower once the
    // scroll bar shows (more than six rows).
    static std::int32_t ColumnWidth(std::size_t storedRows)
    {
        return storedRows > std::size_t(kRows) ? kNarrowColumnWidth : kColumnWidth;
    }
    // The two columns: the first 20 pixels wider than the base width, the
    // second 20 narrower.
    static std::int32_t FirstColumn(std::int32_t width) { return width + 20; }
    static std::int32_t SecondColumn(std::int32_t width) { return width - 20; }

    // The 8-byte body of 0x3516B: page, 0, seat.
    static std::vector<std::uint8_t> BuildRequest(std::uint16_t page, std::uint32_t seat);

    // "2009年01月02日".
    static std::string FormatDate(std::int32_t year, std::int32_t month, std::int32_t day);
    // Reads the list's body (u16 mode, u16 count, the entries); only the
    // entries the body holds whole are taken. False for a body without its
    // two words.
    static bool ReadList(const std::uint8_t* body, std::size_t size, UpgradeList& out);
    // The line shown in table row `tableRow` (0..5) from `firstLine` on,
    // among `lines` lines (line 0 is the header, line k the stored row
    // k - 1); -1 past the end.
    static std::int32_t LineAt(std::int32_t firstLine, std::int32_t tableRow, std::int32_t lines);

    // The row's date in local time.
    static std::string DateCell(const UpgradeRow& row);
    // Kind 1 shows the row's text, other kinds the value.
    static std::string ValueCell(const UpgradeRow& row);
};
