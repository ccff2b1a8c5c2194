// Text scanning, number parsing and replacement on caller-owned 8-bit text.
// Functions that grow a text in place take no size: the caller gives room.
#pragma once

#include <cstddef>
#include <cstdint>

// Case-insensitive search over lower-cased copies of at most 1023 characters.
char* QVStrStrI(char* text, const char* part);
const char* QVStrStrI(const char* text, const char* part);
// Case-insensitive search with ASCII upper-casing; null when absent.
const char* QVFindI(const char* text, const char* part);

// Replacing. Every search continues behind the text just inserted, so a
// replacement that contains the searched part still ends. 1 when replaced;
// 0 for a null or empty part, a null replacement or no occurrence.
int QVReplaceAllI(char* text, const char* part, const char* replacement);
// The same within a buffer of the given size; 0 and the text unchanged when
// the result would not fit.
int QVReplaceAllI(char* text, std::size_t size, const char* part, const char* replacement);
int QVReplaceFirst(char* text, const char* part, const char* replacement);
int QVReplaceFirstI(char* text, const char* part, const char* replacement);
int QVReplaceAll(char* text, const char* part, const char* replacement);
int QVReplaceAllIFrom(char* text, const char* part, const char* replacement);
// Inserts at byte pos; 0 when pos lies beyond the end.
int QVInsertAt(char* text, std::size_t pos, const char* insert);

// "0x"/"0X" then hexadecimal digits, else the decimal value (atoi).
std::int32_t QVParseInt(const char* text);
// Skips to the first digit, then hexadecimal after "0x" or decimal; 0 without digits.
std::int32_t QVParseIntAuto(const char* text);
std::int32_t QVParseIntAuto2(const char* text);

// Reads one number of a list separated by spaces and commas and returns the
// rest; null for a null or empty text.
const char* QVNextIntToken(const char* text, std::int32_t* out);
const char* QVNextIntToken2(const char* text, std::int32_t* out);
// As QVNextIntToken without skipping the separators behind the token;
// an empty text is allowed.
const char* QVNextIntTokenRaw(const char* text, std::int32_t* out);
// Copies one token ended by a byte up to 32 or a comma (at most size-1 bytes;
// a size of 0 sets no limit).
const char* QVNextToken(const char* text, char* out, std::size_t size);
const char* QVNextToken2(const char* text, char* out, std::size_t size);

int QVTabsToSpaces(char* text);

// Two upper-case hex digits per byte, terminated (2n + 1 bytes written).
void QVHexEncode(char* out, const void* bytes, std::size_t n);
// n text characters (even, all hex digits) become n / 2 bytes; 1 on success.
int QVHexDecode(void* out, const char* text, std::size_t n);
// Value of a hex digit of either case; -1 for other characters.
int QVHexDigit(char c);

int QVCharInSet(char c, const char* set);
int QVIsHighBit(std::uint8_t b);
// qsort comparator of two u32 values, ascending, right also for values that
// differ by 2^31 or more.
int QVCompareU32(const void* a, const void* b);

// Splits a copy of the text (at most 4096 bytes) at every c into up to count
// buffers of outSize bytes each. Returns separators + 1, or 0 when count is
// 0, the text is too long or no buffers are given.
int QVSplitText(char c, const char* text, int count, char* const* outs, std::size_t outSize);
// Cuts a comma-separated text in place into at most count fields: each field
// starts behind its leading spaces and loses its trailing spaces. Text behind
// the last field taken stays uncut. Returns the number of fields (0 for a null
// or empty text).
int QVCutFields(char* text, char** fields, int count);

// Cursor helpers over packed little-endian data.
std::uint8_t* QVPutU32(std::uint8_t* cursor, std::uint32_t value);
const std::uint8_t* QVGetU32(const std::uint8_t* cursor, std::uint32_t* value);
std::uint8_t* QVPutBytes(std::uint8_t* cursor, const void* data, std::size_t n);
// Copies the text at the cursor (at most size-1 characters) and returns the
// position behind its terminator.
const std::uint8_t* QVGetText(const std::uint8_t* cursor, char* out, std::size_t size);
