/*
 * Turns message bodies into the small structs the play works with, taking words from fixed byte
 * offsets. The readers that can refuse test the length first and write to `out` only afterwards,
 * so a refusal leaves the caller's struct unchanged. The dice and table readers return their
 * struct by value and have no refusal.
 */
#include "client/game/TableMessages.h"

#include <algorithm>

#include "platform/base/QVBodyReader.h"

namespace kel {

DiceThrow ReadDiceThrow(const std::uint8_t* body, std::size_t length)
{
    QVBodyReader view(body, length);
    DiceThrow out;
    out.seat = view.U32(0);
    out.flags = view.U32(4);
    // The test keeps the unsigned subtraction from wrapping. A body of 22 bytes holds (22 - 12) /
    // 4 = 2 dice, even if its count says 4.
    const std::size_t held = length >= 12 ? (length - 12) / 4 : 0;
    const std::size_t n = std::min<std::size_t>({view.U32(8) & 0xFu, DiceThrow::kMaxDice, held});
    for (std::size_t i = 0; i < n; ++i)
        out.values.push_back(view.I32(12 + 4 * i));
    return out;
}

SeatsAndTable ReadSeatsAndTable(const QVMsgFrame* msg)
{
    QVBodyReader body = QVFrameBody(msg);
    SeatsAndTable out;
    out.flags = body.U32(128);
    return out;
}

bool ReadHandUpdateHead(const QVMsgFrame* msg, HandUpdateHead& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, 12))
        return false;
    out.seat = body.I32(0);
    out.state = body.U32(4);
    out.flags = body.U32(8);
    // A 14-byte body passes the check above but holds only half of this word, so it needs its own
    // test.
    out.seconds = body.Has(12, 4) ? body.I32(12) : 0;
    return true;
}

bool ReadListenDeclaration(const QVMsgFrame* msg, ListenDeclaration& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, ListenDeclaration::kBodyBytes))
        return false;
    out.seat = body.I32(0);
    // The word at 4 is not read.
    out.discardCode = body.U32(8);
    out.selfDrawOnly = body.I32(12);
    out.kongAllowed = body.I32(16);
    out.state = body.I32(20);
    out.discardFlag = body.U32(24);
    return true;
}

bool ReadSeatEffect(const QVMsgFrame* msg, SeatEffect& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, SeatEffect::kBodyBytes))
        return false;
    out.seat = body.I32(0);
    out.variant = body.I32(24);
    out.pack = body.I32(28);
    out.effectId = body.U32(32);
    return true;
}

bool ReadSeatTip(const QVMsgFrame* msg, SeatTip& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, 8))
        return false;
    out.seat = body.I32(0);
    out.kind = body.I32(4);
    return true;
}

bool ReadRecodedTiles(const QVMsgFrame* msg, std::uint32_t maxCodes, RecodedTiles& out)
{
    QVBodyReader body = QVFrameBody(msg);
    const std::uint32_t n = body.U32(0);
    // The order matters: n is held to maxCodes before it is multiplied, so a huge count reaches
    // neither the size calculation nor the resizes below.
    if (body.IsShort() || n == 0 || n > maxCodes || !body.Has(4, 8 * static_cast<std::size_t>(n)))
        return false;
    out.oldCodes.resize(n);
    out.newCodes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.oldCodes[i] = body.U32(4 + 4 * i);
        // The new codes follow all the old ones: with n = 3 the old are at 4, 8 and 12, the new at
        // 16, 20 and 24.
        out.newCodes[i] = body.U32(4 + 4 * (n + i));
    }
    return true;
}

bool ReadListenCheck(const QVMsgFrame* msg, ListenCheck& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, 4))
        return false;
    out.seat = body.I32(0);
    out.mode = body.U32(4);
    out.won = body.U32(8);
    return true;
}

bool ReadClaimButtons(const QVMsgFrame* msg, ClaimButtons& out)
{
    QVBodyReader body = QVFrameBody(msg);
    // Eight bytes reach just past the state word, so a body of that size is accepted with no
    // option allowed.
    if (!body.Has(0, 8))
        return false;
    out.state = body.U32(4);
    out.allowed = body.U32(8);
    return true;
}

} // namespace kel
