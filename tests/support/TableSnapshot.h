// The words of a table snapshot (message 0x3511D, 561 words) built by
// field: a hand under way with its walls, and per seat the hand, melds,
// discards and flowers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kel::test {

class TableSnapshot {
public:
    // A hand in play (phase 4, round 1, dice 6) with `stacks` wall stacks
    // on every side and wild value 5.
    explicit TableSnapshot(std::uint32_t stacks);

    // The seat's hand count; the own seat's codes when given.
    void Hand(std::size_t seat, std::uint32_t count, const std::vector<std::uint32_t>& ownCodes = {});
    // Meld m of the seat: its type and three or four codes.
    void Meld(std::size_t seat, std::size_t m, std::uint32_t type, std::initializer_list<std::uint32_t> codes);
    void Discards(std::size_t seat, const std::vector<std::uint32_t>& codes);
    void Flowers(std::size_t seat, const std::vector<std::uint32_t>& codes);
    // The seat and code of the last discard.
    void LastDiscard(std::uint32_t seat, std::uint32_t code);

    const std::vector<std::uint32_t>& Words() const { return m_Words; }

private:
    void Set(std::size_t byteOffset, std::uint32_t value) { m_Words[byteOffset / 4] = value; }

    std::vector<std::uint32_t> m_Words;
};

} // namespace kel::test
