// Building buffers out of pieces and reading fields back out of packed text.
#pragma once

#include <cstdint>

// One piece: a length and a pointer. A negative length means a terminated
// text taken with its terminator. A list of pieces ends with length 0.
struct QVPiece
{
    std::int32_t length;
    const void* data;
};

// Joins the pieces into a new heap block (free() it); *total receives the
// joined length. Null when a piece is bad or the heap refuses.
void* QVJoinPieces(std::uint32_t* total, const QVPiece* pieces);
// Copies the pieces one after another into dest; returns the total length.
std::int32_t QVCopyPieces(void* dest, const QVPiece* pieces);

// Appends to a malloc'ed buffer of the given used length and capacity; when
// the result would not fit the buffer grows to the new length plus grow.
// A length of -1 means a text with its terminator. 1 on success (also for an
// empty piece), 0 when the buffer cannot grow.
int QVBufAppend(std::uint8_t** buffer, std::int32_t* used, std::int32_t* capacity, const void* data,
                std::int32_t length, std::int32_t grow);
int QVBufAppend2(std::uint8_t** buffer, std::int32_t* used, std::int32_t* capacity, const void* data1,
                 std::int32_t length1, const void* data2, std::int32_t length2, std::int32_t grow);
int QVBufAppend3(std::uint8_t** buffer, std::int32_t* used, std::int32_t* capacity, const void* data1,
                 std::int32_t length1, const void* data2, std::int32_t length2, const void* data3,
                 std::int32_t length3, std::int32_t grow);
int QVBufAppend4(std::uint8_t** buffer, std::int32_t* used, std::int32_t* capacity, const void* data1,
                 std::int32_t length1, const void* data2, std::int32_t length2, const void* data3,
                 std::int32_t length3, const void* data4, std::int32_t length4, std::int32_t grow);

// Copies at most size-2 characters of the packed text and a terminator and
// returns the position behind the source text's terminator; null for a
// size below 1.
const char* QVReadTextField(const char* source, char* dest, std::int32_t size);
// atoi of the packed text; the position behind its terminator.
const char* QVReadIntField(const char* source, std::int32_t* out);
// The next 4 bytes as a little-endian u32; the position behind them.
const char* QVReadU32Field(const char* source, std::uint32_t* out);
