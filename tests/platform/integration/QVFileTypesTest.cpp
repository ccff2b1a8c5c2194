// The launcher commands of the file types.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/integration/QVFileTypes.h"

namespace {

// Builds the entries for one file type twice, once with commands that go through run.exe in the
// share folder and once with the game started directly. Keys and values are checked by index, so
// the order of the entries is tested too.
TEST(FileTypes, LauncherCommands)
{
    QVFileTypeInfo info;
    info.type = "kmr";
    info.game = "Kelmora";
    info.description = "Kelmora replay";
    info.extension = ".kmr";
    info.iconIndex = 3;
    info.print = true;
    info.printTo = true;
    const auto entries = QVFileTypeEntries(info, "C:\\QV\\Kelmora", "C:\\QV\\Share");
    // A wrong count stops the test here, before the lines below index up to entries[5].
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1].value, "C:\\QV\\Kelmora\\Kelmora_Res.Dll,3");
    EXPECT_EQ(entries[2].key, "Quorvane.kmr\\Shell\\Open\\Command");
    EXPECT_EQ(entries[2].value, "C:\\QV\\Share\\run.exe Kelmora \"%1\"");
    EXPECT_TRUE(entries[3].fallsBackToNext);
    EXPECT_EQ(entries[4].value, "C:\\QV\\Share\\run.exe Kelmora /pt \"%1\" \"%2\" \"%3\" \"%4\"");
    EXPECT_EQ(entries[5].key, ".kmr");
    EXPECT_EQ(entries[5].value, "Quorvane.kmr");

    const auto direct = QVFileTypeEntriesDirect(info, "C:\\QV\\Kelmora");
    // The direct form has the game's own path in place of run.exe and the game name.
    EXPECT_EQ(direct[2].value, "C:\\QV\\Kelmora\\Kelmora \"%1\"");
}

} // namespace
