/*
 * Computes exchange amounts in whole steps and packs the request. CheckExchangeAmount takes its
 * bounds from ExchangeStartAmount and ExchangeStep.
 */
#include "windows/ExchangeAmount.h"

#include "base/LittleEndian.h"

namespace kel {

std::int32_t ExchangeStartAmount(const ExchangeOffer& offer)
{
    return offer.minimum > 0 ? offer.minimum : 1;
}

std::int64_t ExchangeValue(std::int64_t amount, std::int32_t rate)
{
    // Multiplying first keeps the precision until the division, which truncates: 3 at rate 200
    // gives 300 / 200 = 1.
    return rate > 0 ? amount * 100 / rate : 0;
}

std::int32_t ExchangeStep(std::int32_t rate)
{
    const std::int32_t step = rate / 100;
    return step > 1 ? step : 1;
}

ExchangeCheck CheckExchangeAmount(std::int64_t amount, const ExchangeOffer& offer, std::int64_t balance)
{
    const std::int64_t minimum = ExchangeStartAmount(offer);
    if (amount < minimum)
        return {ExchangeCheck::kBelowMinimum, minimum};
    // With rate 250 and balance 50 the step is 2 and the maximum 100, so 7 is lowered to 6.
    const std::int64_t step = ExchangeStep(offer.rate);
    const std::int64_t maximum = step * (balance > 0 ? balance : 0);
    if (amount > maximum)
        return {ExchangeCheck::kAboveMaximum, maximum};
    if (amount % step != 0)
        return {ExchangeCheck::kLowered, amount - amount % step};
    return {ExchangeCheck::kOk, amount};
}

std::vector<std::uint8_t> ExchangeRequestBody(std::int64_t amount, bool fromRecord)
{
    // Bit 31 is cleared because it carries the record flag.
    std::uint32_t word = static_cast<std::uint32_t>(amount) & 0x7FFFFFFFu;
    if (fromRecord)
        word |= 0x80000000u;
    std::vector<std::uint8_t> body;
    AppendU32LE(body, word);
    return body;
}

} // namespace kel
