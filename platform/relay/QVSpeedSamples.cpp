/*
 * Holds samples in no useful order of position and tells their age by sequence number, so a full
 * list can overwrite its oldest entry in place.
 */
#include "platform/relay/QVSpeedSamples.h"

#include <algorithm>

std::uint32_t QVSpeedSamples::NextSequence() const
{
    std::uint32_t highest = 0;
    for (const Entry& e : m_Entries)
        highest = std::max(highest, e.sequence);
    // An empty list yields 1, and each later sample gets one more than the highest number held.
    return highest + 1;
}

void QVSpeedSamples::Add(std::int32_t value, std::int32_t capacity)
{
    if (value < 0 || capacity < 1)
        return;
    const std::uint32_t sequence = NextSequence();
    // A smaller capacity than before doesn't shrink the list: the oldest entry is replaced and
    // Average still counts all entries held.
    if (m_Entries.size() < static_cast<std::size_t>(capacity)) {
        m_Entries.push_back({value, sequence});
        return;
    }
    auto oldest = std::min_element(m_Entries.begin(), m_Entries.end(),
                                   [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; });
    *oldest = {value, sequence};
}

std::int32_t QVSpeedSamples::Average(std::int32_t need) const
{
    if (m_Entries.empty() || static_cast<std::int64_t>(m_Entries.size()) < need)
        return -1;
    std::int64_t sum = 0;
    std::int32_t lowest = m_Entries.front().value;
    std::int32_t highest = lowest;
    for (const Entry& e : m_Entries) {
        sum += e.value;
        lowest = std::min(lowest, e.value);
        highest = std::max(highest, e.value);
    }
    const std::int64_t count = static_cast<std::int64_t>(m_Entries.size());
    if (count <= 2)
        return static_cast<std::int32_t>(sum / count);
    // Samples 10, 20 and 90 sum to 120; without 90 and 10 the result is 20 / 1 = 20.
    return static_cast<std::int32_t>((sum - highest - lowest) / (count - 2));
}
