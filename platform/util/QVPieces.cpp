/*
 * Joins pieces of bytes or text into one buffer and reads fields back from packed data. PieceSize
 * turns each piece into a byte count, which the join, copy and append functions all rely on. The
 * QVBufAppend family only wraps its arguments into an array for AppendMany, which grows the
 * caller's buffer. The readers return the position of the next field, so each result can be the
 * source of the next call.
 */
#include "platform/util/QVPieces.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/LittleEndian.h"
#include "platform/util/QVByteBuffer.h"

namespace {

// The byte count of a piece; -1 when the piece is unusable.
std::int64_t PieceSize(std::int32_t length, const void* data)
{
    // Any negative length selects text mode: "ab" counts as 3 bytes with its terminator. A zero
    // length is fine even with a null pointer.
    if (length < 0)
        return data != nullptr ? std::int64_t(std::strlen(static_cast<const char*>(data))) + 1 : -1;
    if (length > 0 && data == nullptr)
        return -1;
    return length;
}

// Works in two passes: the first measures every piece, the second copies. A bad piece or a failed
// growth therefore returns 0 with buffer, used and capacity unchanged. The pieces must not point
// into *buffer, since growing may move it.
int AppendMany(std::uint8_t** buffer, std::int32_t* used, std::int32_t* capacity, const QVPiece* pieces,
               int count, std::int32_t grow)
{
    if (buffer == nullptr || used == nullptr || capacity == nullptr || *used < 0)
        return 0;
    std::int64_t total = *used;
    for (int i = 0; i < count; ++i) {
        const std::int64_t n = PieceSize(pieces[i].length, pieces[i].data);
        if (n < 0)
            return 0;
        total += n;
    }
    // Nothing to add is a success and leaves even a null buffer unallocated.
    if (total == *used)
        return 1;
    if (total > *capacity) {
        // With 10 bytes used, a capacity of 16, a piece of 8 and a grow of 32, the total is 18 and
        // the new capacity 50. A negative grow counts as 0. The sum is 64-bit, so the limit test
        // sees the true value.
        const std::int64_t wanted = total + (grow > 0 ? grow : 0);
        if (wanted > std::numeric_limits<std::int32_t>::max())
            return 0;
        void* grown = std::realloc(*buffer, std::size_t(wanted));
        // realloc leaves the old block alive when it fails, so *buffer is replaced only after this
        // test.
        if (grown == nullptr)
            return 0;
        *buffer = static_cast<std::uint8_t*>(grown);
        *capacity = std::int32_t(wanted);
    }
    for (int i = 0; i < count; ++i) {
        const std::int64_t n = PieceSize(pieces[i].length, pieces[i].data);
        if (n > 0)
            std::memcpy(*buffer + *used, pieces[i].data, std::size_t(n));
        *used += std::int32_t(n);
    }
    return 1;
}

} // namespace

void* QVJoinPieces(std::uint32_t* total, const QVPiece* pieces)
{
    CQVByteBuffer joined;
    // Length 0 ends the list here, whereas in the append functions it is merely an empty piece. A
    // null list counts as empty.
    for (const QVPiece* p = pieces; p != nullptr && p->length != 0; ++p) {
        const std::int64_t n = PieceSize(p->length, p->data);
        if (n < 0 || n > std::numeric_limits<std::int32_t>::max() || !joined.Append(p->data, std::int32_t(n)))
            return nullptr;
    }
    if (total != nullptr)
        *total = std::uint32_t(joined.Length());
    // An empty join still gives a block the caller can free, because null is kept for failure.
    if (joined.Length() == 0)
        return std::calloc(1, 1);
    return joined.Detach();
}

// dest must have room for all the pieces, as no size is passed in. A text piece with a null
// pointer is skipped, where QVJoinPieces would give up.
std::int32_t QVCopyPieces(void* dest, const QVPiece* pieces)
{
    std::int32_t total = 0;
    auto* out = static_cast<std::uint8_t*>(dest);
    for (const QVPiece* p = pieces; p != nullptr && p->length != 0; ++p) {
        const std::int64_t n = PieceSize(p->length, p->data);
        if (n <= 0)
            continue;
        std::memcpy(out + total, p->data, std::size_t(n));
        total += std::int32_t(n);
    }
    return total;
}

int QVBufAppend(std::uint8_t** buffer, std::int32_t* used, std::int32_t* capacity, const void* data,
                std::int32_t length, std::int32_t grow)
{
    const QVPiece pieces[] = {{length, data}};
    return AppendMany(buffer, used, capacity, pieces, 1, grow);
}

int QVBufAppend2(std::uint8_t** buffer, std::int32_t* used, std::int32_t* capacity, const void* data1,
                 std::int32_t length1, const void* data2, std::int32_t length2, std::int32_t grow)
{
    const QVPiece pieces[] = {{length1, data1}, {length2, data2}};
    return AppendMany(buffer, used, capacity, pieces, 2, grow);
}

int QVBufAppend3(std::uint8_t** buffer, std::int32_t* used, std::int32_t* capacity, const void* data1,
                 std::int32_t length1, const void* data2, std::int32_t length2, const void* data3,
                 std::int32_t length3, std::int32_t grow)
{
    const QVPiece pieces[] = {{length1, data1}, {length2, data2}, {length3, data3}};
    return AppendMany(buffer, used, capacity, pieces, 3, grow);
}

int QVBufAppend4(std::uint8_t** buffer, std::int32_t* used, std::int32_t* capacity, const void* data1,
                 std::int32_t length1, const void* data2, std::int32_t length2, const void* data3,
                 std::int32_t length3, const void* data4, std::int32_t length4, std::int32_t grow)
{
    const QVPiece pieces[] = {{length1, data1}, {length2, data2}, {length3, data3}, {length4, data4}};
    return AppendMany(buffer, used, capacity, pieces, 4, grow);
}

const char* QVReadTextField(const char* source, char* dest, std::int32_t size)
{
    if (source == nullptr || dest == nullptr || size < 1)
        return nullptr;
    const std::size_t length = std::strlen(source);
    // A size of 10 leaves at most 8 characters, and a size of 1 gives an empty text.
    std::size_t copy = size >= 2 ? std::size_t(size - 2) : 0;
    if (copy > length)
        copy = length;
    std::memcpy(dest, source, copy);
    dest[copy] = '\0';
    // Steps over the whole source text even when the copy was cut, so the next read starts at the
    // next field.
    return source + length + 1;
}

const char* QVReadIntField(const char* source, std::int32_t* out)
{
    if (source == nullptr)
        return nullptr;
    // A null out skips the field; text that does not start with a number reads as 0.
    if (out != nullptr)
        *out = std::atoi(source);
    return source + std::strlen(source) + 1;
}

const char* QVReadU32Field(const char* source, std::uint32_t* out)
{
    if (source == nullptr)
        return nullptr;
    if (out != nullptr)
        *out = kel::ReadU32LE(source);
    // This field is binary and has no terminator, so its width is fixed.
    return source + 4;
}
