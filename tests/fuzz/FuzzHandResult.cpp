// The hand result (0x35108) as the end-of-hand windows keep it: the record
// read from any bytes, its fan results made safe to draw, and the sound and
// button choices made from it.
#include <cstdint>

#include "windows/ResultRecord.h"

using namespace ResultView;

namespace {
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t header = data[0] % 16;
    const std::int32_t ownSeat = std::int32_t(data[1] % 6) - 1;
    ResultRecord record;
    if (!ReadResultRecord(data + 2, size - 2, header, record))
        return 0;
    Check(record.countdown >= 0 && record.countdown <= kMaxSeconds);
    Check(record.startDelay >= 0 && record.startDelay <= kMaxSeconds);
    for (std::int32_t k = 0; k < 2; ++k) {
        if (record.hasFan[k])
            SanitizeFanResult(record.fan[k]);
        ResultSoundId(record, k, ownSeat);
    }
    StartButtonWaits(record, ownSeat);
    return 0;
}
