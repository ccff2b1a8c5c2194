// The recorder's AVI files: headers that a reader can walk, one chunk and
// one index entry a frame, a repeated frame stored empty, and a file that
// cannot be made refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "standins/ScreenRecord/AviWriter.h"
#include "tests/support/AviFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

TEST(AviWriter, FramesIndexAndCountsAgree)
{
    kel::test::ScratchFolder dir("avi");
    const std::string path = dir.File("clip.avi");
    kel::AviWriter avi;
    // 5 pixels of 16 bits: rows of 10 bytes padded to 12.
    ASSERT_TRUE(avi.Open(path, 5, 3, 16, 4));
    ASSERT_EQ(36u, avi.FrameBytes());
    std::vector<std::uint8_t> a(36, 0x11), b(36, 0x22);
    for (const auto* frame : {&a, &a, &b, &a})
        ASSERT_TRUE(avi.AddFrame(frame->data()));
    ASSERT_TRUE(avi.Close());

    const kel::test::AviSummary s = kel::test::ReadAvi(kel::test::ReadBytes(path));
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(5u, s.width);
    EXPECT_EQ(3u, s.height);
    EXPECT_EQ(16u, s.bitsPerPixel);
    EXPECT_EQ(4u, s.totalFrames);
    EXPECT_EQ(4u, s.streamLength);
    EXPECT_EQ(4u, s.frameChunks);
    EXPECT_EQ(3u, s.dataChunks);  // the second frame repeats the first
    EXPECT_EQ(4u, s.indexEntries);
    EXPECT_TRUE(s.indexMatches);
}

TEST(AviWriter, RefusesWhatItCannotWrite)
{
    kel::test::ScratchFolder dir("avi");
    kel::AviWriter avi;
    EXPECT_FALSE(avi.Open(dir.File("no/such/folder/clip.avi"), 4, 4, 24, 4));
    EXPECT_FALSE(avi.Open(dir.File("clip.avi"), 0, 4, 24, 4));
    EXPECT_FALSE(avi.Open(dir.File("clip.avi"), 4, 4, 8, 4));
    EXPECT_FALSE(avi.AddFrame(nullptr));
    EXPECT_FALSE(avi.Close());

    // An empty recording is still a file a reader accepts.
    ASSERT_TRUE(avi.Open(dir.File("empty.avi"), 4, 4, 24, 4));
    ASSERT_TRUE(avi.Close());
    const kel::test::AviSummary s = kel::test::ReadAvi(kel::test::ReadBytes(dir.File("empty.avi")));
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(0u, s.totalFrames);
    EXPECT_EQ(0u, s.indexEntries);
}
