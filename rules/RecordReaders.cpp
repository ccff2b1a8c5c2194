/*
 * Copies server records out of a message body, one word or byte array at a time. A cursor moves
 * forward with each read, so the order of the statements is the wire format: swapping two of them
 * puts values into the wrong fields. The readers that take an offset first check that the whole
 * record fits, while the hand result reader accepts a short body.
 */
#include "rules/RecordReaders.h"

#include "base/QVFieldCursor.h"

namespace kel {

namespace {

void ReadTile(QVFieldCursor& in, TileRecord& tile)
{
    tile.code = in.I32();
    tile.suit = in.I32();
    tile.rank = in.I32();
}

template <std::size_t N>
void ReadTiles(QVFieldCursor& in, TileRecord (&tiles)[N])
{
    for (TileRecord& tile : tiles)
        ReadTile(in, tile);
}

} // namespace

bool ReadFanResult(const QVBodyReader& body, std::size_t offset, FanResult& out)
{
    // The struct's size serves as the wire size because its fields are all 32-bit words: 281 words
    // make 1124 bytes.
    if (!body.Has(offset, sizeof(FanResult)))
        return false;
    QVFieldCursor in(body, offset);
    FanResult fan{};
    fan.total = in.I32();
    in.Words(fan.counts);
    fan.shapeKind = in.I32();
    // Each meld takes 13 words, four tiles of three and then the type, so the six melds fill words
    // 130 to 207.
    for (MeldRecord& meld : fan.melds) {
        ReadTiles(in, meld.tiles);
        meld.type = in.I32();
    }
    ReadTiles(in, fan.tiles);
    fan.groupCount = in.I32();
    fan.winCode = in.I32();
    ReadTiles(in, fan.flowers);
    fan.flowerCount = in.I32();
    fan.roundWindCode = in.I32();
    fan.seatWindCode = in.I32();
    fan.exposedMeldCount = in.I32();
    fan.winFlags = in.I32();
    out = fan;
    return true;
}

HandResultRecord ReadHandResultRecord(const QVBodyReader& body)
{
    QVFieldCursor in(body, 0);
    HandResultRecord result{};
    in.Words(result.reserved0);
    result.drawFlag = in.I32();
    in.Words(result.reserved3);
    in.Words(result.scoreChange);
    in.Words(result.newValue);
    in.Words(result.valueA);
    in.Words(result.valueB);
    in.Words(result.valueC);
    return result;
}

bool ReadPlayerInfoRecord(const QVBodyReader& body, std::size_t offset, PlayerInfoRecord& out)
{
    if (!body.Has(offset, sizeof(PlayerInfoRecord)))
        return false;
    QVFieldCursor in(body, offset);
    PlayerInfoRecord info{};
    in.Bytes(info.userName);
    in.Bytes(info.nickName);
    info.info10 = in.I32();
    info.newValue = in.I32();
    info.info12 = in.I32();
    info.info13 = in.I32();
    in.Words(info.seatValues);
    info.moodId = in.I32();
    in.Bytes(info.moodText);
    info.state = in.I32();
    info.seatId = in.I32();
    info.reserved37 = in.I32();
    out = info;
    return true;
}

} // namespace kel
