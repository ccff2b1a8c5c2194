// A bounded list of speed samples (lower is faster). Once full, a new sample
// takes the place of the oldest one.
#pragma once

#include <cstdint>
#include <vector>

class QVSpeedSamples {
public:
    // Negative values and a capacity below 1 are ignored.
    void Add(std::int32_t value, std::int32_t capacity);
    // -1 while fewer than `need` samples are held. With one or two samples
    // their mean; with more, the mean without one highest and one lowest.
    std::int32_t Average(std::int32_t need) const;
    void Clear() { m_Entries.clear(); }
    std::size_t Count() const { return m_Entries.size(); }

private:
    struct Entry {
        std::int32_t value;
        std::uint32_t sequence;
    };
    std::uint32_t NextSequence() const;

    std::vector<Entry> m_Entries;
};
