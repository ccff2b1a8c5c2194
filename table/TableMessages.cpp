/*
 * Decodes message bodies into plain records by reading words at fixed byte offsets. The readers
 * that can refuse test the bytes they require before filling a result, while those returning a
 * record by value accept a short body and let absent words read as 0. Lists of shown codes go
 * through one helper that cuts them to the caller's limit and to what the body holds. Seat numbers
 * and tile codes pass through as sent, so a caller has to check their range before using them as
 * an index.
 */
#include "table/TableMessages.h"

#include <algorithm>

#include "base/QVBodyReader.h"

namespace kel {

DiceThrow ReadDiceThrow(const std::uint8_t* body, std::size_t length)
{
    QVBodyReader view(body, length);
    DiceThrow out;
    out.seat = view.U32(0);
    out.flags = view.U32(4);
    // The length test keeps the unsigned subtraction from wrapping on a short body. A partial last
    // word is dropped: 22 bytes hold (22 - 12) / 4 = 2 values.
    const std::size_t held = length >= 12 ? (length - 12) / 4 : 0;
    const std::size_t declared = view.U32(8) & 0xFu;
    // More dice than the table has slots for throws none at all.
    if (declared > DiceThrow::kMaxDice)
        return out;
    // With 3 dice declared and 20 bytes of body, only 2 values are read, so no die is made up from
    // missing bytes.
    const std::size_t n = std::min<std::size_t>(declared, held);
    for (std::size_t i = 0; i < n; ++i)
        out.values.push_back(view.I32(12 + 4 * i));
    return out;
}

namespace {

// Up to maxCodes of the declared codes from `at`, as many as the body holds.
ShownCodes ReadShownCodes(QVBodyReader& body, std::size_t countAt, std::size_t at, std::int32_t maxCodes)
{
    ShownCodes out;
    // Kept as sent, even when negative or above the limit, so that a caller can compare it with
    // the codes that really arrived.
    out.declared = body.I32(countAt);
    // Negative counts and limits become 0; a declared 20 with a limit of 14 reads 14.
    const std::int32_t n = std::min(std::max(out.declared, 0), std::max(maxCodes, 0));
    for (std::int32_t i = 0; i < n; ++i) {
        const std::size_t offset = at + 4 * static_cast<std::size_t>(i);
        // Stopping at the first missing code keeps the list a true prefix, without zeros standing
        // in for tiles.
        if (!body.Has(offset, 4))
            break;
        out.codes.push_back(body.U32(offset));
    }
    return out;
}

}  // namespace

bool ReadGameObjectStart(const QVMsgFrame* msg, GameObjectStart& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, GameObjectStart::kBodyBytes))
        return false;
    // Starting from a fresh value clears anything a reused record held.
    out.param = MahJongInitParam{};
    out.param.reserved0 = body.I32(0);
    out.param.playerCount = body.I32(4);
    out.param.ruleFlags = body.I32(8);
    out.param.reserved3 = body.I32(12);
    out.param.dealTake = body.I32(16);
    out.param.dealRounds = body.I32(20);
    out.param.reserved6 = body.I32(24);
    out.param.wildMode = body.I32(28);
    return true;
}

SeatsAndTable ReadSeatsAndTable(const QVMsgFrame* msg)
{
    QVBodyReader body = QVFrameBody(msg);
    SeatsAndTable out;
    // The name's field covers bytes 64 to 127 and ends right where word 32, the flags, begins.
    out.tableName = body.TextAt(SeatsAndTable::kTableNameAt, SeatsAndTable::kTableNameBytes);
    out.flags = body.U32(4 * 32);
    out.ruleWord = body.U32(4 * 33);
    out.base = body.I32(4 * 34);
    out.multiple = body.I32(4 * 35);
    // Only the exact value 1 makes the button usable, whereas any nonzero ready mark below counts
    // as ready.
    out.trusteeButton = body.U32(4 * 36) == 1;
    out.minPoints = body.I32(4 * 37);
    for (std::size_t s = 0; s < 4; ++s) {
        out.panelFlags[s] = body.U32(4 * (41 + s));
        out.ready[s] = body.U32(4 * (45 + s)) != 0;
    }
    // Presence is tested first, because an absent word reads 0 and would otherwise switch the
    // button off.
    out.watchControl = !body.Has(4 * 49, 4) || body.U32(4 * 49) != 0;
    return out;
}

bool ReadSeatSlots(const QVMsgFrame* msg, SeatSlots& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, SeatSlots::kBodyBytes))
        return false;
    for (std::size_t s = 0; s < 4; ++s)
        out.slots[s] = body.I32(4 * s);
    out.banker = body.I32(16);
    out.claimMask = body.U32(20);
    return true;
}

bool ReadRoundWind(const QVMsgFrame* msg, RoundWind& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, 4))
        return false;
    out.wind = body.I32(0);
    return true;
}

bool ReadPlayerWord(const QVMsgFrame* msg, PlayerWord& out)
{
    QVBodyReader body = QVFrameBody(msg);
    // Only the seat is required; a body of 4 bytes is accepted with an empty claim mask.
    if (!body.Has(0, 4))
        return false;
    out.seat = body.I32(0);
    out.claimMask = body.U32(4);
    return true;
}

bool ReadWatchedHand(const QVMsgFrame* msg, std::int32_t maxCodes, WatchedHand& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, WatchedHand::kHeadBytes))
        return false;
    out.watcher = body.I32(0);
    out.seat = body.I32(4);
    out.open = body.I32(8);
    // A list cut short by the body still counts as success, so callers needing a full hand ask
    // ShownCodes::Holds.
    out.hand = ReadShownCodes(body, 12, 16, maxCodes);
    return true;
}

WallBuild ReadWallBuild(const QVMsgFrame* msg)
{
    QVBodyReader body = QVFrameBody(msg);
    WallBuild out;
    // The two words before offset 8 are not read; slot 3 is at byte 20.
    for (std::size_t slot = 0; slot < 4; ++slot)
        out.stacks[slot] = body.I32(8 + 4 * slot);
    return out;
}

bool ReadDeal(const QVMsgFrame* msg, std::int32_t maxCodes, Deal& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, Deal::kHeadBytes))
        return false;
    out.diceSeat = body.I32(0);
    out.diceTotal = body.I32(4);
    // The declared count is dropped here, leaving the list's size as the only measure of the deal.
    out.codes = ReadShownCodes(body, 8, 12, maxCodes).codes;
    return true;
}

WildTile ReadWildTile(const QVMsgFrame* msg)
{
    QVBodyReader body = QVFrameBody(msg);
    WildTile out;
    out.mode = body.I32(0);
    out.skip = body.I32(4);
    out.code = body.U32(8);
    out.indicator = body.U32(12);
    out.value = body.U32(16);
    return out;
}

bool ReadWinShow(const QVMsgFrame* msg, std::int32_t maxCodes, WinShow& out)
{
    QVBodyReader body = QVFrameBody(msg);
    // The head covers winner, source and code; flags and win kind read 0 when the body ends before
    // them.
    if (!body.Has(0, WinShow::kHeadBytes))
        return false;
    out.kind = msg->Code();
    out.winner = body.I32(0);
    out.source = body.I32(4);
    out.code = body.U32(8);
    out.flags = body.U32(12);
    out.winKind = body.I32(16);
    // Count and duration are tested together, so a body ending between them shows no hand.
    out.handShown = body.Has(20, 8);
    out.duration = body.U32(24);
    if (out.handShown)
        out.hand = ReadShownCodes(body, 20, 28, maxCodes);
    return true;
}

bool ReadTableSnapshot(const QVMsgFrame* msg, TableSnapshot& out)
{
    QVBodyReader body = QVFrameBody(msg);
    // Checking the whole length once covers the fixed words: the last one, word 560, ends at byte
    // 2244, which is kBodyBytes.
    if (!body.Has(0, TableSnapshot::kBodyBytes))
        return false;
    out.m_Body = body;
    return true;
}

bool ReadHandUpdateHead(const QVMsgFrame* msg, HandUpdateHead& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, 12))
        return false;
    out.seat = body.I32(0);
    out.state = body.U32(4);
    out.flags = body.U32(8);
    // The seconds need a full word: a 15-byte body gives 0, a 16-byte body the value sent.
    out.seconds = body.Has(12, 4) ? body.I32(12) : 0;
    return true;
}

bool ReadListenDeclaration(const QVMsgFrame* msg, ListenDeclaration& out)
{
    QVBodyReader body = QVFrameBody(msg);
    if (!body.Has(0, ListenDeclaration::kBodyBytes))
        return false;
    // The word at offset 4 is not read.
    out.seat = body.I32(0);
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
    // Bytes 4 to 23 are passed over but still count towards the required length.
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
    // Set before any test, so that a refusal can still report the declared count.
    out.count = n;
    // The limit is tested before the size is computed, which keeps 8 x n small; n = 3 needs 24
    // bytes after the count.
    if (body.IsShort() || n == 0 || n > maxCodes || !body.Has(4, 8 * static_cast<std::size_t>(n)))
        return false;
    out.oldCodes.resize(n);
    out.newCodes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.oldCodes[i] = body.U32(4 + 4 * i);
        // The new codes start after all the old ones: with n = 3, i = 1 pairs the old code at byte
        // 8 with the new one at byte 20.
        out.newCodes[i] = body.U32(4 + 4 * (n + i));
    }
    return true;
}

bool ReadListenCheck(const QVMsgFrame* msg, ListenCheck& out)
{
    QVBodyReader body = QVFrameBody(msg);
    // The seat, the zero test and the expected listen flag: a body without
    // all three would read as an order to clear the seat's listen state.
    if (!body.Has(0, 12))
        return false;
    out.seat = body.I32(0);
    out.mode = body.U32(4);
    out.won = body.U32(8);
    return true;
}

bool ReadClaimButtons(const QVMsgFrame* msg, ClaimButtons& out)
{
    QVBodyReader body = QVFrameBody(msg);
    // Without its mask the message would read as allowing nothing, which
    // passes at once whenever nothing is offered.
    if (!body.Has(0, 12))
        return false;
    // Reading starts at the second word; the first counts only towards the length.
    out.state = body.U32(4);
    out.allowed = body.U32(8);
    return true;
}

} // namespace kel
