// Tile codes, the kind index, tile texts and tile closeness.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/MahJongObj.h"
#include "rules/MahJongTile.h"
#include "rules/TileCode.h"

namespace {

// One row: a code and what the tile must show after SetCode. For a refused code the suit, rank and
// texts are those of a cleared tile, so those rows hold 0, 0 and empty strings.
struct CodeCase {
    std::uint32_t code;
    bool ok;
    std::uint32_t suit;
    std::uint32_t rank;
    const char* text;
    const char* debugText;
};

// The copy sits in the low four bits, the rank in the next four and the suit above them: 0x184 is
// suit 1, rank 8, copy 4, and reads 9条 because ranks count from 0. Copy 15 in 0x00F is still
// valid. The refused rows sit just past the limits: 0x331 passes and 0x340 does not, 0x421 passes
// and 0x431 does not.
const CodeCase kCodeCases[] = {
    {0x00F, true, 0, 0, "1万", "1万(0x00F)"},
    {0x011, true, 0, 1, "2万", "2万(0x011)"},
    {0x184, true, 1, 8, "9条", "9条(0x184)"},
    {0x241, true, 2, 4, "5饼", "5饼(0x241)"},
    {0x301, true, 3, 0, "东风", "东风(0x301)"},
    {0x331, true, 3, 3, "北风", "北风(0x331)"},
    {0x421, true, 4, 2, "白板", "白板(0x421)"},
    {0x531, true, 5, 3, "菊", "菊(0x531)"},
    {0x601, true, 6, 0, "春", "春(0x601)"},
    {0x010, false, 0, 0, "", ""},    // copy 0
    {0x091, false, 0, 0, "", ""},    // rank 9 of a number suit
    {0x340, false, 0, 0, "", ""},    // wind rank 4
    {0x431, false, 0, 0, "", ""},    // dragon rank 3
    {0x641, false, 0, 0, "", ""},    // season rank 4
    {0x701, false, 0, 0, "", ""},    // suit 7
    {0x10301, false, 0, 0, "", ""},  // bits above the tile
};

}  // namespace

TEST(TileCode, SetCodeDecodesValidCodesAndRefusesTheRest)
{
    for (const CodeCase& c : kCodeCases) {
        SCOPED_TRACE(c.code);
        CMahJongTile tile(nullptr);
        tile.SetCode(0x111);  // something to clear
        EXPECT_EQ(tile.SetCode(c.code), c.ok ? 1 : 0);
        // A refused code does not leave the earlier 0x111 in place; the tile ends up at code 0.
        EXPECT_EQ(tile.GetCode(), c.ok ? c.code : 0u);
        EXPECT_EQ(tile.GetSuit(), c.suit);
        EXPECT_EQ(tile.GetRank(), c.rank);
        EXPECT_STREQ(tile.GetText(), c.text);
        EXPECT_STREQ(tile.GetDebugText(), c.debugText);
    }
}

TEST(TileCode, GbkNamesAreTheCodePageBytes)
{
    CMahJongTile tile(nullptr);
    ASSERT_EQ(tile.SetCode(0x401), 1);
    // The bytes are spelled out, two for each character, so this check does not depend on the
    // encoding the compiler gives to string literals.
    EXPECT_STREQ(tile.GetText(), "\xBA\xEC\xD6\xD0");  // 红中
}

TEST(TileCode, CodeZeroClearsAndSucceeds)
{
    CMahJongTile tile(nullptr);
    tile.SetHunValue(0x221);
    tile.SetCode(0x221);
    // Code 0 is a request to clear and returns 1, while a refused code such as 0x010 also leaves
    // the tile at 0 but returns 0.
    EXPECT_EQ(tile.SetCode(0), 1);
    EXPECT_EQ(tile.GetCode(), 0u);
    EXPECT_STREQ(tile.GetText(), "");
    EXPECT_EQ(tile.GetHunValue(), 0x221u);  // the own wild value stays
}

TEST(TileCode, SetFromRecordRefusesEmptyAndOutOfRangeRecords)
{
    CMahJongTile tile(nullptr);
    // An empty record is refused here, although SetCode(0) succeeds.
    EXPECT_EQ(tile.SetFromRecord(TileRecord{0, 0, 0}, 0), 0);
    EXPECT_EQ(tile.SetFromRecord(TileRecord{0x3F1, 3, 15}, 0), 0);  // rank past the wind names
    EXPECT_EQ(tile.GetCode(), 0u);
    // A wild tile keeps its own code but shows the kind it stands for.
    EXPECT_EQ(tile.SetFromRecord(TileRecord{0x221, 1, 4}, 0x220), 1);
    EXPECT_EQ(tile.GetCode(), 0x221u);
    // The text follows the record's suit 1 and rank 4, not the code, which by itself would read
    // 3饼. GetRecord below must hand back the same three values, so a wild tile survives the round
    // trip.
    EXPECT_STREQ(tile.GetText(), "5条");
    EXPECT_EQ(tile.GetHunValue(), 0x220u);
    TileRecord out{};
    tile.GetRecord(out);
    EXPECT_EQ(out.code, 0x221);
    EXPECT_EQ(out.suit, 1);
    EXPECT_EQ(out.rank, 4);
}

TEST(TileCode, DecodeCodeLeavesOutputsAloneForCopyZero)
{
    // 77 is neither a suit nor a rank, so a write to either output would show. Suit 1 and rank 2
    // of 0x120 are valid; just the copy digit makes it fail.
    std::uint32_t suit = 77;
    std::uint32_t rank = 77;
    EXPECT_EQ(CMahJongTile::DecodeCode(0x120, suit, rank), 0);
    EXPECT_EQ(suit, 77u);
    EXPECT_EQ(rank, 77u);
}

TEST(TileCode, KindIndexBoundaries)
{
    // Kinds run nine to a number suit, then four winds from 27, three dragons from 31, four
    // flowers from 34 and four seasons from 38. So 0x281 is 2 * 9 + 8 = 26 and 0x631 is 38 + 3 =
    // 41. 42 means no kind; a rank past its suit gives 42 too and does not run on into the next
    // suit, so 0x091 is not 9.
    const struct {
        std::uint32_t code;
        std::int32_t kind;
    } cases[] = {
        {0x001, 0}, {0x081, 8},  {0x101, 9},  {0x281, 26}, {0x301, 27}, {0x331, 30}, {0x401, 31},
        {0x421, 33}, {0x501, 34}, {0x631, 41}, {0x701, 42}, {0x6F1, 42}, {0x091, 42}, {0x341, 42},
        {0x431, 42}, {0xFFFFFFFF, 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindIndex(c.code), c.kind) << std::hex << c.code;
    EXPECT_EQ(TileKindIndex(-1, 0), 42);
    EXPECT_EQ(TileKindIndex(0, -1), 42);
    // The game object's version must give the same numbering: 2 * 9 + 4 = 22.
    EXPECT_EQ(CMahJongObj::KindIndex(0x241), 22);
}

TEST(TileCode, HasCodeTellsCopiesOfOneKindApart)
{
    CMahJongTile a(nullptr);
    CMahJongTile b(nullptr);
    a.SetCode(0x221);
    b.SetCode(0x222);
    // IsKind looks at suit and rank, HasCode at the whole code with its copy digit.
    EXPECT_TRUE(a.IsKind(b.GetSuit(), b.GetRank()));
    EXPECT_FALSE(a.HasCode(0x222));
    EXPECT_TRUE(a.HasCode(0x221));
}

TEST(TileCode, TileDistance)
{
    // Two number tiles of one suit are 10 apart for each rank between them, whatever their copies:
    // 3条 and 7条 give 4 * 10 = 40, 0x221 and 0x232 give 10. Two copies of one kind give 1, and the
    // other pairs here give 500.
    const struct {
        std::uint32_t a;
        std::uint32_t b;
        std::int32_t distance;
    } cases[] = {
        {0x121, 0x161, 40},   // 3条 / 7条
        {0x161, 0x121, 40},
        {0x301, 0x311, 500},  // 东 / 南
        {0x301, 0x302, 1},    // two 东
        {0x401, 0x411, 500},  // two dragons
        {0x021, 0x121, 500},  // 3万 / 3条
        {0x221, 0x232, 10},
        {0x501, 0x521, 500},  // 梅 / 竹: only number suits count the gap
        {0x601, 0x611, 500},  // 春 / 夏
        {0x501, 0x502, 1},    // two 梅
    };
    for (const auto& c : cases) {
        CMahJongTile a(nullptr);
        CMahJongTile b(nullptr);
        a.SetCode(c.a);
        b.SetCode(c.b);
        EXPECT_EQ(TileDistance(&a, &b), c.distance) << std::hex << c.a << " " << c.b;
        // The form that takes bare codes must agree with the one that takes tiles.
        EXPECT_EQ(TileCodeDistance(c.a, c.b), c.distance) << std::hex << c.a << " " << c.b;
    }
    CMahJongTile a(nullptr);
    a.SetCode(0x001);
    EXPECT_EQ(TileDistance(&a, nullptr), 500);
}

namespace {

MahJongInitParam Param(std::int32_t wildMode)
{
    // Fields not set below keep their value-initialized defaults.
    MahJongInitParam param{};
    param.playerCount = 4;
    param.ruleFlags = 0x7F;
    param.wildMode = wildMode;
    return param;
}

// A game object whose only job here is to answer the wild test.
class CWildOwner : public CMahJongObj {
public:
    // Writes the parameters straight into the base object without setting up a game; the wild mode
    // and the wild value are what the tiles ask it for.
    explicit CWildOwner(std::int32_t wildMode) { m_Param = Param(wildMode); }
};

}  // namespace

TEST(TileCode, IsHunFollowsTheOwnerOrTheOwnValue)
{
    CWildOwner suitMode(1);
    // In mode 1 the wild value is a suit number; in mode 2, further down, it is a tile code whose
    // copy digit does not matter, so 0x311 makes 0x314 wild.
    suitMode.SetHunValue(2);  // dots are wild
    CMahJongTile tile(&suitMode);
    tile.SetCode(0x241);
    EXPECT_TRUE(tile.IsHun());
    tile.SetCode(0x141);
    EXPECT_FALSE(tile.IsHun());
    tile.SetCode(0);
    EXPECT_FALSE(tile.IsHun());
    suitMode.SetHunValue(0);  // characters can never be the wild suit
    tile.SetCode(0x001);
    EXPECT_FALSE(tile.IsHun());

    CWildOwner kindMode(2);
    kindMode.SetHunValue(0x311);  // 南风
    CMahJongTile wind(&kindMode);
    wind.SetCode(0x314);
    EXPECT_TRUE(wind.IsHun());
    // The mode still comes from the owner: this tile was given no mode of its own, yet 0x403
    // matches 0x401 by kind below.
    wind.SetHunValue(0x401);  // the tile's own value wins over the owner's
    EXPECT_FALSE(wind.IsHun());
    wind.SetCode(0x403);
    EXPECT_TRUE(wind.IsHun());

    // A tile of no game reads its own value by its own mode.
    CMahJongTile past(nullptr);
    past.SetCode(0x314);
    past.SetHunValue(0x311);
    EXPECT_FALSE(past.IsHun());
    past.SetHunMode(2);
    EXPECT_TRUE(past.IsHun());
    // Mode 1 reads the same 0x311 as a suit number, which the tile's suit 3 does not equal.
    past.SetHunMode(1);
    EXPECT_FALSE(past.IsHun());
    past.SetHunValue(3);  // the winds' suit
    EXPECT_TRUE(past.IsHun());
}

TEST(TileCode, FlowersAreFlowersUnlessWild)
{
    CWildOwner owner(1);
    CMahJongTile tile(&owner);
    tile.SetCode(0x511);
    EXPECT_TRUE(tile.IsFlower());
    // The wild value changes after the tile got its code, and the answer changes with it, so it
    // has to be worked out on each call and not kept from SetCode.
    owner.SetHunValue(5);
    EXPECT_FALSE(tile.IsFlower());
    tile.SetCode(0x011);
    EXPECT_FALSE(tile.IsFlower());
}

TEST(TileCode, WildTilesSortFirst)
{
    CWildOwner owner(2);
    owner.SetHunValue(0x101);
    CMahJongTile wild(&owner);
    CMahJongTile low(&owner);
    CMahJongTile high(&owner);
    wild.SetCode(0x103);
    low.SetCode(0x001);
    high.SetCode(0x301);
    // 0x103 is the same kind as the wild 0x101 and goes before 0x001 despite its higher code. Each
    // pair is asked both ways, because an ordering that says true both times could not drive a
    // sort.
    EXPECT_TRUE(CompareTilesWildFirst(&wild, &low));
    EXPECT_FALSE(CompareTilesWildFirst(&low, &wild));
    EXPECT_TRUE(CompareTilesWildFirst(&low, &high));
    EXPECT_FALSE(CompareTilesWildFirst(&high, &low));
}
