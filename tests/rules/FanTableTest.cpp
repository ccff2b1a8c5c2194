// The fan table: names, points and the evaluation bindings of all 101 fans.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/FanTable.h"
#include "rules/MahJongJudge.h"

namespace {

// Checks the fan table through the judge's GetFanName and GetFanEntry and through the free
// functions GetFanInfo and FanHasPredicate. The expected ids, names and points stand in kFans,
// which the first test walks row by row. The other tests probe the ids just outside 0 to 100, the
// order of the points, and which fans have no predicate. Where a judge is needed it is built on
// the spot and loads no file, so the table has to be usable right after construction.
struct FanRow {
    std::int32_t id;
    const char* name;
    std::int32_t points;
};

const FanRow kFans[] = {
    {0, "大四喜", 88},
    {1, "大三元", 88},
    {2, "绿一色", 88},
    {3, "九莲宝灯", 88},
    {4, "四杠", 88},
    {5, "连七对", 88},
    {6, "十三幺", 88},
    {7, "清幺九", 64},
    {8, "小四喜", 64},
    {9, "小三元", 64},
    {10, "字一色", 64},
    {11, "四暗刻", 64},
    {12, "一色双龙会", 64},
    {13, "一色四同顺", 48},
    {14, "一色四节高", 48},
    {15, "一色四步高", 32},
    {16, "三杠", 32},
    {17, "混幺九", 32},
    {18, "七小对", 24},
    {19, "七星不靠", 24},
    {20, "全双刻", 24},
    {21, "清一色", 24},
    {22, "一色三同顺", 24},
    {23, "一色三节高", 24},
    {24, "全大", 24},
    {25, "全中", 24},
    {26, "全小", 24},
    {27, "青龙", 16},
    {28, "三色双龙会", 16},
    {29, "一色三步高", 16},
    {30, "全带五", 16},
    {31, "三同刻", 16},
    {32, "三暗刻", 16},
    {33, "全不靠", 12},
    {34, "组合龙", 12},
    {35, "大于五", 12},
    {36, "小于五", 12},
    {37, "三风刻", 12},
    {38, "花龙", 8},
    {39, "推不倒", 8},
    {40, "三色三同顺", 8},
    {41, "三色三节高", 8},
    {42, "无番和", 8},
    {43, "妙手回春", 8},
    {44, "海底捞月", 8},
    {45, "杠上开花", 8},
    {46, "抢杠和", 8},
    {47, "碰碰和", 6},
    {48, "混一色", 6},
    {49, "三色三步高", 6},
    {50, "五门齐", 6},
    {51, "全求人", 6},
    {52, "双暗杠", 6},
    {53, "双箭刻", 6},
    {54, "全带幺", 4},
    {55, "不求人", 4},
    {56, "双明杠", 4},
    {57, "和绝张", 4},
    {58, "箭刻", 2},
    {59, "圈风刻", 2},
    {60, "门风刻", 2},
    {61, "门前清", 2},
    {62, "平和", 2},
    {63, "四归一", 2},
    {64, "双同刻", 2},
    {65, "双暗刻", 2},
    {66, "暗杠", 2},
    {67, "断幺九", 2},
    {68, "一般高", 1},
    {69, "喜相逢", 1},
    {70, "连六", 1},
    {71, "老少配", 1},
    {72, "幺九刻", 1},
    {73, "明杠", 1},
    {74, "缺一门", 1},
    {75, "无字", 1},
    {76, "边张", 1},
    {77, "坎张", 1},
    {78, "单钓将", 1},
    {79, "自摸", 1},
    {80, "花牌", 1},
    {81, "四方大发财", 168},
    {82, "天和", 168},
    {83, "地和", 158},
    {84, "人和", 108},
    {85, "混杠", 88},
    {86, "八仙过海", 88},
    {87, "七抢一", 32},
    {88, "天听", 32},
    {89, "混四节", 6},
    {90, "混四步", 4},
    {91, "混三节", 4},
    {92, "无混", 2},
    {93, "混龙", 2},
    {94, "混三步", 2},
    {95, "立直", 2},
    {96, "二五八将", 1},
    {97, "梅兰竹菊", 1},
    {98, "春夏秋冬", 1},
    {99, "季花", 1},
    {100, "么九头", 1},
};

}  // namespace

TEST(FanTable, EveryFanHasItsNameAndPoints)
{
    // Checked while compiling: a fan added to the table without a row here stops the build instead
    // of going untested.
    static_assert(sizeof(kFans) / sizeof(kFans[0]) == kFanCount, "one row per fan");
    CMahJongJudge judge;
    for (const FanRow& row : kFans) {
        char name[16] = {};
        char points[16] = {};
        ASSERT_EQ(judge.GetFanName(row.id, name, sizeof(name), points, sizeof(points)), 1);
        EXPECT_STREQ(name, row.name) << row.id;
        char expected[16];
        // The points text is the number followed by 番, so id 0 has to give "88番".
        std::snprintf(expected, sizeof(expected), "%d番", row.points);
        EXPECT_STREQ(points, expected) << row.id;
        EXPECT_EQ(judge.GetFanEntry(row.id).points, row.points) << row.id;
        // Names take two bytes per character, so 10 bytes are five characters, as in 一色双龙会 (id
        // 12).
        EXPECT_LE(std::strlen(name), 10u) << row.id;
    }
}

TEST(FanTable, NamesOutsideTheTableWriteNothing)
{
    CMahJongJudge judge;
    char name[16] = "keep";
    char points[16] = "keep";
    EXPECT_EQ(judge.GetFanName(-1, name, sizeof(name), points, sizeof(points)), 0);
    EXPECT_EQ(judge.GetFanName(101, name, sizeof(name), points, sizeof(points)), 0);
    EXPECT_STREQ(name, "keep");
    EXPECT_STREQ(points, "keep");
    // A short buffer is cut, never overrun.
    char shortName[5];
    // Filled with 'x' so that the terminator found below can only come from GetFanName.
    std::memset(shortName, 'x', sizeof(shortName));
    // 九莲宝灯 needs 8 bytes; five bytes leave room for 4 and the terminator, so the cut falls after
    // 九莲. A null points buffer of size 0 is accepted.
    EXPECT_EQ(judge.GetFanName(3, shortName, sizeof(shortName), nullptr, 0), 1);
    EXPECT_STREQ(shortName, "\xBE\xC5\xC1\xAB");  // 九莲
}

TEST(FanTable, BaseFanPointsNeverRiseWithTheId)
{
    // Starts at 1 because each id is compared with the one before it. The range has to end before
    // id 81, which jumps from 1 point back up to 168.
    for (std::int32_t id = 1; id < kOfficialFans; ++id)
        EXPECT_LE(GetFanInfo(id)->points, GetFanInfo(id - 1)->points) << id;
}

TEST(FanTable, OnlyTheDriverSettledFansLackAPredicate)
{
    CMahJongJudge judge;
    for (std::int32_t id = 0; id < kFanCount; ++id) {
        // These are 花牌, 天和, 地和, 人和 and 天听. They still need a recorder, which the last check in the
        // loop asks of every fan.
        const bool driverOnly = id == 80 || id == 82 || id == 83 || id == 84 || id == 88;
        EXPECT_EQ(judge.GetFanEntry(id).predicate == nullptr, driverOnly) << id;
        EXPECT_EQ(FanHasPredicate(id), !driverOnly) << id;
        EXPECT_NE(judge.GetFanEntry(id).recorder, nullptr) << id;
    }
    EXPECT_FALSE(FanHasPredicate(101));
    EXPECT_EQ(GetFanInfo(101), nullptr);
    EXPECT_EQ(GetFanInfo(-1), nullptr);
}
