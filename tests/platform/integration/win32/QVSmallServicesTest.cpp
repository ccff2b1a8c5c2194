// The small services: people icons, the blend and the UI font.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>

#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/win32/QVSmallServices.h"
#include "tests/platform/integration/win32/IntegrationTestHost.h"

namespace {

using kel::test::CShareValueScope;

TEST(SmallServices, PeopleIconsAndBlend)
{
    const std::string share = QVExeFolder();
    const CShareValueScope sharePath("Path", share);
    HICON icon = QVGetPeopleIcon(3);
    ASSERT_NE(icon, nullptr);
    DestroyIcon(icon);
    EXPECT_EQ(QVGetPeopleIcon(-1), nullptr);

    HDC screen = GetDC(nullptr);
    HDC a = CreateCompatibleDC(screen);
    HDC b = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    void* bitsA = nullptr;
    void* bitsB = nullptr;
    HBITMAP bmA = QVCreateDIB(screen, 2, 1, &info, &bitsA);
    HBITMAP bmB = QVCreateDIB(screen, 2, 1, &info, &bitsB);
    HGDIOBJ oldA = SelectObject(a, bmA);
    HGDIOBJ oldB = SelectObject(b, bmB);
    SetPixel(a, 0, 0, RGB(200, 200, 200));
    SetPixel(b, 0, 0, RGB(0, 0, 0));
    QVBlendBlt(a, 0, 0, 1, 1, b, 0, 0, 50); // half of the destination stays
    const COLORREF mixed = GetPixel(a, 0, 0);
    EXPECT_NEAR(GetRValue(mixed), 100, 1);
    SelectObject(a, oldA);
    SelectObject(b, oldB);
    DeleteObject(bmA);
    DeleteObject(bmB);
    DeleteDC(a);
    DeleteDC(b);
    ReleaseDC(nullptr, screen);
}

TEST(SmallServices, UIFontReplacesTheObjectsFont)
{
    CFont font;
    LOGFONT big{};
    big.lfHeight = 40;
    std::strcpy(big.lfFaceName, "Arial");
    ASSERT_TRUE(font.CreateFontIndirect(&big));
    const HGDIOBJ old = font.GetSafeHandle();

    ASSERT_TRUE(QVAttachUIFont(&font));
    ASSERT_NE(font.GetSafeHandle(), old);
    EXPECT_EQ(GetObjectType(old), 0u) << "the replaced font is deleted";
    LOGFONT ui{};
    ASSERT_EQ(font.GetObject(sizeof ui, &ui), static_cast<int>(sizeof ui));
    EXPECT_EQ(ui.lfHeight, 14);
    EXPECT_EQ(ui.lfWidth, 7);
    EXPECT_EQ(ui.lfWeight, 500);
    EXPECT_EQ(ui.lfCharSet, DEFAULT_CHARSET);

    EXPECT_FALSE(QVAttachUIFont(nullptr));
}

} // namespace
