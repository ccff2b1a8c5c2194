// Icons, image lists and dimmed drawing under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/win32/Canvas.h"
#include "graphics/IcoFile.h"
#include "graphics/win32/IconUtil.h"
#include "graphics/win32/ImageUtil.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Turns a colour-keyed square into an icon, sends it through .ico files and a grey copy, and draws
// the result onto a canvas to check colour and transparency. KeyedSquare supplies the picture: a
// magenta border, which is the key, around a red middle, so one pixel from each part tells whether
// both survived. A second test cuts a strip into an image list and checks dimmed drawing by exact
// values.
HBITMAP KeyedSquare()
{
    HBITMAP bmp = CreateDIBSectionEx(16, 16, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    HBRUSH key = CreateSolidBrush(RGB(255, 0, 255)), red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 16, 16}, inner{4, 4, 12, 12};
    FillRect(dc, &all, key);
    FillRect(dc, &inner, red);
    DeleteObject(key);
    DeleteObject(red);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}

} // namespace

TEST(IconUtil, IconsRoundTripThroughIcoFiles)
{
    HBITMAP bmp = KeyedSquare();
    HICON icon = CreateIconFromBitmap(bmp);
    ASSERT_NE(icon, nullptr);
    kel::test::Canvas c(16, 16);
    c.Fill(RGB(0, 0, 255));
    DrawIconEx(c.dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255)); // the key is transparent
    EXPECT_EQ(c.At(8, 8), RGB(255, 0, 0));

    const kel::test::ScratchFolder scratch("icon");
    const std::string path = scratch.File("icon.ico");
    ASSERT_EQ(SaveIconToFile(icon, path.c_str(), FALSE), 1);
    // TRUE adds to the file that the FALSE call wrote, which is why two entries are found below.
    ASSERT_EQ(SaveIconToFile(icon, path.c_str(), TRUE), 1);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(kel::ReadWholeFile(path.c_str(), &file));
    std::vector<kel::IcoEntry> entries;
    ASSERT_TRUE(kel::ParseIcoDirectory(file.data(), file.size(), &entries));
    EXPECT_EQ(entries.size(), 2u);
    HICON back = CreateIconFromIcoData(file.data(), static_cast<int>(file.size()));
    ASSERT_NE(back, nullptr);
    c.Fill(RGB(0, 0, 255));
    DrawIconEx(c.dc(), 0, 0, back, 16, 16, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.At(8, 8), RGB(255, 0, 0));
    EXPECT_EQ(c.At(1, 1), RGB(0, 0, 255));
    // Hostile directories are refused.
    std::vector<std::uint8_t> bad = file;
    // The directory header takes 6 bytes, and the image offset sits at bytes 12 to 15 of the first
    // entry, low byte first. Setting the lowest and highest bytes makes it huge but still positive
    // as a signed number.
    bad[6 + 12] = 0xFF; // first image offset far past the end
    bad[6 + 15] = 0x7F;
    EXPECT_EQ(CreateIconFromIcoData(bad.data(), static_cast<int>(bad.size())), nullptr);
    // Five bytes are one short of the directory header.
    EXPECT_EQ(CreateIconFromIcoData(file.data(), 5), nullptr);

    HICON grey = CreateGrayIcon(icon);
    ASSERT_NE(grey, nullptr);
    c.Fill(RGB(0, 0, 255));
    DrawIconEx(c.dc(), 0, 0, grey, 16, 16, 0, nullptr, DI_NORMAL);
    const COLORREF g = c.At(8, 8);
    EXPECT_EQ(GetRValue(g), GetGValue(g));
    EXPECT_EQ(GetRValue(g), 76); // 0.299 × 255
    DestroyIcon(grey);
    DestroyIcon(back);
    DestroyIcon(icon);
    DeleteObject(bmp);
    DeleteFileA(path.c_str());
    EXPECT_EQ(ExtractIconToFile("Z:\\no\\such.dll", 0, path.c_str()), 0);
}

TEST(IconUtil, ImageListFromStripAndDimming)
{
    HBITMAP strip = CreateDIBSectionEx(30, 10, 32, nullptr);
    HIMAGELIST list = CreateImageListFromStrip(strip, 10, CLR_DEFAULT);
    ASSERT_NE(list, nullptr);
    // A strip 30 pixels wide holds three cells of 10.
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    ImageList_Destroy(list);
    EXPECT_EQ(CreateImageListFromStrip(strip, 0, CLR_DEFAULT), nullptr); // no division by zero
    // A cell wider than the strip would give a count of zero.
    EXPECT_EQ(CreateImageListFromStrip(strip, 31, CLR_DEFAULT), nullptr);
    DeleteObject(strip);

    kel::test::Canvas c(4, 4), picture(4, 4);
    c.Fill(RGB(255, 255, 255));
    picture.Fill(RGB(0, 0, 0x80));
    DrawDimmedOver(c.dc(), 0, 0, 2, 2, picture.dc());
    // The canvas is halved and the picture added: 127 + 0 for red and green, 127 + 128 = 255 for
    // blue.
    EXPECT_EQ(c.At(1, 1), RGB(0x7F, 0x7F, 0xFF));
    EXPECT_EQ(c.At(3, 3), RGB(255, 255, 255));
}
