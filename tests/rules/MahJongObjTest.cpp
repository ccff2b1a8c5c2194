// The game object: set-up, seats, wall, server events and win flags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "rules/FansFile.h"
#include "rules/MahJongJudge.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "rules/MahJongTile.h"
#include "tests/rules/RulesTestSupport.h"
#include "tests/support/ScratchFolder.h"

using ::testing::HasSubstr;

namespace {

// Drives the game object with set-up calls and server events, then checks seats, wall, melds, log
// lines and win flags. GameObjTest connects the object to the test lists, a capture log and a
// scratch folder. Tests that need a running hand call StartHand and place tiles with Give. Events
// go in as integer arrays with the seat at index 2, and a refused event has to leave the table as
// it was. Order matters: InitInstance makes the seats and tiles, SetDice opens the wall for
// drawing, and a claim needs a discard first. The last test runs events and reads on two threads.
MahJongInitParam MakeParam(std::int32_t players, std::int32_t ruleFlags, std::int32_t wildMode = 0)
{
    MahJongInitParam param{};
    param.playerCount = players;
    param.ruleFlags = ruleFlags;
    param.wildMode = wildMode;
    return param;
}

// A game object whose tile factory fails once at a chosen index.
class CFailingObj : public CMahJongObj {
public:
    std::int32_t m_nFailTile = -1;
    // InitInstance makes its tiles through this virtual call, so a null here looks like a failed
    // creation in the middle of set-up.
    CMahJongTile* CreateTile(std::int32_t index) override
    {
        if (index == m_nFailTile) {
            // Cleared before returning, so the next InitInstance on the same object can succeed;
            // -1 matches no index.
            m_nFailTile = -1;
            return nullptr;
        }
        return CMahJongObj::CreateTile(index);
    }
};

// Folder and log are declared before the game object and so outlive it. SetUp only connects them;
// the seats and tiles come from InitInstance, which each test calls itself or through StartHand.
class GameObjTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseTestFans(m_Obj, m_Folder, m_Log);
    }

    // A four-seat game with a full wall of 136 tiles, seat 0 being ours.
    void StartHand(std::int32_t ruleFlags = 0x1F)
    {
        const MahJongInitParam param = MakeParam(4, ruleFlags);
        ASSERT_EQ(m_Obj.InitInstance(&param), 1);
        // Reset clears the wall, so it has to come before the tiles are laid.
        m_Obj.Reset();
        // The own seat's tiles are known by code, while those of the other seats are not; the
        // discard and claim tests depend on this difference.
        m_Obj.GetPlayer(0)->SetOwnSeat(true);
        // Each seat has an equal share of two-tile stacks: 136 / 8 = 17.
        for (std::int32_t seat = 0; seat < 4; ++seat)
            m_Obj.GetPlayer(seat)->SetWallStacks(m_Obj.GetWallSlotCount() / 8);
        // Tile n goes to slot n, so a test can name the tile it expects by its slot number.
        for (std::int32_t slot = 0; slot < m_Obj.GetWallSlotCount(); ++slot)
            m_Obj.SetWallTile(slot, m_Obj.GetTile(slot));
        // Set again on each call because a test may start several hands. With 136 slots, the first
        // tile left out of the wall is number 136.
        m_nNextTile = m_Obj.GetWallSlotCount();
        m_nMiddleSlot = 100;
        m_Obj.SetBanker(0);
    }

    // Puts a tile with the code straight into a seat's hand: first the tiles
    // left out of the wall, then tiles taken from the middle of the wall.
    CMahJongTile* Give(std::int32_t seat, std::uint32_t code)
    {
        CMahJongTile* pTile = nullptr;
        // With a 136-tile wall this covers tiles 136 to 143, eight in all. After that tiles come
        // from slot 100 downwards, and the slot is emptied so that no tile is both in the wall and
        // in a hand.
        if (m_nNextTile < CMahJongObj::kTileCount) {
            pTile = m_Obj.GetTile(m_nNextTile++);
        } else {
            pTile = m_Obj.GetTile(m_nMiddleSlot);
            m_Obj.SetWallTile(m_nMiddleSlot--, nullptr);
        }
        // Code 0 is used for the hidden tiles of other seats, which get their code once an event
        // shows them.
        pTile->SetCode(code);
        m_Obj.GetPlayer(seat)->AddHandTile(pTile);
        return pTile;
    }

    // Sends the event as the server would, with the seat at index 2 and the code at index 4. The
    // result is null when the discard is refused.
    CMahJongTile* Discard(std::int32_t seat, std::uint32_t code)
    {
        const std::int32_t msg[6] = {0, 0, seat, 0, static_cast<std::int32_t>(code), 0};
        return m_Obj.OnDiscard(msg, 6);
    }

    kel::test::ScratchFolder m_Folder{"rules"};
    CCaptureLog m_Log;
    CMahJongObj m_Obj;
    std::int32_t m_nNextTile = 0;
    std::int32_t m_nMiddleSlot = 100;
};

}  // namespace

TEST_F(GameObjTest, InitInstanceRefusesMissingOrOversizedParameters)
{
    EXPECT_EQ(m_Obj.InitInstance(nullptr), 0);
    EXPECT_EQ(m_Obj.OnInitInstance(nullptr), 0);
    EXPECT_THAT(m_Log.Text(), HasSubstr("【CMahJongObj::OnInitInstance】NULL == pMahJongInitParam"));
    // Four is the largest table; the values lie on both sides of the range 1 to 4.
    for (std::int32_t count : {0, 5, -1, 1000}) {
        const MahJongInitParam param = MakeParam(count, 0x7F);
        EXPECT_EQ(m_Obj.InitInstance(&param), 0) << count;
        EXPECT_EQ(m_Obj.OnInitInstance(&param), 0) << count;
    }
    // A refused call leaves the starting player count of 4 in place and makes no players.
    EXPECT_EQ(m_Obj.GetPlayerCount(), 4);
    EXPECT_EQ(m_Obj.GetPlayer(0), nullptr);
}

TEST_F(GameObjTest, WallSizeFollowsTheRuleFlags)
{
    const struct {
        std::int32_t flags;
        std::int32_t slots;
    } cases[] = {{0x1F, 136}, {0x7F, 144}, {0x07, 108}, {0x3F, 140}};
    // 0x07 gives the 108 tiles of the three number suits. Bits 0x08 and 0x10 add 16 winds and 12
    // dragons, making 136. Bits 0x20 and 0x40 add 4 tiles each, up to 144.
    for (const auto& c : cases) {
        const MahJongInitParam param = MakeParam(4, c.flags);
        ASSERT_EQ(m_Obj.InitInstance(&param), 1);
        EXPECT_EQ(m_Obj.GetWallSlotCount(), c.slots) << c.flags;
        // Suit 5 has one copy of each tile where the others have four. A suit switched off keeps
        // its entry, with 0 copies.
        EXPECT_EQ(m_Obj.GetKindEntry(5, 0)->copies, (c.flags & 0x20) ? 1 : 0);
        EXPECT_EQ(m_Obj.GetKindEntry(3, 3)->copies, (c.flags & 0x08) ? 4 : 0);
    }
    EXPECT_EQ(m_Obj.GetKindEntry(7, 0), nullptr);
    EXPECT_EQ(m_Obj.GetClientWord(), 12);
}

TEST_F(GameObjTest, InitInstanceSetsUpTheJudgeFromFansDat)
{
    const MahJongInitParam param = MakeParam(3, 0x7F, 1);
    ASSERT_EQ(m_Obj.InitInstance(&param), 1);
    CMahJongJudge* pJudge = m_Obj.GetJudge();
    ASSERT_NE(pJudge, nullptr);
    EXPECT_EQ(pJudge->GetExtraFans(), 1);
    EXPECT_EQ(pJudge->GetHunMode(), 1);
    EXPECT_FALSE(pJudge->GetFanList(4 * 6 + 0).empty());
    EXPECT_EQ(m_Obj.GetFansVersion(), 1002u);
    EXPECT_EQ(m_Obj.GetFansChecksum(), FileByteSum(m_Folder.File("fans.dat")));
    // Set-up names no banker; -1 stays until SetBanker.
    EXPECT_EQ(m_Obj.GetBanker(), -1);
    EXPECT_EQ(m_Obj.GetPlayer(3), m_Obj.GetPlayer(0));  // seat modulo the count
}

TEST_F(GameObjTest, FansVersionDefaultsTo1000)
{
    // Has a list but no version entry, so set-up succeeds and only the version falls back.
    m_Folder.Write("fans.dat", "[mode0]\ncolor0=21 61\n");
    const MahJongInitParam param = MakeParam(4, 0x7F);
    ASSERT_EQ(m_Obj.InitInstance(&param), 1);
    EXPECT_EQ(m_Obj.GetFansVersion(), 1000u);
}

TEST_F(GameObjTest, MissingOrEmptyFansDatFailsTheSetUp)
{
    for (const char* text : {"", "[Info]\nVersion=3\n[mode1]\ncolor0=\n"}) {
        m_Folder.Write("fans.dat", text);
        const MahJongInitParam param = MakeParam(4, 0x7F);
        EXPECT_EQ(m_Obj.InitInstance(&param), 0);
    }
    CMahJongObj other;
    // The loop above leaves a fans.dat behind, so the case with no file at all needs a folder of
    // its own.
    kel::test::ScratchFolder empty{"rules"};
    other.SetDataFolder(empty.Path());
    other.SetLog(&m_Log);
    const MahJongInitParam param = MakeParam(4, 0x7F);
    EXPECT_EQ(other.InitInstance(&param), 0);
    EXPECT_THAT(m_Log.Text(), HasSubstr("【CMahJongObj::OnInitInstance】m_pJudge=0x"));
    EXPECT_THAT(m_Log.Text(), HasSubstr("【CMahJongObj::InitInstance】call OnInitInstance() failed!"));
}

TEST_F(GameObjTest, FailedTileFactoryIsLoggedAndTheNextCallRemakesEverything)
{
    CFailingObj obj;
    obj.SetLog(&m_Log);
    obj.SetDataFolder(m_Folder.Path());
    obj.m_nFailTile = 5;
    const MahJongInitParam param = MakeParam(4, 0x7F);
    EXPECT_EQ(obj.InitInstance(&param), 0);
    EXPECT_THAT(m_Log.Text(), HasSubstr("【CMahJongObj::InitInstance】create 5 tile failed!"));
    EXPECT_EQ(obj.GetTile(5), nullptr);
    // The factory no longer fails, so the second call has to fill the gap at 5 and make all 144
    // tiles; 143 is the last index.
    EXPECT_EQ(obj.InitInstance(&param), 1);
    EXPECT_NE(obj.GetTile(143), nullptr);
    EXPECT_EQ(obj.GetTile(144), nullptr);
}

TEST_F(GameObjTest, SeatLookupsRefuseSeatsOutsideTheTable)
{
    const MahJongInitParam param = MakeParam(4, 0x1F);
    ASSERT_EQ(m_Obj.InitInstance(&param), 1);
    EXPECT_EQ(m_Obj.GetPlayer(-1), nullptr);
    EXPECT_EQ(m_Obj.GetPlayerAtSlot(-1), nullptr);
    EXPECT_FALSE(m_Obj.IsValidSeat(4));
    EXPECT_EQ(m_Obj.GetNextSeat(-1), -1);
    // Slots run against the seats: seat s sits at slot 3 - s.
    EXPECT_EQ(m_Obj.GetNextSeat(0), 3);
    // One slot up is one seat down, wrapping round: the next seat goes 0, 3, 2, 1, and the
    // previous seat goes the other way.
    EXPECT_EQ(m_Obj.GetNextSeat(3), 2);
    EXPECT_EQ(m_Obj.GetPrevSeat(3), 0);
    EXPECT_EQ(m_Obj.GetPrevSeat(0), 1);
    // A bad seat gives plain zeros here, so callers get no error to check for.
    EXPECT_EQ(m_Obj.GetWinFlags(-1, 0, 0x001), 0);
    EXPECT_EQ(m_Obj.GetFirstTurn(-1), 0);
}

TEST_F(GameObjTest, FindPlayerByNameIgnoresLetterCaseOnly)
{
    const MahJongInitParam param = MakeParam(2, 0x1F);
    ASSERT_EQ(m_Obj.InitInstance(&param), 1);
    PlayerInfoRecord info{};
    std::snprintf(info.userName, sizeof(info.userName), "Wang\xD6\xD0");
    info.seatId = 1;
    m_Obj.GetPlayer(1)->SetInfo(info);
    EXPECT_EQ(m_Obj.FindPlayerByName("wANG\xD6\xD0"), m_Obj.GetPlayer(1));
    // The last byte differs by 0x20, just as upper and lower case do in ASCII. Folding bytes above
    // 0x7F would wrongly match these two names.
    EXPECT_EQ(m_Obj.FindPlayerByName("wang\xD6\xF0"), nullptr);
    EXPECT_EQ(m_Obj.FindPlayerByName(nullptr), nullptr);
}

TEST_F(GameObjTest, SetWindNeedsABanker)
{
    const MahJongInitParam param = MakeParam(4, 0x1F);
    ASSERT_EQ(m_Obj.InitInstance(&param), 1);
    // Seat winds are counted from the banker, so without one the call has to fail.
    EXPECT_EQ(m_Obj.SetWind(1), 0);
    EXPECT_THAT(m_Log.Text(), HasSubstr("【CMahJongObj::SetWind(1)】,banker=-1"));
    m_Obj.SetBanker(2);
    EXPECT_EQ(m_Obj.SetWind(1), 1);
    // The banker is east (0), and the other winds follow the table slots, giving seats 2, 1, 0, 3.
    EXPECT_EQ(m_Obj.GetPlayer(2)->GetSeatWind(), 0);
    EXPECT_EQ(m_Obj.GetPlayer(1)->GetSeatWind(), 1);  // next table slot
    EXPECT_EQ(m_Obj.GetPlayer(0)->GetSeatWind(), 2);
    EXPECT_EQ(m_Obj.GetPlayer(3)->GetSeatWind(), 3);
    EXPECT_EQ(m_Obj.GetPlayerByWind(1), m_Obj.GetPlayer(1));
    // A round wind outside east to north is refused; the old one stays.
    for (const std::int32_t wind : {4, -1, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(m_Obj.SetWind(wind), 0) << wind;
        EXPECT_EQ(m_Obj.GetRoundWind(), 1) << wind;
    }
    EXPECT_THAT(m_Log.Text(), HasSubstr("【CMahJongObj::SetWind(4)】refused"));
}

TEST_F(GameObjTest, ResetKeepsBankerWindAndWallSize)
{
    StartHand();
    m_Obj.SetWind(2);
    // Gives the wall front and the dice seat real values, so the -1 checks below show that Reset
    // cleared them.
    m_Obj.SetDice(0, 3);
    m_Obj.AddSeenCount(0x011, 2);
    m_Obj.Reset();
    EXPECT_EQ(m_Obj.GetBanker(), 0);
    EXPECT_EQ(m_Obj.GetRoundWind(), 2);
    EXPECT_EQ(m_Obj.GetWallSlotCount(), 136);
    EXPECT_EQ(m_Obj.GetWallFront(), -1);
    EXPECT_EQ(m_Obj.GetDiceSeat(), -1);
    EXPECT_EQ(m_Obj.GetSeenCount(0x011), 0);
    EXPECT_EQ(m_Obj.GetWallTile(0), nullptr);
    EXPECT_EQ(m_Obj.DrawTile(1, 0), nullptr);  // no wall after a reset
}

TEST_F(GameObjTest, DiceSetFrontAndBack)
{
    StartHand();
    // 17 stacks per seat; seat 0 sits at slot 3, its wall starts after the
    // segments of slot 0 (seat 3): 2 * 17 = 34.
    EXPECT_EQ(m_Obj.GetWallStart(m_Obj.GetPlayer(0)), 34);
    EXPECT_EQ(m_Obj.GetWallStart(m_Obj.GetPlayer(3)), 0);
    m_Obj.SetDice(0, 5);
    // Seat 0 starts at 34, and a dice total of 5 passes five stacks: 34 + 2 * 5 = 44. The back is
    // the stack just before, slots 42 and 43.
    EXPECT_EQ(m_Obj.GetWallFront(), 44);
    EXPECT_EQ(m_Obj.GetWallBack(), 42);
    EXPECT_EQ(m_Obj.GetBackPartner(), 43);
    EXPECT_EQ(m_Obj.GetCurrentSeat(), 0);

    m_Obj.SetDice(3, 0);  // front at slot 0: the back wraps
    EXPECT_EQ(m_Obj.GetWallFront(), 0);
    // One stack before slot 0 is the last one of the wall: 136 - 2 = 134.
    EXPECT_EQ(m_Obj.GetWallBack(), 134);

    // Seat 1 (slot 2) starts at 2 * (17 + 17) = 68; 68 + 2 * 40 is past the
    // wall, so the front goes to slot 0.
    m_Obj.SetDice(1, 40);
    EXPECT_EQ(m_Obj.GetWallFront(), 0);
    EXPECT_EQ(m_Obj.GetWallBack(), 134);

    // A huge dice total from the server is past the wall too.
    m_Obj.SetDice(1, INT32_MAX);
    // Twice this value does not fit in 32 bits, so the range check must not rest on a wrapped
    // product.
    EXPECT_EQ(m_Obj.GetWallFront(), 0);

    m_Obj.SetDice(-1, 3);  // no seat: nothing changes
    EXPECT_EQ(m_Obj.GetDiceSeat(), 1);
    // Seats are not folded by the player count here, as they are in GetPlayer: seat 7 is refused
    // and does not become seat 3.
    m_Obj.SetDice(7, 3);
    EXPECT_EQ(m_Obj.GetDiceSeat(), 1);
}

TEST_F(GameObjTest, DrawFromTheFrontSkipsTakenSlots)
{
    StartHand();
    m_Obj.SetDice(3, 1);  // front 2, back 0
    // The first argument picks the end of the wall, 1 for the front and 0 for the back; the second
    // is how many tiles to pass over.
    EXPECT_EQ(m_Obj.DrawTile(1, 0), m_Obj.GetTile(2));
    EXPECT_EQ(m_Obj.GetWallFront(), 3);
    EXPECT_EQ(m_Obj.DrawTile(1, 2), m_Obj.GetTile(5));  // passes 3 and 4
    // Slot 3 still holds its tile, so the front stays there although a tile behind it was taken.
    EXPECT_EQ(m_Obj.GetWallFront(), 3);
    // Only tiles still in place count as passed, so the empty slot 5 does not use up part of the
    // skip.
    EXPECT_EQ(m_Obj.DrawTile(1, 2), m_Obj.GetTile(6));  // passes 3, 4; 5 is gone
    EXPECT_EQ(m_Obj.DrawTile(1, 0), m_Obj.GetTile(3));
    EXPECT_EQ(m_Obj.GetWallFront(), 4);
    EXPECT_EQ(m_Obj.DrawTile(1, 0), m_Obj.GetTile(4));
    EXPECT_EQ(m_Obj.GetWallFront(), 7);  // 5 and 6 were taken
}

TEST_F(GameObjTest, DrawFromTheBackFollowsTheStackOrder)
{
    StartHand();
    m_Obj.SetDice(3, 1);  // back 0, partner 1
    // From the back, a stack gives its even slot first and then the odd one.
    EXPECT_EQ(m_Obj.DrawTile(0, 0), m_Obj.GetTile(0));
    EXPECT_EQ(m_Obj.GetWallBack(), 1);
    EXPECT_EQ(m_Obj.GetBackPartner(), 1);
    EXPECT_EQ(m_Obj.DrawTile(0, 0), m_Obj.GetTile(1));
    EXPECT_EQ(m_Obj.GetWallBack(), 134);  // odd slot 1 goes to count - 2
    EXPECT_EQ(m_Obj.GetBackPartner(), 135);
    // Passing one tile skips 134 and takes its partner, so the back stays at 134 until that one is
    // drawn too.
    EXPECT_EQ(m_Obj.DrawTile(0, 1), m_Obj.GetTile(135));
    EXPECT_EQ(m_Obj.DrawTile(0, 0), m_Obj.GetTile(134));
    EXPECT_EQ(m_Obj.GetWallBack(), 132);
}

TEST_F(GameObjTest, FrontReachingTheBackPartnerEndsTheWall)
{
    StartHand();
    m_Obj.SetDice(3, 1);  // front 2, partner 1
    // With slot 0 cleared as well, only slots 1 and 2 keep tiles, so the front has to run round
    // the end of the wall to find the last one.
    for (std::int32_t slot = 3; slot < 136; ++slot)
        m_Obj.SetWallTile(slot, nullptr);
    m_Obj.SetWallTile(0, nullptr);
    EXPECT_EQ(m_Obj.DrawTile(1, 0), m_Obj.GetTile(2));
    // From 2 the front passes the empty slots 3 to 135 and 0, and stops at 1, which is also the
    // back partner. One tile is left, so this is not yet the end.
    EXPECT_EQ(m_Obj.GetWallFront(), 1);
    EXPECT_FALSE(m_Obj.IsWallEnd());
    EXPECT_EQ(m_Obj.DrawTile(1, 1), nullptr);  // skips the last tile: nothing to take
    EXPECT_EQ(m_Obj.DrawTile(1, 0), m_Obj.GetTile(1));
    EXPECT_TRUE(m_Obj.IsWallEnd());
    // An empty wall or a skip past its last tile gives nothing and never hangs.
    EXPECT_EQ(m_Obj.DrawTile(1, 0), nullptr);
    EXPECT_EQ(m_Obj.DrawTile(0, 5), nullptr);
    EXPECT_EQ(m_Obj.DrawTile(1, -1), nullptr);
}

TEST_F(GameObjTest, DrawEventGivesTheTileItsCode)
{
    StartHand();
    m_Obj.SetDice(3, 1);
    // Draw event: seat at 2, kind of draw at 3, end of the wall at 4, tiles to pass at 5 and the
    // tile code at 6. It takes seven values, so a length of 6 is refused below.
    const std::int32_t msg[7] = {0, 0, 2, 4, 1, 0, 0x211};
    CMahJongTile* pTile = m_Obj.OnDrawTile(msg, 7);
    ASSERT_EQ(pTile, m_Obj.GetTile(2));
    // The wall tile is an object whose face the server decides; the draw writes the code into it.
    EXPECT_EQ(pTile->GetCode(), 0x211u);
    EXPECT_EQ(m_Obj.GetCurrentSeat(), 2);
    EXPECT_EQ(m_Obj.GetLastDrawKind(), 4);
    EXPECT_EQ(m_Obj.GetPlayer(2)->GetHandTile(0), pTile);

    const std::int32_t badRank[7] = {0, 0, 2, 0, 1, 0, 0x6F1};
    const std::int32_t badSeat[7] = {0, 0, -1, 0, 1, 0, 0x211};
    EXPECT_EQ(m_Obj.OnDrawTile(badRank, 7), nullptr);
    EXPECT_EQ(m_Obj.OnDrawTile(badSeat, 7), nullptr);
    EXPECT_EQ(m_Obj.OnDrawTile(msg, 6), nullptr);
    EXPECT_EQ(m_Obj.OnDrawTile(nullptr, 7), nullptr);
    // The one good draw moved the front from 2 to 3. A refused event has to be checked before the
    // wall is touched, or client and server would disagree about the next tile.
    EXPECT_EQ(m_Obj.GetWallFront(), 3);  // refused draws take nothing
    EXPECT_THAT(m_Log.Text(), HasSubstr("【CMahJongObj::OnDrawTile】seat 2 tile(0x6F1) refused"));
    EXPECT_THAT(m_Log.Text(), HasSubstr("【CMahJongObj::OnDrawTile】seat -1 refused"));
}

TEST_F(GameObjTest, DiscardRecordsTheTileAndItsSight)
{
    StartHand();
    Give(0, 0x011);
    CMahJongTile* pOwn = Give(0, 0x021);
    Give(1, 0);
    CMahJongTile* pOther = Give(1, 0);
    // The own seat finds the tile by its code, wherever it stands in the hand.
    EXPECT_EQ(Discard(0, 0x021), pOwn);
    EXPECT_EQ(m_Obj.GetLastDiscardTile(), pOwn);
    EXPECT_EQ(m_Obj.GetLastDiscardSeat(), 0);
    // A discard ends the first turn of its own seat only; seat 1 keeps its mark.
    EXPECT_EQ(m_Obj.GetFirstTurn(0), 0);
    EXPECT_EQ(m_Obj.GetFirstTurn(1), 1);
    EXPECT_EQ(m_Obj.GetSeenCount(0x021), 1);
    // Another seat's tiles are unknown: its last tile takes the code.
    EXPECT_EQ(Discard(1, 0x302), pOther);
    EXPECT_EQ(pOther->GetCode(), 0x302u);
    EXPECT_EQ(m_Obj.GetPlayer(1)->GetDiscardTile(0), pOther);
    // A tile the own seat does not hold, an unknown rank: refused.
    EXPECT_EQ(Discard(0, 0x031), nullptr);
    // The seat's hidden tiles could take any code, so it is the unknown rank 9 of suit 3 that gets
    // this refused.
    EXPECT_EQ(Discard(1, 0x391), nullptr);
    EXPECT_EQ(m_Obj.GetPlayer(0)->GetHandCount(), 1);
}

TEST_F(GameObjTest, ChiTakesTheDiscardAndTwoHandTiles)
{
    StartHand();
    CMahJongTile* pDiscard = Give(3, 0x121);
    Discard(3, 0x121);
    CMahJongTile* p4 = Give(0, 0x131);
    CMahJongTile* p5 = Give(0, 0x141);
    Give(0, 0x301);
    // Set by hand for a seat that takes no part, to show that a claim ends the first turn for
    // others too.
    m_Obj.SetFirstTurn(1, 1);
    // Claim event: seat at 2, claimed tile at 4 and the three tiles of the meld at 5 to 7, the
    // claimed one first.
    const std::int32_t msg[8] = {0, 0, 0, 0, 0x121, 0x121, 0x131, 0x141};
    CMahJongTile* tiles[3] = {};
    EXPECT_EQ(m_Obj.OnChi(msg, 8, tiles), pDiscard);
    EXPECT_EQ(tiles[0], pDiscard);
    EXPECT_EQ(tiles[1], p4);
    EXPECT_EQ(tiles[2], p5);
    CMahJongPlayer* pPlayer = m_Obj.GetPlayer(0);
    EXPECT_EQ(pPlayer->GetHandCount(), 1);
    EXPECT_EQ(pPlayer->GetMeldType(0), kMeldChow);
    EXPECT_EQ(pPlayer->GetChiStreak(), 1);
    // The claimed tile moves into the meld, so it leaves the discarder's list.
    EXPECT_EQ(m_Obj.GetPlayer(3)->GetDiscardCount(), 0);
    // The discard was counted when it was thrown, so the claim adds only the two tiles from the
    // hand. Counting it again would use up kinds too early.
    EXPECT_EQ(m_Obj.GetSeenCount(0x121), 1);  // the discard itself
    EXPECT_EQ(m_Obj.GetSeenCount(0x131), 1);
    EXPECT_EQ(m_Obj.GetSeenCount(0x141), 1);
    EXPECT_EQ(m_Obj.GetFirstTurn(1), 0);
    EXPECT_EQ(m_Obj.GetLastDrawKind(), 0);
    // The discard is gone: a second claim of it is refused.
    EXPECT_EQ(m_Obj.OnChi(msg, 8, tiles), nullptr);
}

TEST_F(GameObjTest, ClaimsWithoutADiscardOrWithMissingTilesAreRefused)
{
    StartHand();
    Give(0, 0x131);
    Give(0, 0x141);
    const std::int32_t chi[8] = {0, 0, 0, 0, 0x121, 0x121, 0x131, 0x141};
    EXPECT_EQ(m_Obj.OnChi(chi, 8, nullptr), nullptr);  // nothing was discarded
    EXPECT_THAT(m_Log.Text(), HasSubstr("【CMahJongObj::OnChi】seat 0 cannot claim tile(0x121)"));

    Give(3, 0x121);
    Discard(3, 0x121);
    // 0x122 is the same kind as the discard 0x121 but another copy, so a claim has to name the
    // exact tile.
    const std::int32_t wrongTile[8] = {0, 0, 0, 0, 0x122, 0x122, 0x131, 0x141};
    const std::int32_t ownDiscard[8] = {0, 0, 3, 0, 0x121, 0x121, 0x131, 0x141};
    // The seat holds 0x131 but not 0x151; the tile that was found has to stay in the hand.
    const std::int32_t notHeld[8] = {0, 0, 0, 0, 0x121, 0x121, 0x131, 0x151};
    EXPECT_EQ(m_Obj.OnChi(wrongTile, 8, nullptr), nullptr);
    EXPECT_EQ(m_Obj.OnChi(ownDiscard, 8, nullptr), nullptr);
    EXPECT_EQ(m_Obj.OnChi(notHeld, 8, nullptr), nullptr);
    EXPECT_EQ(m_Obj.OnChi(chi, 7, nullptr), nullptr);
    // Nothing moved.
    EXPECT_EQ(m_Obj.GetPlayer(0)->GetHandCount(), 2);
    EXPECT_EQ(m_Obj.GetPlayer(3)->GetDiscardCount(), 1);
    // The first claim, now valid, goes through after all these refusals, so none of them used up
    // the discard or a hand tile. It also shows that the output array may be null.
    EXPECT_NE(m_Obj.OnChi(chi, 8, nullptr), nullptr);
}

TEST_F(GameObjTest, PengAndKongsUpdateMeldsAndSeenCounts)
{
    StartHand();
    // Seat 2 (another seat) pengs 东风 discarded by seat 1.
    CMahJongTile* pDiscard = Give(1, 0x301);
    Discard(1, 0x301);
    CMahJongTile* pFirst = Give(2, 0);
    CMahJongTile* pSecond = Give(2, 0);
    CMahJongTile* pThird = Give(2, 0);
    // The hidden tiles taken from seat 2 get the codes 0x302 and 0x303 from this message.
    const std::int32_t peng[8] = {0, 0, 2, 0, 0x301, 0x301, 0x302, 0x303};
    CMahJongTile* tiles[4] = {};
    EXPECT_EQ(m_Obj.OnPeng(peng, 8, tiles), pDiscard);
    // Its tiles are unknown: they come from the end of its hand.
    EXPECT_EQ(tiles[1], pThird);
    EXPECT_EQ(tiles[2], pSecond);
    EXPECT_EQ(m_Obj.GetPlayer(2)->GetHandTile(0), pFirst);
    EXPECT_EQ(tiles[1]->GetCode(), 0x302u);
    EXPECT_EQ(m_Obj.GetSeenCount(0x301), 3);  // discard + 2
    CMahJongPlayer* pPlayer = m_Obj.GetPlayer(2);
    EXPECT_EQ(pPlayer->GetMeldType(0), kMeldPung);
    EXPECT_EQ(pPlayer->GetHandCount(), 1);

    // It adds the fourth 东风 from its hand.
    const std::int32_t added[10] = {0, 0, 2, 0, 0x304, 0x02, 0, 0, 0, 0};
    // Null is the normal result here: OnGang returns a tile only when it claims a discard. A
    // refusal gives null as well, so success has to be read from the meld and the hand.
    EXPECT_EQ(m_Obj.OnGang(added, 10, tiles), nullptr);
    EXPECT_EQ(pPlayer->GetMeldType(0), kMeldExposedKong);
    EXPECT_EQ(pPlayer->GetMeldTile(0, 3)->GetCode(), 0x304u);
    EXPECT_EQ(pPlayer->GetHandCount(), 0);
    EXPECT_EQ(m_Obj.GetSeenCount(0x301), 4);
    EXPECT_TRUE(m_Obj.IsLastKongTile(0x304));
    EXPECT_EQ(m_Obj.GetLastKongTile(), pPlayer->GetMeldTile(0, 3));  // a robbing kong can match it
    EXPECT_EQ(m_Obj.GetLastKongSeat(), 2);
    // A kong made from the seat's own tiles names that seat as its source; the claimed kong
    // further down names the discarder.
    EXPECT_EQ(m_Obj.GetLastKongSource(), 2);
    // An added kong without a pung of the kind is refused.
    Give(2, 0);
    const std::int32_t noPung[10] = {0, 0, 2, 0, 0x311, 0x02, 0, 0, 0, 0};
    EXPECT_EQ(m_Obj.OnGang(noPung, 10, tiles), nullptr);
    // The refusal must not take the hidden tile from the hand, although it could have been given
    // the code.
    EXPECT_EQ(pPlayer->GetHandCount(), 1);

    // Our seat declares a concealed kong of 9万.
    for (std::uint32_t code : {0x081u, 0x082u, 0x083u, 0x084u})
        Give(0, code);
    const std::int32_t concealed[10] = {0, 0, 0, 0, 0x081, 0x01, 0x081, 0x082, 0x083, 0x084};
    EXPECT_EQ(m_Obj.OnGang(concealed, 10, tiles), nullptr);
    EXPECT_EQ(m_Obj.GetPlayer(0)->GetMeldType(0), kMeldConcealedKong);
    // None of the four had been seen before, so a concealed kong adds all of them at once.
    EXPECT_EQ(m_Obj.GetSeenCount(0x081), 4);
    EXPECT_EQ(m_Obj.GetLastKongSeat(), 0);

    // Seat 3 kongs the 5饼 that seat 0 discards.
    CMahJongTile* pFive = Give(0, 0x241);
    Discard(0, 0x241);
    // Three hidden tiles, which take the codes of the kong together with the discard.
    for (int i = 0; i < 3; ++i)
        Give(3, 0);
    const std::int32_t exposed[10] = {0, 0, 3, 0, 0x241, 0x00, 0x241, 0x242, 0x243, 0x244};
    EXPECT_EQ(m_Obj.OnGang(exposed, 10, tiles), pFive);
    EXPECT_EQ(m_Obj.GetSeenCount(0x241), 4);  // discard + 3
    EXPECT_EQ(m_Obj.GetPlayer(3)->GetMeldType(0), kMeldExposedKong);
    EXPECT_EQ(m_Obj.GetLastKongTile(), pFive);
    EXPECT_EQ(m_Obj.GetLastKongSource(), 0);
    // Meld tiles are found by their exact code; 0x244 was given to the last of the three hidden
    // tiles.
    EXPECT_EQ(m_Obj.FindMeldTile(0x244), tiles[3]);
}

TEST_F(GameObjTest, FlowersMoveFromTheHand)
{
    StartHand();
    CMahJongTile* pFlower = Give(0, 0x511);
    const std::int32_t msg[5] = {0, 0, 0, 0, 0x511};
    EXPECT_EQ(m_Obj.OnFlower(msg, 5), pFlower);
    EXPECT_EQ(m_Obj.GetPlayer(0)->GetFlowerCount(), 1);
    EXPECT_EQ(m_Obj.GetPlayer(0)->GetHandCount(), 0);
    // The flower has left the hand, so the same event sent twice is refused and not counted again.
    EXPECT_EQ(m_Obj.OnFlower(msg, 5), nullptr);
}

TEST_F(GameObjTest, WinFlags)
{
    // One row per situation. A source equal to the winner means self-drawn, seen is the count put
    // in for the winning kind, and drawKind is the kind of a draw made before the check, with 0
    // for no draw.
    struct Case {
        const char* name;
        std::int32_t winner;
        std::int32_t source;
        std::int32_t seen;
        bool firstTurn;
        std::int32_t listen;
        std::int32_t kongSeat;   // -1 for none
        std::int32_t drawKind;
        std::int32_t expected;
    };
    // The first three rows belong together: a self-drawn tile is the last of its kind when 3 are
    // seen, but a discard is itself among the seen tiles and needs 4. In the kong rows, a kong by
    // the winner counts as its own, and one by the source seat as robbed.
    const Case cases[] = {
        {"self-drawn, 3 seen", 1, 1, 3, false, 0, -1, 0, kWinKindExhausted | kWinSelfDrawn},
        {"discard, 3 seen", 1, 2, 3, false, 0, -1, 0, 0},
        {"discard, 4 seen", 1, 2, 4, false, 0, -1, 0, kWinKindExhausted},
        {"first-turn discard", 1, 2, 0, true, 0, -1, 0, kWinFirstDiscard},
        {"first-turn self-draw", 1, 1, 0, true, 0, -1, 0, kWinFirstSelfDraw | kWinSelfDrawn},
        {"banker first turn", 0, 0, 0, true, 0, -1, 0, kWinBankerFirst | kWinSelfDrawn},
        {"own kong", 1, 1, 0, false, 0, 1, 4, kWinOwnKong | kWinSelfDrawn},
        {"robbed kong", 1, 2, 0, false, 0, 2, 0, kWinRobKong},
        {"listen 2", 1, 2, 0, false, 2, -1, 0, kWinListenFirst | kWinListen},
        {"listen 1", 1, 2, 0, false, 1, -1, 0, kWinListen},
        {"after a kong draw", 1, 2, 0, false, 0, -1, 4, kWinAfterKongDraw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the hand afresh, so seen counts and kongs of one row do not reach the next.
        StartHand();
        for (std::int32_t seat = 0; seat < 4; ++seat)
            m_Obj.SetFirstTurn(seat, c.firstTurn ? 1 : 0);
        // Entered under 0x221 and asked for as 0x222 below, as seen tiles are counted by kind and
        // not by copy.
        m_Obj.AddSeenCount(0x221, c.seen);
        m_Obj.GetPlayer(c.winner)->SetListenState(c.listen, 0, 0);
        if (c.kongSeat >= 0) {
            // Dragons are used so that the kong does not change the seen count of the winning
            // kind.
            for (std::uint32_t code : {0x401u, 0x402u, 0x403u, 0x404u})
                Give(c.kongSeat, code);
            const std::int32_t kong[10] = {0, 0, c.kongSeat, 0, 0x401, 0x01, 0x401, 0x402, 0x403, 0x404};
            ASSERT_EQ(m_Obj.OnGang(kong, 10, nullptr), nullptr);
        }
        // The draw has to follow the kong, as in play. It comes from the back of the wall (index 4
        // is 0), and SetDice must open the wall first.
        if (c.drawKind) {
            m_Obj.SetDice(3, 1);
            const std::int32_t draw[7] = {0, 0, c.winner, c.drawKind, 0, 0, 0x231};
            ASSERT_NE(m_Obj.OnDrawTile(draw, 7), nullptr);
        }
        EXPECT_EQ(m_Obj.GetWinFlags(c.winner, c.source, 0x222), c.expected);
    }
}

TEST_F(GameObjTest, WallEndShowsInTheWinFlags)
{
    StartHand();
    m_Obj.SetDice(3, 1);
    // Leaves tiles in slots 1 and 2 only, and the two draws below take both.
    for (std::int32_t slot = 3; slot < 136; ++slot)
        m_Obj.SetWallTile(slot, nullptr);
    m_Obj.SetWallTile(0, nullptr);
    m_Obj.DrawTile(1, 0);
    m_Obj.DrawTile(1, 0);
    // First-turn marks would add flags of their own to the result.
    for (std::int32_t seat = 0; seat < 4; ++seat)
        m_Obj.SetFirstTurn(seat, 0);
    EXPECT_EQ(m_Obj.GetWinFlags(2, 2, 0x001), kWinWallEnd | kWinSelfDrawn);
}

TEST_F(GameObjTest, DealThreadAndUiThreadShareTheTable)
{
    StartHand(0x7F);
    // With a wild tile set, sorting the hand has to ask the game for it while the player's lock is
    // held.
    m_Obj.SetHunValue(0x401);
    m_Obj.SetDice(3, 1);
    CMahJongPlayer* pOwn = m_Obj.GetPlayer(0);
    std::atomic<bool> done{false};
    // The UI thread sorts and reads the own hand under the player's lock,
    // which asks the game for the wild tile.
    std::thread ui([&] {
        HandRecord record{};
        while (!done) {
            pOwn->SortHand();
            pOwn->GetAutoDiscardTile();
            pOwn->FillHandRecord(record);
            // Reads of the table while holding the player's lock, as a
            // painter does.
            pOwn->Lock();
            // Calls into the game while holding the player's lock, as the events on the other
            // thread reach the player from the game's side. If the two lock orders clashed, the
            // test would hang here.
            record.winFlags = m_Obj.GetWinFlags(0, 0, 0x401);
            m_Obj.GetWallTile(m_Obj.GetWallFront());
            m_Obj.IsLastKongTile(0x401);
            pOwn->Unlock();
        }
    });
    // The deal thread draws and discards under the game lock.
    for (std::int32_t i = 0; i <= CMahJongPlayer::kMaxDiscards; ++i) {
        // Runs through the four copies 0x401 to 0x404. Round 48 is back at 0x401, the code in the
        // expected log line.
        const std::uint32_t code = 0x401 + static_cast<std::uint32_t>(i % 4);
        const std::int32_t draw[7] = {0, 0, 0, 0, 1, 0, static_cast<std::int32_t>(code)};
        ASSERT_NE(m_Obj.OnDrawTile(draw, 7), nullptr);
        // The 49th discard does not fit the list and is refused.
        EXPECT_EQ(Discard(0, code) != nullptr, i < CMahJongPlayer::kMaxDiscards) << i;
    }
    // Has to be set before join, since the other thread loops until it sees it.
    done = true;
    ui.join();
    EXPECT_EQ(pOwn->GetDiscardCount(), 48);
    // The tile of the refused 49th discard stays in the hand and is not lost.
    EXPECT_EQ(pOwn->GetHandCount(), 1);
    EXPECT_THAT(m_Log.Text(), HasSubstr("【CMahJongObj::OnDiscard】seat 0 tile(0x401) refused"));
}
