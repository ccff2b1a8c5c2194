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

struct UpgradeTable
{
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
    // The row's date in local time.
    static std::string DateCell(const UpgradeRow& row);
    // Kind 1 shows the row's text, other kinds the value.
    static std::string ValueCell(const UpgradeRow& row);
};
