/*
 * Converts local time between texts, calendar records and two 32-bit forms, one packed in bits and
 * one in decimal digits. Most conversions meet in std::tm: FillTm builds it from plain numbers,
 * Pack and Decimal turn it into a number, and FormatStamp writes the text. The text parsers share
 * ReadNumbers, which overwrites a table of defaults, so fields absent from the text keep theirs.
 * Neither 32-bit form holds seconds, so they come back as 0.
 */
#include "platform/util/QVDateTime.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/AsciiDigit.h"

namespace {

// Reads up to max numbers separated by non-digits; returns how many.
int ReadNumbers(const char* text, int* values, int max)
{
    int count = 0;
    while (text != nullptr && *text != '\0' && count < max) {
        while (*text != '\0' && !kel::IsAsciiDigit(*text))
            ++text;
        if (*text == '\0')
            break;
        long v = 0;
        while (kel::IsAsciiDigit(*text)) {
            // Nine digits at most are kept, so the value fits a 32-bit long; further digits are
            // still skipped as part of the same number. "123456789012" gives 123456789.
            if (v < 100000000)
                v = v * 10 + (*text - '0');
            ++text;
        }
        values[count++] = int(v);
    }
    return count;
}

void FillTm(std::tm* out, int year, int month, int day, int hour, int minute, int second)
{
    std::memset(out, 0, sizeof *out);
    out->tm_year = year - 1900;
    out->tm_mon = month - 1;
    out->tm_mday = day;
    out->tm_hour = hour;
    out->tm_min = minute;
    out->tm_sec = second;
    // A negative value makes mktime work out for itself whether daylight saving time applies.
    out->tm_isdst = -1;
}

std::uint32_t Pack(const std::tm& t)
{
    // 2024-03-05 14:30 becomes 25, 3, 5, 14 and 30 in their bit fields, 0x190C539E. With the year
    // on top, later dates give greater numbers from 1999 to 2254; the mask wraps years beyond
    // that.
    return std::uint32_t(t.tm_min & 0x3F) | std::uint32_t(t.tm_hour & 0x3F) << 6 |
           std::uint32_t(t.tm_mday & 0x3F) << 12 | std::uint32_t((t.tm_mon + 1) & 0x3F) << 18 |
           std::uint32_t((t.tm_year + 1900 - 1999) & 0xFF) << 24;
}

std::uint32_t Decimal(const std::tm& t)
{
    // 2024-03-05 14:30 gives 2403051430. The century is dropped, and the number fits 32 bits only
    // through 2042.
    return std::uint32_t((t.tm_year + 1900) % 100) * 100000000u + std::uint32_t(t.tm_mon + 1) * 1000000u +
           std::uint32_t(t.tm_mday) * 10000u + std::uint32_t(t.tm_hour) * 100u + std::uint32_t(t.tm_min);
}

// "%04d-%02d-%02d %02d:%02d:%02d" into a 20-byte out buffer.
void FormatStamp(char* out, int year, int month, int day, int hour, int minute, int second)
{
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    std::size_t n = std::strlen(text);
    // A year of more than four digits makes the text longer; the cut at 19 characters keeps it and
    // its terminator within the caller's 20 bytes.
    if (n > 19)
        n = 19;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

void NowOrValue(std::time_t value, std::tm* out)
{
    if (value < 0 || !QVLocalTime(value, out))
        QVLocalTime(std::time(nullptr), out);
}

} // namespace

bool QVLocalTime(std::time_t value, std::tm* out)
{
    if (out == nullptr || value < 0)
        return false;
#ifdef _WIN32
    // The two platform calls take their arguments in opposite order and report success
    // differently: 0 here, a non-null pointer in the other.
    return localtime_s(out, &value) == 0;
#else
    return localtime_r(&value, out) != nullptr;
#endif
}

void QVLocalNow(QVSystemTime* out)
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    QVLocalTime(t, &tm);
    out->wYear = std::uint16_t(tm.tm_year + 1900);
    out->wMonth = std::uint16_t(tm.tm_mon + 1);
    out->wDayOfWeek = std::uint16_t(tm.tm_wday);
    out->wDay = std::uint16_t(tm.tm_mday);
    out->wHour = std::uint16_t(tm.tm_hour);
    out->wMinute = std::uint16_t(tm.tm_min);
    out->wSecond = std::uint16_t(tm.tm_sec);
    // Taken from the same clock reading as the fields above, so the milliseconds belong to
    // wSecond.
    out->wMilliseconds =
        std::uint16_t(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
}

std::uint32_t QVTickCount()
{
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void QVNowString(char* out, std::time_t value)
{
    std::tm t{};
    NowOrValue(value, &t);
    FormatStamp(out, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

void QVFormatTime(char* out, std::size_t size, std::time_t value, const char* format)
{
    if (out == nullptr || size == 0)
        return;
    out[0] = '\0';
    std::tm t{};
    if (format == nullptr || !QVLocalTime(value, &t))
        return;
    std::string s;
    char piece[16];
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            s.push_back(*p);
            continue;
        }
        const char c = *++p;
        // A single % at the end of the format is dropped; stopping here also keeps the loop from
        // stepping past the terminator.
        if (c == '\0')
            break;
        switch (c) {
        case '%': s.push_back('%'); continue;
        // The letters differ from strftime: %M is the month in either case, and the minute is %I.
        case 'Y': case 'y': std::snprintf(piece, sizeof piece, "%04d", t.tm_year + 1900); break;
        case 'M': case 'm': std::snprintf(piece, sizeof piece, "%02d", t.tm_mon + 1); break;
        case 'D': case 'd': std::snprintf(piece, sizeof piece, "%02d", t.tm_mday); break;
        case 'H': case 'h': std::snprintf(piece, sizeof piece, "%02d", t.tm_hour); break;
        case 'I': case 'i': std::snprintf(piece, sizeof piece, "%02d", t.tm_min); break;
        case 'S': case 's': std::snprintf(piece, sizeof piece, "%02d", t.tm_sec); break;
        // This continues the outer loop, so an unknown letter does not append the previous piece
        // again.
        default: continue;
        }
        s += piece;
    }
    const std::size_t n = s.size() < size ? s.size() : size - 1;
    std::memcpy(out, s.data(), n);
    out[n] = '\0';
}

std::uint32_t QVTimeNumber(std::time_t value)
{
    std::tm t{};
    NowOrValue(value, &t);
    return Decimal(t);
}

int QVParseDateTm(const char* text, std::tm* out)
{
    if (out == nullptr)
        return 0;
    if (text == nullptr || *text == '\0')
        return QVLocalTime(std::time(nullptr), out) ? 1 : 0;
    // Defaults for missing fields: "2024" alone means 2024-01-01 00:00:00. A text with characters
    // but no digit fails, unlike an empty one.
    int v[6] = {0, 1, 1, 0, 0, 0};
    if (ReadNumbers(text, v, 6) == 0)
        return 0;
    if (v[0] < 100)
        v[0] += 2000;
    FillTm(out, v[0], v[1], v[2], v[3], v[4], v[5]);
    return 1;
}

std::time_t QVParseDateTime(const char* text)
{
    std::tm t{};
    if (!QVParseDateTm(text, &t))
        return std::time_t(-1);
    // mktime carries over fields out of range, so month 13 becomes January of the next year. A
    // result of -1 means failure, as for a text without numbers.
    return std::mktime(&t);
}

std::uint32_t QVTickSince(std::uint32_t tick)
{
    const std::uint32_t now = QVTickCount();
    return now >= tick ? now - tick : tick - now;
}

std::uint32_t QVRoundToU32(double value)
{
    // From this value on, rounding would reach or pass the largest 32-bit number, so the result is
    // capped there.
    if (value >= 4294967294.5)
        return 0xFFFFFFFFu;
    // Written as a negation so that NaN also ends here and never reaches the cast; 0.5 rounds up
    // to 1.
    if (!(value >= 0.5))
        return 0;
    return std::uint32_t(value + 0.5);
}

std::uint32_t QVPackedFromText(const char* text)
{
    int v[6] = {0, 1, 1, 0, 0, 0};
    if (text == nullptr || ReadNumbers(text, v, 6) == 0)
        return 0;
    if (v[0] < 100)
        v[0] += 2000;
    std::tm t{};
    FillTm(&t, v[0], v[1], v[2], v[3], v[4], 0);
    return Pack(t);
}

void QVUnpackDate(std::uint32_t packed, std::tm* out)
{
    // Undoes Pack without checking ranges: 0 gives year 1999 with month and day 0, which
    // QVPackedToText writes as "1999-00-00 00:00:00".
    FillTm(out, int(packed >> 24) + 1999, int((packed >> 18) & 0x3F), int((packed >> 12) & 0x3F),
           int((packed >> 6) & 0x3F), int(packed & 0x3F), 0);
}

void QVPackedToText(std::uint32_t packed, char* out)
{
    std::tm t{};
    QVUnpackDate(packed, &t);
    FormatStamp(out, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, 0);
}

std::uint32_t QVPackedAddSeconds(std::uint32_t packed, std::int32_t seconds)
{
    std::tm t{};
    QVUnpackDate(packed, &t);
    // Going through calendar time carries the sum over hours, days and months. The result is cut
    // to whole minutes: 90 seconds after 14:30 is 14:31, and 59 seconds change nothing, so small
    // steps do not add up over repeated calls.
    const std::time_t base = std::mktime(&t);
    if (base == std::time_t(-1) || !QVLocalTime(base + seconds, &t))
        return packed;
    return Pack(t);
}

std::uint32_t QVDecimalFromText(const char* text)
{
    int v[6] = {0, 1, 1, 0, 0, 0};
    if (text == nullptr || ReadNumbers(text, v, 6) == 0)
        return 0;
    if (v[0] < 100)
        v[0] += 2000;
    std::tm t{};
    FillTm(&t, v[0], v[1], v[2], v[3], v[4], 0);
    return Decimal(t);
}

void QVDecimalToTm(std::uint32_t number, std::tm* out)
{
    // Each division drops the lower digits and % 100 keeps one pair: 2403051430 gives 24, 3, 5, 14
    // and 30. The century is taken to be 2000.
    FillTm(out, 2000 + int(number / 100000000u), int(number / 1000000u % 100), int(number / 10000u % 100),
           int(number / 100u % 100), int(number % 100), 0);
}

void QVDecimalToText(std::uint32_t number, char* out)
{
    std::tm t{};
    QVDecimalToTm(number, &t);
    FormatStamp(out, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, 0);
}

std::time_t QVDecimalToTime(std::uint32_t number)
{
    std::tm t{};
    QVDecimalToTm(number, &t);
    return std::mktime(&t);
}

std::time_t QVHourNumberToTime(std::uint32_t number)
{
    if (number == 0)
        return 0;
    int month = int(number / 10000u % 100);
    // A number with month 00 counts as January; without this mktime would move it to December of
    // the year before.
    if (month == 0)
        month = 1;
    std::tm t{};
    // 2024030514 splits into 2024, 3, 5 and hour 14; the year keeps all its digits here, so no
    // century is added.
    FillTm(&t, int(number / 1000000u), month, int(number / 100u % 100), int(number % 100), 0, 0);
    return std::mktime(&t);
}
