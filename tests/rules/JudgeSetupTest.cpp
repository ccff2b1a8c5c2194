// Judge set-up: fans.dat lists, wild-tile tests, statistics, and storing the
// server's fan-list file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/LittleEndian.h"
#include "rules/FanTable.h"
#include "rules/FansFile.h"
#include "rules/MahJongJudge.h"
#include "rules/MahJongObj.h"
#include "tests/rules/RulesTestSupport.h"
#include "tests/support/ScratchFolder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Tests what has to be ready before a hand can be scored: fan lists read from fans.dat text,
// wild-tile checks, tile and meld counts, and a new list file taken from the server. JudgeTest
// writes text to a scratch folder and loads it into a bare judge, with a capture log showing what
// was skipped. SaveFansTest works one level up, on a whole game object that already holds the test
// lists, and feeds it bodies of version, checksum and file text. In both, a fan list is found at
// index mode * 6 + colour.
std::vector<std::int32_t> ParseAll(const char* text, std::vector<int>* results = nullptr)
{
    std::vector<std::int32_t> ids;
    const char* p = text;
    std::int32_t value = -7;
    // The loop ends on 0 only, so it relies on ParseNextInt moving p past bad tokens as well as
    // good ones; a pointer left in place would repeat the same token forever.
    for (int got; (got = CMahJongJudge::ParseNextInt(p, value)) != 0;) {
        if (results)
            results->push_back(got);
        // A negative result marks a bad token, for which value is not taken.
        if (got > 0)
            ids.push_back(value);
    }
    return ids;
}

// The log is set in the constructor, before a test can load anything, so skipped tokens are
// recorded from the first load. It is declared before the judge and therefore outlives it.
class JudgeTest : public ::testing::Test {
protected:
    JudgeTest() { m_Judge.SetLog(&m_Log); }

    // Overwrites fans.dat, so a second call in one test shows what a reload does to the lists of
    // the first. The result is false when the file yields no list.
    bool Load(const std::string& text)
    {
        m_Folder.Write("fans.dat", text);
        return m_Judge.LoadFanLists(m_Folder.File("fans.dat"));
    }

    kel::test::ScratchFolder m_Folder{"rules"};
    CCaptureLog m_Log;
    CMahJongJudge m_Judge;
};

}  // namespace

TEST(JudgeParse, ParseNextIntReadsPlainDecimalIdsOnly)
{
    EXPECT_THAT(ParseAll("47 48 75"), ElementsAre(47, 48, 75));
    EXPECT_THAT(ParseAll("  1   2 \t3  "), ElementsAre(1, 2, 3));
    EXPECT_THAT(ParseAll(""), IsEmpty());
    EXPECT_THAT(ParseAll("   "), IsEmpty());
    std::vector<int> results;
    // A token is judged as a whole: "4x" gives one -1, not a 4 followed by a bad rest. "-1" fails
    // on its sign and 99999999999 does not fit in 32 bits. Six tokens give six results, two of
    // them good.
    EXPECT_THAT(ParseAll("4x 5 -1 abc 99999999999 6", &results), ElementsAre(5, 6));
    EXPECT_THAT(results, ElementsAre(-1, 1, -1, -1, -1, 1));
}

TEST_F(JudgeTest, ConstructionState)
{
    EXPECT_EQ(m_Judge.GetExtraFans(), 0);
    EXPECT_EQ(m_Judge.GetHunValue(), 0xFFFF);
    EXPECT_EQ(m_Judge.GetListenNoQuanQiuRen(), 0);
    EXPECT_EQ(m_Judge.GetKindCode(0).code, 0x00F);
    // Kinds are numbered suit by suit, nine each for suits 0 to 2, then four winds from 27 and
    // three dragons from 31. Kind 33 is thus suit 4, rank 2, and 34 is past the end and has code
    // 0. The F stands where a real tile has its copy digit.
    EXPECT_EQ(m_Judge.GetKindCode(27).code, 0x30F);
    EXPECT_EQ(m_Judge.GetKindCode(33).code, 0x42F);
    EXPECT_EQ(m_Judge.GetKindCode(34).code, 0);
}

TEST_F(JudgeTest, ListsGoByModeAndColor)
{
    EXPECT_TRUE(Load("[mode2]\r\ncolor3=47 48 75\r\n"));
    // Mode 2, colour 3 gives 2 * 6 + 3 = 15.
    EXPECT_THAT(m_Judge.GetFanList(15), ElementsAre(47, 48, 75));
    for (std::int32_t index = 0; index < CMahJongJudge::kFanLists; ++index) {
        if (index != 15) {
            EXPECT_THAT(m_Judge.GetFanList(index), IsEmpty()) << index;
        }
    }
    // Mode 8, colour 5 has index 53, so 54 is just past it. An index outside the table gives an
    // empty list.
    EXPECT_THAT(m_Judge.GetFanList(54), IsEmpty());
    EXPECT_THAT(m_Judge.GetFanList(-1), IsEmpty());

    // Sections and keys ignore case; a new load empties the old lists.
    EXPECT_TRUE(Load("[MODE8]\nColor5 = 34  50 \n[mode0]\ncolor0=\n"));
    EXPECT_THAT(m_Judge.GetFanList(8 * 6 + 5), ElementsAre(34, 50));
    EXPECT_THAT(m_Judge.GetFanList(15), IsEmpty());
}

TEST_F(JudgeTest, UntrustedIdsAreSkippedWithALogLine)
{
    EXPECT_TRUE(Load("[mode0]\ncolor4=62 101 x 80 -3 127 88 67 200 82 83 84 1e2 75\n"));
    // Three of the fourteen tokens remain. 101, 127 and 200 are past the table, 80, 82, 83, 84 and
    // 88 have no predicate, and x, -3 and 1e2 are not plain decimal numbers. Bad tokens do not
    // fail the load.
    EXPECT_THAT(m_Judge.GetFanList(4), ElementsAre(62, 67, 75));
    const std::string log = m_Log.Text();
    EXPECT_THAT(log, HasSubstr("fan 101 cannot be evaluated"));
    EXPECT_THAT(log, HasSubstr("fan 80 cannot be evaluated"));
    EXPECT_THAT(log, HasSubstr("fan 88 cannot be evaluated"));
    EXPECT_THAT(log, HasSubstr("mode0 color4: token is not a fan id"));
}

TEST_F(JudgeTest, EmptyOrMissingFileHasNoLists)
{
    EXPECT_FALSE(Load(""));
    // A key with nothing after the equals sign does not count as a list, even in a file with a
    // valid version.
    EXPECT_FALSE(Load("[Info]\nVersion=5\n[mode3]\ncolor1=\n"));
    EXPECT_FALSE(m_Judge.LoadFanLists(m_Folder.File("absent.dat")));
    m_Judge.SetFansPath(m_Folder.File("absent.dat"));
    // Init loads from the path given to SetFansPath, so a missing file fails it too.
    EXPECT_EQ(m_Judge.Init(), 0);
    // A value with only bad tokens still counts as a list that was sent.
    EXPECT_TRUE(Load("[mode3]\ncolor1=abc\n"));
}

TEST_F(JudgeTest, LongValuesAreCutAt255Characters)
{
    std::string value;
    for (int i = 0; i < 100; ++i)
        value += "61 ";  // 300 characters
    EXPECT_TRUE(Load("[mode1]\ncolor1=" + value + "\n"));
    // The cut at 255 falls exactly between two "61 " groups, so no half number is left over. Index
    // 7 is mode 1, colour 1. The repeated id is kept 85 times: loading does not remove duplicates.
    EXPECT_EQ(m_Judge.GetFanList(7).size(), 85u);  // 255 / 3
}

TEST_F(JudgeTest, TheTestFansDatListsEveryFanByPoints)
{
    ASSERT_TRUE(Load(TestFansText()));
    std::int32_t listed = 0;
    for (std::int32_t mode = 0; mode < CMahJongJudge::kFanModes; ++mode) {
        for (std::int32_t colour = 0; colour < CMahJongJudge::kFanColors; ++colour) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " colour " << colour);
            const std::vector<std::int32_t>& list = m_Judge.GetFanList(mode * 6 + colour);
            for (std::size_t i = 1; i < list.size(); ++i) {
                const std::int32_t a = GetFanInfo(list[i - 1])->points;
                const std::int32_t b = GetFanInfo(list[i])->points;
                // Higher points come first, and equal points go by rising id. As the id must
                // strictly rise, a fan listed twice in a row fails here as well.
                EXPECT_TRUE(a > b || (a == b && list[i - 1] < list[i])) << list[i - 1] << " " << list[i];
            }
            // The fans whose predicate always holds stand only where they hold.
            for (std::int32_t id : list) {
                // Each pair reads as "if it is this fan, the mode or colour must be that one": 十三幺
                // (6) may stand in mode 6 only, 七小对 (18) in mode 5, and 字一色 (10) under colour 1.
                // Other fans pass every pair.
                const bool allowed = (id != 6 || mode == 6) && (id != 18 || mode == 5) &&
                                     (id != 33 || mode == 7) && (id != 47 || mode == 4) &&
                                     (id != 10 || colour == 1) && (id != 48 || colour == 2) &&
                                     (id != 50 || colour == 5);
                EXPECT_TRUE(allowed) << id;
                // Fans that the evaluation itself sets would count twice.
                EXPECT_TRUE(id != 45 && id != 46 && id != 57 && id != 85 && id != 86 && id != 92 && id < 95) << id;
            }
            listed += static_cast<std::int32_t>(list.size());
        }
    }
    // Without a lower limit, empty lists would pass the loops above with nothing checked.
    EXPECT_GT(listed, 500);
    // An empty log means that the loader skipped no token of the test text.
    EXPECT_THAT(m_Log.Text(), IsEmpty());
    EXPECT_EQ(m_Judge.GetFanList(4 * 6 + 1).front(), 81);  // 四方大发财 first
    EXPECT_THAT(m_Judge.GetFanList(6 * 6 + 5), ElementsAre(6, 55, 61));
}

TEST_F(JudgeTest, WildTests)
{
    // The second argument is the wild mode. With 0 nothing is wild, not even the tile that is set
    // next.
    m_Judge.SetRuleFlags(1, 0);
    m_Judge.SetHunTile(0x221);
    EXPECT_FALSE(m_Judge.IsHunCode(0x221));

    m_Judge.SetRuleFlags(1, 1);
    // In mode 1 the value is a suit number, not a tile code: 2 makes the whole of suit 2 wild, so
    // 0x231 matches and 0x131 does not.
    m_Judge.SetHunTile(2);
    EXPECT_TRUE(m_Judge.IsHunCode(0x231));
    EXPECT_TRUE(m_Judge.IsHunKind(2, 8));
    EXPECT_TRUE(m_Judge.IsHunTile(TileRecord{0x231, 2, 3}));
    EXPECT_FALSE(m_Judge.IsHunCode(0x131));
    EXPECT_FALSE(m_Judge.IsHunCode(0));
    m_Judge.SetHunTile(0);  // characters can never be the wild suit
    EXPECT_FALSE(m_Judge.IsHunKind(0, 0));

    m_Judge.SetRuleFlags(1, 2);
    // In mode 2 the value is a tile code whose copy digit is ignored: 0x411 makes 0x413 and 0x414
    // wild, while rank 0 of the same suit stays ordinary.
    m_Judge.SetHunTile(0x411);
    EXPECT_TRUE(m_Judge.IsHunCode(0x413));
    EXPECT_TRUE(m_Judge.IsHunKind(4, 1));
    EXPECT_FALSE(m_Judge.IsHunKind(4, 0));
    EXPECT_TRUE(m_Judge.IsHunTile(TileRecord{0x414, 4, 1}));
    // A record with code 0 is no tile, so it is not wild although its suit and rank match.
    EXPECT_FALSE(m_Judge.IsHunTile(TileRecord{0, 4, 1}));
    // 0xFFFF is also the value of a new judge and means that no wild tile is set.
    m_Judge.SetHunTile(0xFFFF);
    EXPECT_FALSE(m_Judge.IsHunCode(0x413));
}

TEST_F(JudgeTest, CountTileStatsWithExposedMelds)
{
    m_Judge.SetRuleFlags(1, 2);
    m_Judge.SetHunTile(0x401);  // 红中 is wild
    HandRecord hand{};
    // Three melds stand for nine tiles, the kong counting as three, so five tiles remain to be
    // passed in: 9 + 5 = 14.
    hand.meldCount = 3;
    hand.melds[0] = MeldRecord{{{0x011, 0, 1}, {0x021, 0, 2}, {0x031, 0, 3}, {}}, kMeldChow};
    hand.melds[1] = MeldRecord{{{0x301, 3, 0}, {0x302, 3, 0}, {0x303, 3, 0}, {}}, kMeldPung};
    hand.melds[2] = MeldRecord{{{0x181, 1, 8}, {0x182, 1, 8}, {0x183, 1, 8}, {0x184, 1, 8}}, kMeldExposedKong};
    // CountTileStats takes the melds from the current hand, not from its arguments, so the hand
    // has to be set before counting.
    m_Judge.SetCurrentHand(&hand);
    const TileRecord tiles[5] = {{0x402, 4, 0}, {0x241, 2, 4}, {0x242, 2, 4}, {0x011, 0, 1}, {0x403, 4, 0}};
    JudgeStats stats{};
    m_Judge.CountTileStats(tiles, 5, stats);
    // Indexes below are kind numbers: 0x241 is 2 * 9 + 4 = 22, 0x181 is 9 + 8 = 17, 0x301 is 27
    // and the wild 0x402 would be 31.
    EXPECT_EQ(stats.wildCount, 2);
    EXPECT_EQ(stats.kindCount[31], 0);  // wild tiles count only as wild
    EXPECT_EQ(stats.kindCount[1], 2);   // one in hand, one in the chow
    EXPECT_EQ(stats.kindCount[2], 1);
    EXPECT_EQ(stats.kindCount[27], 3);
    EXPECT_EQ(stats.kindCount[17], 4);
    EXPECT_EQ(stats.kindCount[22], 2);
    EXPECT_EQ(stats.suitTiles[0], 4);  // a tile and a chow
    // The kong adds four to its kind but three to its suit, so suit totals keep to the size of a
    // 14-tile hand.
    EXPECT_EQ(stats.suitTiles[1], 3);
    EXPECT_EQ(stats.suitTiles[2], 2);
    EXPECT_EQ(stats.suitTiles[3], 3);
    // Counts suits 0 to 3 from hand and melds together; the wild dragons do not add suit 4. The
    // tile fields below leave the melds out and see suits 0 and 2 only.
    EXPECT_EQ(stats.suitsPresent, 4);
    EXPECT_EQ(stats.tileSuitsPresent, 2);
    EXPECT_EQ(stats.tileSuitTiles[2], 2);
    EXPECT_EQ(stats.tileKinds, 2);
    EXPECT_EQ(stats.tileKindCount[22], 2);
    EXPECT_EQ(stats.noExposedChow, 0);

    // A full hand of 14 reads no melds.
    TileRecord full[14];
    for (int i = 0; i < 14; ++i)
        full[i] = TileRecord{0x101, 1, 0};
    m_Judge.CountTileStats(full, 14, stats);
    EXPECT_EQ(stats.kindCount[9], 14);
    EXPECT_EQ(stats.noExposedChow, 1);
    // Counts beyond a hand are cut to 14.
    m_Judge.CountTileStats(full, 99, stats);
    // The array holds 14 records, so the count must be cut before reading. As stats is not cleared
    // in between, 14 instead of 28 also shows that a call starts from zero.
    EXPECT_EQ(stats.kindCount[9], 14);
}

TEST_F(JudgeTest, CountMeldStatsFromTheGroups)
{
    // A complete hand split up: four sets and a pair.
    const MeldRecord groups[5] = {
        {{{0x011, 0, 1}, {0x021, 0, 2}, {0x031, 0, 3}, {}}, kMeldChow},
        {{{0x261, 2, 6}, {0x271, 2, 7}, {0x281, 2, 8}, {}}, kMeldChow},
        {{{0x411, 4, 1}, {0x412, 4, 1}, {0x413, 4, 1}, {}}, kMeldPung},
        {{{0x141, 1, 4}, {0x142, 1, 4}, {0x143, 1, 4}, {0x144, 1, 4}}, kMeldConcealedKong},
        {{{0x301, 3, 0}, {0x302, 3, 0}, {}, {}}, kMeldPair},
    };
    MeldStats meldStats{};
    JudgeStats stats{};
    m_Judge.CountMeldStats(groups, meldStats, stats);
    EXPECT_EQ(meldStats.chowCount, 2);
    // A kong counts as a pung here, concealed or not.
    EXPECT_EQ(meldStats.pungCount, 2);
    // Chows are indexed by suit and lowest rank: the chow from 0x261 to 0x281 is chow[2][6].
    EXPECT_EQ(meldStats.chow[0][1], 1);
    EXPECT_EQ(meldStats.chow[2][6], 1);
    EXPECT_EQ(meldStats.pung[4][1], 1);
    EXPECT_EQ(meldStats.pung[1][4], 1);
    // Kind 13 is suit 1, rank 4 (9 + 4), and all four kong tiles count.
    EXPECT_EQ(stats.kindCount[13], 4);
    EXPECT_EQ(stats.kindCount[27], 2);
    EXPECT_EQ(stats.kindCount[26], 1);
    EXPECT_EQ(stats.suitsPresent, 5);
    EXPECT_EQ(stats.suitTiles[3], 2);
}

TEST_F(JudgeTest, FillTileRecordGivesAWildTileItsKind)
{
    TileRecord record{0x401, 4, 0};
    // Kind 22 is suit 2, rank 4. The code stays 0x401, so the tile can still be told apart as wild
    // while it stands in for another.
    m_Judge.FillTileRecord(record, 22, 0);
    EXPECT_EQ(record.code, 0x401);
    EXPECT_EQ(record.suit, 2);
    EXPECT_EQ(record.rank, 4);
    m_Judge.FillTileRecord(record, 99, 0);  // no such kind: unchanged
    EXPECT_EQ(record.suit, 2);
}

TEST(FansFile, ByteSumIsSigned)
{
    kel::test::ScratchFolder folder{"rules"};
    folder.Write("a.dat", std::string("\x80\x01", 2));
    // 0x80 counts as -128, and -128 + 1 = -127; unsigned bytes would give 129.
    EXPECT_EQ(FileByteSum(folder.File("a.dat")), -127);
    EXPECT_EQ(FileByteSum(folder.File("missing.dat")), 0);
    // The sum of 381000 does not fit in 16 bits.
    std::string big(3000, '\x7F');
    folder.Write("b.dat", big);
    EXPECT_EQ(FileByteSum(folder.File("b.dat")), 3000 * 127);
}

namespace {

// Every test starts with lists loaded, so a refused file has something to fall back on.
class SaveFansTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseTestFans(m_Obj, m_Folder, m_Log);
        MahJongInitParam param{};
        param.playerCount = 4;
        param.ruleFlags = 0x7F;
        ASSERT_EQ(m_Obj.InitInstance(&param), 1);
    }

    // Builds the body as the server sends it: version at byte 0, checksum at byte 4, both
    // little-endian, then the file text.
    static std::string Body(std::uint32_t version, std::int32_t checksum, const std::string& file)
    {
        std::string body(8, '\0');
        kel::WriteU32LE(&body[0], version);
        kel::WriteU32LE(&body[4], static_cast<std::uint32_t>(checksum));
        return body + file;
    }

    // Works out the checksum apart from FileByteSum. The cast keeps bytes from 0x80 up negative
    // even where plain char is unsigned.
    static std::int32_t Sum(const std::string& bytes)
    {
        std::int32_t sum = 0;
        for (char c : bytes)
            sum += static_cast<signed char>(c);
        return sum;
    }

    int Save(const std::string& body)
    {
        return m_Obj.SaveFansBody(body.data(), static_cast<std::int32_t>(body.size()));
    }

    kel::test::ScratchFolder m_Folder{"rules"};
    CCaptureLog m_Log;
    CMahJongObj m_Obj;
};

}  // namespace

TEST_F(SaveFansTest, StoresTheFileAndReloadsTheLists)
{
    // The two high bytes in the list test two things: they add -80 and -95 to the checksum, and as
    // a token they are no fan id and must be skipped without failing the file.
    const std::string file = "[Info]\r\nVersion=1200\r\n[mode0]\r\ncolor4=62 \xB0\xA1 75\r\n";
    ASSERT_EQ(Save(Body(1200, Sum(file), file)), 1);
    EXPECT_EQ(m_Folder.Read("fans.dat"), file);
    EXPECT_EQ(m_Obj.GetFansVersion(), 1200u);
    EXPECT_EQ(m_Obj.GetFansChecksum(), Sum(file));
    EXPECT_EQ(m_Obj.GetFansChecksum(), FileByteSum(m_Folder.File("fans.dat")));
    EXPECT_THAT(m_Obj.GetJudge()->GetFanList(4), ElementsAre(62, 75));
    // The new file replaces the lists as a whole, so colours it does not name end up empty.
    EXPECT_THAT(m_Obj.GetJudge()->GetFanList(5), IsEmpty());
}

TEST_F(SaveFansTest, RefusalsKeepTheStoredFile)
{
    const std::string before = m_Folder.Read("fans.dat");
    const std::uint32_t version = m_Obj.GetFansVersion();
    const std::string file = "[mode0]\ncolor0=21\n";
    const std::string noLists = "[Info]\nVersion=3\n";
    EXPECT_EQ(Save(Body(5, Sum(file) + 1, file)), 0);  // checksum does not match
    // The checksum is right here; the file is refused because it contains no list.
    EXPECT_EQ(Save(Body(5, Sum(noLists), noLists)), 0);
    EXPECT_EQ(Save(std::string(7, '\0')), 0);  // shorter than its header
    EXPECT_EQ(m_Obj.SaveFansBody(nullptr, 20), 0);
    // SaveFansFile takes the header fields and the text separately, so it has to check the length
    // itself.
    EXPECT_EQ(m_Obj.SaveFansFile(5, 0, file.data(), -1), 0);
    EXPECT_EQ(m_Folder.Read("fans.dat"), before);
    EXPECT_EQ(m_Obj.GetFansVersion(), version);
    EXPECT_FALSE(m_Obj.GetJudge()->GetFanList(4 * 6 + 0).empty());
    const std::string log = m_Log.Text();
    EXPECT_THAT(log, HasSubstr("checksum"));
    EXPECT_THAT(log, HasSubstr("fan-list body of 7 bytes refused"));
}

TEST_F(SaveFansTest, AFileThatCannotBeWrittenIsAFailure)
{
    // The folder is changed after set-up to one that does not exist. The body is valid, so only
    // the write can fail.
    m_Obj.SetDataFolder(m_Folder.File("no/such/folder"));
    const std::string file = "[mode0]\ncolor0=21\n";
    EXPECT_EQ(Save(Body(9, Sum(file), file)), CMahJongObj::kFansNotStored);
    EXPECT_THAT(m_Log.Text(), HasSubstr("after 10 tries"));
    // The version must not move on to a file that was never stored.
    EXPECT_NE(m_Obj.GetFansVersion(), 9u);
}

// A first start has no fans.dat of its own: a body refused then leaves the
// judge with nothing to score by, which ends the game like a failed write.
TEST_F(SaveFansTest, ARefusedBodyWithNoListHeldIsAFailure)
{
    kel::test::ScratchFolder empty{"rules_first_start"};
    CMahJongObj fresh;
    fresh.SetDataFolder(empty.Path());
    fresh.SetLog(&m_Log);
    fresh.SetSaveRetryDelay(0);
    MahJongInitParam param{};
    param.playerCount = 4;
    param.ruleFlags = 0x7F;
    // Set-up fails without lists but still leaves a judge behind, which the saves below load their
    // lists into.
    EXPECT_EQ(fresh.InitInstance(&param), 0);
    ASSERT_NE(fresh.GetJudge(), nullptr);
    const std::string file = "[mode0]\ncolor0=21\n";
    // The same wrong checksum gives 0 at the end of this test, once a list is held. Only the lack
    // of a list turns the refusal into kFansNotStored.
    EXPECT_EQ(fresh.SaveFansFile(5, Sum(file) + 1, file.data(), static_cast<std::int32_t>(file.size())),
              CMahJongObj::kFansNotStored);
    EXPECT_THAT(m_Log.Text(), HasSubstr("no fan list to play with"));
    ASSERT_EQ(fresh.SaveFansFile(5, Sum(file), file.data(), static_cast<std::int32_t>(file.size())), 1);
    // Once lists are held, a refusal keeps them and the game goes on.
    EXPECT_EQ(fresh.SaveFansFile(6, Sum(file) + 1, file.data(), static_cast<std::int32_t>(file.size())), 0);
}
