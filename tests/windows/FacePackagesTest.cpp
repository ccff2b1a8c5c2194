/*
 * Checks how face packages are loaded from ini text, reordered once bought, scrolled as tabs and
 * laid out as a paged grid, and where the built-in name tables end. Most package tests start from
 * one ini text with three packages, which follow two built-in ones after loading. Kinds reads back
 * the order of a list, so a test can see what moved.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/util/QVIniFile.h"
#include "windows/FacePackages.h"

using namespace kel;

namespace {

std::vector<FacePackage> Load(const std::string& text)
{
    CQVIniFile ini;
    ini.LoadBuffer(text.data(), std::int32_t(text.size()), 0, nullptr);
    return LoadFacePackages(ini);
}

// The gaps are deliberate: panda counts two faces but has one tip, and the other two packages have
// none, so default tips can be checked.
const char* const kThreePackages =
    "[FaceInfo]\nNum=3\nName0=熊猫\nName1=兔子\nName2=小猫\n"
    "[Face0]\nID=501\nNum=2\nName=panda\nTip0=吃竹子\n"
    "[Face1]\nID=502\nNum=1\nName=rabbit\n"
    "[Face2]\nID=503\nNum=40\nName=cat\n";

// A kind is numbered in load order and stays with its package when the list is reordered, so it
// identifies the package where an index cannot.
std::vector<std::uint32_t> Kinds(const FacePackageList& list)
{
    std::vector<std::uint32_t> kinds;
    for (const FacePackage& p : list.Packages())
        kinds.push_back(p.kind);
    return kinds;
}

} // namespace

TEST(FacePackagesTest, IniGivesTheBuiltInPackagesThenTheFilesOwn)
{
    const auto packages = Load(kThreePackages);
    ASSERT_EQ(5u, packages.size());
    EXPECT_EQ("默认表情", packages[0].tabName);
    EXPECT_EQ(60, packages[0].emoteCount);
    EXPECT_EQ("麻将豆宝", packages[1].tabName);
    EXPECT_EQ(1u, packages[1].kind);
    EXPECT_EQ("熊猫", packages[2].tabName);
    EXPECT_EQ(501u, packages[2].packageId);
    EXPECT_EQ(2u, packages[2].kind);
    EXPECT_EQ("panda", packages[2].folder);
    // Num=2 asks for two tips; Tip1 is absent and gets the default text.
    ASSERT_EQ(2u, packages[2].tips.size());
    EXPECT_EQ("吃竹子", packages[2].tips[0]);
    EXPECT_EQ("表情", packages[2].tips[1]);
    EXPECT_EQ(4u, packages[4].kind);
    EXPECT_TRUE(packages[4].paid);
    EXPECT_FALSE(packages[4].bought);

    // No [FaceInfo]: no phantom packages; a section without its count
    // keeps the default of two.
    EXPECT_EQ(2u, Load("[Face0]\nID=1\n").size());
    EXPECT_EQ(2u, Load("").size());
    // Without Num two packages are made. Name1 is absent too, so the second takes the default
    // name.
    const auto defaults = Load("[FaceInfo]\nName0=x\n");
    ASSERT_EQ(4u, defaults.size());
    EXPECT_EQ("表情", defaults[3].tabName);
}

TEST(FacePackagesTest, OwnedPackagesMoveFirstAndTheShownOneFollows)
{
    FacePackageList list(Load(kThreePackages));
    ASSERT_TRUE(list.Select(3));  // kind 3, the rabbit
    EXPECT_TRUE(list.NeedsBuying());

    // An id that no package has changes nothing and reports false.
    EXPECT_FALSE(list.MarkOwned({999}));
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2, 3, 4}), Kinds(list));

    // The ids are given in reverse, yet the owned packages keep their list order: 502 (kind 3),
    // then 503 (kind 4). The unowned panda, kind 2, drops to the end, and the selected rabbit
    // moves from index 3 to 2.
    ASSERT_TRUE(list.MarkOwned({503, 502}));
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 3, 4, 2}), Kinds(list));
    EXPECT_EQ(2, list.Current());
    EXPECT_EQ(3u, list.CurrentPackage()->kind);
    EXPECT_FALSE(list.NeedsBuying());
    // Index 4 is now the panda, which is still not bought.
    ASSERT_TRUE(list.Select(4));
    EXPECT_TRUE(list.NeedsBuying());
    ASSERT_TRUE(list.Select(0));
    EXPECT_FALSE(list.NeedsBuying());
}

TEST(FacePackagesTest, TabsScrollWithinTheCount)
{
    FacePackageList list(Load(kThreePackages));
    EXPECT_FALSE(list.ScrollTabs(-1));
    EXPECT_EQ(0, list.CurrentTab());
    // Five packages allow one step only, so four tabs show at a time. The selected first package
    // is then scrolled out of view, which CurrentTab reports as -1.
    EXPECT_TRUE(list.ScrollTabs(1));
    EXPECT_EQ(-1, list.CurrentTab());
    EXPECT_FALSE(list.ScrollTabs(1));
    EXPECT_EQ(1, list.FirstTab());
    FacePackageList builtIn(Load(""));
    EXPECT_FALSE(builtIn.ScrollTabs(1));
}

TEST(FacePackagesTest, GridPagesAndCells)
{
    // A page holds 36 faces, so 60 need a second page.
    EXPECT_EQ(0, FacePageCount(0));
    EXPECT_EQ(1, FacePageCount(36));
    EXPECT_EQ(2, FacePageCount(60));
    EXPECT_EQ(1, TurnFacePage(0, 1, 2));
    // Turning past either end stays on the last or first page.
    EXPECT_EQ(1, TurnFacePage(1, 1, 2));
    EXPECT_EQ(0, TurnFacePage(0, -1, 2));

    // A 24 x 24 image: centred in the 40-pixel cell, grown by 2.
    const kel::QVRect first = FaceCell(0, 24, 24);
    EXPECT_EQ(7, first.left);
    EXPECT_EQ(7, first.top);
    EXPECT_EQ(35, first.right);
    EXPECT_EQ(35, first.bottom);
    // Index 35 is column 5, row 5 of a 6 x 6 page with cells 41 apart; index 36 starts again at
    // the first cell.
    const kel::QVRect last = FaceCell(35, 24, 24);
    EXPECT_EQ(7 + 5 * 41, last.left);
    EXPECT_EQ(7 + 5 * 41, last.top);
    const kel::QVRect nextPage = FaceCell(36, 24, 24);
    EXPECT_EQ(first.left, nextPage.left);
    EXPECT_EQ(first.top, nextPage.top);
}

// Table 0 has 66 names and table 1 has 30; an index just past the end, or an unknown table, gives
// null.
TEST(FacePackagesTest, BuiltInNamesEndWithTheirTables)
{
    EXPECT_STREQ("微笑", BuiltinFaceName(0, 0));
    EXPECT_STREQ("双心", BuiltinFaceName(0, 65));
    EXPECT_EQ(nullptr, BuiltinFaceName(0, 66));
    EXPECT_STREQ("热茶", BuiltinFaceName(1, 29));
    EXPECT_EQ(nullptr, BuiltinFaceName(1, 30));
    EXPECT_EQ(nullptr, BuiltinFaceName(2, 0));

    // The face button's sets: 1 the big pictures, 2 the small ones.
    const struct {
        std::int32_t set, index;
        const char* name;
    } byset[] = {{1, 0, "笑"},   {1, 29, "热茶"}, {1, 30, nullptr}, {2, 0, "微笑"}, {2, 65, "双心"},
                 {2, 66, nullptr}, {2, -1, nullptr}, {0, 0, nullptr}, {3, 0, nullptr}};
    // The set numbers differ from the table numbers above: set 1 matches table 1, but set 2
    // matches table 0, and set 0 has no names.
    for (const auto& c : byset) {
        if (c.name == nullptr)
            EXPECT_EQ(nullptr, GetFaceName(c.set, c.index)) << c.set << "/" << c.index;
        else
            EXPECT_STREQ(c.name, GetFaceName(c.set, c.index)) << c.set << "/" << c.index;
    }
}
