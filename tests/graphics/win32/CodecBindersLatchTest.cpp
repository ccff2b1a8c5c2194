// Codec binders that fail: a missing library is latched for the process, a
// library lacking one export is refused whole. Runs without the stand-ins
// beside the executable.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "graphics/win32/CodecBinders.h"
#include "graphics/win32/CodecDirectory.h"
#include "tests/graphics/GifBuilder.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/QVGifAnim.h"
#include "graphics/win32/QVGifFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The codec folders are found relative to the current directory, so the tests need a working
// directory that holds spare and partial.
std::string Here()
{
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    return cwd;
}

} // namespace

// The failed load must come first. Its result lasts for the whole process, so a later test in the
// same run cannot load QVPng either.
TEST(BinderLatch, MissingLibraryStaysMissing)
{
    const kel::test::ScratchFolder scratch("codecs_latch");
    const std::string& dir = scratch.Path();
    QVSetCodecDirectory(dir.c_str());
    HBITMAP bmp = nullptr;
    int w = 0, h = 0;
    EXPECT_EQ(QVPng::LoadPNGFromMem("x", 1, &bmp, nullptr, &w, &h), 0);
    // The library appears later: still refused, no second attempt.
    ASSERT_TRUE(CopyFileA((Here() + "\\spare\\QVPNG.dll").c_str(), (dir + "\\QVPNG.dll").c_str(), FALSE));
    // Loading the copy directly proves the file is usable, so the 0 from Load below comes from the
    // remembered failure.
    HMODULE direct = LoadLibraryA((dir + "\\QVPNG.dll").c_str());
    EXPECT_NE(direct, nullptr); // it would load
    FreeLibrary(direct);
    EXPECT_EQ(QVPng::Load(), 0);
    QVSetCodecDirectory("");
}

TEST(BinderLatch, LibraryLackingOneExportIsRefusedWhole)
{
    QVSetCodecDirectory((Here() + "\\partial").c_str());
    EXPECT_EQ(QVJpg::Load(), 0);
    // GetModuleHandleA only looks up loaded modules, so null shows that the refused library did
    // not stay in the process.
    EXPECT_EQ(GetModuleHandleA("QVJPG.dll"), nullptr); // freed again
    HBITMAP bmp = nullptr;
    EXPECT_EQ(QVJpg::LoadJpgFromMem("\xFF\xD8", 2, &bmp, nullptr, nullptr, nullptr), 0);
    // The escape \xE0 ends at the first x, which is no hex digit: four marker bytes and six
    // fillers make 10.
    EXPECT_EQ(DecodeImageInMemory("\xFF\xD8\xFF\xE0xxxxxx", 10), nullptr);
    QVSetCodecDirectory("");
}

TEST(BinderLatch, GifWithoutItsLibrary)
{
    const kel::test::ScratchFolder scratch("codecs_gif");
    const std::string& dir = scratch.Path();
    QVSetCodecDirectory(dir.c_str());
    kel::test::GifBuilder b;
    b.Header(2, 1, {0, 0, 0, 255, 255, 255}).Image(0, 0, 2, 1, {0, 1}).Trailer();
    CQVGifFile gif;
    // The image is a complete 2 × 1 GIF, so the failure comes from the empty codec folder and not
    // from the data.
    EXPECT_EQ(gif.LoadFromMem(b.bytes.data(), static_cast<int>(b.bytes.size()), 1), CQVGifFile::kLoadFailed);
    EXPECT_EQ(gif.GetImageSize(nullptr, nullptr, nullptr), 0);
    CQVGifAnim anim;
    EXPECT_EQ(anim.LoadFromMemory(b.bytes.data(), static_cast<int>(b.bytes.size()), 1), 0);
    EXPECT_EQ(anim.GetFrameCount(0), 0);
    EXPECT_EQ(DecodeImageInMemory(b.bytes.data(), static_cast<int>(b.bytes.size())), nullptr);
    QVSetCodecDirectory("");
}
