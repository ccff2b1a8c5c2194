// The advert control's side of an advert record: reading the record that
// the game server sends, choosing the page each of its names stands for,
// and which control method an advert is handed to with which arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kel {

// The record is a whole message block: the 8-byte message head, then the
// body. Offsets below are from the block's first byte.
namespace AdvertRecordLayout {
constexpr std::size_t kType = 8;          // u32 position id or new-layout type
constexpr std::size_t kAdvertId = 12;     // u32, also the folder of downloaded pages
constexpr std::size_t kValues = 16;       // u32: high half A, low half B
constexpr std::size_t kKindSeconds = 20;  // u32: high half kind, low half seconds
constexpr std::size_t kPosition = 28;     // u32: high half x, low half y
constexpr std::size_t kLengths = 32;      // u8[4]: page 1, page 2, page 3, text
constexpr std::size_t kStrings = 36;      // the four strings, packed
} // namespace AdvertRecordLayout

// Type words from here on use the new layout (page 3 with kind and place).
constexpr std::uint32_t kAdvertNewLayout = 0x100000;

struct AdvertRecord {
    std::uint32_t m_dwType = 0;
    std::uint32_t m_dwAdvertId = 0;
    std::uint16_t m_wA = 0, m_wB = 0;
    std::uint16_t m_wKind = 0, m_wSeconds = 0;
    std::uint16_t m_wX = 0, m_wY = 0;
    std::string m_strPage1, m_strPage2, m_strPage3, m_strText;
};

// False when the block is shorter than its head, fields and strings.
bool ReadAdvertRecord(const std::uint8_t* block, std::size_t length, AdvertRecord& out);

// "file://<folder>\<page>" for the type word's default page.
std::string AdvertDefaultPage(std::uint32_t type, const std::string& folder);

struct AdvertPageContext {
    std::string folder;            // the platform's shared folder
    const char* defaultUrl = nullptr; // null: the type word's default page
    const char* first = nullptr;   // "%1" and "%2", substituted only when both are given
    const char* second = nullptr;
    std::function<bool(const std::string&)> fileExists;
};

// Resolves the record's three pages in place.
void ChooseAdvertPages(AdvertRecord& advert, const AdvertPageContext& context);

// One call of the control: its dispatch id and arguments, in order. Text
// arguments that are passed as null have `null` set.
struct AdvertArg {
    bool text = false;
    bool null = false;
    std::int32_t number = 0;
    std::string value;
};
struct AdvertCall {
    std::int32_t dispid = 0; // 0: no call
    AdvertArg args[8];
    std::size_t count = 0;
};

// The call PlayAdvertInControl makes for a resolved advert; `owner` is the
// main window's handle value for placed kind 1 and 2 adverts.
AdvertCall AdvertControlCall(const AdvertRecord& advert, std::int32_t owner);
// Method 9 with the advert's id, first two pages, text and two values:
// the older records' call, and the result window's for every advert.
AdvertCall AdvertTextCall(const AdvertRecord& advert);

} // namespace kel
