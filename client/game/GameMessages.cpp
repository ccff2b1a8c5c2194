/*
 * Builds the play's outgoing frames and reads incoming bodies without running past their end. Each
 * message builder lays its fields out as 32-bit words and leaves the bytes to Words, which makes
 * the frame. In the other direction CBodyReader fixes the usable length once, and MessageWords
 * uses it to flatten a frame into a list of words.
 */
#include "client/game/GameMessages.h"

#include <cstring>

namespace GameMsg {

QVMsgFramePtr Words(std::uint32_t id, std::uint32_t code, const std::vector<std::uint32_t>& words)
{
    std::vector<std::uint8_t> body(words.size() * 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Shifting writes the low byte first whatever the host's byte order: 0x00035111 goes out
        // as 11 51 03 00.
        for (int b = 0; b < 4; ++b)
            body[4 * i + b] = static_cast<std::uint8_t>(words[i] >> (8 * b));
    }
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
    // Every type other than kMeldChow is sent as kPeng, so callers must not bring kongs here.
    return Words(type == kMeldChow ? kChi : kPeng, 0,
                 {static_cast<std::uint32_t>(seat), state, claimed, codes[0], codes[1], codes[2]});
}

std::uint32_t GangMode(std::int32_t type, std::uint32_t state)
{
    // The type is tested before the state, so a concealed kong gives 1 even with kOptOwnTurn set.
    // Other kongs give 2 on the own turn and 0 otherwise.
    if (type == kMeldConcealedKong)
        return 1;
    return (state & kOptOwnTurn) ? 2 : 0;
}

QVMsgFramePtr Gang(std::int32_t type, std::int32_t seat, std::uint32_t state, const std::uint32_t codes[4])
{
    // The first code is sent twice: once as the kong's tile and again at the head of the four.
    return Words(kGang, 0,
                 {static_cast<std::uint32_t>(seat), state, codes[0], GangMode(type, state), codes[0], codes[1],
                  codes[2], codes[3]});
}

QVMsgFramePtr Win(std::int32_t seat, std::uint32_t state, std::int32_t source, std::uint32_t code,
                  std::int32_t result, const FanResult& fans)
{
    // The zero fill keeps the body at its fixed size. For a nonzero result all words after w[4]
    // stay 0.
    std::vector<std::uint32_t> w(kWinBodySize / 4, 0);
    w[0] = static_cast<std::uint32_t>(seat);
    w[1] = state;
    w[2] = static_cast<std::uint32_t>(source);
    w[3] = code;
    if (result != 0) {
        w[4] = 0xFFFFFFFFu;
    } else {
        w[4] = static_cast<std::uint32_t>(fans.shapeKind);
        w[5] = static_cast<std::uint32_t>(fans.groupCount);
        w[6] = static_cast<std::uint32_t>(fans.exposedMeldCount);
        // The word indexes below rest on these sizes: 312 bytes are 78 words, so the melds fill
        // w[7] to w[84] and the tiles start at w[85]. A changed record stops the build instead of
        // shifting the body.
        static_assert(sizeof(MeldRecord) * kHandMelds == 312, "meld block");
        static_assert(sizeof(TileRecord) * kHandTiles == 168, "tile block");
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

CBodyReader::CBodyReader(const QVMsgFrame* frame)
{
    if (frame) {
        m_pBody = frame->Body();
        const std::size_t header = frame->HeaderSize();
        // The comparison keeps the unsigned subtraction from wrapping when the frame is smaller
        // than its header.
        const std::size_t avail = frame->Size() > header ? frame->Size() - header : 0;
        const std::size_t stated = frame->BodyLength();
        // The stated length is not relied on alone: a frame stating 100 bytes but holding 40 after
        // its header is read as 40.
        m_nLength = stated < avail ? stated : avail;
    }
}

std::uint32_t CBodyReader::U32(std::size_t offset, std::uint32_t fallback)
{
    if (!Has(offset, 4)) {
        // Nothing here clears the mark, so a caller can read several fields and test once
        // afterwards.
        m_bShort = true;
        return fallback;
    }
    const std::uint8_t* p = m_pBody + offset;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::vector<std::int32_t> MessageWords(const QVMsgFrame* frame)
{
    CBodyReader body(frame);
    // Bytes short of a full word are dropped: a 10-byte body gives 2 words, while words[1] still
    // says 10.
    const std::size_t bodyWords = body.Length() / 4;
    std::vector<std::int32_t> words(2 + bodyWords, 0);
    words[0] = frame ? static_cast<std::int32_t>(frame->Id()) : 0;
    words[1] = static_cast<std::int32_t>(body.Length());
    for (std::size_t i = 0; i < bodyWords; ++i)
        words[2 + i] = body.I32(4 * i);
    return words;
}
