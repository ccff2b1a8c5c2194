/*
 * Builds and reads the fixed-layout blocks exchanged with the room client and the chat control.
 * Texts are written into zero-filled fields and cut to leave a final zero. The readers check the
 * size first and answer false or 0 for a block that is too short.
 */
#include "platform/integration/QVRoomRecords.h"

#include <algorithm>
#include <cstring>

#include "base/LittleEndian.h"

namespace {

void PutText(std::uint8_t* p, std::size_t width, const char* text)
{
    // Clearing the whole field ends the text and keeps old bytes out of the block. The width must
    // be at least 1, or width - 1 wraps.
    std::memset(p, 0, width);
    if (text != nullptr) {
        const std::size_t n = std::min(std::strlen(text), width - 1);
        std::memcpy(p, text, n);
    }
}

} // namespace

void QVBuildRoomNotice(std::uint8_t (&out)[kQVRoomNoticeSize], const char* text, std::uint32_t number)
{
    PutText(out, 32, text);
    kel::WriteU32LE(out + 32, number);
    kel::WriteU32LE(out + 36, 0);
}

bool QVReadRoomNotice(std::uint64_t code, const void* block, std::size_t size, QVRoomNotice& out)
{
    if (code != kQVRoomNoticeData || block == nullptr || size < kQVRoomNoticeSize)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    const auto* text = reinterpret_cast<const char*>(bytes);
    // A text may fill all 32 bytes without a zero, so the search is bounded by the field.
    const void* zero = std::memchr(text, 0, 32);
    out.text.assign(text, zero ? static_cast<const char*>(zero) - text : 32);
    out.number = kel::ReadU32LE(bytes + 32);
    return true;
}

std::uint32_t QVRoomWindowFromBlock(const std::uint8_t* block, std::size_t size)
{
    if (block == nullptr || size < kQVRoomWindowOffset + 4)
        return 0;
    return kel::ReadU32LE(block + kQVRoomWindowOffset);
}

std::uint32_t QVBuildChatStartData(std::uint8_t (&out)[kQVChatStartSize], const QVChatColumns& columns)
{
    std::memset(out, 0, sizeof out);
    struct Column { std::uint32_t width; const char* text; };
    Column list[5];
    std::uint32_t count = 0;
    // 56 is 8 bytes of header, two 4-byte widths and two 20-byte columns. Each optional column
    // adds its bytes plus 4 for its width, so the most is 120.
    std::uint32_t total = 56;
    list[count++] = {20, columns.first};
    list[count++] = {20, columns.second};
    if (columns.number1 != nullptr) {
        list[count++] = {16, columns.number1};
        total += 20;
    }
    if (columns.number2 != nullptr) {
        list[count++] = {16, columns.number2};
        total += 20;
    }
    if (columns.text != nullptr) {
        list[count++] = {20, columns.text};
        total += 24;
    }
    std::uint8_t* p = out;
    kel::WriteU32LE(p, total);
    kel::WriteU32LE(p + 4, count);
    p += 8;
    // All widths come before the first text, which therefore starts at 8 + 4 * count: 16 for two
    // columns, 28 for five.
    for (std::uint32_t i = 0; i < count; ++i, p += 4)
        kel::WriteU32LE(p, list[i].width);
    for (std::uint32_t i = 0; i < count; ++i) {
        PutText(p, list[i].width, list[i].text);
        p += list[i].width;
    }
    return total;
}
