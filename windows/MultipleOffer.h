// The multiple-score choice: the server's packed offer (highest allowed
// index, current index, base multiple), the chosen index kept between
// offers, the buttons it shows and the choice request it sends.
#pragma once

#include <cstdint>
#include <vector>

#include "table/GameMessageList.h"
constexpr std::int32_t kMultipleButtons = 5;

// The height of the buttons' "Arial" captions; the theme's larger fonts
// make it taller.
constexpr std::int32_t MultipleButtonFontHeight(bool largeFonts) { return largeFonts ? 22 : 18; }

struct MultipleOffer {
    std::int32_t highest = 0;   // m
    std::int32_t current = 0;   // c
    std::uint32_t base = 0;     // b

    static MultipleOffer Unpack(std::uint32_t packed);
    std::uint32_t Multiple(std::int32_t index) const { return index >= 0 && index < 32 ? base << index : 0; }
};

enum class MultipleButton { Hidden, Enabled, ShownDisabled };

class MultipleChoice {
public:
    static constexpr std::int32_t kNone = -1;

    // Takes an offer: no choice yet picks the highest allowed index, and a
    // choice above it comes down to it. lowLevel: the own player is below
    // level 10, which also shows the buttons up to the current index.
    void Offer(const MultipleOffer& offer, bool lowLevel);
    MultipleButton Button(std::int32_t i) const;
    std::int32_t Chosen() const { return m_nChosen; }
    const MultipleOffer& Current() const { return m_Offer; }
    bool LowLevel() const { return m_bLowLevel; }
    // A choice within 0..4 (buttons or the countdown).
    bool Choose(std::int32_t index);

private:
    MultipleOffer m_Offer;
    std::int32_t m_nChosen = kNone;
    bool m_bLowLevel = false;
};

// The 12-byte choice body: own seat, chosen index, 0.
std::vector<std::uint8_t> BuildMultipleChoice(std::uint32_t ownSeat, std::int32_t index);
