// Splitting mail commands.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/MailCommand.h"

namespace {

using namespace kel;

// The first quoted piece becomes the file without its quotes, and the blank after it is dropped in
// the plain case.
TEST(MailCommand, Splitting)
{
    MailCommand m = SplitMailCommand("\"C:\\Program Files\\mail.exe\" /mailurl:%1");
    EXPECT_EQ(m.file, "C:\\Program Files\\mail.exe");
    EXPECT_EQ(m.parameters, "/mailurl:%1");
    // Without a leading quote nothing is split: -compose stays in the file.
    m = SplitMailCommand("C:\\mail.exe -compose");
    EXPECT_EQ(m.file, "C:\\mail.exe -compose");
    EXPECT_EQ(m.parameters, "");
    m = SplitMailCommand("\"C:\\m.exe\" -a \"%1\" -b");
    EXPECT_EQ(m.file, "C:\\m.exe");
    EXPECT_EQ(m.parameters, "\" -a \"%1\" -b"); // "\"%s\"%s" of the second piece and the rest
}

} // namespace
