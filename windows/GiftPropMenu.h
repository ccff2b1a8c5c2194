// The two entries of the gift and prop menu: where they lie and which one
// a point falls on.
#pragma once

#include <cstdint>

#include "base/QVRect.h"

namespace kel {

constexpr std::int32_t kGiftPropEntries = 2;
constexpr std::int32_t kGiftPropEntryLeft = 8;
constexpr std::int32_t kGiftPropEntryWidth = 48;
constexpr std::int32_t kGiftPropEntryHeight = 12;
constexpr std::int32_t kGiftPropEntryPitch = 22;

QVRect GiftPropEntry(std::int32_t index);
// The entry under a client point, or -1.
std::int32_t GiftPropEntryAt(std::int32_t x, std::int32_t y);
// The shop page of an entry: "/gift.html" or "/props.html"; null outside.
const char* GiftPropShopPath(std::int32_t index);
// Alpha of a transparency in percent (70 gives 178).
std::uint8_t AlphaOfPercent(std::int32_t percent);

} // namespace kel
