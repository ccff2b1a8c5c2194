/*
 * Builds the phrase table by probing consecutive indexes, picks phrases out of it by category
 * command, and keeps a short recent list that survives as comma-separated text. Load must run
 * before Has or Category can find anything. The recent list is passed into Category by the caller,
 * and FromHistory checks numbers through a callback, so the two classes do not depend on each
 * other.
 */
#include "windows/ThemePhrases.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/GbkText.h"
#include "base/LittleEndian.h"

void ThemePhraseTable::Load(const std::function<std::int32_t(std::int32_t index)>& typeOf)
{
    m_Phrases.clear();
    for (std::int32_t index = kFirstIndex; m_Phrases.size() < kMaxPhrases; ++index) {
        const std::int32_t type = typeOf ? typeOf(index) : -1;
        if (type == -1)
            break;
        m_Phrases.push_back({index, type});
    }
    // The stable sort keeps phrases of one type in index order.
    std::stable_sort(m_Phrases.begin(), m_Phrases.end(),
                     [](const ThemePhrase& l, const ThemePhrase& r) { return l.nType < r.nType; });
}

bool ThemePhraseTable::Has(std::int32_t index) const
{
    return std::any_of(m_Phrases.begin(), m_Phrases.end(), [index](const ThemePhrase& p) { return p.nIndex == index; });
}

std::vector<std::int32_t> ThemePhraseTable::Category(std::uint32_t command, const std::vector<std::int32_t>& recent) const
{
    if (command == kRecentCategory)
        return recent;
    std::vector<std::int32_t> shown;
    if (command != kAllCategory && (command < kFirstCategory || command >= kAllCategory))
        return shown;
    // Command 142 gives type 3. For kAllCategory the result is not used, since the test in the
    // loop passes first.
    const std::int32_t type = std::int32_t(command - kFirstCategory) + 1;
    for (const ThemePhrase& p : m_Phrases) {
        if (command == kAllCategory || p.nType == type)
            shown.push_back(p.nIndex);
    }
    return shown;
}

void RecentPhrases::Add(std::int32_t index)
{
    // The list runs from oldest to newest, so the front is what a full list gives up. A repeated
    // phrase only moves and pushes nothing out.
    const auto at = std::find(m_List.begin(), m_List.end(), index);
    if (at != m_List.end())
        m_List.erase(at);
    else if (m_List.size() >= kMaxRecent)
        m_List.erase(m_List.begin());
    m_List.push_back(index);
}

std::string RecentPhrases::ToHistory() const
{
    std::string out;
    for (std::int32_t index : m_List)
        out += std::to_string(index) + ",";
    return out;
}

void RecentPhrases::FromHistory(const std::string& history, const std::function<bool(std::int32_t)>& exists)
{
    m_List.clear();
    const std::string text = history.substr(0, kHistoryBytes);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string item = text.substr(at, comma - at);
        at = comma + 1;
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an old error would
        // reject a good number.
        errno = 0;
        const long value = std::strtol(item.c_str(), &end, 10);
        // The empty test is needed because strtol leaves end at the terminator there, which looks
        // like a full parse. The range test matters where long is 64 bits.
        if (item.empty() || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX)
            continue;
        // Going through Add applies its rules to stored text: "10001,10002,10001," loads as 10002,
        // 10001, and of 20 different numbers the last 15 stay. A null callback accepts nothing.
        if (exists && exists(std::int32_t(value)))
            Add(std::int32_t(value));
    }
}

std::vector<std::uint8_t> BuildPhraseMessage(std::uint32_t seat, const std::string& userName, std::uint32_t word11,
                                             std::uint32_t phraseIndex)
{
    std::vector<std::uint8_t> body;
    kel::AppendU32LE(body, seat);
    char name[20];
    kel::CopyGbkField(name, sizeof name, userName.c_str());
    body.insert(body.end(), name, name + sizeof name);
    kel::AppendU32LE(body, word11);
    kel::AppendU32LE(body, 0);
    kel::AppendU32LE(body, phraseIndex);
    return body;
}
