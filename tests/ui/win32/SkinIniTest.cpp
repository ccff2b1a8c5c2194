// The skinned dialogs' "resource id, type" pairs, read by the platform's
// shared pair parser, and the skin ini read once and answered as the
// system's profile functions answer it.
#include <gtest/gtest.h>

#include "tests/ui/win32/UiTestSkin.h"
#include "ui/win32/SkinIni.h"

namespace {

TEST(SkinIni, PairsReadByTheSharedParser)
{
    kel::test::TestSkin skin("skin_pairs");
    const struct {
        const char* value;
        bool found;
        int id;
        int type;
    } cases[] = {
        {"12", true, 12, 0}, {"12,3", true, 12, 3}, {"12 , 3", true, 12, 3}, {"", false, -1, -1},
    };
    for (const auto& c : cases) {
        skin.Set("QVDLG_P", "pair", c.value);
        const kel::SkinIni ini(skin.Folder(), skin.Ini(), false, nullptr);
        int id = -1;
        int type = -1;
        EXPECT_EQ(c.found, ini.Pair("QVDLG_P", "pair", false, &id, &type)) << c.value;
        EXPECT_EQ(c.id, id) << c.value;
        EXPECT_EQ(c.type, type) << c.value;
    }
    // An empty own value falls back to the common section when asked to.
    skin.Set(kel::kCommonSkinSection, "pair", "7101,3");
    const kel::SkinIni ini(skin.Folder(), skin.Ini(), false, nullptr);
    int id = 0;
    int type = 0;
    ASSERT_TRUE(ini.Pair("QVDLG_P", "pair", true, &id, &type));
    EXPECT_EQ(7101, id);
    EXPECT_EQ(3, type);
}

TEST(SkinIni, ReadOnceAndAnsweredAsTheProfileFunctionsAnswer)
{
    kel::test::TestSkin skin("skin_values");
    const std::string path = skin.Ini();
    skin.Set(kel::kCommonSkinSection, "Border", "7");
    skin.Set(kel::kCommonSkinSection, "color", "10,20,30");
    skin.Set("QVDLG_A", "Border", " -3 ");
    skin.Set("QVDLG_A", "Caption", "22px");
    skin.Set("QVDLG_A", "Empty", "");
    skin.Set("QVDLG_A", "title", "\"Quoted title\"");
    skin.Set("QVDLG_A", "color", "0x102030");
    const kel::SkinIni ini(skin.Folder(), path, false, nullptr);
    for (const char* key : {"Border", "Caption", "Empty", "Missing"}) {
        EXPECT_EQ(ini.Int("QVDLG_A", key, 99),
                  static_cast<int>(::GetPrivateProfileIntA("QVDLG_A", key, 99, path.c_str())))
            << key;
        const int common = static_cast<int>(::GetPrivateProfileIntA(kel::kCommonSkinSection, key, 5, path.c_str()));
        EXPECT_EQ(ini.IntCommonFirst("QVDLG_A", key, 5),
                  static_cast<int>(::GetPrivateProfileIntA("QVDLG_A", key, common, path.c_str())))
            << key;
    }
    char text[260] = {};
    ::GetPrivateProfileStringA("QVDLG_A", "title", "", text, sizeof text, path.c_str());
    EXPECT_EQ(ini.Text("QVDLG_A", "title", false), text);
    EXPECT_EQ(ini.Text("QVDLG_B", "Border", true), "7") << "the common section behind a missing one";
    EXPECT_EQ(ini.Text("QVDLG_B", "Border", false, "none"), "none");
    EXPECT_EQ(ini.ColorCommonFirst("QVDLG_A", "color", 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(ini.ColorCommonFirst("QVDLG_B", "color", 0), RGB(10, 20, 30));
    // What was read stays this object's and its copies': a dialog's look
    // comes from one reading; a skin read afresh sees the change.
    const kel::SkinIni copy = ini;
    skin.Set("QVDLG_A", "Border", "40");
    EXPECT_EQ(copy.Int("QVDLG_A", "Border", 0), -3);
    EXPECT_EQ(kel::SkinIni(skin.Folder(), path, false, nullptr).Int("QVDLG_A", "Border", 0), 40);
    // Without a file every key answers with its default.
    const kel::SkinIni none(skin.Folder(), skin.Folder() + "missing.thm", false, nullptr);
    EXPECT_EQ(none.IntCommonFirst("QVDLG_A", "Border", 12), 12);
    EXPECT_EQ(none.Text("QVDLG_A", "title", true, "def"), "def");
}

// The current skin is read once for the program, yet answers as a fresh
// reading would: a changed file, or another skin's, is read anew.
TEST(SkinIni, CurrentSkinSeesItsFileChangeAndAnotherSkin)
{
    {
        kel::test::TestSkin skin("skin_current");
        skin.Set("QVDLG_A", "Border", "5");
        EXPECT_EQ(kel::SkinIni::Current().Int("QVDLG_A", "Border", 0), 5);
        EXPECT_EQ(kel::SkinIni::Current().Int("QVDLG_A", "Border", 0), 5);
        skin.Set("QVDLG_A", "Border", "40");
        EXPECT_EQ(kel::SkinIni::Current().Int("QVDLG_A", "Border", 0), 40);
        ::DeleteFileA(kel::SkinIni::Current().IniPath().c_str());
        EXPECT_EQ(kel::SkinIni::Current().Int("QVDLG_A", "Border", 9), 9);
    }
    kel::test::TestSkin other("skin_other");
    other.Set("QVDLG_A", "Border", "6");
    EXPECT_EQ(kel::SkinIni::Current().Int("QVDLG_A", "Border", 0), 6);
}

} // namespace
