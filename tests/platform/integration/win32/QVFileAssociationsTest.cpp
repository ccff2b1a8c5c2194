// The file association is written.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>

#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/win32/QVFileAssociations.h"

namespace {

// Registers a made-up file type and reads the open command and the extension's link back from
// HKEY_CLASSES_ROOT. The expected command uses the share path of the machine the test runs on.
TEST(FileTypes, AssociationIsWritten)
{
    ASSERT_EQ(QVRegisterFileType("kmrtest", "KelmoraTestGame", "Kelmora test", ".kmrtest", 2, 1, 1), 1);
    char value[MAX_PATH] = {};
    LONG size = sizeof value;
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "Quorvane.kmrtest\\Shell\\Open\\Command", value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(value), QVSharePath() + "\\run.exe KelmoraTestGame \"%1\"");
    // The query overwrote size with the length it returned, so the full buffer size is set again.
    size = sizeof value;
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".kmrtest", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "Quorvane.kmrtest");
}

} // namespace
