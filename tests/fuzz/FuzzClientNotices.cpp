// The client's readers of platform notices: names, trustee switches, wealth
// results, changes and transfers, value texts.
#include <cstdint>
#include <cstring>
#include <string>

#include "client/PlatformNotices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    // The first four bytes are the notice code and the rest is the body; memcpy reads them without
    // needing alignment.
    std::uint32_t code = 0;
    std::memcpy(&code, data, 4);
    const std::uint8_t* body = data + 4;
    const std::size_t length = size - 4;
    std::string name;
    ReadNoticeName(body, length, name);
    TrusteeSwitch trustee;
    // The switch is decided only after a successful read, with bits 16 and 17 of the code as its
    // two flags.
    if (ReadTrusteeSwitch(code, body, length, trustee))
        DecideTrustee(std::uint16_t(code), (code & 0x10000) != 0, (code & 0x20000) != 0);
    WealthResult result;
    ReadWealthResult(code, body, length, result);
    WealthChange change;
    ReadWealthChange(body, length, change);
    WealthTransfer transfer;
    ReadWealthTransfer(code, body, length, transfer);
    // The box choices take any code, whether or not the reads above succeeded.
    WealthResultBox(code);
    WealthTransferBox(code);
    ValueText valueText;
    ReadValueText(body, length, valueText);
    return 0;
}
