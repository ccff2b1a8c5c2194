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
    static constexpr int kSlotBits = 12;
    static constexpr int kSlots = 1 << kSlotBits;

    CDecompositionSet() : m_nGeneration(1), m_nCount(0)
    {
        std::memset(m_Slots, 0, sizeof(m_Slots));
    }
    // Forgets every signature; a slot is in use only while its stamp
    // matches the current generation, so this costs nothing per slot.
    void Clear()
    {
        m_nCount = 0;
        if (++m_nGeneration == 0) {
            std::memset(m_Slots, 0, sizeof(m_Slots));
            m_nGeneration = 1;
        }
    }
    // The total stored for a signature, or null when it is new; a new
    // signature is remembered and its total slot returned in slot.
    const std::int32_t* Find(std::uint64_t signature, std::int32_t*& slot)
    {
        slot = nullptr;
        std::uint32_t i = static_cast<std::uint32_t>((signature * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
        for (;; i = (i + 1) & (kSlots - 1)) {
            Slot& s = m_Slots[i];
            if (s.stamp != m_nGeneration)
                break;
            if (s.signature == signature)
                return &s.total;
        }
        if (m_nCount < kSlots * 3 / 4) {
            Slot& s = m_Slots[i];
            s.stamp = m_nGeneration;
            s.signature = signature;
            s.total = 0;
            ++m_nCount;
            slot = &s.total;
        }
        return nullptr;
    }

private:
    struct Slot {
        std::uint64_t signature;
        std::int32_t total;
        std::uint32_t stamp;  // the generation that wrote the slot
    };
    Slot m_Slots[kSlots];
    std::uint32_t m_nGeneration;
    int m_nCount;
};
