// The client game object on a recording host: the deal, hand updates with
// their claim and win decisions, and the win declaration.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "graphics/AnimTimeline.h"
#include "rules/MahJongJudge.h"
#include "table/AnimGroups.h"
#include "tests/table/FakeTableHost.h"
#include "table/GameMessages.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "table/TileRenderer.h"
#include "table/TileSprite.h"
#include "tests/table/GameMsgWords.h"

namespace {

// 1-9 wan, 1-2-3 tiao and the east pair: a plain winning hand.
const std::vector<std::uint32_t> kWinning = {0x001, 0x011, 0x021, 0x031, 0x041, 0x051, 0x061,
                                             0x071, 0x081, 0x101, 0x111, 0x121, 0x301, 0x302};

using kel::test::Msg;

// Holds a fake host and the game object under test, and feeds the object messages as the server
// would. The host records events, buttons, options and sent messages; Start does not clear these
// records, so a test that starts twice or checks a later step clears them itself.
class TableTest : public ::testing::Test {
protected:
    // Brings a table from nothing to a finished deal: init, seats, walls, deal, each step relying
    // on the one before. With dealTake 2 a round gives each seat two stacks, four tiles; three
    // rounds and a single tile make 13, and the banker gets one more. An empty codes list deals
    // the own hand without faces.
    void Start(std::int32_t own, std::int32_t banker, const std::vector<std::uint32_t>& codes,
               std::int32_t rounds = 3, std::uint32_t mask = 0xFFFFFFFFu)
    {
        // Set before the object is built and the messages go in, since own codes, buttons and
        // replies all depend on which seat is the own one.
        host.ownSeat = own;
        obj = std::make_unique<CMahjongClientObj>(&host, &host);
        obj->SetDataFolder("data");
        MahJongInitParam p{};
        p.playerCount = 4;
        p.ruleFlags = 0x1F;
        p.dealTake = 2;
        p.dealRounds = rounds;
        ASSERT_EQ(obj->InitInstance(&p, &host), 1);
        obj->SetSeatSlots(Msg(0x35105, {0, 1, 2, 3, static_cast<std::uint32_t>(banker), mask}).get());
        obj->Reset();
        obj->OnWallBuild(Msg(0x35110, {0, 0, 17, 17, 17, 17}).get());
        std::vector<std::uint32_t> deal = {static_cast<std::uint32_t>(banker), 7,
                                           static_cast<std::uint32_t>(codes.size())};
        deal.insert(deal.end(), codes.begin(), codes.end());
        obj->OnDeal(Msg(0x35112, deal).get());
        // Waits for the deal thread, so that tests can read hands and host records without racing
        // it.
        obj->JoinDeal();
    }

    std::vector<std::uint32_t> OwnCodes()
    {
        std::uint32_t codes[14] = {};
        const int n = obj->GetOwnPlayer()->GetHandCodes(codes, 14);
        return std::vector<std::uint32_t>(codes, codes + n);
    }

    // ASSERT_NE ends this helper alone, not the test that called it, and it requires a function
    // returning void. After a failed discard the calling test goes on and may report further
    // failures.
    void Discard(std::int32_t seat, std::uint32_t code)
    {
        ASSERT_NE(obj->OnDiscard(kel::DiscardEvent{seat, code, 0}), nullptr);
    }

    // Sends the own seat an update with the offered actions in flags and returns the handler's
    // answer: 0 when it was taken up, 1 when it was ignored. The state number is carried back in
    // the reply, so tests vary it to tell replies apart.
    int Update(std::uint32_t flags, std::uint32_t state = 0x4401)
    {
        return obj->OnHandUpdate(Msg(0x35114, {static_cast<std::uint32_t>(host.ownSeat), state, flags, 0}).get());
    }

    // Sends game information that is zero but for the rule bits in word 32 and the minimum points
    // in word 37. Each call replaces both, so GameInfo(0, 500) also takes back a rule bit set
    // earlier.
    void GameInfo(std::uint32_t rules, std::uint32_t minPoints)
    {
        std::vector<std::uint32_t> w(50, 0);
        w[32] = rules;
        w[37] = minPoints;
        obj->SetGameInfo(Msg(0x35102, w).get());
    }

    // The object keeps pointers to the host, so the host is declared first and outlives it.
    CFakeTableHost host;
    std::unique_ptr<CMahjongClientObj> obj;
};

std::int32_t HandCount(CMahjongClientObj& obj, int seat)
{
    return obj.GetClientPlayer(seat)->GetHandCount();
}

}  // namespace

TEST_F(TableTest, TheObjectHasSevenSpareHintTiles)
{
    Start(0, 0, kWinning);
    // A set shows whether two indices return the same sprite, which checking each pointer for null
    // would not.
    std::set<CTileSprite*> distinct;
    for (std::int32_t i = 0; i < CMahjongClientObj::kHintTiles; ++i) {
        CTileSprite* hint = obj->GetHintTile(i);
        ASSERT_NE(hint, nullptr) << i;
        EXPECT_EQ(hint->GetImageIndex(), kHunTileImage) << i;
        distinct.insert(hint);
    }
    EXPECT_EQ(distinct.size(), 7u);
    EXPECT_EQ(obj->GetHintTile(7), nullptr);
}

TEST_F(TableTest, DealHandsOutTheWallInOrderAndAcknowledgesOnce)
{
    std::vector<std::uint32_t> codes = kWinning;
    // Dealt from the highest code down, so a hand that comes out ascending must have been sorted
    // by the deal. It also makes 0x001 the last tile dealt and with that the banker's drawn tile.
    std::reverse(codes.begin(), codes.end());
    Start(0, 0, codes);
    EXPECT_EQ(HandCount(*obj, 0), 14);
    for (int s = 1; s < 4; ++s)
        EXPECT_EQ(HandCount(*obj, s), 13) << s;
    // The own tiles carry the dealt codes (sorted once the deal is done).
    std::vector<std::uint32_t> own = OwnCodes();
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, kWinning);
    // The banker's last dealt tile, the lowest, stands apart at the end as
    // its drawn tile; the other thirteen are sorted.
    CMahJongPlayer* pOwn = obj->GetOwnPlayer();
    ASSERT_NE(pOwn->GetDrawnTile(), nullptr);
    EXPECT_EQ(pOwn->GetDrawnTile()->GetCode(), 0x001u);
    EXPECT_EQ(pOwn->GetHandTile(13), pOwn->GetDrawnTile());
    std::vector<std::uint32_t> rest(kWinning.begin() + 1, kWinning.end());
    rest.push_back(0x001);
    EXPECT_EQ(OwnCodes(), rest);
    // Others' tiles stay face down.
    EXPECT_EQ(obj->GetClientPlayer(1)->GetHandTile(0)->GetCode(), 0u);

    ASSERT_GE(host.events.size(), 3u);
    // Reading stays suspended for the whole deal. The suspension has to come before the first step
    // and the resumption after the last, or messages could reach a table that is half dealt.
    EXPECT_EQ(host.events.front(), "suspend");
    EXPECT_EQ(host.events.back(), "resume");
    EXPECT_EQ(std::count_if(host.events.begin(), host.events.end(),
                            [](const std::string& e) { return e.rfind("ack", 0) == 0; }),
              1);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "ack0@12"), host.events.end());
    // Three rounds over four seats are 12 steps, and the single tiles of the four seats make 16.
    // The acknowledgement is recorded at 12, between the two parts.
    EXPECT_EQ(host.dealSteps.load(), 16);
    EXPECT_EQ(host.resumes.load(), 1);
    // The deal never sends on the socket itself.
    EXPECT_TRUE(host.Sent().empty());
}

TEST_F(TableTest, DealOfAnotherBankerGivesTheOwnSeatThirteen)
{
    Start(2, 1, std::vector<std::uint32_t>(kWinning.begin(), kWinning.begin() + 13));
    EXPECT_EQ(HandCount(*obj, 1), 14);
    EXPECT_EQ(HandCount(*obj, 2), 13);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "ack2@12"), host.events.end());
    for (std::uint32_t c : OwnCodes())
        EXPECT_NE(c, 0u);
}

TEST_F(TableTest, DealWithoutCodesOrRounds)
{
    // Without codes the deal still moves the tiles from the wall to the hands; the own ones merely
    // stay face down with code 0.
    Start(0, 0, {});
    EXPECT_EQ(HandCount(*obj, 0), 14);
    EXPECT_EQ(obj->GetClientPlayer(0)->GetHandTile(3)->GetCode(), 0u);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "ack0@12"), host.events.end());
    EXPECT_EQ(host.events.back(), "resume");

    host.events.clear();
    host.dealSteps = 0;
    // Without rounds just the single tiles are dealt: one for each seat and a second for the
    // banker. The acknowledgement then comes at step 0.
    Start(0, 0, {0x001, 0x002}, 0);
    EXPECT_EQ(HandCount(*obj, 0), 2);
    EXPECT_EQ(HandCount(*obj, 3), 1);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "ack0@0"), host.events.end());
    EXPECT_EQ(host.events.back(), "resume");
}

TEST_F(TableTest, AFailingDealStepStillResumesReading)
{
    // An exception at step 3 comes before the acknowledgement, so none is sent. Reading has to
    // resume all the same, and just once, or the table would wait for good.
    host.throwAtStep = 3;
    Start(0, 0, kWinning);
    EXPECT_EQ(host.events.back(), "resume");
    EXPECT_EQ(host.resumes.load(), 1);
    EXPECT_EQ(std::count_if(host.events.begin(), host.events.end(),
                            [](const std::string& e) { return e.rfind("ack", 0) == 0; }),
              0);
}

TEST_F(TableTest, AnObjectDeletedMidDealStopsItsThreadFirst)
{
    Start(0, 0, kWinning);
    std::vector<std::uint32_t> deal = {0, 7, 0};
    obj->OnDeal(Msg(0x35112, deal).get());
    obj.reset();  // joins the running deal before the tiles go
    SUCCEED();
}

TEST_F(TableTest, ShortDealBodiesAreRefused)
{
    Start(0, 0, kWinning);
    host.events.clear();
    obj->OnDeal(Msg(0x35112, {0, 7}).get());
    EXPECT_TRUE(host.events.empty());
    // A count larger than the body: only the codes present are taken.
    obj->OnDeal(Msg(0x35112, {0, 7, 1000, 0x001}).get());
    obj->JoinDeal();
    // Set to -1 so that a call that leaves it untouched cannot pass for a count of 1.
    std::int32_t n = -1;
    obj->GetOwnDealt(&n);
    EXPECT_EQ(n, 1);
}

TEST_F(TableTest, TheDealClearsTheReadyMarksAndARefusedDealKeepsThem)
{
    Start(0, 0, kWinning);
    for (std::int32_t s = 0; s < 4; ++s)
        obj->SetPanelFlag(s, 1);
    // A refused deal starts no hand: the marks stay.
    obj->OnDeal(Msg(0x35112, {0, 7}).get());
    EXPECT_EQ(obj->GetPanelFlag(2), 1u);
    obj->OnDeal(Msg(0x35112, {0, 7, 1, 0x001}).get());
    obj->JoinDeal();
    for (std::int32_t s = 0; s < 4; ++s)
        EXPECT_EQ(obj->GetPanelFlag(s), 0u) << "seat " << s;
}

TEST_F(TableTest, SelfDrawnWinShowsTheWinButtonAndDeclaresItsDecomposition)
{
    Start(0, 0, kWinning);
    EXPECT_EQ(Update(0x30), 0);
    EXPECT_TRUE(host.Shown(2));
    // Button 1 stays hidden on the own turn. It does appear next to the win button when the win is
    // on another seat's discard.
    EXPECT_FALSE(host.Shown(1));
    EXPECT_EQ(host.flashes, 1);
    QVMsgFramePtr win;
    ASSERT_TRUE(obj->BuildWinDeclaration(&win));
    ASSERT_EQ(win->BodyLength(), 508u);
    kel::QVBodyReader r = QVFrameBody(win.get());
    EXPECT_EQ(r.U32(0), 0u);
    EXPECT_EQ(r.U32(4), 0x4401u);
    // Source 0 is the own seat, so the win counts as self-drawn. The word at byte 16 would be all
    // ones for a failed declaration, and the 5 at byte 20 counts four melds and the pair.
    EXPECT_EQ(r.U32(8), 0u);
    EXPECT_NE(r.U32(12), 0u);
    EXPECT_NE(r.U32(16), 0xFFFFFFFFu);
    EXPECT_EQ(r.U32(20), 5u);
}

TEST_F(TableTest, DiscardWinChecksTheHandWithTheDiscardWhateverClaimFlagsCome)
{
    // The win bit 0x10 comes alone, with the peng bit 0x02 and with the chi bit 0x01. The hand
    // holds 13 tiles and one east, 0x301; the discard 0x303 is another copy of that kind and
    // completes the pair whichever bits come along.
    for (std::uint32_t flags : {0x10u, 0x12u, 0x11u}) {
        host.buttons.clear();
        Start(0, 1, std::vector<std::uint32_t>(kWinning.begin(), kWinning.begin() + 13));
        Discard(3, 0x303);
        EXPECT_EQ(Update(flags, 0x500), 0) << flags;
        EXPECT_TRUE(host.Shown(2)) << flags;
        EXPECT_TRUE(host.Shown(1)) << flags;
        QVMsgFramePtr win;
        ASSERT_TRUE(obj->BuildWinDeclaration(&win)) << flags;
        kel::QVBodyReader r = QVFrameBody(win.get());
        EXPECT_EQ(r.U32(8), 3u);
        EXPECT_EQ(r.U32(12), 0x303u);
        EXPECT_NE(r.U32(16), 0xFFFFFFFFu);
    }
}

TEST_F(TableTest, PengIsOfferedAndNothingOfferedPasses)
{
    // The two red dragons 0x401 and 0x402 make a pung with the discarded 0x403, while the rest is
    // too scattered to win. One option is shown and no pass is sent, as the player has yet to
    // choose.
    std::vector<std::uint32_t> hand = {0x001, 0x011, 0x021, 0x041, 0x051, 0x061, 0x101,
                                       0x131, 0x161, 0x201, 0x231, 0x401, 0x402};
    Start(0, 1, hand);
    Discard(3, 0x403);
    EXPECT_EQ(Update(0x02, 0x700), 0);
    ASSERT_EQ(host.options.size(), 1u);
    EXPECT_EQ(host.options[0].type, kMeldPung);
    EXPECT_TRUE(host.Sent().empty());

    // A chi offer the hand cannot use: the client passes at once.
    Discard(1, 0x321);
    Update(0x01, 0x701);
    const auto sent = host.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 0x80035114u);
    // The pass carries the state number of the update it answers. It is the first message sent in
    // this test, since the peng offer before it produced none.
    EXPECT_EQ(sent[0].Word(1), 0x701u);
    EXPECT_EQ(sent[0].Word(2), 0u);
}

TEST_F(TableTest, DeclaredReadyHandWinsAndDiscardsByItself)
{
    Start(0, 0, kWinning);
    // With a ready hand declared, the same update that showed the win button before sends the
    // declaration itself and shows no button.
    obj->GetOwnPlayer()->SetListenState(1, 0, 0);
    Update(0x30);
    auto sent = host.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 0x3511Cu);
    EXPECT_NE(sent[0].Word(4), 0xFFFFFFFFu);
    EXPECT_FALSE(host.Shown(2));

    // Not a winning draw: the drawn tile is discarded at once.
    std::vector<std::uint32_t> other = kWinning;
    // Replaces the second east, so the hand is no longer complete. It is still the highest code
    // and the last tile dealt, which makes it the drawn tile that has to be discarded.
    other[13] = 0x421;
    Start(0, 0, other);
    obj->GetOwnPlayer()->SetListenState(1, 0, 0);
    Update(0x20);
    ASSERT_EQ(host.discards.size(), 1u);
    EXPECT_EQ(static_cast<CMahJongTile*>(host.discards[0]), obj->GetOwnPlayer()->GetDrawnTile());
}

TEST_F(TableTest, DeclaredReadyHandClaimsAKongAtOnceButNeverChiOrPeng)
{
    // Three 1-wan and a ready rest; seat 3 discards the fourth 1-wan.
    const std::vector<std::uint32_t> hand = {0x001, 0x002, 0x003, 0x011, 0x021, 0x031, 0x101,
                                             0x111, 0x121, 0x201, 0x211, 0x221, 0x301};
    Start(0, 1, hand);
    obj->GetOwnPlayer()->SetListenState(1, 0, 1);  // kongs allowed
    Discard(3, 0x004);
    // Flags 0x07 offer chi, peng and kong together. The tiles would allow a peng too, but a
    // declared hand leaves the kong as the one option, and command 0 then claims it without asking
    // the player.
    EXPECT_EQ(Update(0x07), 0);
    ASSERT_EQ(host.options.size(), 1u);
    EXPECT_EQ(host.options[0].type, kMeldExposedKong);
    EXPECT_EQ(host.claimCommands, std::vector<std::int32_t>{0});
    EXPECT_TRUE(host.Sent().empty());
}

TEST_F(TableTest, AnOwnTurnWithNothingOnOfferOnlyFlashes)
{
    std::vector<std::uint32_t> hand = kWinning;
    hand[13] = 0x421;
    Start(0, 0, hand);
    // 0x20 alone offers no win, and the hand has no kong or flower to act on. The update is still
    // taken up: it returns 0 and flashes once, and the discard is left to the player.
    EXPECT_EQ(Update(0x20), 0);
    EXPECT_TRUE(host.buttons.empty());
    EXPECT_TRUE(host.options.empty());
    EXPECT_TRUE(host.Sent().empty());
    EXPECT_TRUE(host.discards.empty());
    EXPECT_EQ(host.flashes, 1);
}

TEST_F(TableTest, GameInformationGivesTheJudgeItsRuleWordAsItStands)
{
    Start(0, 0, kWinning);
    for (const std::uint32_t word : {0u, 1u, 0x200u}) {
        std::vector<std::uint32_t> w(50, 0);
        // Word 33 has to reach the judge unchanged. The values 0, 1 and 0x200 show that it is
        // neither reduced to a flag nor masked.
        w[33] = word;
        obj->SetGameInfo(Msg(0x35102, w).get());
        EXPECT_EQ(obj->GetJudge()->GetExtraFans(), static_cast<std::int32_t>(word));
    }
}

TEST_F(TableTest, MinimumPointsRule)
{
    Start(0, 0, kWinning);
    // With rule bit 0x04 a minimum of 500 withholds this win: no button is shown and no
    // declaration can be built. With the bit cleared, the same minimum no longer stands in the
    // way.
    GameInfo(0x04, 500);
    Update(0x30);
    EXPECT_FALSE(host.Shown(2));
    EXPECT_FALSE(obj->BuildWinDeclaration(nullptr));

    host.buttons.clear();
    GameInfo(0x00, 500);
    Update(0x30);
    EXPECT_TRUE(host.Shown(2));
    QVMsgFramePtr win;
    ASSERT_TRUE(obj->BuildWinDeclaration(&win));
    kel::QVBodyReader r = QVFrameBody(win.get());
    EXPECT_NE(r.U32(16), 0xFFFFFFFFu);
    EXPECT_EQ(r.U32(20), 5u);
}

TEST_F(TableTest, ClaimPermissionFollowsTheMaskAndTheReadyHand)
{
    // chi from seat 3 only, peng from 1 and 3, kong from all, win from all.
    Start(0, 1, {}, 3, 0x0F0F0A08u);
    struct Case {
        int kind, from;
        bool want;
    } open[] = {{1, 3, true}, {1, 1, false}, {2, 1, true}, {2, 2, false}, {4, 2, true}, {16, 0, true}, {8, 3, true}};
    for (const Case& c : open)
        EXPECT_EQ(obj->IsClaimAllowed(c.kind, c.from), c.want) << c.kind << "/" << c.from;
    CMahjongClientPlayer* own = obj->GetOwnPlayer();
    // A declared hand narrows what the mask allows. Chi and peng are gone, the third argument 0
    // rules out kongs, and the second argument 1 leaves wins on the own seat's tile while refusing
    // those on seat 2's.
    own->SetListenState(1, 1, 0);  // self-drawn wins only, no kong
    EXPECT_FALSE(obj->IsClaimAllowed(1, 3));
    EXPECT_FALSE(obj->IsClaimAllowed(2, 1));
    EXPECT_FALSE(obj->IsClaimAllowed(4, 2));
    EXPECT_FALSE(obj->IsClaimAllowed(16, 2));
    EXPECT_TRUE(obj->IsClaimAllowed(16, 0));
    own->SetListenState(3, 0, 0);
    EXPECT_FALSE(obj->IsClaimAllowed(16, 0));
    EXPECT_FALSE(obj->IsClaimAllowed(1, 40));
}

TEST_F(TableTest, FlowerInHandIsReplacedFirst)
{
    std::vector<std::uint32_t> hand = kWinning;
    hand[13] = 0x501;
    Start(0, 0, hand);
    // The hand has a flower in place of its second east. The one message sent is the flower's,
    // with its code in word 2, and no other action goes out with it.
    Update(0x60);
    const auto sent = host.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 0x35115u);
    EXPECT_EQ(sent[0].Word(2), 0x501u);
}

TEST_F(TableTest, FlowersKeepOffTheSeatsMultipleLabel)
{
    std::vector<std::uint32_t> hand = kWinning;
    hand[13] = 0x501;
    Start(0, 0, hand);
    kel::FlowerEvent flower;
    flower.seat = 0;
    flower.code = 0x501;
    CMahJongTile* pTile = obj->OnFlower(flower);
    ASSERT_NE(pTile, nullptr);
    const CTileSprite* sprite = static_cast<const CTileSprite*>(pTile);
    const TableLayout& L = host.GetLayout();
    // The own seat's flowers move left: by the label's width, or in
    // multiple-score mode by the multiple's width.
    EXPECT_EQ(sprite->X(), L.flowerArea[3].left - L.labelRect[3].Width());
    GameInfo(0x40, 0);
    obj->GetOwnPlayer()->SetMultiple(250);
    // SetMultiple moves flowers that are already laid: the same sprite is read again without a
    // redraw or a new flower. The distance follows the value, 16 for 250 and 48 for 4.
    EXPECT_EQ(sprite->X(), L.flowerArea[3].left - 16);
    obj->GetOwnPlayer()->SetMultiple(4);
    EXPECT_EQ(sprite->X(), L.flowerArea[3].left - 48);

    // A flower that fails to draw leaves the rest of the seat drawn.
    struct FailingFlowers : ITileRenderer {
        int drawn = 0;
        void DrawTile(HDC, const CTileSprite& tile) override
        {
            if (tile.GetCode() == 0x501)
                throw std::runtime_error("flower");
            ++drawn;
        }
    } renderer;
    host.renderer = &renderer;
    obj->GetOwnPlayer()->Draw(nullptr);
    // The hand had 14 tiles and one went to the flowers, so 13 draws must succeed. The exception
    // for the flower has to be caught inside Draw, as it would otherwise end the test here.
    EXPECT_EQ(renderer.drawn, 13);
    // The renderer is a local of this test, while host and object are destroyed later with the
    // fixture.
    host.renderer = nullptr;
}

TEST_F(TableTest, UpdatesForOtherSeatsAndSpectatorsChangeNothing)
{
    Start(0, 0, kWinning);
    // The update is addressed to seat 2 and the own seat is 0, so it is ignored with 1 and no
    // button appears.
    EXPECT_EQ(obj->OnHandUpdate(Msg(0x35114, {2, 1, 0x30, 0}).get()), 1);
    EXPECT_TRUE(host.buttons.empty());
    host.spectator = true;
    EXPECT_EQ(Update(0x30), 1);
    EXPECT_TRUE(host.buttons.empty());
    EXPECT_EQ(obj->OnHandUpdate(Msg(0x35114, {0, 1}).get()), 1);
}

TEST_F(TableTest, RemainingOfKindNeverBelowZero)
{
    Start(0, 0, {0x301, 0x302, 0x303, 0x304});
    obj->CountOwnKinds();
    EXPECT_EQ(obj->RemainingOfKind(0x301), 0);
    obj->AddSeenCount(0x301, 2);
    // Four copies held and two more counted as seen make six, against the four that exist of a
    // kind. The result stops at zero instead of becoming -2.
    EXPECT_EQ(obj->RemainingOfKind(0x301), 0);
    EXPECT_EQ(obj->RemainingOfKind(0x011), 4);
}

namespace {

// A table snapshot with every count given and the rest zero.
struct Snapshot {
    // Has the full 561 words, since a shorter snapshot is refused. Tests use w for word indices
    // and Set for byte offsets: byte 164 is word 41, directly after the four hand counts at words
    // 37 to 40.
    std::vector<std::uint32_t> w = std::vector<std::uint32_t>(561, 0);
    void Set(std::size_t byteOffset, std::uint32_t v) { w[byteOffset / 4] = v; }
};

}  // namespace

TEST_F(TableTest, SnapshotRebuildsWallsHandsMeldsDiscardsAndFlowers)
{
    Start(0, 0, kWinning);
    Snapshot s;
    s.w[0] = 4;
    s.w[1] = 1;
    s.w[13] = 0;
    s.w[14] = 6;
    for (int i = 0; i < 4; ++i)
        s.w[15 + i] = 17;
    s.w[19] = 0x511;  // indicator
    s.w[20] = 5;
    s.w[37] = 11;     // own hand
    for (int i = 0; i < 11; ++i)
        s.Set(164 + 4 * i, kWinning[static_cast<std::size_t>(i)]);
    s.w[61] = 1;      // own meld: a pung of red dragons
    // A meld has the same form as in a win declaration: tiles 12 bytes apart and the type at byte
    // 48. The seat and code of its claimed tile are stored separately, from byte 2100.
    for (int j = 0; j < 3; ++j)
        s.Set(260 + 12 * j, 0x401 + j);
    s.Set(260 + 48, kMeldPung);
    s.Set(2100, 0x403);  // its claimed tile, from seat 2
    s.Set(2104, 2);
    s.w[273 + 1] = 3; // seat 1 discards
    // Each seat has 192 bytes of discards, so seat 1 starts at 1108 + 192. Flowers take 32 bytes a
    // seat, which puts seat 2's at 1892 + 64.
    for (int k = 0; k < 3; ++k)
        s.Set(1108 + 192 + 4 * k, 0x231 + k);
    s.w[37 + 1] = 13;
    s.w[469 + 2] = 1; // seat 2 flower
    s.Set(1892 + 64, 0x521);
    s.w[37 + 2] = 13;
    s.w[37 + 3] = 13;
    // Names a tile that is already among seat 1's discards. The restore has to make it the current
    // tile as well, with seat 1 as the last to discard.
    s.w[7] = 1;       // last discard: seat 1's 0x233
    s.w[8] = 0x233;
    ASSERT_TRUE(obj->RestoreTable(Msg(0x3511D, s.w).get()));
    CMahjongClientPlayer* own = obj->GetOwnPlayer();
    EXPECT_EQ(own->GetHandCount(), 11);
    EXPECT_EQ(own->GetMeldCount(), 1);
    EXPECT_EQ(own->GetMeldTile(0, 2)->GetCode(), 0x403u);
    EXPECT_EQ(own->GetMeldClaim(0).code, 0x403u);
    EXPECT_EQ(own->GetMeldClaim(0).source, 2);
    // The seat has one meld, so index 1 has no claim. That is reported as source -1, because 0
    // would name a seat.
    EXPECT_EQ(own->GetMeldClaim(1).source, -1);
    EXPECT_EQ(obj->GetClientPlayer(1)->GetDiscardCount(), 3);
    EXPECT_EQ(obj->GetClientPlayer(1)->GetHandCount(), 13);
    EXPECT_EQ(obj->GetClientPlayer(2)->GetFlowerCount(), 1);
    ASSERT_NE(obj->GetHunIndicator(), nullptr);
    EXPECT_EQ(obj->GetHunIndicator()->GetCode(), 0x511u);
    EXPECT_EQ(obj->GetLastDiscardSeat(), 1);
    ASSERT_NE(obj->GetCurrentTile(), nullptr);
    EXPECT_EQ(obj->GetCurrentTile()->GetCode(), 0x233u);
    EXPECT_EQ(obj->GetSeenCount(0x231), 3);  // three copies of one kind
}

TEST_F(TableTest, TheWatchFlagStartsSetForEveryoneWhoDoesNotPlay)
{
    struct Case {
        bool spectator;
        bool noPlayRole;
        std::uint32_t watch;
    };
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}}) {
        host.spectator = c.spectator;
        host.noPlayRole = c.noPlayRole;
        Start(0, 0, kWinning);
        EXPECT_EQ(obj->GetWatchFlag(), c.watch) << c.spectator << c.noPlayRole;
    }
}

TEST_F(TableTest, SnapshotShowsNoWallBeforeASeatWhoseHandIsOver)
{
    // Between hands (phase 0, a round under way): the seats whose hands
    // are over lose their walls; when the own hand is over every wall goes.
    struct Case {
        std::uint32_t ownState;
        std::uint32_t seat2State;
        bool shown[4];
    };
    const Case cases[] = {
        {0, 0x02, {true, true, false, true}},
        {0x02, 0, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        Start(0, 0, kWinning);
        Snapshot s;
        s.w[1] = 1;
        for (int i = 0; i < 4; ++i)
            s.w[15 + i] = 17;
        s.w[21 + 0] = c.ownState;
        s.w[21 + 2] = c.seat2State;
        ASSERT_TRUE(obj->RestoreTable(Msg(0x3511D, s.w).get()));
        for (int seat = 0; seat < 4; ++seat) {
            const std::int32_t start = obj->GetWallStart(obj->GetClientPlayer(seat));
            // A wall of 17 stacks of two tiles takes 34 slots from the seat's start. Every slot is
            // checked, so a wall that is partly hidden fails.
            for (std::int32_t slot = start; slot < start + 34; ++slot)
                ASSERT_EQ(obj->IsStackShown(slot), c.shown[seat])
                    << "own state " << c.ownState << ", seat " << seat << ", slot " << slot;
        }
    }
}

TEST_F(TableTest, SnapshotCountsBeyondTheTableAreHeldToIt)
{
    Start(0, 0, kWinning);
    Snapshot s;
    s.w[0] = 1;
    s.w[1] = 1;
    for (int i = 0; i < 4; ++i)
        s.w[15 + i] = 17;
    for (int seat = 0; seat < 4; ++seat) {
        // Each count is beyond what a seat can hold, and 0xFFFFFFFF would be -1 if read as signed.
        // The restore holds them to 14 tiles, 4 melds and 8 flowers, and still accepts the
        // snapshot.
        s.w[37 + seat] = 1000;
        s.w[61 + seat] = 9;
        s.w[273 + seat] = 0xFFFFFFFF;
        s.w[469 + seat] = 100;
    }
    host.sent.clear();
    ASSERT_TRUE(obj->RestoreTable(Msg(0x3511D, s.w).get()));
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_LE(obj->GetClientPlayer(seat)->GetHandCount(), 14);
        EXPECT_LE(obj->GetClientPlayer(seat)->GetMeldCount(), 4);
        EXPECT_LE(obj->GetClientPlayer(seat)->GetFlowerCount(), 8);
    }
    // Phase 1: the deal is acknowledged at once.
    const auto sent = host.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 0x80035112u);
    // A short snapshot is refused whole.
    EXPECT_FALSE(obj->RestoreTable(Msg(0x3511D, {4, 1, 0}).get()));
}

TEST_F(TableTest, WildTileMessageTakesOneOfThreePaths)
{
    Start(0, 0, kWinning);
    const int wallBefore = obj->GetWallFront();
    // Nothing shown and no value: nothing changes.
    obj->OnHunTile(Msg(0x35113, {0, 0, 0, 0, 0}).get());
    EXPECT_EQ(obj->GetHunValue(), 0u);
    EXPECT_EQ(obj->GetHunIndicator(), nullptr);
    // A value without an indicator.
    obj->OnHunTile(Msg(0x35113, {0, 0, 3, 0, 0}).get());
    // With word 3 at zero, word 2 is the wild value itself. With word 3 set, word 2 is the
    // indicator's code and the value is taken from word 4, as with 0x241 and 0x250 below.
    EXPECT_EQ(obj->GetHunValue(), 3u);
    EXPECT_EQ(obj->GetHunIndicator(), nullptr);
    EXPECT_EQ(obj->GetWallFront(), wallBefore);
    // An indicator drawn from the wall, flown to its point, counted as seen.
    host.pauses.clear();
    obj->OnHunTile(Msg(0x35113, {0, 0, 0x241, 1, 0x250}).get());
    ASSERT_NE(obj->GetHunIndicator(), nullptr);
    EXPECT_EQ(obj->GetHunIndicator()->GetCode(), 0x241u);
    EXPECT_EQ(obj->GetHunValue(), 0x250u);
    EXPECT_EQ(obj->GetSeenCount(0x241), 1);
    ASSERT_EQ(host.pauses.size(), 1u);
    // Reading pauses for as long as the indicator flies, so the next message finds it in place.
    EXPECT_EQ(host.pauses[0], DefaultTableLayout().hunTile.Duration());
    EXPECT_EQ(obj->GetHunIndicator()->X(), DefaultTableLayout().hunTilePoint.x);
}

// Which tiles a draw puts on the table, and with what alpha.
struct BlendRecorder : ITileRenderer {
    // Plain draws are noted with alpha 255, blended ones with their own. One list for both keeps
    // the order in which the tiles were drawn.
    std::vector<std::pair<std::uint32_t, int>> drawn;
    void DrawTile(HDC, const CTileSprite& tile) override { drawn.emplace_back(tile.GetCode(), 255); }
    void DrawTileBlended(HDC, const CTileSprite& tile, std::uint8_t alpha) override
    {
        drawn.emplace_back(tile.GetCode(), alpha);
    }
    // Each backing with the number of tiles drawn before it.
    struct Backing {
        kel::QVRect box;
        int alpha;
        std::size_t after;
    };
    std::vector<Backing> backings;
    void DrawCurrentBacking(HDC, const kel::QVRect& box, std::uint8_t alpha) override
    {
        backings.push_back({box, alpha, drawn.size()});
    }
};

TEST_F(TableTest, TheCurrentTileStandsCentredOnItsBackingOnlyWhileOneIsShown)
{
    Start(0, 0, kWinning);
    BlendRecorder recorder;
    host.renderer = &recorder;
    obj->Draw(nullptr);
    EXPECT_TRUE(recorder.backings.empty()) << "no current tile, no backing";

    obj->SetCurrentTile(1, 0x233, nullptr);
    const std::uint32_t orient = obj->GetCurrentOrientation();
    // The orientation is used below as an index into the boxes of the layout, which kNoOrientation
    // must not be.
    ASSERT_NE(orient, CMahjongClientObj::kNoOrientation);
    recorder.drawn.clear();
    obj->Draw(nullptr);
    host.renderer = nullptr;
    ASSERT_EQ(recorder.backings.size(), 1u);
    const kel::QVRect box = host.GetLayout().currentTile[orient];
    EXPECT_EQ(recorder.backings[0].box.left, box.left);
    EXPECT_EQ(recorder.backings[0].box.top, box.top);
    EXPECT_EQ(recorder.backings[0].box.right, box.right);
    EXPECT_EQ(recorder.backings[0].box.bottom, box.bottom);
    EXPECT_EQ(recorder.backings[0].alpha, 200);
    // The tile itself comes last, over its backing, in the box's middle.
    ASSERT_FALSE(recorder.drawn.empty());
    EXPECT_EQ(recorder.drawn.back().first, 0x233u);
    // The backing notes how many tiles were drawn before it. One less than the total means that
    // just the current tile followed, so it lies on top of its backing.
    EXPECT_EQ(recorder.backings[0].after, recorder.drawn.size() - 1);
    const CTileSprite* tile = obj->GetCurrentTile();
    EXPECT_EQ(tile->X() + tile->Width() / 2, box.left + box.Width() / 2);
    EXPECT_EQ(tile->Y() + tile->Height() / 2, box.top + box.Height() / 2);
}

TEST_F(TableTest, TheLandedWildIndicatorIsBlendedAtItsAlpha)
{
    Start(0, 0, kWinning);
    obj->OnHunTile(Msg(0x35113, {0, 0, 0x241, 1, 0x250}).get());
    ASSERT_NE(obj->GetHunIndicator(), nullptr);
    // Ends the flight from the wall, so that the draw below shows the indicator as it looks once
    // it has landed.
    obj->GetHunIndicator()->StopMove();
    BlendRecorder recorder;
    host.renderer = &recorder;
    obj->Draw(nullptr);
    host.renderer = nullptr;
    const auto indicator = std::find_if(recorder.drawn.begin(), recorder.drawn.end(),
                                        [](const std::pair<std::uint32_t, int>& d) { return d.first == 0x241; });
    ASSERT_NE(indicator, recorder.drawn.end());
    EXPECT_EQ(indicator->second, 150);
}

TEST_F(TableTest, WallBuildPausesReadingUnlessTheFirstThrowWaits)
{
    Start(0, 0, kWinning);
    const TableLayout& t = DefaultTableLayout();
    host.pauses.clear();
    obj->Reset();
    obj->OnWallBuild(Msg(0x35110, {0, 0, 17, 17, 17, 17}).get());
    ASSERT_EQ(host.pauses.size(), 1u);
    // The pause covers both wall animations, the shuffle and the push that follows it.
    EXPECT_EQ(host.pauses[0], t.shuffle.Duration() + t.pushTile.Duration());
    host.firstThrow = true;
    host.pauses.clear();
    obj->Reset();
    obj->OnWallBuild(Msg(0x35110, {0, 0, 17, 17, 17, 17}).get());
    EXPECT_TRUE(host.pauses.empty());
    // Counts beyond the wall are refused, not dealt from memory past it.
    obj->Reset();
    // One count is far too large and one would be -1 as a signed number. The walls that result
    // must fit in the slots, counted as two tiles to a stack.
    obj->OnWallBuild(Msg(0x35110, {0, 0, 500, 0xFFFFFFFF, 17, 17}).get());
    std::int32_t stacks = 0;
    for (int s = 0; s < 4; ++s)
        stacks += obj->GetClientPlayer(s)->GetWallStacks();
    EXPECT_LE(2 * stacks, obj->GetWallSlotCount());
}

TEST_F(TableTest, WinShowOfTheHandAndOfTheWinningTile)
{
    Start(0, 1, std::vector<std::uint32_t>(kWinning.begin(), kWinning.begin() + 13));
    Discard(3, 0x303);
    // Another kind: the winning tile is taken from the source's discards.
    obj->OnWinShow(Msg(0x8003511C, {0, 3, 0x303, 0, 2, 0, 0}, 1).get());
    CMahjongClientPlayer* own = obj->GetOwnPlayer();
    // The winning tile moves from the discards to the hand. Were it copied, seat 3 would keep a
    // discard and the tile would be on the table twice.
    EXPECT_EQ(obj->GetClientPlayer(3)->GetDiscardCount(), 0);
    EXPECT_EQ(own->GetHandCount(), 14);
    EXPECT_EQ(own->GetWinKind(), 2);

    // Kind 0: seat 2's hand is shown for the duration, listen state 3.
    host.pauses.clear();
    std::vector<std::uint32_t> body = {2, 2, 0x041, 0, 0, 13, 1000};
    for (int i = 0; i < 13; ++i)
        body.push_back(0x012 + 0x10 * static_cast<std::uint32_t>(i % 8));
    obj->OnWinShow(Msg(0x8003511C, body, 0).get());
    EXPECT_EQ(obj->GetClientPlayer(2)->GetListenState(), 3);
    ASSERT_EQ(host.pauses.size(), 1u);
    // The pause is the last of the seven words before the codes, 1000 here.
    EXPECT_EQ(host.pauses[0], 1000u);
    EXPECT_NE(obj->GetClientPlayer(2)->GetHandTile(0)->GetCode(), 0u);
    // A count beyond the hand reads no further than the hand holds.
    body[5] = 5000;
    obj->OnWinShow(Msg(0x8003511C, body, 0).get());
    SUCCEED();
}

namespace {

// A renderer whose claim effects have six frames.
struct EffectRenderer : ITileRenderer {
    void DrawTile(HDC, const CTileSprite&) override {}
    std::int32_t ClaimEffectFrames(std::int32_t kind) override { return kind >= 1 && kind <= 3 ? 6 : 0; }
};

// Counts the timeline's entries of one group. Zero tells a test that such an animation has ended
// or was taken off, which is what the settling loops wait for.
int CountGroup(CAnimTimeline& timeline, std::uint32_t group)
{
    int n = 0;
    for (int i = 0; i < timeline.GetCount(); ++i) {
        AnimEntry* e = timeline.GetAt(i);
        if (e && e->group == group)
            ++n;
    }
    return n;
}

}  // namespace

TEST_F(TableTest, ClaimEffectPlaysOverTheMeldAndGoesWithItsPlayer)
{
    CAnimTimeline timeline;
    EffectRenderer renderer;
    host.timeline = &timeline;
    host.renderer = &renderer;
    std::vector<std::uint32_t> hand = {0x001, 0x011, 0x021, 0x041, 0x051, 0x061, 0x101,
                                       0x131, 0x161, 0x201, 0x231, 0x401, 0x402};
    Start(0, 1, hand);
    Discard(3, 0x403);
    kel::ClaimEvent peng;
    peng.seat = 0;
    peng.code = 0x403;
    peng.codes[0] = 0x401;
    peng.codes[1] = 0x402;
    peng.codes[2] = 0x403;
    peng.count = 3;
    CMahJongTile* tiles[4] = {};
    ASSERT_NE(obj->OnPeng(peng, tiles), nullptr);
    ASSERT_EQ(CountGroup(timeline, 73), 1);
    const AnimEntry* e = nullptr;
    for (int i = 0; i < timeline.GetCount(); ++i)
        if (timeline.GetAt(i)->group == 73)
            e = timeline.GetAt(i);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->interval, 200u);
    EXPECT_EQ(e->lastFrame + 1, 18u);  // three rounds of six frames
    EXPECT_EQ(e->user, 2u);            // peng

    // The rest of the hand closes up once the meld has been shown.
    ASSERT_EQ(CountGroup(timeline, 41), 1);

    // The object going away takes the effect's and the hand's entries with
    // it.
    obj.reset();
    EXPECT_EQ(CountGroup(timeline, 73), 0);
    EXPECT_EQ(CountGroup(timeline, 41), 0);
    // Timeline and renderer are locals that end with this test, before the fixture's host does, so
    // the host must not keep pointing to them.
    host.timeline = nullptr;
    host.renderer = nullptr;
}

TEST_F(TableTest, AHandStandsUpOnlyOnceItsDiscardHasLanded)
{
    CAnimTimeline timeline;
    host.timeline = &timeline;
    Start(0, 0, kWinning);
    // Runs the timeline in steps of 50 until the group has no entries left. The limit of 500 steps
    // ends the loop even if an animation never finishes, so that the checks after it fail instead
    // of the test hanging.
    auto settle = [&](std::uint32_t group) {
        for (int i = 0; i < 500 && CountGroup(timeline, group) > 0; ++i)
            timeline.Tick(50);
    };
    // Lets the animations left from the start run out first, so that the places recorded below are
    // those of a hand at rest.
    for (int i = 0; i < 500 && timeline.GetCount() > 0; ++i)
        timeline.Tick(50);
    CMahjongClientPlayer* own = obj->GetOwnPlayer();
    auto xs = [&] {
        // Keyed by the tile, not by its index: once the first tile is gone, every other one has a
        // new index but should still stand at the same x.
        std::map<const CMahJongTile*, std::int32_t> at;
        for (std::int32_t i = 0; i < own->GetHandCount(); ++i)
            at[own->GetHandTile(i)] = static_cast<const CTileSprite*>(own->GetHandTile(i))->X();
        return at;
    };
    const auto before = xs();

    // The first tile goes from inside the hand: the others keep their places
    // (and the gap) while it flies.
    Discard(0, 0x001);
    ASSERT_EQ(own->GetHandCount(), 13);
    for (const auto& [tile, x] : xs())
        EXPECT_EQ(x, before.at(tile));
    // The closing up is already waiting as an entry of group 41 while the discard flies, although
    // no tile has moved.
    EXPECT_EQ(CountGroup(timeline, 41), 1);

    // Landed: the hand stands again, closed up from the last slot down.
    settle(12);
    settle(41);
    const CSeatGeometry geo = own->Geometry();
    for (std::int32_t i = 0; i < own->GetHandCount(); ++i) {
        std::int32_t x = 0, y = 0;
        // The row is filled from its last slot down, so the gap is left at the far end. With a
        // largest hand of 14, tile 0 stands in slot 13 and tile 12 in slot 1.
        geo.GetTileRect(own->GetLargestHand() - 1 - i, x, y);
        EXPECT_EQ(static_cast<const CTileSprite*>(own->GetHandTile(i))->X(), x) << i;
    }
    host.timeline = nullptr;
}

// A replacement that leaves the own hand short of its discard puts the
// hand in order: the other tiles slide to their new slots while the drawn
// one flies in, and all come to rest in order.
TEST_F(TableTest, TheOwnHandSlidesIntoOrderOnADrawThatSortsIt)
{
    CAnimTimeline timeline;
    host.timeline = &timeline;
    std::vector<std::uint32_t> hand(kWinning.begin(), kWinning.begin() + 13);
    // Puts a flower where 0x031 would be. Laying it out leaves 12 tiles, and the replacement drawn
    // later is that same 0x031, which belongs in the middle of the sorted hand.
    hand[3] = 0x501;
    Start(0, 1, hand);
    auto settle = [&] {
        for (int i = 0; i < 2000 && timeline.GetCount() > 0; ++i)
            timeline.Tick(50);
    };
    settle();
    ASSERT_NE(obj->OnFlower(kel::FlowerEvent{0, 0x501}), nullptr);
    settle();
    CMahjongClientPlayer* own = obj->GetOwnPlayer();
    ASSERT_EQ(own->GetHandCount(), 12);

    const CMahJongTile* drawn = obj->OnDrawTile(kel::DrawEvent{0, 1, 0, 0, 0x031});
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(own->GetHandCount(), 13);
    // The nine tiles above the new one move down a slot; the three below it
    // stay where they stand.
    int sliding = 0;
    for (std::int32_t i = 0; i < own->GetHandCount(); ++i) {
        const auto* t = static_cast<const CTileSprite*>(own->GetHandTile(i));
        if (t == drawn || !t->IsAnimating())
            continue;
        EXPECT_EQ(t->GetAnimKind(), static_cast<std::uint32_t>(kMoveSort)) << i;
        ++sliding;
    }
    // Above 0x031 are five wan from 0x041 to 0x081, three tiao and the east, nine tiles in all.
    // The drawn tile is left out of the count since it flies in with a move of its own.
    EXPECT_EQ(sliding, 9);

    settle();
    const CSeatGeometry geo = own->Geometry();
    for (std::int32_t i = 0; i < own->GetHandCount(); ++i) {
        const auto* t = static_cast<const CTileSprite*>(own->GetHandTile(i));
        std::int32_t x = 0, y = 0;
        geo.GetTileRect(own->GetLargestHand() - 1 - i, x, y);
        EXPECT_EQ(t->X(), x) << i;
        EXPECT_EQ(t->Y(), y) << i;
        if (i > 0) {
            EXPECT_LT(own->GetHandTile(i - 1)->GetCode(), t->GetCode()) << i;
        }
    }
    host.timeline = nullptr;
}

namespace {

// A renderer that records the win show's frames.
struct WinShowRenderer : ITileRenderer {
    void DrawTile(HDC, const CTileSprite&) override {}
    void DrawWinShow(HDC, std::int32_t orientation, std::int32_t frame) override
    {
        shows.push_back({orientation, frame});
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> shows;
};

// The ready notice 0x80035103 as the frame receives it: the seat, a player
// word, the open-hand flag, the following player word, the banker, four
// round words and the banker's pending score.
QVMsgFramePtr ReadyNotice(std::uint32_t seat, std::uint32_t open, std::uint32_t banker)
{
    // The message needs all of its 14 words to be accepted. 11 to 14 are values that are easy to
    // recognise in GetRoundWord, and 250 in word 9 is the pending score of the banker named in
    // word 4.
    return GameMsg::Words(0x80035103, 1, {seat, 7, open, 0, banker, 11, 12, 13, 14, 250, 0, 0, 0, 0});
}

}  // namespace

TEST_F(TableTest, ReadyNoticeOfAnySeatEndsItsHand)
{
    struct Case {
        std::int32_t seat;  // the own seat is 0
        bool own;
    };
    for (const Case c : {Case{2, false}, Case{0, true}}) {
        SCOPED_TRACE(c.seat);
        Start(0, 0, kWinning);
        CMahjongClientPlayer* p = obj->GetClientPlayer(c.seat);
        p->SetState(0x04 | 0x20);  // offline, in trustee
        p->SetPanelAlpha(CMahjongClientPlayer::kPanelDimmed);
        const std::int32_t stacksShown = [&] {
            std::int32_t n = 0;
            for (std::int32_t slot = 0; slot < 144; ++slot)
                n += obj->IsStackShown(slot) ? 1 : 0;
            return n;
        }();
        // Some stacks have to be visible before the notice, or the checks further down that stacks
        // are hidden would prove nothing.
        ASSERT_GT(stacksShown, 0);

        obj->OnHandEnd(ReadyNotice(static_cast<std::uint32_t>(c.seat), 1, 3).get());
        EXPECT_TRUE(p->GetState() & 0x02);
        // The notice sets bit 0x02 and clears the offline and trustee bits in one go, and the
        // dimmed panel returns to normal with them.
        EXPECT_FALSE(p->GetState() & (0x04 | 0x20));
        EXPECT_EQ(p->GetPanelAlpha(), CMahjongClientPlayer::kPanelNormal);
        EXPECT_EQ(p->GetOpenHand(), 1);
        EXPECT_EQ(obj->GetBanker(), 3);
        // The seat's own stacks go; another seat's notice leaves the rest.
        const std::int32_t start = obj->GetWallStart(p);
        for (std::int32_t slot = start; slot < start + 2 * p->GetWallStacks(); ++slot)
            EXPECT_FALSE(obj->IsStackShown(slot)) << slot;
        if (c.own) {
            // Round words, watch flag and pending score are taken over with the own seat's notice.
            // The same words in another seat's notice leave them at zero, because the own hand is
            // still being played.
            EXPECT_EQ(obj->GetRoundWord(0), 11u);
            EXPECT_EQ(obj->GetWatchFlag(), 1u);
            EXPECT_EQ(obj->GetClientPlayer(3)->GetPendingScore(), 250);
            EXPECT_TRUE(p->IsOwnSeat());
        } else {
            EXPECT_FALSE(p->IsOwnSeat());
            EXPECT_EQ(obj->GetRoundWord(0), 0u);
            EXPECT_EQ(obj->GetWatchFlag(), 0u);
            EXPECT_EQ(HandCount(*obj, 0), 14);  // the own hand plays on
            EXPECT_TRUE(obj->IsStackShown(obj->GetWallStart(obj->GetClientPlayer(0))));
        }
    }
}

TEST_F(TableTest, WinShowDrawsItsPictureAtTheWinnersSide)
{
    CAnimTimeline timeline;
    WinShowRenderer renderer;
    host.timeline = &timeline;
    host.renderer = &renderer;
    Start(0, 0, kWinning);
    std::vector<std::uint32_t> body = {1, 1, 0x041, 0, 0, 13, 1000};
    for (int i = 0; i < 13; ++i)
        body.push_back(0x012 + 0x10 * static_cast<std::uint32_t>(i % 8));
    obj->OnWinShow(Msg(0x8003511C, body, 0).get());
    AnimEntry* show = nullptr;
    for (int i = 0; i < timeline.GetCount(); ++i) {
        if (timeline.GetAt(i) && timeline.GetAt(i)->group == 53)
            show = timeline.GetAt(i);
    }
    ASSERT_NE(show, nullptr);
    // The picture runs one frame behind the entry's count, never below 0.
    const std::int32_t side = obj->GetClientPlayer(1)->GetOrientation();
    // The entry's frame is set by hand and drawn directly, without running the timeline. Frame 0
    // and frame 1 both show picture 0, and frame 4 shows picture 3.
    for (const auto& [frame, drawn] : {std::pair<std::uint32_t, std::int32_t>{0, 0}, {1, 0}, {4, 3}}) {
        show->frame = frame;
        renderer.shows.clear();
        obj->OnAnimDraw(nullptr, show);
        ASSERT_EQ(renderer.shows.size(), 1u);
        EXPECT_EQ(renderer.shows[0], std::make_pair(side, drawn));
    }
    // The wall animations draw no win picture.
    AnimEntry wall = *show;
    wall.group = 21;
    renderer.shows.clear();
    obj->OnAnimDraw(nullptr, &wall);
    EXPECT_TRUE(renderer.shows.empty());
    host.timeline = nullptr;
    host.renderer = nullptr;
    obj.reset();
}

TEST_F(TableTest, SnapshotKeepsScoresAndShadesTheDiscardsOfAReadyHand)
{
    Start(0, 0, kWinning);
    Snapshot s;
    s.w[0] = 4;
    s.w[1] = 1;
    for (int i = 0; i < 4; ++i)
        s.w[15 + i] = 17;
    for (int seat = 0; seat < 4; ++seat)
        s.w[37 + static_cast<std::size_t>(seat)] = 13;
    // Seat 1 declared a ready hand with its third discard; seat 2 did not.
    for (std::size_t seat : {1u, 2u}) {
        s.w[273 + seat] = 4;
        for (std::size_t k = 0; k < 4; ++k)
            s.Set(1108 + 192 * seat + 4 * k, 0x011 + 0x10 * static_cast<std::uint32_t>(k) + seat);
        // Both seats name the third discard here, but seat 1 alone has its ready state set in word
        // 26. Its first three discards become unselectable and the fourth stays free; for seat 2
        // the number has no effect.
        s.w[521 + seat] = 3;
    }
    s.w[25 + 1] = 1;
    s.w[505 + 1] = 1200;
    s.w[509 + 1] = 7;
    s.w[513 + 1] = 5;
    s.w[517 + 1] = 2;
    ASSERT_TRUE(obj->RestoreTable(Msg(0x3511D, s.w).get()));
    for (int seat : {1, 2}) {
        CMahjongClientPlayer* p = obj->GetClientPlayer(seat);
        ASSERT_EQ(p->GetDiscardCount(), 4);
        for (int k = 0; k < 4; ++k) {
            const bool shaded = seat == 1 && k < 3;
            EXPECT_EQ(static_cast<CTileSprite*>(p->GetDiscardTile(k))->IsSelectable(), !shaded)
                << "seat " << seat << " discard " << k;
        }
    }
    CMahjongClientPlayer* p1 = obj->GetClientPlayer(1);
    EXPECT_EQ(p1->GetScoreTotal(), 1200);
    EXPECT_EQ(p1->GetNewValue(), 7);
    EXPECT_EQ(p1->GetWins(), 5);
    EXPECT_EQ(p1->GetLosses(), 2);
}

TEST_F(TableTest, WatchedHandTakesTheSeatsCodesAndItsDrawnTile)
{
    // Body: the watched seat, the seat shown, its open-hand flag, n, then
    // n codes of which the first is the drawn one.
    struct Case {
        std::uint32_t seat;  // seat 1 is the banker with 14 tiles
        std::uint32_t n;
        bool drawnApart;
    };
    for (const Case c : {Case{1, 14, true}, Case{2, 13, false}}) {
        SCOPED_TRACE(c.n);
        Start(0, 1, std::vector<std::uint32_t>(kWinning.begin(), kWinning.begin() + 13));
        std::vector<std::uint32_t> body = {c.seat, c.seat, 1, c.n};
        // The last digit rises after eight codes, from 0x012 to 0x013 at i = 8, so every tile is a
        // different copy and 0x012 occurs once. This lets the check below recognise the drawn tile
        // by its code.
        for (std::uint32_t i = 0; i < c.n; ++i)
            body.push_back(0x012 + 0x10 * (i % 8) + (i / 8));
        obj->ShowSeatHand(Msg(0x80035107, body, 0).get());
        CMahjongClientPlayer* p = obj->GetClientPlayer(static_cast<std::int32_t>(c.seat));
        // The watched seat is treated as an own one from here on, although the host's own seat is
        // still 0.
        EXPECT_TRUE(p->IsOwnSeat());
        EXPECT_EQ(p->GetOpenHand(), 1);
        std::uint32_t codes[14] = {};
        const std::int32_t n = p->GetHandCodes(codes, 14);
        ASSERT_EQ(n, static_cast<std::int32_t>(std::min<std::uint32_t>(c.n, 14)));
        EXPECT_EQ(p->GetDrawnTile() != nullptr && p->GetDrawnTile()->GetCode() == 0x012u, c.drawnApart);
    }
}

TEST_F(TableTest, StoppedWallAnimationsLeaveWholeWallsAtRest)
{
    // The walls of a table without animations, laid at once where they rest.
    Start(0, 0, kWinning);
    obj->Reset();
    obj->OnWallBuild(Msg(0x35110, {0, 0, 17, 17, 17, 17}).get());
    std::vector<std::pair<std::int32_t, std::int32_t>> rest;
    for (std::int32_t slot = 0; slot < 136; ++slot) {
        const auto* tile = dynamic_cast<CTileSprite*>(obj->GetWallTile(slot));
        // A slot without a tile gets -1, which keeps the list aligned with the slot numbers. Four
        // walls of 17 stacks of two make the 136 slots.
        rest.emplace_back(tile ? tile->X() : -1, tile ? tile->Y() : -1);
    }

    // Now built with the shuffle running: stopped mid-way (as a change of
    // seats does), it starts neither the push nor the first dice throw, and
    // the walls stand whole where they rest.
    CAnimTimeline timeline;
    host.timeline = &timeline;
    // Makes a dice throw due after the wall animations, so that the count of zero below shows that
    // stopping did not set it off.
    host.firstThrow = true;
    obj->Reset();
    obj->OnWallBuild(Msg(0x35110, {0, 0, 17, 17, 17, 17}).get());
    EXPECT_EQ(CountGroup(timeline, kel::AnimGroup::kWallShuffle), 1);
    EXPECT_EQ(CountGroup(timeline, kel::AnimGroup::kWallPush), 1);
    // One interval is enough to start the shuffle and move tiles away from their places. Stopping
    // before that would not show whether the walls are put back.
    timeline.Tick(DefaultTableLayout().shuffle.interval);
    obj->StopAnimations();
    EXPECT_EQ(CountGroup(timeline, kel::AnimGroup::kWallShuffle), 0);
    EXPECT_EQ(CountGroup(timeline, kel::AnimGroup::kWallPush), 0);
    EXPECT_EQ(host.diceThrows.load(), 0);
    // Lays the walls anew after the stop. Each tile found must be visible and stand exactly where
    // it stood when built without animations.
    obj->PlaceWalls();
    for (std::int32_t slot = 0; slot < 136; ++slot) {
        const auto* tile = dynamic_cast<CTileSprite*>(obj->GetWallTile(slot));
        if (tile == nullptr)
            continue;
        EXPECT_TRUE(obj->IsStackShown(slot)) << slot;
        EXPECT_EQ(std::make_pair(tile->X(), tile->Y()), rest[static_cast<std::size_t>(slot)]) << slot;
    }
    host.timeline = nullptr;
}

// The player word re-sets the own claim mask only on hands that may end
// with two winners, and only for the own seat.
TEST_F(TableTest, PlayerWordSetsTheOwnClaimMaskOnlyOnDoubleWinHands)
{
    struct Case {
        std::uint32_t flags;
        std::uint32_t seat;
        bool taken;
    };
    for (const Case c : {Case{GameMsg::kOptDoubleWin, 0, true}, Case{0, 0, false},
                         Case{GameMsg::kOptDoubleWin, 2, false}}) {
        Start(0, 1, std::vector<std::uint32_t>(kWinning.begin(), kWinning.begin() + 13), 3, 0x01010101u);
        // The update comes first, because its flags decide whether the hand may end with two
        // winners. The mask message that follows is judged by them: without the flag, or for seat
        // 2, the own mask stays as the start set it.
        Update(c.flags);
        obj->SetClaimMask(Msg(0x3511E, {c.seat, 0x0F0F0F0Fu}).get());
        EXPECT_EQ(obj->GetOwnPlayer()->GetClaimMask(), c.taken ? 0x0F0F0F0Fu : 0x01010101u)
            << "flags " << c.flags << " seat " << c.seat;
    }
}
