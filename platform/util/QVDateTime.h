// Date and time texts, numbers and packed forms in local time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

// The 16-bit calendar record of the system (layout of SYSTEMTIME).
struct QVSystemTime
{
    std::uint16_t wYear;
    std::uint16_t wMonth;
    std::uint16_t wDayOfWeek;
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};

// Thread-safe local time; false when the value cannot be converted.
bool QVLocalTime(std::time_t value, std::tm* out);
void QVLocalNow(QVSystemTime* out);
// Milliseconds of a monotonic clock, wrapping at 2^32.
std::uint32_t QVTickCount();

// "%04d-%02d-%02d %02d:%02d:%02d" of the value, or of now when the value
// cannot be converted (out: at least 20 bytes).
void QVNowString(char* out, std::time_t value);
// Copies the format replacing %Y, %M, %D, %H, %I, %S (either case) and %%;
// other % letters are dropped. Empty when the time cannot be converted.
void QVFormatTime(char* out, std::size_t size, std::time_t value, const char* format);
// YYMMDDhhmm of the value (of now when it cannot be converted).
std::uint32_t QVTimeNumber(std::time_t value);
// Up to six numbers separated by non-digits: year (below 100: + 2000), month,
// day, hour, minute, second. An empty text gives now. 1 on success.
int QVParseDateTm(const char* text, std::tm* out);
std::time_t QVParseDateTime(const char* text);
std::uint32_t QVTickSince(std::uint32_t tick);
std::uint32_t QVRoundToU32(double value);

// Packed date-time: minute 0-5, hour 6-11, day 12-17, month 18-23,
// year - 1999 in 24-31.
std::uint32_t QVPackedFromText(const char* text);
void QVPackedToText(std::uint32_t packed, char* out);
std::uint32_t QVPackedAddSeconds(std::uint32_t packed, std::int32_t seconds);
void QVUnpackDate(std::uint32_t packed, std::tm* out);
// Decimal form YYMMDDhhmm.
std::uint32_t QVDecimalFromText(const char* text);
void QVDecimalToText(std::uint32_t number, char* out);
void QVDecimalToTm(std::uint32_t number, std::tm* out);
std::time_t QVDecimalToTime(std::uint32_t number);
// Decimal YYYYMMDDHH to a calendar time with minute and second 0; 0 gives 0.
std::time_t QVHourNumberToTime(std::uint32_t number);
