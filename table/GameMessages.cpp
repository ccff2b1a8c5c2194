/*
 * Builds the message frames the table sends and flattens a frame into signed words for the rules
 * core. Each builder lays out its body as 32-bit words in a fixed order and hands them to Words,
 * which writes them little-endian and makes the frame. A field is known only by its position, so
 * the zero words count too.
 */
#include "table/GameMessages.h"

#include <cstring>

#include "base/LittleEndian.h"

namespace GameMsg {

QVMsgFramePtr Words(std::uint32_t id, std::uint32_t code, const std::vector<std::uint32_t>& words)
{
    std::vector<std::uint8_t> body;
    body.reserve(words.size() * 4);
    for (std::uint32_t w : words)
        kel::AppendU32LE(body, w);
    return QVMsgFrame::Make(id, code, body.data(), body.size());
}

QVMsgFramePtr Discard(std::int32_t seat, std::uint32_t state, std::uint32_t code)
{
    return Words(kDiscard, 0, {static_cast<std::uint32_t>(seat), state, code, 0});
}

QVMsgFramePtr Flower(std::int32_t seat, std::uint32_t state, std::uint32_t code)
{
    return Words(kFlower, 0, {static_cast<std::uint32_t>(seat), state, code});
}

QVMsgFramePtr Pass(std::int32_t seat, std::uint32_t state)
{
    return Words(kPass, 0, {static_cast<std::uint32_t>(seat), state, 0});
}

QVMsgFramePtr DealAck(std::int32_t seat)
{
    return Words(kDealAck, 0, {static_cast<std::uint32_t>(seat)});
}

QVMsgFramePtr ChiPeng(std::int32_t type, std::int32_t seat, std::uint32_t state, std::uint32_t claimed,
                      const std::uint32_t codes[3])
{
    // Any type other than a chow goes out as a peng.
    return Words(type == kMeldChow ? kChi : kPeng, 0,
                 {static_cast<std::uint32_t>(seat), state, claimed, codes[0], codes[1], codes[2]});
}

std::uint32_t GangMode(std::int32_t type, std::uint32_t state)
{
    // The type is tested before the turn, so a concealed kong is mode 1 even with the own-turn
    // flag set.
    if (type == kMeldConcealedKong)
        return 1;
    return (state & kOptOwnTurn) ? 2 : 0;
}

QVMsgFramePtr Gang(std::int32_t type, std::int32_t seat, std::uint32_t state, const std::uint32_t codes[4])
{
    // The first code goes in twice, before the mode and again at the head of the group. All four
    // codes are read.
    return Words(kGang, 0,
                 {static_cast<std::uint32_t>(seat), state, codes[0], GangMode(type, state), codes[0], codes[1],
                  codes[2], codes[3]});
}

QVMsgFramePtr Win(std::int32_t seat, std::uint32_t state, std::int32_t source, std::uint32_t code,
                  std::int32_t result, const FanResult& fans)
{
    std::vector<std::uint32_t> w(kWinBodySize / 4, 0);
    w[0] = static_cast<std::uint32_t>(seat);
    w[1] = state;
    w[2] = static_cast<std::uint32_t>(source);
    w[3] = code;
    if (result != 0) {
        // The words after the shape keep the zeros they were created with.
        w[4] = 0xFFFFFFFFu;
    } else {
        w[4] = static_cast<std::uint32_t>(fans.shapeKind);
        w[5] = static_cast<std::uint32_t>(fans.groupCount);
        w[6] = static_cast<std::uint32_t>(fans.exposedMeldCount);
        static_assert(sizeof(MeldRecord) * kHandMelds == 312, "meld block");
        static_assert(sizeof(TileRecord) * kHandTiles == 168, "tile block");
        // The melds take 312 / 4 = 78 words from word 7, so the tiles start at 85; their 168 / 4 =
        // 42 words end at 127, the whole 508 bytes. The assertions stop the build if a record size
        // changes.
        std::memcpy(&w[7], fans.melds, sizeof(fans.melds));
        std::memcpy(&w[85], fans.tiles, sizeof(fans.tiles));
    }
    return Words(kWin, 0, w);
}

QVMsgFramePtr Listen(std::int32_t seat, std::uint32_t state, std::uint32_t discardCode, std::uint32_t choiceA,
                     std::uint32_t choiceB)
{
    return Words(kListen, 0, {static_cast<std::uint32_t>(seat), state, discardCode, choiceA, choiceB, 0, 0});
}

}  // namespace GameMsg

std::vector<std::int32_t> MessageWords(const QVMsgFrame* frame)
{
    kel::QVBodyReader body = QVFrameBody(frame);
    const std::size_t bodyWords = body.Size() / 4;
    std::vector<std::int32_t> words(2 + bodyWords, 0);
    words[0] = frame ? static_cast<std::int32_t>(frame->Id()) : 0;
    // The length is in bytes, and a tail shorter than a word is left out: a 10-byte body gives the
    // id, 10 and two body words.
    words[1] = static_cast<std::int32_t>(body.Size());
    for (std::size_t i = 0; i < bodyWords; ++i)
        words[2 + i] = body.I32(4 * i);
    return words;
}
