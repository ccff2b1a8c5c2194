// What passes between the game and the platform's room client, and the
// chat control's start data: fixed little-endian blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The room client's shared block "QV_ROOM_REC".
constexpr const char* kQVRoomRecName = "QV_ROOM_REC";
constexpr std::size_t kQVRoomRecSize = 42536;
constexpr std::size_t kQVRoomWindowOffset = 13036;
// WM_COPYDATA notice to the room window.
constexpr std::uint32_t kQVRoomNoticeData = 0xFFF03001;
constexpr std::size_t kQVRoomNoticeSize = 40;

// Fills the 40-byte notice: text (at most 31 characters), number, a zero word.
void QVBuildRoomNotice(std::uint8_t (&out)[kQVRoomNoticeSize], const char* text,
                       std::uint32_t number);

// A notice as the room window reads it: the text up to its first zero
// within its 32 bytes, and the number.
struct QVRoomNotice
{
    std::string text;
    std::uint32_t number = 0;
};
// False for a copy-data code other than the notice's or a block shorter
// than the notice.
bool QVReadRoomNotice(std::uint64_t code, const void* block, std::size_t size, QVRoomNotice& out);

// The room window handle held in the shared block.
std::uint32_t QVRoomWindowFromBlock(const std::uint8_t* block, std::size_t size);

// The chat control's start data: a 1024-byte block of a header and text
// columns. The first two columns are 20 bytes; the optional ones are two
// number columns of 16 bytes and a text column of 20 bytes.
constexpr std::size_t kQVChatStartSize = 1024;
struct QVChatColumns
{
    const char* first = nullptr;   // always present
    const char* second = nullptr;  // always present
    const char* number1 = nullptr; // optional (null: left out)
    const char* number2 = nullptr; // optional
    const char* text = nullptr;    // optional
};
// Writes the block; returns its total size (56 plus 20 per optional number
// column plus 24 for the text column). Each text is cut to its column less one.
std::uint32_t QVBuildChatStartData(std::uint8_t (&out)[kQVChatStartSize], const QVChatColumns& columns);
