// The player record: tile lists, melds, hand records and seat data.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "rules/MahJongTile.h"

namespace {

// Tiles owned by a test, with an owner that answers the wild test.
class PlayerTest : public ::testing::Test {
protected:
    class COwner : public CMahJongObj {
    public:
        COwner()
        {
            m_Param.playerCount = 4;
            m_Param.wildMode = 2;
        }
    };

    // Each call makes a new tile, so two tiles with the same code are still different objects and
    // pointer comparisons tell them apart. The returned pointer is borrowed. It stays valid while
    // m_Tiles grows, because growth moves the unique_ptrs and not the tiles.
    CMahJongTile* Tile(std::uint32_t code)
    {
        m_Tiles.push_back(std::make_unique<CMahJongTile>(&m_Owner));
        m_Tiles.back()->SetCode(code);
        return m_Tiles.back().get();
    }

    // Adds the tiles in the order given, which the tests rely on for hand positions. A failed
    // ASSERT leaves only this helper, so the calling test carries on with a shorter hand.
    void Deal(CMahJongPlayer& player, std::initializer_list<std::uint32_t> codes)
    {
        for (std::uint32_t code : codes)
            ASSERT_EQ(player.AddHandTile(Tile(code)), 1);
    }

    // Declared before m_Tiles so that it is destroyed after the tiles, which were built with a
    // pointer to it.
    COwner m_Owner;
    std::vector<std::unique_ptr<CMahJongTile>> m_Tiles;
};

}  // namespace

TEST_F(PlayerTest, ConstructionSetsSlotWindAndNoneValues)
{
    CMahJongPlayer player(1, 4);
    EXPECT_EQ(player.GetSeat(), 1);
    // The expected slot is one more than the seat in both cases: seat 1 gives 2, and seat 0 after
    // Reinit gives 1.
    EXPECT_EQ(player.GetTableSlot(), 2);
    EXPECT_EQ(player.GetSeatWind(), -1);
    EXPECT_EQ(player.GetMoodId(), -1);
    EXPECT_FALSE(player.IsOwnSeat());
    player.Reinit(0, 2);
    EXPECT_EQ(player.GetTableSlot(), 1);
}

TEST_F(PlayerTest, DrawnTileFollowsTheHandCount)
{
    CMahJongPlayer player(0, 4);
    // Twelve tiles are 3n, so no tile counts as drawn. Only a hand of 3n+2 has one.
    Deal(player, {0x001, 0x011, 0x021, 0x031, 0x041, 0x051, 0x061, 0x071, 0x081, 0x101, 0x111, 0x121});
    EXPECT_EQ(player.GetDrawnTile(), nullptr);
    CMahJongTile* p13 = Tile(0x131);
    player.AddHandTile(p13);  // 13 tiles: 3n+1
    EXPECT_EQ(player.GetDrawnTile(), nullptr);
    CMahJongTile* p14 = Tile(0x141);
    player.AddHandTile(p14);  // 14 tiles: the new one is the drawn tile
    EXPECT_EQ(player.GetDrawnTile(), p14);
    // Taking the drawn tile out of the hand must also drop the mark, or the player would keep
    // pointing at a tile it no longer holds.
    player.RemoveHandTile(p14);
    EXPECT_EQ(player.GetDrawnTile(), nullptr);
    EXPECT_EQ(player.GetHandCount(), 13);
}

TEST_F(PlayerTest, ListsRefuseToGrowPastTheirLimits)
{
    CMahJongPlayer player(0, 4);
    // The same code is added every time, so what stops the hand is the number of tiles and not
    // their codes.
    for (int i = 0; i < CMahJongPlayer::kMaxHand; ++i)
        ASSERT_EQ(player.AddHandTile(Tile(0x001)), 1);
    EXPECT_EQ(player.AddHandTile(Tile(0x001)), 0);
    EXPECT_EQ(player.AddHandTile(nullptr), 0);
    EXPECT_EQ(player.GetHandCount(), 14);

    for (int i = 0; i < CMahJongPlayer::kMaxDiscards; ++i)
        ASSERT_EQ(player.AddDiscard(Tile(0x011)), 1);
    EXPECT_EQ(player.AddDiscard(Tile(0x011)), 0);
    EXPECT_EQ(player.GetDiscardCount(), 48);
    // A discard with a full discard list leaves the hand alone.
    CMahJongTile* pHandTile = player.GetHandTile(0);
    // The refusal has to come before the tile leaves the hand. Otherwise the tile would be in
    // neither list and the hand would be down to 13.
    EXPECT_EQ(player.OnDiscard(pHandTile, 0), 0);
    EXPECT_EQ(player.GetHandCount(), 14);

    for (int i = 0; i < CMahJongPlayer::kMaxFlowers; ++i)
        ASSERT_EQ(player.AddFlower(Tile(0x501)), 1);
    EXPECT_EQ(player.AddFlower(Tile(0x501)), 0);

    CMahJongTile* meld[3] = {Tile(0x301), Tile(0x302), Tile(0x303)};
    // AddMeld returns the index of the meld it wrote, which is why the first call is expected to
    // give 0 and why a refusal is -1.
    for (int i = 0; i < CMahJongPlayer::kMaxMelds; ++i)
        ASSERT_EQ(player.AddMeld(kMeldPung, meld, 3), i);
    EXPECT_EQ(player.AddMeld(kMeldPung, meld, 3), -1);
    EXPECT_EQ(player.AddMeld(kMeldPung, meld, 5), -1);
    EXPECT_EQ(player.GetMeldCount(), 4);

    while (player.PopDiscard()) {
    }
    EXPECT_EQ(player.PopDiscard(), nullptr);
}

TEST_F(PlayerTest, AddedKongUpgradesTheFirstMatchingPung)
{
    CMahJongPlayer player(0, 4);
    CMahJongTile* chow[3] = {Tile(0x001), Tile(0x011), Tile(0x021)};
    // The low digit tells copies of one tile apart, and the two digits above it give the kind:
    // 0x111 to 0x113 are all kind (1, 1).
    CMahJongTile* pung1[3] = {Tile(0x111), Tile(0x112), Tile(0x113)};
    CMahJongTile* pung2[3] = {Tile(0x301), Tile(0x302), Tile(0x303)};
    player.AddMeld(kMeldChow, chow, 3);
    player.AddMeld(kMeldPung, pung1, 3);
    player.AddMeld(kMeldPung, pung2, 3);

    // A single tile given as an exposed kong can only extend a pung of its own kind. With no pung
    // of (4, 1) the call is refused and the melds stay as they were.
    CMahJongTile* other[1] = {Tile(0x411)};
    EXPECT_EQ(player.AddMeld(kMeldExposedKong, other, 1), -1);
    EXPECT_EQ(player.GetMeldCount(), 3);

    CMahJongTile* added[1] = {Tile(0x304)};
    // The result is the index of the upgraded pung, not of a new meld. 0x304 shares kind (3, 0)
    // with the pung at index 2, so the count stays 3.
    EXPECT_EQ(player.AddMeld(kMeldExposedKong, added, 1), 2);
    EXPECT_EQ(player.GetMeldCount(), 3);
    EXPECT_EQ(player.GetMeldType(2), kMeldExposedKong);
    EXPECT_EQ(player.GetMeldTile(2, 3), added[0]);
    EXPECT_EQ(player.FindKongAddedTile(0x304), added[0]);
    // The lookup goes by the full code of the tile that was added. 0x303 lies in the same kong but
    // was part of the pung, so it is not found.
    EXPECT_EQ(player.FindKongAddedTile(0x303), nullptr);
    EXPECT_TRUE(player.HasKongOf(3, 0));
    EXPECT_TRUE(player.HasPengOf(1, 1));
    // The chow covers ranks 0 to 2 of suit 0, so rank 1 is part of it and rank 3 is not.
    EXPECT_TRUE(player.HasChiWith(0, 1));
    EXPECT_FALSE(player.HasChiWith(0, 3));
}

TEST_F(PlayerTest, AutoDiscardChoice)
{
    m_Owner.SetHunValue(0x401);  // 红中 is wild
    struct Case {
        std::vector<std::uint32_t> hand;  // the last one is drawn when the count is 3n+2
        std::int32_t listen;
        std::uint32_t expected;
    };
    // Wild tiles are recognised by kind, so 0x402 and 0x403 are wild although the value set is
    // 0x401. Five tiles are 3n+2 and have a drawn tile, while the four in the last case are 3n+1
    // and have none.
    const Case cases[] = {
        {{0x001, 0x011, 0x021, 0x031, 0x302}, 0, 0x302},  // plain drawn tile
        {{0x001, 0x011, 0x021, 0x031, 0x402}, 0, 0x001},  // wild drawn tile, no listen
        {{0x403, 0x011, 0x021, 0x031, 0x402}, 0, 0x011},  // first tile that is not wild
        {{0x001, 0x011, 0x021, 0x031, 0x402}, 1, 0x402},  // wild drawn tile with a listen
        {{0x001, 0x011, 0x021, 0x031}, 0, 0x031},         // no drawn tile: the last tile
    };
    for (const Case& c : cases) {
        CMahJongPlayer player(0, 4);
        for (std::uint32_t code : c.hand)
            player.AddHandTile(Tile(code));
        player.SetListenState(c.listen, 0, 0);
        CMahJongTile* pTile = player.GetAutoDiscardTile();
        // Must be an ASSERT, since the next line dereferences the pointer.
        ASSERT_NE(pTile, nullptr);
        EXPECT_EQ(pTile->GetCode(), c.expected);
    }
    CMahJongPlayer empty(0, 4);
    EXPECT_EQ(empty.GetAutoDiscardTile(), nullptr);
}

TEST_F(PlayerTest, FillHandRecordPutsTheDrawnTileInSlotZero)
{
    CMahJongPlayer player(0, 4);
    player.SetSeatWind(2);
    Deal(player, {0x001, 0x011, 0x021, 0x031, 0x041, 0x051, 0x061, 0x071, 0x081, 0x101, 0x111, 0x121, 0x131});
    CMahJongTile* pDrawn = Tile(0x301);
    player.AddHandTile(pDrawn);
    HandRecord record{};
    // Set before the fill to show that FillHandRecord writes its own fields and does not clear the
    // whole record.
    record.minPoints = 8;
    player.FillHandRecord(record);
    EXPECT_EQ(record.tileCount, 14);
    EXPECT_EQ(record.tiles[0].code, 0x301);
    EXPECT_EQ(record.tiles[1].code, 0x001);
    EXPECT_EQ(record.tiles[13].code, 0x131);
    EXPECT_EQ(record.winFlags & kWinSelfDrawn, kWinSelfDrawn);
    // Wind codes start at 0x300 and step by 0x10, so seat wind 2 gives 0x300 + 2 * 0x10 = 0x320.
    EXPECT_EQ(record.seatWindCode, 0x320);
    EXPECT_EQ(record.minPoints, 8);  // the caller's words stay
}

TEST_F(PlayerTest, FillHandRecordWith13TilesLeavesSlotZeroToTheCaller)
{
    CMahJongPlayer player(0, 4);
    player.SetSeatWind(0);
    Deal(player, {0x001, 0x011, 0x021, 0x031, 0x041, 0x051, 0x061, 0x071, 0x081, 0x101, 0x111, 0x121, 0x131});
    HandRecord record{};
    // A marker that no hand tile carries, so any write to slot zero would show. With 13 tiles
    // there is no drawn tile to put there, and the hand fills slots 1 to 13.
    record.tiles[0] = TileRecord{0x777, 7, 7};
    player.FillHandRecord(record);
    EXPECT_EQ(record.tileCount, 13);
    EXPECT_EQ(record.tiles[0].code, 0x777);
    EXPECT_EQ(record.tiles[1].code, 0x001);
    EXPECT_EQ(record.tiles[13].code, 0x131);
    EXPECT_EQ(record.winFlags, 0);
    EXPECT_EQ(record.seatWindCode, 0x300);
}

TEST_F(PlayerTest, FillHandRecordAfterAClaimKeepsEveryTileInRange)
{
    // After a peng the hand has 3n+2 tiles and no drawn tile.
    CMahJongPlayer player(0, 4);
    // Eleven tiles are 3 * 3 + 2, the count at which a hand normally has a drawn tile. Once the
    // pung is added there must be none, because the extra tile came from a claim.
    Deal(player, {0x001, 0x011, 0x021, 0x031, 0x041, 0x051, 0x061, 0x071, 0x081, 0x101, 0x111});
    CMahJongTile* pung[3] = {Tile(0x301), Tile(0x302), Tile(0x303)};
    player.AddMeld(kMeldPung, pung, 3);
    ASSERT_EQ(player.GetDrawnTile(), nullptr);
    HandRecord record{};
    player.FillHandRecord(record);
    EXPECT_EQ(record.tileCount, 11);
    // The last tile takes the free slot zero and the other ten go to slots 1 to 10, so 11 tiles
    // fill exactly 11 slots. The self-drawn flag stays off, since filling slot zero does not mean
    // the tile was drawn.
    EXPECT_EQ(record.tiles[0].code, 0x111);  // the last hand tile
    EXPECT_EQ(record.tiles[1].code, 0x001);
    EXPECT_EQ(record.tiles[10].code, 0x101);
    EXPECT_EQ(record.winFlags, 0);
    EXPECT_EQ(record.meldCount, 1);
    EXPECT_EQ(record.melds[0].type, kMeldPung);
    EXPECT_EQ(record.melds[0].tiles[2].code, 0x303);
    EXPECT_EQ(record.melds[0].tiles[3].code, 0);
}

TEST_F(PlayerTest, FillHandRecordCountsKongsAndFlowers)
{
    CMahJongPlayer player(0, 4);
    CMahJongTile* exposed[4] = {Tile(0x001), Tile(0x002), Tile(0x003), Tile(0x004)};
    CMahJongTile* concealed[4] = {Tile(0x401), Tile(0x402), Tile(0x403), Tile(0x404)};
    // Four tiles passed at once form a new meld and need no earlier pung, unlike the single added
    // tile. The hand is empty here, so the fill must also cope with zero hand tiles.
    player.AddMeld(kMeldExposedKong, exposed, 4);
    player.AddMeld(kMeldConcealedKong, concealed, 4);
    player.AddFlower(Tile(0x511));
    HandRecord record{};
    player.FillHandRecord(record);
    EXPECT_EQ(record.exposedKongCount, 1);
    EXPECT_EQ(record.concealedKongCount, 1);
    EXPECT_EQ(record.melds[1].tiles[3].code, 0x404);
    EXPECT_EQ(record.flowerCount, 1);
    EXPECT_EQ(record.flowers[0].code, 0x511);
}

TEST_F(PlayerTest, SetHandCodesRefusesMoreCodesThanTiles)
{
    CMahJongPlayer player(1, 4);
    Deal(player, {0x001, 0x001});
    const std::uint32_t codes[3] = {0x011, 0x012, 0x013};
    // The count is checked before anything is written: two tiles cannot take three codes, and the
    // first tile keeps 0x001.
    EXPECT_EQ(player.SetHandCodes(codes, 3, 0), 0);
    EXPECT_EQ(player.GetHandTile(0)->GetCode(), 0x001u);
    // The third argument names the code of the drawn tile. 0x012 goes to the second tile, so that
    // one becomes the drawn tile.
    EXPECT_EQ(player.SetHandCodes(codes, 2, 0x012), 1);
    EXPECT_EQ(player.GetDrawnTile(), player.GetHandTile(1));
    // Tiles beyond the given codes are reset to code 0 but stay in the hand. A null array is
    // accepted when the count is zero.
    EXPECT_EQ(player.SetHandCodes(nullptr, 0, 0), 1);
    EXPECT_EQ(player.GetHandTile(1)->GetCode(), 0u);
}

TEST_F(PlayerTest, FindHandTileKnowsOnlyTheOwnSeatsCodes)
{
    CMahJongPlayer player(0, 4);
    Deal(player, {0x001, 0x011, 0x021});
    // For another seat the code is ignored and a position is used: 0 counts from the front and 1
    // from the back, so a hand of three gives index 0 and index 2.
    EXPECT_EQ(player.FindHandTile(0x011, 0), player.GetHandTile(0));
    EXPECT_EQ(player.FindHandTile(0x011, 1), player.GetHandTile(2));
    // A claim's later picks pass over the tiles picked before them.
    CMahJongTile* picked[2] = {player.GetHandTile(2), player.GetHandTile(1)};
    // The number of earlier picks moves the position inward. From the back, one pick gives index 2
    // - 1 = 1; from the front, two picks give index 2. Three picks from the back run off a hand of
    // three and give null.
    EXPECT_EQ(player.FindHandTile(0, 1, picked, 1), player.GetHandTile(1));
    EXPECT_EQ(player.FindHandTile(0, 0, picked, 2), player.GetHandTile(2));
    EXPECT_EQ(player.FindHandTile(0, 1, picked, 3), nullptr);
    player.SetOwnSeat(true);
    // For the own seat the code decides and the position no longer matters. A code that is not
    // held gives null instead of some other tile.
    EXPECT_EQ(player.FindHandTile(0x011, 1), player.GetHandTile(1));
    EXPECT_EQ(player.FindHandTile(0x012, 1), nullptr);
    picked[0] = player.GetHandTile(1);
    EXPECT_EQ(player.FindHandTile(0x011, 1, picked, 1), nullptr);  // a code named twice
    EXPECT_EQ(player.FindHandTile(0x021, 1, picked, 1), player.GetHandTile(2));
}

TEST_F(PlayerTest, SortHandPutsWildTilesFirstAndMarksTheLastAsDrawn)
{
    m_Owner.SetHunValue(0x201);
    CMahJongPlayer player(0, 4);
    player.SetOwnSeat(true);
    // 0x202 is wild because it shares its kind with 0x201, so it sorts ahead of the lower code
    // 0x001. The rest ascend to 0x301. The mark moves from 0x021, dealt fifth, to the tile that is
    // now last.
    Deal(player, {0x301, 0x001, 0x202, 0x111, 0x021});
    player.SortHand();
    std::uint32_t codes[5] = {};
    ASSERT_EQ(player.GetHandCodes(codes, 5), 5);
    EXPECT_EQ(codes[0], 0x202u);
    EXPECT_EQ(codes[1], 0x001u);
    EXPECT_EQ(codes[4], 0x301u);
    EXPECT_EQ(player.GetDrawnTile(), player.GetHandTile(4));
}

TEST_F(PlayerTest, ClaimStreaks)
{
    CMahJongPlayer player(0, 4);
    CMahJongTile* chow[3] = {Tile(0x001), Tile(0x011), Tile(0x021)};
    player.OnChi(chow[0], chow, 3);
    player.OnChi(chow[0], chow, 3);
    EXPECT_EQ(player.GetChiStreak(), 2);
    CMahJongTile* kong[4] = {Tile(0x301), Tile(0x302), Tile(0x303), Tile(0x304)};
    // With no claimed tile the kong is a concealed one. It becomes meld 2 after the two chows,
    // ends the chi streak and starts the kong streak.
    player.OnGang(nullptr, kong, 4, 0);
    EXPECT_EQ(player.GetChiStreak(), 0);
    EXPECT_EQ(player.GetKongStreak(), 1);
    EXPECT_EQ(player.GetMeldType(2), kMeldConcealedKong);
    player.OnDraw(Tile(0x101), 4);  // a kong replacement keeps the kong streak
    EXPECT_EQ(player.GetKongStreak(), 1);
    player.OnDraw(Tile(0x102), 0);
    EXPECT_EQ(player.GetKongStreak(), 0);
}

TEST_F(PlayerTest, ListenRule)
{
    CMahJongPlayer player(2, 4);
    // The player sits in seat 2, so a second argument of 2 is its own seat. With these flags only
    // rule value 16 asked for the own seat passes; after the flags are swapped below, 16 passes
    // for seat 1 as well and 4 passes for the own seat.
    player.SetListenState(1, 1, 0);
    EXPECT_TRUE(player.CheckListenRule(16, 2));
    EXPECT_FALSE(player.CheckListenRule(16, 1));
    EXPECT_FALSE(player.CheckListenRule(4, 2));
    EXPECT_FALSE(player.CheckListenRule(1, 2));
    player.SetListenState(1, 0, 1);
    EXPECT_TRUE(player.CheckListenRule(16, 1));
    EXPECT_TRUE(player.CheckListenRule(4, 2));
}

TEST_F(PlayerTest, StateBits)
{
    CMahJongPlayer player(0, 4);
    player.SetState(0x01);
    EXPECT_FALSE(player.TestStateFlags());
    // The second argument is kept as the pending operation. Clearing bit 0x20 also resets that
    // operation to 0, so the two cannot drift apart.
    player.SetState(0x20, 7);
    EXPECT_TRUE(player.TestStateFlags());
    EXPECT_EQ(player.GetPendingOperation(), 7);
    player.ClearState(0x20);
    EXPECT_EQ(player.GetPendingOperation(), 0);
    EXPECT_FALSE(player.TestStateFlags());
    // No operation is named here, yet 4 is pending afterwards.
    player.SetState(0x40);
    EXPECT_EQ(player.GetPendingOperation(), 4);
}

TEST_F(PlayerTest, SetInfoTerminatesNamesAndRangeChecksTheSeat)
{
    PlayerInfoRecord info{};
    // Fills the whole field and leaves no terminator, so SetInfo has to supply one. The name is
    // cut to 19 characters, and the mood text below to 63 in the same way.
    std::memset(info.userName, 'a', sizeof(info.userName));
    std::memcpy(info.nickName, "\xD6\xD0\xB9\xFA", 4);  // 中国
    info.info10 = 10;
    info.newValue = 11;
    info.info12 = 12;
    info.info13 = 13;
    info.seatValues[0] = 14;
    info.moodId = 3;
    std::memset(info.moodText, 'm', sizeof(info.moodText));
    info.state = 0x04;
    // An invalid seat is dropped on its own: the player keeps seat 1 while the other values of the
    // record are still taken over.
    info.seatId = 9;
    CMahJongPlayer player(1, 4);
    player.SetInfo(info);
    EXPECT_EQ(std::strlen(player.GetUserName()), 19u);
    EXPECT_STREQ(player.GetNickName(), "\xD6\xD0\xB9\xFA");
    EXPECT_EQ(std::strlen(player.GetMoodText()), 63u);
    EXPECT_EQ(player.GetSeat(), 1);  // seat 9 does not exist
    EXPECT_EQ(player.GetNewValue(), 11);
    EXPECT_EQ(player.GetInfoWord(0), 10);
    EXPECT_EQ(player.GetMoreInfo(0), 14);
    EXPECT_EQ(player.GetMoodId(), 3);
    EXPECT_TRUE(player.TestStateFlags());
    EXPECT_TRUE(player.HasInfo());
}

TEST_F(PlayerTest, ApplyScoreReadsTheSeatsWords)
{
    for (std::int32_t seat = 0; seat < 4; ++seat) {
        HandResultRecord result{};
        // Only this seat's entries are filled in. Reading another seat's entry would give 0 and
        // fail the checks below.
        result.scoreChange[seat] = 5;
        result.newValue[seat] = 100 + seat;
        result.valueA[seat] = 1;
        result.valueB[seat] = 2;
        result.valueC[seat] = 3;
        CMahJongPlayer player(seat, 4);
        player.ApplyScore(result);
        EXPECT_EQ(player.GetScoreTotal(), 5);
        EXPECT_EQ(player.GetWins(), 1);
        EXPECT_EQ(player.GetNewValue(), 100 + seat);
        EXPECT_EQ(player.GetMoreInfo(2), 3);
        // The same player is reused, so results add up: 5 - 3 leaves a total of 2, with one win
        // and one loss.
        result.scoreChange[seat] = -3;
        player.ApplyScore(result);
        EXPECT_EQ(player.GetLosses(), 1);
        EXPECT_EQ(player.GetScoreTotal(), 2);
        // A change of zero alone is not a draw. It is counted only once drawFlag is set as well.
        result.scoreChange[seat] = 0;
        player.ApplyScore(result);
        EXPECT_EQ(player.GetDraws(), 0);
        result.drawFlag = 1;
        player.ApplyScore(result);
        EXPECT_EQ(player.GetDraws(), 1);
    }
}

// The server's score changes are summed over hands: the total saturates
// instead of overflowing.
TEST_F(PlayerTest, ScoreTotalSaturates)
{
    CMahJongPlayer player(1, 4);
    HandResultRecord result{};
    result.scoreChange[1] = INT32_MAX;
    player.ApplyScore(result);
    player.ApplyScore(result);
    EXPECT_EQ(player.GetScoreTotal(), INT32_MAX);
    result.scoreChange[1] = INT32_MIN;
    // The first round brings INT32_MAX down to -1, the second would pass the lower limit and is
    // held at INT32_MIN, and the third shows that it stays there.
    for (int i = 0; i < 3; ++i)
        player.ApplyScore(result);
    EXPECT_EQ(player.GetScoreTotal(), INT32_MIN);
}

TEST_F(PlayerTest, SetMood)
{
    CMahJongPlayer player(0, 4);
    player.SetMood(-1, "ignored");
    EXPECT_EQ(player.GetMoodId(), -1);
    player.SetMood(2, "");
    EXPECT_EQ(player.GetMoodId(), 2);
    EXPECT_STREQ(player.GetMoodText(), "我就喜欢玩青檀麻将!");
    player.SetMood(3, "hi");
    EXPECT_STREQ(player.GetMoodText(), "hi");
}
