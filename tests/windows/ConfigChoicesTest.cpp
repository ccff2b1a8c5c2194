// The settings dialog: checks mean "off", folders are taken only when they
// exist.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "windows/ConfigChoices.h"

namespace {

TEST(ConfigChoices, ChecksInvertAndOnlyExistingFoldersAreTaken)
{
    ConfigChoices c = ConfigChoices::FromSettings(1, 0, "C:\\shots", "C:\\rec");
    EXPECT_FALSE(c.bAnimationOff);
    EXPECT_TRUE(c.bSoundOff);
    EXPECT_EQ(c.szSnapshotPath, "C:\\shots");

    c.bAnimationOff = true;
    c.bSoundOff = false;
    c.szSnapshotPath = "D:\\new shots";
    c.szRecordPath = "D:\\missing";
    std::int32_t animation = 1, sound = 0;
    char snapshot[260] = "C:\\shots";
    char record[260] = "C:\\rec";
    const auto exists = [](const std::string& p) { return p != "D:\\missing"; };
    c.ToSettings(animation, sound, snapshot, record, exists);
    EXPECT_EQ(animation, 0);
    EXPECT_EQ(sound, 1);
    EXPECT_STREQ(snapshot, "D:\\new shots");
    EXPECT_STREQ(record, "C:\\rec");

    // Empty and too long paths keep the old ones.
    c.szSnapshotPath.clear();
    c.szRecordPath = std::string(260, 'x');
    c.ToSettings(animation, sound, snapshot, record, exists);
    EXPECT_STREQ(snapshot, "D:\\new shots");
    EXPECT_STREQ(record, "C:\\rec");
}

} // namespace
