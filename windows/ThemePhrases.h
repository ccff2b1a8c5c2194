// The theme-sound chooser's phrases: the table read from the sound pack's
// phrase file, its categories, the recent list kept in the profile's
// "History" value, and the phrase message 0x35120.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ThemePhrase
{
    std::int32_t nIndex = 0;
    std::int32_t nType = -1;  // 1..5
};

class ThemePhraseTable
{
public:
    static constexpr std::int32_t kFirstIndex = 10001;
    static constexpr std::size_t kMaxPhrases = 128;
    static constexpr std::uint32_t kFirstCategory = 140;  // 140..144: types 1..5
    static constexpr std::uint32_t kAllCategory = 145;
    static constexpr std::uint32_t kRecentCategory = 146;

    // typeOf answers a phrase's "Type", -1 when its section or key is
    // missing. Reading stops at the first missing phrase or at 128; the
    // table is then grouped by type.
    void Load(const std::function<std::int32_t(std::int32_t index)>& typeOf);

    const std::vector<ThemePhrase>& Phrases() const { return m_Phrases; }
    bool Has(std::int32_t index) const;
    // The phrase indexes a category command shows; the recent category
    // shows `recent`. An unknown command shows nothing.
    std::vector<std::int32_t> Category(std::uint32_t command, const std::vector<std::int32_t>& recent) const;

private:
    std::vector<ThemePhrase> m_Phrases;
};

class RecentPhrases
{
public:
    static constexpr std::size_t kMaxRecent = 15;
    static constexpr std::size_t kHistoryBytes = 1023;

    // Moves a phrase already listed to the end; else drops the oldest
    // when full and appends it.
    void Add(std::int32_t index);
    const std::vector<std::int32_t>& List() const { return m_List; }

    // "10001,10005," : each index followed by a comma.
    std::string ToHistory() const;
    // Reads at most 1023 bytes of the stored value; numbers that name no
    // phrase of the table, and anything that is no number, are skipped.
    void FromHistory(const std::string& history, const std::function<bool(std::int32_t)>& exists);

private:
    std::vector<std::int32_t> m_List;
};

// The 36-byte body of 0x35120: own seat, user name (20 bytes, cut to 19
// and terminated), word 11 of the own player's record, 0, phrase index.
std::vector<std::uint8_t> BuildPhraseMessage(std::uint32_t seat, const std::string& userName, std::uint32_t word11,
                                             std::uint32_t phraseIndex);
