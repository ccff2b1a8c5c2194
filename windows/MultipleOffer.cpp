/*
 * Decodes the server's packed offer, settles the chosen index against it and encodes the answer.
 * Offer stores the clamped limits, and Button derives each button's look from them, so its results
 * hold until the next offer.
 */
#include "windows/MultipleOffer.h"

#include <algorithm>

#include "base/LittleEndian.h"

MultipleOffer MultipleOffer::Unpack(std::uint32_t packed)
{
    MultipleOffer o;
    // For example, 0x00020103 gives highest 3, current 1 and base 2.
    o.highest = std::int32_t(packed & 0xFF);
    o.current = std::int32_t((packed >> 8) & 0xFF);
    o.base = packed >> 16;
    return o;
}

void MultipleChoice::Offer(const MultipleOffer& offer, bool lowLevel)
{
    m_Offer = offer;
    // Only five buttons exist: an offer beyond them is held to the last.
    m_Offer.highest = std::min(offer.highest, kMultipleButtons - 1);
    m_Offer.current = std::min(offer.current, kMultipleButtons - 1);
    m_bLowLevel = lowLevel;
    // An earlier choice survives a new offer unless it is too high: 4 under a highest of 2 becomes
    // 2, while 1 stays 1.
    if (m_nChosen == kNone || m_nChosen > m_Offer.highest)
        m_nChosen = m_Offer.highest;
}

MultipleButton MultipleChoice::Button(std::int32_t i) const
{
    if (i < 0 || i >= kMultipleButtons)
        return MultipleButton::Hidden;
    if (i <= m_Offer.highest)
        return MultipleButton::Enabled;
    if (m_bLowLevel && i <= m_Offer.current)
        return MultipleButton::ShownDisabled;
    return MultipleButton::Hidden;
}

bool MultipleChoice::Choose(std::int32_t index)
{
    if (index < 0 || index >= kMultipleButtons)
        return false;
    m_nChosen = index;
    return true;
}

std::vector<std::uint8_t> BuildMultipleChoice(std::uint32_t ownSeat, std::int32_t index)
{
    std::vector<std::uint8_t> out;
    for (const std::uint32_t v : {ownSeat, std::uint32_t(index), 0u})
        kel::AppendU32LE(out, v);
    return out;
}
