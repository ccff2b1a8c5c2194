// The skinned dialogs' "resource id, type" pairs, read by the platform's
// shared pair parser.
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
    const kel::SkinIni ini(skin.Folder(), skin.Ini(), false, nullptr);
    for (const auto& c : cases) {
        skin.Set("QVDLG_P", "pair", c.value);
        int id = -1;
        int type = -1;
        EXPECT_EQ(c.found, ini.Pair("QVDLG_P", "pair", false, &id, &type)) << c.value;
        EXPECT_EQ(c.id, id) << c.value;
        EXPECT_EQ(c.type, type) << c.value;
    }
    // An empty own value falls back to the common section when asked to.
    skin.Set(kel::kCommonSkinSection, "pair", "7101,3");
    int id = 0;
    int type = 0;
    ASSERT_TRUE(ini.Pair("QVDLG_P", "pair", true, &id, &type));
    EXPECT_EQ(7101, id);
    EXPECT_EQ(3, type);
}

} // namespace
