/*
 * Turns message bodies into plain structs, and modes and codes into the ids, images and flags the
 * frame acts on; it keeps no state of its own. The readers with numbers fetch those first through
 * a bounds-checking view and take the text last. A false return can leave the output partly
 * filled, so callers must test the result before using it.
 */
#include "client/PlatformNotices.h"
#include "table/GameSounds.h"

#include "base/LittleEndian.h"
#include "base/QVBodyReader.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kTrusteeOnTip = 13255;
constexpr std::uint32_t kTrusteeOffTip = 13249;

std::string NameAt(const kel::QVBodyReader& view, std::size_t offset)
{
    // The limit keeps a name that fills its field from running into the numbers that follow at
    // offset 20 in the wealth bodies.
    return view.TextAt(offset, kNoticeNameBytes);
}

} // namespace

bool ReadNoticeName(const std::uint8_t* body, std::size_t length, std::string& name)
{
    const kel::QVBodyReader view(body, length);
    if (!view.Has(0, 1))
        return false;
    name = NameAt(view, 0);
    return true;
}

bool ReadTrusteeSwitch(std::uint32_t code, const std::uint8_t* body, std::size_t length, TrusteeSwitch& out)
{
    const kel::QVBodyReader view(body, length);
    // At least 5 bytes are needed: the mode in bytes 0 and 1, two bytes that are not read, and one
    // byte of the name.
    if (code == 0 || !view.U16At(0, out.mode) || !view.Has(4, 1))
        return false;
    out.name = NameAt(view, 4);
    return true;
}

TrusteeEffects DecideTrustee(std::uint16_t mode, bool ownSeat, bool spectator)
{
    TrusteeEffects e;
    e.on = mode != 0;
    e.soundId = e.on ? kel::GameSound::kTrusteeOn : kel::GameSound::kTrusteeOff;
    // A spectator watching the own seat still gets the flag; only the button is left alone.
    e.setFrameTrusteeFlag = ownSeat;
    e.updateButton = ownSeat && !spectator;
    // The button's four state images are 4..7 while trustee is on and 0..3 while it is off.
    e.firstImage = e.on ? 4 : 0;
    e.tooltipId = e.on ? kTrusteeOnTip : kTrusteeOffTip;
    return e;
}

bool ReadWealthResult(std::uint32_t code, const std::uint8_t* body, std::size_t length, WealthResult& out)
{
    const kel::QVBodyReader view(body, length);
    // Stored before the length checks, so the code is valid even when the body is refused. The
    // body needs 28 bytes, the end of the number at 24.
    out.code = code;
    if (!view.U32At(20, out.wealth) || !view.U32At(24, out.second))
        return false;
    out.name = NameAt(view, 0);
    return true;
}

bool ReadWealthChange(const std::uint8_t* body, std::size_t length, WealthChange& out)
{
    const kel::QVBodyReader view(body, length);
    if (!view.U32At(20, out.wealth))
        return false;
    out.name = NameAt(view, 0);
    return true;
}

bool ReadWealthTransfer(std::uint32_t code, const std::uint8_t* body, std::size_t length, WealthTransfer& out)
{
    const kel::QVBodyReader view(body, length);
    out.code = code;
    // The last field ends at byte 44, the shortest body accepted.
    if (!view.U16At(28, out.at28) || !view.U16At(30, out.at30) || !view.U32At(32, out.wealth) ||
        !view.U32At(36, out.at36) || !view.U16At(40, out.at40) || !view.U16At(42, out.at42))
        return false;
    out.name = NameAt(view, 0);
    return true;
}

WealthBox WealthResultBox(std::uint32_t code)
{
    // Here 1 and 2 are the codes without a box and 0 has one, unlike the transfer codes below,
    // where 0 is the one without.
    switch (code) {
    case 1:
    case 2:
        return {0, false};
    case 0:
        return {13164, false};
    case 4:
        return {13165, true};
    case 5:
        return {13166, false};
    default:
        return {13167, false};
    }
}

WealthBox WealthTransferBox(std::uint32_t code)
{
    // Neighbouring codes map to neighbouring strings: 2..4 give 13170..13172, 5 and 6 give 13175
    // and 13176, 7..9 give 13177..13179 with a number. Codes 1 and 10 fall to the default.
    switch (code) {
    case 0:
        return {0, false};
    case 2:
    case 3:
    case 4:
        return {13170 + (code - 2), false};
    case 5:
    case 6:
        return {13175 + (code - 5), false};
    case 7:
    case 8:
    case 9:
        return {13177 + (code - 7), true};
    case 11:
        return {13173, false};
    default:
        return {13168, false};
    }
}

bool ReadValueText(const std::uint8_t* body, std::size_t length, ValueText& out)
{
    const kel::QVBodyReader view(body, length);
    if (!view.U32At(0, out.value))
        return false;
    // A body of exactly 4 bytes is valid and replaces any earlier text with an empty one.
    out.text = length > 4 ? view.TextAt(4) : std::string();
    return true;
}

std::uint32_t PackProgramVersion(std::uint32_t versionHigh, std::uint32_t versionLow)
{
    const std::uint32_t major = (versionHigh >> 16) & 0xFF;
    const std::uint32_t minor = versionHigh & 0xFF;
    const std::uint32_t build = (versionLow >> 16) & 0xFF;
    const std::uint32_t revision = versionLow & 0xFF;
    return (major << 24) | (minor << 16) | (build << 8) | revision;
}

std::vector<std::uint8_t> BuildStateAnswerBody(std::uint32_t packedVersion,
                                               const std::array<std::uint8_t, kSharedStateBytes>& shared)
{
    // 636 bytes in all: two little-endian words, then the state from offset 8.
    std::vector<std::uint8_t> body(8 + kSharedStateBytes);
    kel::WriteU32LE(body.data(), static_cast<std::uint32_t>(kSharedStateBytes));
    kel::WriteU32LE(body.data() + 4, packedVersion);
    std::copy(shared.begin(), shared.end(), body.begin() + 8);
    return body;
}
