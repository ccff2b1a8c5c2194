#include "windows/UpgradeTable.h"

#include <cstdio>
#include <ctime>

#include "platform/base/LittleEndian.h"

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
    if (local == nullptr)
        return std::string();
    return FormatDate(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
}

std::string UpgradeTable::ValueCell(const UpgradeRow& row)
{
    return row.nKind == 1 ? row.szText : std::to_string(row.nValue);
}
