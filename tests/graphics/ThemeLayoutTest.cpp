/*
 * Checks how a theme's ini text becomes layout values: parsing of number lists, rectangles and
 * points, the limit on coordinates, the full layout load, and the timing and font settings. Values
 * come from ProfileIniText where the text itself matters and from AutoIni where the keys asked for
 * matter. Load runs LoadThemeLayout on such a reader with fixed picture sizes and gathers the
 * logged messages. A missing key normally logs one message and ends the load, so the tests watch
 * the messages, the result and the last key asked for.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graphics/ProfileIniText.h"
#include "graphics/ThemeLayout.h"
#include "graphics/ThemeSystem.h"

using namespace kel;

namespace {

// Answers every key with four numbers except the ones it is told to miss,
// and records the keys asked for, in order.
class AutoIni : public ThemeIniReader {
public:
    // Keys to leave out, written as section/key, the same form in which asked records them.
    std::set<std::string> missing;
    std::vector<std::string> asked;
    std::string GetString(const char* section, const char* key) override
    {
        const std::string k = std::string(section) + "/" + key;
        asked.push_back(k);
        // An empty string stands for a missing key; the request is recorded either way, so a
        // failed key still shows up as the last one asked for.
        return missing.count(k) ? std::string() : std::string("10,20,30,40");
    }
    // Integers take the loader's default and are not recorded, so asked lists just the keys read
    // as text.
    std::int32_t GetInt(const char*, const char*, std::int32_t def) override { return def; }
};

struct Result {
    bool ok;
    std::vector<std::string> logged;
};

// The caller keeps the reader, so it can look at ini.asked after the load.
Result Load(AutoIni& ini, ThemeLayout* layout)
{
    Result r;
    ThemeLayoutImages img;
    img.callTipWidth = 101;
    img.callTipHeight = 30;
    // The callback writes into r, which outlives the call, so messages logged before a failed
    // return are kept.
    r.ok = LoadThemeLayout(ini, img, layout, [&](const std::string& m) { r.logged.push_back(m); });
    return r;
}

// The frame's click areas and the sound control's place, which a theme may
// leave out.
bool IsOptionalKey(const std::string& key)
{
    // rfind with position 0 tests for a prefix, so the numbered key of any seat matches.
    return key.rfind("lMainWnd/rcSeatArea", 0) == 0 || key.rfind("lMainWnd/rcNameArea", 0) == 0 ||
           key == "lMainWnd/ptSoundCtrl";
}

} // namespace

TEST(ThemeIni, ValueTexts)
{
    // Commas and blanks both separate, and several in a row count as one. Letters after a number
    // are passed over: "12abc,5" gives 12 and 5.
    struct Case { const char* text; int count; std::vector<std::int32_t> values; };
    const Case cases[] = {
        {"12,40,212,68", 4, {12, 40, 212, 68}}, {" 1  2,,3", 3, {1, 2, 3}}, {"12abc,5", 2, {12, 5}},
        {"-3,4", 2, {-3, 4}}, {"", 0, {}}, {"7", 1, {7}},
    };
    for (const Case& c : cases) {
        std::int32_t v[4] = {};
        ASSERT_EQ(ParseIntList(c.text, v, 4), c.count) << c.text;
        EXPECT_EQ(std::vector<std::int32_t>(v, v + c.count), c.values) << c.text;
    }
    ProfileIniText ini = ProfileIniText::FromText("[s]\nrc=1,2\nempty=\npt=5 6\n");
    // Starting from 9s shows which fields a read has written.
    QVRect r{9, 9, 9, 9};
    ASSERT_TRUE(ReadIniRect(ini, "s", "rc", &r));
    EXPECT_EQ(r, (QVRect{1, 2, 9, 9})); // a short value fills the leading fields
    // An empty value and an absent key both give false, and the earlier contents of r stay.
    EXPECT_FALSE(ReadIniRect(ini, "s", "empty", &r));
    EXPECT_FALSE(ReadIniRect(ini, "s", "none", &r));
    EXPECT_EQ(r, (QVRect{1, 2, 9, 9}));
    QVPoint p;
    ASSERT_TRUE(ReadIniPoint(ini, "s", "pt", &p));
    EXPECT_EQ(p.y, 6);
}

// Theme points and rectangles take part in sums (seat offsets, the logo's
// centre, the font heights): a wild value is held to a screen's range where
// it is read, so no sum overflows.
TEST(ThemeIni, WildCoordinatesAreHeldToAScreensRange)
{
    ProfileIniText ini = ProfileIniText::FromText(
        "[s]\nrc=-2147483648,2147483647,99999999,-40000\npt=2147483647 -2147483648\n"
        "[Font]\nFontHeight=2147483647\nFontHeight2=-2147483648\n");
    QVRect r;
    ASSERT_TRUE(ReadIniRect(ini, "s", "rc", &r));
    EXPECT_EQ(r, (QVRect{-kThemeCoordLimit, kThemeCoordLimit, kThemeCoordLimit, -kThemeCoordLimit}));
    QVPoint p;
    ASSERT_TRUE(ReadIniPoint(ini, "s", "pt", &p));
    EXPECT_EQ(p.x, kThemeCoordLimit);
    EXPECT_EQ(p.y, -kThemeCoordLimit);
    std::int32_t x = 0, y = 0;
    // The rectangle holds values at the limit here, so the sums inside are tried at their largest.
    LogoOrigin(r, 320, 160, &x, &y);  // no overflow under UBSan
    ThemeFontSpec f[4];
    LoadFontSpecs(ini, true, f);
    // The limit is applied to the value read and the 4 is added afterwards, so a height can end 4
    // above the limit.
    EXPECT_EQ(f[0].height, kThemeCoordLimit + 4);
    EXPECT_EQ(f[2].height, -kThemeCoordLimit + 4);
}

// A theme without the click areas clicks on the avatar rectangles, and one
// without the sound control's place leaves that window alone; given, they
// are read by screen seat.
TEST(ThemeLayout, ClickAreasFallBackToTheAvatars)
{
    // Gives two keys rectangles of their own and leaves the rest to AutoIni. These two answers
    // bypass both missing and asked.
    class Areas : public AutoIni {
    public:
        std::string GetString(const char* section, const char* key) override
        {
            const std::string k = key;
            if (k == "rcAvatar2")
                return "100,200,188,300";
            if (k == "rcNameArea1")
                return "5,6,7,8";
            return AutoIni::GetString(section, key);
        }
    };
    Areas ini;
    // Seat 2 has neither click area, so both must take its avatar rectangle; seat 1 has both and
    // must keep them.
    ini.missing = {"lMainWnd/rcSeatArea2", "lMainWnd/rcNameArea2", "lMainWnd/ptSoundCtrl"};
    ThemeLayout layout;
    const Result r = Load(ini, &layout);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.logged.empty());
    EXPECT_EQ((QVRect{100, 200, 188, 300}), layout.rcSeatArea[2]);
    EXPECT_EQ((QVRect{100, 200, 188, 300}), layout.rcNameArea[2]);
    EXPECT_EQ((QVRect{5, 6, 7, 8}), layout.rcNameArea[1]);
    EXPECT_EQ((QVRect{10, 20, 30, 40}), layout.rcSeatArea[1]);
    // -1 is what the layout holds when the theme gives no place for the sound control.
    EXPECT_EQ(-1, layout.ptSoundCtrl.x);
}

TEST(ThemeLayout, FullFileLoadsWithDefaultsAndDerivedValues)
{
    AutoIni ini;
    ThemeLayout layout;
    const Result r = Load(ini, &layout);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.logged.empty());
    EXPECT_EQ(layout.nLineWidth, 190);
    EXPECT_EQ(layout.scoreWnd.cnMaxRow, 9);
    // Load passes a call tip picture 101 wide; the expected width is half of it, rounded down.
    EXPECT_EQ(layout.callTip.width, 50);
    EXPECT_EQ(layout.callTip.leftMargin, 10);
    EXPECT_EQ(layout.callTip.rightMargin, 50 - 30);
    EXPECT_EQ(layout.m_SAvatarPosInfo.rcHasWnd[3], (QVRect{10, 20, 30, 40}));
    EXPECT_EQ(ini.asked.front(), "lMainWnd/rcChatDlg");
    EXPECT_EQ(ini.asked.back(), "lLogo/ptCenter");
    // Per-seat groups are read seat by seat.
    const auto at = [&](const char* k) { return std::find(ini.asked.begin(), ini.asked.end(), k) - ini.asked.begin(); };
    EXPECT_LT(at("lMainWnd/ptTail0"), at("lMainWnd/rcAvatar1"));
}

// A complete load first collects the keys that are read; then each is left out in turn, with a new
// reader and layout. A key added to the loader is thus covered without a change here.
TEST(ThemeLayout, EachMissingKeyStopsWithItsMessage)
{
    AutoIni all;
    ThemeLayout scratch;
    Load(all, &scratch);
    // These two log their message, but the load goes on and succeeds.
    const std::set<std::string> loggedOnly = {"lMultipleScore/ptTip", "lMultipleScore/rcFlagDistance"};
    for (const std::string& key : all.asked) {
        AutoIni ini;
        ini.missing.insert(key);
        ThemeLayout layout;
        const Result r = Load(ini, &layout);
        if (IsOptionalKey(key)) {
            EXPECT_TRUE(r.ok && r.logged.empty()) << key;
            continue;
        }
        ASSERT_EQ(r.logged.size(), 1u) << key;
        // Failure is expected for each remaining key except the two that are just logged.
        EXPECT_EQ(r.ok, loggedOnly.count(key) == 1) << key;
        if (!loggedOnly.count(key)) {
            EXPECT_EQ(ini.asked.back(), key); // nothing read after it
        }
    }
    struct Case { const char* key; const char* message; };
    // Messages are compared in full, spelling, spacing and capitals included, so a row has to
    // repeat the loader's text exactly. Numbered keys may share one message, as rcMainButton21
    // does, or have the number in it, as rcMood2 does.
    const Case cases[] = {
        {"lMainWnd/rcChatDlg", "Load Resouce Error::rcChatDlg"},
        {"lMainWnd/rcCaption", "Load Resource Error::rcCaption"},
        {"lMainWnd/rcMainButton21", "Load Resouce Error::rcMainButton"},
        {"lMainWnd/ptTail2", "Load Resouce Error::ptTail"},
        {"lMainWnd/ptWinCartoon1", "Load Resouce Error::ptWinCartoon1"},
        {"lMainWnd/ptRankUpgrade3", "Load Resource Error:: ptRankUpgrade3"},
        {"lMainWnd/rcMood2", "Load Rect Error: rcMood2"},
        {"lMainWnd/rc88FanIcon", "Load Resouce Error::m_rc88FanIcon!!!"},
        {"lTimer/rcArrow1", "Load Resouce Error::arcArrow"},
        {"lCalltip/rcFirstTip", "LOAD RESOURCE ERROR::rcFirstTip"},
        {"lResultWnd/rcScore2", "LOAD RESOURCE ERROR:lResultWnd-rcScore2"},
        {"lResultWnd/rcTimer", "LOAD RESOURCE ERROR:rcTimer"},
        {"lThemeSoundWnd/rcChatSwitch", "LOAD RESOURCE ERROR:rcChatSwitch-Pos Info"},
        {"lCallSetupWnd/ptWnd", "LOAD RESOURCE ERROR:lCallSetupWnd-ptCallSetupWnd"},
        {"lMultipleScore/ptTip", "LOAD RESOURCE ERROR:ptTip2Line"},
        {"lFanHelper/ptBtn1", "LOAD RESOURCE ERROR:m_sFanHelperPosInfo.ptBtn[ i ]"},
        {"lItemDlgYesNo/rcBtnOK", "LOAD RESOURCE ERROR:YESNO窗口的确定按钮"},
        {"lItemDlgMoPai/ptTime", "LOAD RESOURCE ERROR:MOPAI窗口的倒计时"},
        {"lAvatar/ptHasAvatar0", "LOAD RESOURCE ERROR:m_sAvatarPosInfo.rcHasWnd"},
        {"lLogo/ptCenter", "LOAD RESOURCE ERROR:m_sLogoInfo.rcWnd"},
        {"lItem/ptItemFlash2", "LOAD RESOURCE ERROR:m_aptItemFlash[ i ]"},
        {"lItemDlgYesNo/ptBuffer", "LOAD RESOURCE ERROR:m_sItemDlgYesnoPosInfo.ptBuffer"},
        {"lItemDlgMoPai/ptTile1", "LOAD RESOURCE ERROR:m_sItemDlgMopaiPosInfo.ptTile[ i ]"},
        {"lItemFindInfo/ptCount3", "LOAD RESOURCE ERROR:m_sItemFindPosInfo.ptCount[ i ]"},
        {"lNewAD/rcWnd", "LOAD RESOURCE ERROR:m_sNewADPosInfo.rcWnd"},
    };
    for (const Case& c : cases) {
        AutoIni ini;
        ini.missing.insert(c.key);
        ThemeLayout layout;
        const Result r = Load(ini, &layout);
        ASSERT_EQ(r.logged.size(), 1u) << c.key;
        EXPECT_EQ(r.logged[0], c.message) << c.key;
    }
}

TEST(ThemeLayout, TimingAndFonts)
{
    // An empty ini, so that the first checks see the defaults.
    ProfileIniText none;
    CartoonTiming t;
    EXPECT_EQ(LoadCartoonConfig(none, false, &t), 13);
    EXPECT_EQ(t.interval[kDiscard], 62);
    EXPECT_EQ(t.interval[kCall], 100);
    EXPECT_EQ(t.loops[kDice], 60);
    // With the flag set the default intervals are halved: 62 becomes 31 and 100 becomes 50.
    LoadCartoonConfig(none, true, &t);
    EXPECT_EQ(t.interval[kDiscard], 31);
    EXPECT_EQ(t.interval[kCall], 50);
    ProfileIniText some = ProfileIniText::FromText("[CartoonConfig]\nDiceLoopCount=7\n[Font]\nFontName=" +
                                                     std::string(40, 'A') + "\nFontHeight=20\n");
    LoadCartoonConfig(some, true, &t);
    // The value in the file replaces the default of 60.
    EXPECT_EQ(t.loops[kDice], 7);

    ThemeFontSpec f[4];
    // The flag adds 4 to the first height here; without it, a height of 20 from the file stays 20
    // below.
    LoadFontSpecs(none, true, f);
    EXPECT_EQ(f[0].height, 16);
    EXPECT_EQ(f[1].height, 15);
    EXPECT_EQ(f[3].weight, 1000);
    EXPECT_EQ(f[0].face, "宋体");
    LoadFontSpecs(some, false, f);
    EXPECT_EQ(f[0].height, 20);
    EXPECT_EQ(f[2].height, 14);
    // The 40 letters are cut to 31 bytes.
    EXPECT_EQ(f[0].face.size(), 31u);
    // A name of double-byte characters is cut between two of them.
    std::string song;
    for (int i = 0; i < 16; ++i)
        song += "宋";
    // At two bytes a character the plain name has 32 bytes: 31 would split the last character, so
    // 30 are kept. With an "A" in front, 1 + 15 * 2 = 31 ends between two characters.
    for (const auto& [name, kept] : {std::pair{song, 30u}, std::pair{"A" + song, 31u}}) {
        ProfileIniText wide = ProfileIniText::FromText("[Font]\nFontName=" + name + "\n");
        LoadFontSpecs(wide, false, f);
        EXPECT_EQ(f[0].face, name.substr(0, kept));
    }
}
