/*
 * Fills a flat array of words field by field, on top of the running hand the constructor sets up.
 * Direct uses of m_Words take word indexes while Set takes byte offsets and divides by four, so
 * the two must not be mixed.
 */
#include "tests/support/TableSnapshot.h"

namespace kel::test {

TableSnapshot::TableSnapshot(std::uint32_t stacks) : m_Words(561, 0)
{
    m_Words[0] = 4;
    m_Words[1] = 1;
    m_Words[14] = 6;
    for (std::size_t i = 0; i < 4; ++i)
        m_Words[15 + i] = stacks;
    m_Words[20] = 5;
}

void TableSnapshot::Hand(std::size_t seat, std::uint32_t count, const std::vector<std::uint32_t>& ownCodes)
{
    m_Words[37 + seat] = count;
    // The codes have one block whatever the seat; the seat only picks the count word.
    for (std::size_t i = 0; i < ownCodes.size() && i < 14; ++i)
        Set(164 + 4 * i, ownCodes[i]);
}

void TableSnapshot::Meld(std::size_t seat, std::size_t m, std::uint32_t type,
                         std::initializer_list<std::uint32_t> codes)
{
    // A seat has 208 bytes, four melds of 52: seat 1, meld 2 starts at byte 572, word 143.
    const std::size_t at = 260 + 208 * seat + 52 * m;
    std::size_t j = 0;
    for (std::uint32_t code : codes)
        Set(at + 12 * j++, code);
    Set(at + 48, type);
    // The count only grows: writing meld 2 first makes it 3.
    if (m_Words[61 + seat] < m + 1)
        m_Words[61 + seat] = static_cast<std::uint32_t>(m + 1);
}

void TableSnapshot::Discards(std::size_t seat, const std::vector<std::uint32_t>& codes)
{
    // The count is the full one, even when codes past the 48th are dropped.
    m_Words[273 + seat] = static_cast<std::uint32_t>(codes.size());
    for (std::size_t k = 0; k < codes.size() && k < 48; ++k)
        Set(1108 + 192 * seat + 4 * k, codes[k]);
}

void TableSnapshot::Flowers(std::size_t seat, const std::vector<std::uint32_t>& codes)
{
    m_Words[469 + seat] = static_cast<std::uint32_t>(codes.size());
    for (std::size_t k = 0; k < codes.size() && k < 8; ++k)
        Set(1892 + 32 * seat + 4 * k, codes[k]);
}

void TableSnapshot::LastDiscard(std::uint32_t seat, std::uint32_t code)
{
    m_Words[7] = seat;
    m_Words[8] = code;
}

} // namespace kel::test
