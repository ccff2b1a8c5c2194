// The bodies of what the table sends, and the body reader's bounds.
#include <gtest/gtest.h>

#include <cstring>

#include "table/GameMessages.h"

namespace {

// Copies body word i out of the bytes at 4 * i with memcpy, so the body need not be aligned for
// 32-bit reads. It checks no bound: the caller has to know that the body reaches 4 * i + 4 bytes,
// so most tests assert the length first.
std::uint32_t Word(const QVMsgFrame& f, std::size_t i)
{
    std::uint32_t v = 0;
    std::memcpy(&v, f.Body() + 4 * i, 4);
    return v;
}

}  // namespace

TEST(GameMessages, DiscardPassFlowerAndAck)
{
    auto d = GameMsg::Discard(2, 0x1201, 0x231);
    EXPECT_EQ(d->Id(), 0x35116u);
    ASSERT_EQ(d->BodyLength(), 16u);
    EXPECT_EQ(Word(*d, 0), 2u);
    EXPECT_EQ(Word(*d, 1), 0x1201u);
    EXPECT_EQ(Word(*d, 2), 0x231u);
    EXPECT_EQ(Word(*d, 3), 0u);

    auto p = GameMsg::Pass(1, 77);
    EXPECT_EQ(p->Id(), 0x80035114u);
    EXPECT_EQ(p->Code(), 0u);
    ASSERT_EQ(p->BodyLength(), 12u);
    EXPECT_EQ(Word(*p, 1), 77u);

    auto f = GameMsg::Flower(0, 5, 0x511);
    EXPECT_EQ(f->BodyLength(), 12u);
    EXPECT_EQ(Word(*f, 2), 0x511u);

    auto a = GameMsg::DealAck(3);
    EXPECT_EQ(a->Id(), 0x80035112u);
    ASSERT_EQ(a->BodyLength(), 4u);
    EXPECT_EQ(Word(*a, 0), 3u);
}

TEST(GameMessages, ChiPengAndEveryGangMode)
{
    const std::uint32_t chi[3] = {0x011, 0x021, 0x031};
    auto c = GameMsg::ChiPeng(kMeldChow, 0, 9, 0x021, chi);
    EXPECT_EQ(c->Id(), 0x35119u);
    ASSERT_EQ(c->BodyLength(), 24u);
    // The claimed tile stands apart in word 2 and the three tiles of the meld follow in words 3 to
    // 5, so 0x021 is in the body twice. Six words make the 24 bytes.
    EXPECT_EQ(Word(*c, 2), 0x021u);
    EXPECT_EQ(Word(*c, 3), 0x011u);
    EXPECT_EQ(Word(*c, 5), 0x031u);
    EXPECT_EQ(GameMsg::ChiPeng(kMeldPung, 0, 9, 0x021, chi)->Id(), 0x3511Au);

    const std::uint32_t kong[4] = {0x301, 0x302, 0x303, 0x304};
    // The same kong is sent four times, and the mode in word 3 comes from type and state together.
    // An exposed kong gives 0 in state 0x100 and 2 in state 0x120; a concealed one gives 1 in
    // both.
    struct Case {
        std::int32_t type;
        std::uint32_t state;
        std::uint32_t mode;
    } cases[] = {{kMeldExposedKong, 0x100, 0}, {kMeldExposedKong, 0x120, 2}, {kMeldConcealedKong, 0x120, 1},
                 {kMeldConcealedKong, 0x100, 1}};
    for (const Case& k : cases) {
        auto g = GameMsg::Gang(k.type, 1, k.state, kong);
        EXPECT_EQ(g->Id(), 0x3511Bu);
        ASSERT_EQ(g->BodyLength(), 32u);
        EXPECT_EQ(Word(*g, 0), 1u);
        EXPECT_EQ(Word(*g, 2), 0x301u);
        EXPECT_EQ(Word(*g, 3), k.mode) << k.type << "/" << k.state;
        EXPECT_EQ(Word(*g, 7), 0x304u);
    }
}

TEST(GameMessages, WinDeclarationLayout)
{
    FanResult fans{};
    fans.shapeKind = 8;
    fans.groupCount = 5;
    fans.exposedMeldCount = 1;
    fans.melds[0].tiles[0] = {0x011, 0, 1};
    fans.melds[5].type = 3;
    fans.tiles[13] = {0x301, 3, 0};
    auto w = GameMsg::Win(2, 0x55, 1, 0x301, 0, fans);
    EXPECT_EQ(w->Id(), 0x3511Cu);
    ASSERT_EQ(w->BodyLength(), 508u);
    EXPECT_EQ(Word(*w, 2), 1u);
    EXPECT_EQ(Word(*w, 3), 0x301u);
    EXPECT_EQ(Word(*w, 4), 8u);
    EXPECT_EQ(Word(*w, 5), 5u);
    EXPECT_EQ(Word(*w, 6), 1u);
    EXPECT_EQ(Word(*w, 28 / 4), 0x011u);           // meld 0, tile 0 code
    // A meld record takes 52 bytes: four tiles of 12 bytes, then its type at byte 48. Meld 5 thus
    // has its type at 28 + 260 + 48 = 336, word 84. Six melds end at 340, where the 14 hand tiles
    // begin, and 340 + 14 * 12 is the full 508.
    EXPECT_EQ(Word(*w, (28 + 52 * 5 + 48) / 4), 3u);  // meld 5 type
    EXPECT_EQ(Word(*w, (340 + 12 * 13) / 4), 0x301u);

    auto fail = GameMsg::Win(2, 0x55, 1, 0x301, 1, fans);
    ASSERT_EQ(fail->BodyLength(), 508u);
    // A failed declaration keeps the full length, but the fan result handed in is not sent: word 4
    // is all ones and words 5 to 126 are zero.
    EXPECT_EQ(Word(*fail, 4), 0xFFFFFFFFu);
    for (std::size_t i = 5; i < 127; ++i)
        ASSERT_EQ(Word(*fail, i), 0u) << i;
}

TEST(GameMessages, ListenDeclarationNamesItsDiscard)
{
    auto l = GameMsg::Listen(0, 3, 0x231, 1, 0);
    EXPECT_EQ(l->Id(), 0x35118u);
    ASSERT_EQ(l->BodyLength(), 28u);
    EXPECT_EQ(Word(*l, 2), 0x231u);
    EXPECT_EQ(Word(*l, 3), 1u);
}

TEST(BodyReader, ReadsWithinTheBodyOnly)
{
    auto f = GameMsg::Words(0x35112, 0, {1, 2, 3});
    kel::QVBodyReader r = QVFrameBody(f.get());
    EXPECT_EQ(r.Size(), 12u);
    EXPECT_EQ(r.U32(8), 3u);
    EXPECT_FALSE(r.IsShort());
    EXPECT_EQ(r.U32(12, 99), 99u);
    EXPECT_TRUE(r.IsShort());
    // An offset near the top of size_t would wrap if the reader added the width first: -2 + 4
    // gives 2, which looks inside the body. The read has to fall back to its default instead.
    EXPECT_EQ(r.U32(static_cast<std::size_t>(-2), 7), 7u);
    EXPECT_FALSE(r.Has(10, 4));
    EXPECT_TRUE(r.Has(8, 4));

    const std::vector<std::int32_t> words = MessageWords(f.get());
    // MessageWords puts two words before the body, so three body words give five. Word 1 is the
    // body length in bytes and the body starts at word 2.
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[2], 1);
    EXPECT_EQ(words[1], 12);
}
