/*
 * Holds one item use as a list of steps, and converts it from the server's reply and into the
 * request that answers it. ParseReply fills the entries, Begin makes step 0 current, AddPick and
 * RemovePick edit that step's targets, and Advance closes it; BuildRequest then writes the same
 * entries back with the picks in place. m_nCurrent and m_nPickCount carry the state, both being -1
 * when no use is running. Callers must run Begin after a parse, since picks are refused until
 * then.
 */
#include "windows/ItemData.h"

#include <algorithm>
#include <cstring>

#include "base/LittleEndian.h"
#include "base/QVBodyReader.h"

namespace ItemMsg {

namespace {

void WriteName(std::vector<std::uint8_t>& body, std::size_t offset, const std::string& name)
{
    // Leaves at least one byte for the terminator. That byte is not written here; it relies on
    // WriteSender having zeroed the field.
    const std::size_t n = std::min(name.size(), kNameChars - 1);
    std::memcpy(body.data() + offset, name.data(), n);
}

void WriteU64(std::vector<std::uint8_t>& body, std::size_t offset, std::uint64_t v)
{
    kel::WriteU32LE(body.data() + offset, static_cast<std::uint32_t>(v));
    kel::WriteU32LE(body.data() + offset + 4, static_cast<std::uint32_t>(v >> 32));
}

// Kind, count, then the targets, four bytes each: the same order in which ParseReply reads an
// entry.
std::vector<std::uint8_t> EntryBytes(const ItemEntry& entry)
{
    std::vector<std::uint8_t> out;
    kel::AppendU32LE(out, static_cast<std::uint32_t>(entry.nKind));
    kel::AppendU32LE(out, static_cast<std::uint32_t>(entry.nCount));
    for (std::int32_t t : entry.targets)
        kel::AppendU32LE(out, static_cast<std::uint32_t>(t));
    return out;
}

}  // namespace

void WriteSender(std::vector<std::uint8_t>& body, std::uint8_t seat, std::uint8_t second, const Sender& sender)
{
    // The body only ever grows here, so entries that BuildRequest has already appended after the
    // head survive.
    if (body.size() < kRequestHead)
        body.resize(kRequestHead);
    body[kBodySeat] = seat;
    body[kBodySeatAgain] = second;
    // Both name fields are zeroed first, so a short name leaves no older bytes behind and ends in
    // a zero.
    std::fill(body.begin() + kBodyUser, body.begin() + kBodyField + kNameChars, 0);
    WriteName(body, kBodyUser, sender.szUser);
    WriteName(body, kBodyField, sender.szField);
}

std::vector<std::uint8_t> BareRequest(std::uint32_t value, std::uint64_t key, const Sender& sender)
{
    std::vector<std::uint8_t> body(kRequestHead, 0);
    kel::WriteU32LE(body.data() + kBodyValue, value);
    WriteU64(body, kBodyKey, key);
    const std::uint8_t seat = MaskedSeat(sender.nSeat);
    WriteSender(body, seat, seat, sender);
    return body;
}

}  // namespace ItemMsg

bool ItemReplyHead::Read(const std::uint8_t* block, std::size_t size, ItemReplyHead& out)
{
    kel::QVBodyReader reader(block, size);
    if (!reader.Has(0, ItemMsg::kReplyEntries))
        return false;
    // Filled locally and copied at the end, so a block that is too short leaves the caller's head
    // unchanged.
    ItemReplyHead head;
    head.nValue = reader.U32(ItemMsg::kReplyValue);
    head.nKey = reader.U32(ItemMsg::kReplyKey) | std::uint64_t(reader.U32(ItemMsg::kReplyKey + 4)) << 32;
    head.nKindWord = reader.U32(ItemMsg::kReplyKind);
    head.nSeconds = reader.I32(ItemMsg::kReplySeconds);
    head.szUser = reader.TextAt(ItemMsg::kReplyUser, ItemMsg::kReplyUserChars);
    head.nEntryCount = reader.I32(ItemMsg::kReplyCount);
    head.nFirstCount = reader.I32(ItemMsg::kReplyEntries + 4);  // 0 when no entry follows
    out = head;
    return true;
}

CItemData::CItemData()
{
    ClearEntries();
}

// Null when no step is current; the kind and the needed count then read as 0, which callers take
// as no step.
const ItemEntry* CItemData::CurrentEntry() const
{
    return CurrentInRange() ? &m_entries[static_cast<std::size_t>(m_nCurrent)] : nullptr;
}

std::int32_t CItemData::GetSelectedKind() const
{
    const ItemEntry* entry = CurrentEntry();
    return entry ? entry->nKind : 0;
}

std::int32_t CItemData::GetNeededCount() const
{
    const ItemEntry* entry = CurrentEntry();
    return entry ? entry->nCount : 0;
}

void CItemData::ClearEntries()
{
    m_entries.fill(ItemEntry{});
}

bool CItemData::ParseReply(const std::uint8_t* block, std::size_t size)
{
    ItemReplyHead head;
    if (!ItemReplyHead::Read(block, size, head))
        return false;
    // The count must stay below the array's size, which keeps a blank entry after the last step.
    // IsPastLast recognises the end by it.
    if (head.nEntryCount < 0 || head.nEntryCount >= kMaxEntries)
        return false;
    const std::size_t n = static_cast<std::size_t>(head.nEntryCount);
    kel::QVBodyReader reader(block, size);
    // The room for the announced entries is tested once, before any of them is read or stored.
    if (!reader.Has(ItemMsg::kReplyEntries, n * ItemEntry::kWireSize))
        return false;

    // Starts blank, so copying it over m_entries also removes steps left from a longer earlier
    // reply.
    std::array<ItemEntry, kMaxEntries> entries{};
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = ItemMsg::kReplyEntries + i * ItemEntry::kWireSize;
        entries[i].nKind = reader.I32(at);
        entries[i].nCount = reader.I32(at + 4);
        for (std::size_t t = 0; t < entries[i].targets.size(); ++t)
            entries[i].targets[t] = reader.I32(at + 8 + 4 * t);
    }
    m_entries = entries;
    m_nValue = head.nValue;
    m_nKey = head.nKey;
    m_nEntryCount = head.nEntryCount;
    m_nTextFlag = head.nKindWord;
    m_bHasTexts = head.nKindWord == ItemMsg::kWithTexts;
    if (m_bHasTexts) {
        // Packed texts, one per entry; an empty one stands for a step
        // without text and leaves the read position where it is.
        std::size_t at = ItemMsg::kReplyEntries + n * ItemEntry::kWireSize;
        for (std::size_t i = 0; i < n; ++i) {
            m_texts[i].clear();
            // A text longer than its slot is cut, and the next one still
            // starts after its terminator.
            std::size_t next = at;
            std::string text = reader.TextAt(at, size, &next);
            if (!text.empty()) {
                text.resize(std::min(text.size(), kTextSize - 1));
                m_texts[i] = std::move(text);
                at = next;
            }
        }
    }
    return true;
}

// Uses m_nEntryCount to find the targets to wipe, including those just read from a reply. Kinds
// and counts stay, but with m_nCurrent at -1 no step is current.
void CItemData::ClearPicks()
{
    for (std::int32_t i = 0; i < m_nEntryCount && i < kMaxEntries; ++i)
        m_entries[static_cast<std::size_t>(i)].targets.fill(-1);
    m_nCurrent = -1;
    m_nPickCount = -1;
    m_nTextFlag = 0;
}

void CItemData::Begin()
{
    ClearPicks();
    m_nCurrent = 0;
    m_nPickCount = 0;
}

void CItemData::Stop()
{
    ClearPicks();
}

void CItemData::ResetAll()
{
    // Must come before the entry count is set to 0, or no targets would be wiped.
    ClearPicks();
    m_nValue = 0;
    m_nKey = 0;
    m_nEntryCount = 0;
    for (std::string& text : m_texts)
        text.clear();
    m_bHasTexts = false;
    m_nAllowFlag = 1;
    m_nTextFlag = 0;
}

// Refuses a pick when no step is current or the target slots are full. Neither the needed count
// nor a duplicate is checked; OnUseItem does that for tiles.
bool CItemData::AddPick(std::int32_t target)
{
    if (!CurrentInRange() || m_nPickCount < 0)
        return false;
    ItemEntry& entry = m_entries[static_cast<std::size_t>(m_nCurrent)];
    if (m_nPickCount >= static_cast<std::int32_t>(entry.targets.size()))
        return false;
    entry.targets[static_cast<std::size_t>(m_nPickCount)] = target;
    ++m_nPickCount;
    return true;
}

bool CItemData::RemovePick(std::int32_t target)
{
    if (!CurrentInRange() || m_nPickCount <= 0)
        return false;
    auto& targets = m_entries[static_cast<std::size_t>(m_nCurrent)].targets;
    const auto end = targets.begin() + std::min<std::size_t>(static_cast<std::size_t>(m_nPickCount), targets.size());
    const auto it = std::find(targets.begin(), end, target);
    if (it == end)
        return false;
    // Later picks move down to close the gap, because the first m_nPickCount slots must be the
    // valid ones: 3, 5, 7 without 5 becomes 3, 7, -1.
    std::copy(it + 1, end, it);
    *(end - 1) = -1;
    --m_nPickCount;
    return true;
}

bool CItemData::HasPick(std::int32_t target) const
{
    const ItemEntry* entry = CurrentEntry();
    if (!entry || m_nPickCount <= 0)
        return false;
    const auto end = entry->targets.begin() + std::min<std::size_t>(static_cast<std::size_t>(m_nPickCount), entry->targets.size());
    return std::find(entry->targets.begin(), end, target) != end;
}

bool CItemData::IsActive() const
{
    return CurrentInRange() && m_nPickCount >= 0;
}

bool CItemData::CanAdvance() const
{
    if (!CurrentInRange())
        return false;
    // A step can hold five picks at most, whatever count the server asks.
    const std::int32_t needed = std::min<std::int32_t>(GetNeededCount(), 5);
    if (m_nPickCount < needed)
        return false;
    // A use with a single step and allow flag 0 never advances by itself; its picks stay open to
    // change until the use is confirmed or cancelled.
    return !(m_nEntryCount == 1 && m_nAllowFlag == 0);
}

bool CItemData::Advance()
{
    if (!CanAdvance())
        return false;
    // The asked count is replaced by the number picked, which is what the request reports: a step
    // asking for 7 closes with 5 picks and sends 5.
    m_entries[static_cast<std::size_t>(m_nCurrent)].nCount = m_nPickCount;
    ++m_nCurrent;
    m_nPickCount = 0;
    return true;
}

bool CItemData::IsPastLast() const
{
    // True on the blank entry after the last step, and also when no step is current, since the
    // kind then reads 0.
    return m_nCurrent >= kMaxEntries || GetSelectedKind() < 1;
}

const char* CItemData::GetPromptText() const
{
    // The first step shows no prompt; a slot past the reply's steps may
    // still hold an older reply's text.
    if (!m_bHasTexts || m_nCurrent < 1 || m_nCurrent >= std::min(m_nEntryCount, kMaxEntries))
        return nullptr;
    const std::string& text = m_texts[static_cast<std::size_t>(m_nCurrent)];
    return text.empty() ? nullptr : text.c_str();
}

std::vector<std::uint8_t> CItemData::BuildRequest()
{
    // Records the picks of a step that was not closed by Advance, as happens when the player
    // confirms early.
    if (CurrentInRange())
        m_entries[static_cast<std::size_t>(m_nCurrent)].nCount = m_nPickCount;
    const std::size_t n = static_cast<std::size_t>(std::clamp(m_nEntryCount, 0, kMaxEntries - 1));
    std::vector<std::uint8_t> body(ItemMsg::kRequestHead, 0);
    kel::WriteU32LE(body.data() + ItemMsg::kBodyValue, m_nValue);
    ItemMsg::WriteU64(body, ItemMsg::kBodyKey, m_nKey);
    // The index tells how far the use got: 1 after a single completed step, 0 when that step was
    // confirmed while still open.
    kel::WriteU32LE(body.data() + ItemMsg::kRequestIndex, static_cast<std::uint32_t>(m_nCurrent));
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<std::uint8_t> entry = ItemMsg::EntryBytes(m_entries[i]);
        body.insert(body.end(), entry.begin(), entry.end());
    }
    return body;
}
