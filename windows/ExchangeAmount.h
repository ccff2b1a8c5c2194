// The exchange dialog's arithmetic: what an amount buys at a rate per 100,
// the checks OK makes on it against the minimum and the balance, and the
// body of the exchange request 572.
#pragma once

#include <cstdint>
#include <vector>

namespace kel {

struct ExchangeOffer {
    std::int32_t rate = 100;     // amount per 100 of the exchanged value
    std::int32_t minimum = 0;    // 0 or less: 1
    bool fromRecord = false;     // opened for a record of the server
};

// The amount the edit starts at: the minimum, 1 when there is none.
std::int32_t ExchangeStartAmount(const ExchangeOffer& offer);
// What the amount buys: amount x 100 / rate (0 without a rate).
std::int64_t ExchangeValue(std::int64_t amount, std::int32_t rate);
// The step amounts go in: rate / 100, never below 1.
std::int32_t ExchangeStep(std::int32_t rate);

struct ExchangeCheck {
    enum Result { kOk, kBelowMinimum, kAboveMaximum, kLowered } result = kOk;
    // The minimum, the maximum, or the lowered amount the message names;
    // the amount to send for kOk and kLowered.
    std::int64_t value = 0;
};

// OK's checks, in order: below the minimum, above rate / 100 x balance, not
// a multiple of rate / 100 (lowered to one). kOk and kLowered send.
ExchangeCheck CheckExchangeAmount(std::int64_t amount, const ExchangeOffer& offer, std::int64_t balance);

// Request 572: the amount, with bit 31 set for an offer from a record.
std::vector<std::uint8_t> ExchangeRequestBody(std::int64_t amount, bool fromRecord);

} // namespace kel
