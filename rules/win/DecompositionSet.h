// Signatures of the standard decompositions scored during one win check.
// Two decompositions with the same signature hold the same groups with the
// winning tile in the same place, so they score alike: the second one takes
// the total of the first without a new evaluation. When the set is full
// every decomposition is scored.
#pragma once

#include <cstdint>
#include <cstring>

class CDecompositionSet {
public:
    static constexpr int kSlots = 1024;

    CDecompositionSet() : m_nGeneration(1), m_nCount(0)
    {
        std::memset(m_stamps, 0, sizeof(m_stamps));
    }
    // Forgets every signature; a slot is in use only while its stamp
    // matches the current generation, so this costs nothing per slot.
    void Clear()
    {
        m_nCount = 0;
        if (++m_nGeneration == 0) {
            std::memset(m_stamps, 0, sizeof(m_stamps));
            m_nGeneration = 1;
        }
    }
    // The total stored for a signature, or null when it is new; a new
    // signature is remembered and its total slot returned in slot.
    const std::int32_t* Find(std::uint64_t signature, std::int32_t*& slot)
    {
        slot = nullptr;
        std::uint32_t i = static_cast<std::uint32_t>(signature ^ (signature >> 31)) * 2654435761u;
        for (i %= kSlots;; i = (i + 1) % kSlots) {
            if (m_stamps[i] != m_nGeneration)
                break;
            if (m_signatures[i] == signature)
                return &m_totals[i];
        }
        if (m_nCount < kSlots * 3 / 4) {
            m_stamps[i] = m_nGeneration;
            m_signatures[i] = signature;
            m_totals[i] = 0;
            ++m_nCount;
            slot = &m_totals[i];
        }
        return nullptr;
    }

private:
    std::uint64_t m_signatures[kSlots];
    std::int32_t m_totals[kSlots];
    std::uint32_t m_stamps[kSlots];
    std::uint32_t m_nGeneration;
    int m_nCount;
};
