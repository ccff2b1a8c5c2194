// One item use as the server drives it: the item reply 0x80035194 lists up
// to four steps (pick a seat, tiles of the own hand, a tile in the picker),
// the player's picks fill them step by step, and the item request 0x35194
// carries them back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "table/GameMessageList.h"

namespace ItemMsg {
constexpr std::uint32_t kChosen = 0x2110;

// Step kinds of a reply's entry.
constexpr std::int32_t kPickSeat = 1;
constexpr std::int32_t kPickOwnTiles = 3;
constexpr std::int32_t kPickInPicker = 7;

// Kind words of a reply.
constexpr std::uint32_t kWithTexts = 0;
constexpr std::uint32_t kYesNo = 1;
constexpr std::uint32_t kMopai = 3;

// Layout of the reply, by offset from the start of the message block.
constexpr std::size_t kReplyValue = 12;
constexpr std::size_t kReplyKey = 16;
constexpr std::size_t kReplyKind = 24;
constexpr std::size_t kReplySeconds = 32;
constexpr std::size_t kReplyUser = 36;
constexpr std::size_t kReplyUserChars = 40;
constexpr std::size_t kReplyCount = 76;
constexpr std::size_t kReplyEntries = 80;

// Layout of the request's body (and of the 0x2110 body, which shares its
// sender fields).
constexpr std::size_t kRequestHead = 64;
constexpr std::size_t kBodyValue = 0;
constexpr std::size_t kBodyKey = 8;
constexpr std::size_t kBodySeat = 16;
constexpr std::size_t kBodySeatAgain = 17;
constexpr std::size_t kBodyUser = 18;
constexpr std::size_t kBodyField = 38;
constexpr std::size_t kNameChars = 20;
constexpr std::size_t kRequestIndex = 60;

// Who sends: the start parameters' seat, user name and second field.
struct Sender
{
    std::int32_t nSeat = 0;
    std::string szUser;
    std::string szField;
};

// The own seat as the item messages mask it (0x80000003): the remainder
// modulo 4 with the seat's sign.
inline std::uint8_t MaskedSeat(std::int32_t seat)
{
    return static_cast<std::uint8_t>(seat % 4);
}

// Writes the two seat bytes and the two 20-byte names into a request or
// 0x2110 body of at least 64 bytes; the names are cut to 19 bytes.
void WriteSender(std::vector<std::uint8_t>& body, std::uint8_t seat, std::uint8_t second, const Sender& sender);

// The 64-byte request without entries that repeats an item action.
std::vector<std::uint8_t> BareRequest(std::uint32_t value, std::uint64_t key, const Sender& sender);

}  // namespace ItemMsg

// Entry of a reply or request: seven words, also its wire form.
struct ItemEntry
{
    std::int32_t nKind = 0;
    std::int32_t nCount = 0;
    std::array<std::int32_t, 5> targets{};

    static constexpr std::size_t kWireSize = 28;
};

// The reply's head as the frame needs it to choose a window.
struct ItemReplyHead
{
    std::uint32_t nValue = 0;
    std::uint64_t nKey = 0;
    std::uint32_t nKindWord = 0;
    std::int32_t nSeconds = -1;
    std::string szUser;
    std::int32_t nEntryCount = 0;
    std::int32_t nFirstCount = 0;  // the first entry's needed count

    // False when the block is shorter than the head.
    static bool Read(const std::uint8_t* block, std::size_t size, ItemReplyHead& out);
};

class CItemData
{
public:
    static constexpr int kMaxEntries = 5;
    static constexpr std::size_t kTextSize = 260;

    CItemData();
    virtual ~CItemData() = default;

    std::int32_t GetSelectedKind() const;
    std::int32_t GetNeededCount() const;
    void ClearEntries();

    // Takes a whole reply block. False, with nothing changed, for a reply
    // of five or more entries or one whose entries do not fit in the block.
    bool ParseReply(const std::uint8_t* block, std::size_t size);

    void ClearPicks();
    void Begin();
    void Stop();
    void ResetAll();

    // False when no step is under way or the step's five places are full.
    bool AddPick(std::int32_t target);
    bool RemovePick(std::int32_t target);
    bool HasPick(std::int32_t target) const;
    bool IsActive() const;
    bool CanAdvance() const;
    bool Advance();
    bool IsPastLast() const;

    // The prompt of the current step, or null: only replies that carried
    // texts have prompts, and only for their second to last steps.
    const char* GetPromptText() const;

    void SetAllowFlag(std::uint32_t flag) { m_nAllowFlag = flag; }
    std::uint32_t GetAllowFlag() const { return m_nAllowFlag; }
    std::int32_t GetPickCount() const { return m_nPickCount; }
    void AddToPickCount(std::int32_t n) { m_nPickCount += n; }

    // The request's body (64 + 28 n bytes) with the sender fields zero; the
    // current entry's count becomes the picks made.
    std::vector<std::uint8_t> BuildRequest();

    std::uint32_t GetValue() const { return m_nValue; }
    std::uint64_t GetKey() const { return m_nKey; }
    std::int32_t GetEntryCount() const { return m_nEntryCount; }
    std::int32_t GetCurrent() const { return m_nCurrent; }
    std::uint32_t GetTextFlag() const { return m_nTextFlag; }
    const ItemEntry& GetEntry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }
    const ItemEntry* CurrentEntry() const;

private:
    bool CurrentInRange() const { return m_nCurrent >= 0 && m_nCurrent < kMaxEntries; }

    std::uint32_t m_nValue = 0;
    std::uint64_t m_nKey = 0;
    std::int32_t m_nEntryCount = 0;
    std::array<ItemEntry, kMaxEntries> m_entries{};
    std::int32_t m_nCurrent = -1;
    std::int32_t m_nPickCount = -1;
    std::uint32_t m_nTextFlag = 0;
    std::array<std::string, kMaxEntries> m_texts;
    bool m_bHasTexts = false;
    std::uint32_t m_nAllowFlag = 1;
};
