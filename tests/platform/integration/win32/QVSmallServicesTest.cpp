// The small services: people icons, the blits, the UI font and the
// platform's advert records.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <cstring>
#include <string>
#include <vector>

#include "base/LittleEndian.h"

#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/win32/QVSmallServices.h"
#include "tests/platform/integration/win32/IntegrationTestHost.h"

namespace {

using kel::test::CShareValueScope;

// Exercises the icon, blit, font and advert helpers against real GDI objects and the current
// user's registry. Drawing is judged by reading single pixels back from two-pixel DIBs selected
// into memory DCs. Advert texts are judged by feeding hand-built records, some of which point to a
// text stored under a registry key that the test fills first and tidies up at the end.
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
    // With 50 percent each, the destination's 200 and the source's 0 mix to 100; the check below
    // allows one step either way for rounding.
    QVBlendBlt(a, 0, 0, 1, 1, b, 0, 0, 50); // half of the destination stays
    const COLORREF mixed = GetPixel(a, 0, 0);
    EXPECT_NEAR(GetRValue(mixed), 100, 1);
    // GDI does not delete a bitmap that is still selected into a DC, so the old objects go back in
    // before the bitmaps are deleted.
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
    // The handle is noted now because the CFont holds a different one after the call.
    const HGDIOBJ old = font.GetSafeHandle();

    ASSERT_TRUE(QVAttachUIFont(&font));
    ASSERT_NE(font.GetSafeHandle(), old);
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which is how the
    // deletion shows.
    EXPECT_EQ(GetObjectType(old), 0u) << "the replaced font is deleted";
    LOGFONT ui{};
    ASSERT_EQ(font.GetObject(sizeof ui, &ui), static_cast<int>(sizeof ui));
    EXPECT_EQ(ui.lfHeight, 14);
    EXPECT_EQ(ui.lfWidth, 7);
    EXPECT_EQ(ui.lfWeight, 500);
    EXPECT_EQ(ui.lfCharSet, DEFAULT_CHARSET);

    // A null font object is refused with a false result.
    EXPECT_FALSE(QVAttachUIFont(nullptr));
}

// Two pixels side by side in a 32-bit DIB selected into a memory DC.
class CPixelPair
{
public:
    CPixelPair(COLORREF left, COLORREF right)
    {
        HDC screen = GetDC(nullptr);
        m_Dc = CreateCompatibleDC(screen);
        m_Bitmap = QVCreateDIB(screen, 2, 1, nullptr, nullptr);
        // The screen DC serves just as the model for the memory DC and the bitmap, so it can go
        // back at once.
        ReleaseDC(nullptr, screen);
        // The DC's original bitmap is kept so that the destructor can put it back before deleting
        // this one.
        m_Old = SelectObject(m_Dc, m_Bitmap);
        SetPixel(m_Dc, 0, 0, left);
        SetPixel(m_Dc, 1, 0, right);
    }
    ~CPixelPair()
    {
        SelectObject(m_Dc, m_Old);
        DeleteObject(m_Bitmap);
        DeleteDC(m_Dc);
    }
    HDC Dc() const { return m_Dc; }
    // The mask keeps the three colour bytes so the result compares directly with RGB(); a failed
    // read, CLR_INVALID, therefore comes out as white.
    COLORREF At(int x) const { return GetPixel(m_Dc, x, 0) & 0xFFFFFF; }

private:
    HDC m_Dc = nullptr;
    HBITMAP m_Bitmap = nullptr;
    HGDIOBJ m_Old = nullptr;
};

TEST(SmallServices, TransparentBltLeavesTheKeyColourOut)
{
    const COLORREF key = RGB(255, 0, 255);
    CPixelPair dest(RGB(200, 10, 10), RGB(200, 10, 10));
    CPixelPair src(key, RGB(10, 20, 230));
    QVTransparentBlt(dest.Dc(), 0, 0, 2, 1, src.Dc(), 0, 0, key);
    EXPECT_EQ(dest.At(0), RGB(200, 10, 10)) << "under the key the destination stays";
    EXPECT_EQ(dest.At(1), RGB(10, 20, 230)) << "elsewhere the source is copied";
}

// An advert record as the platform sends it.
std::vector<std::uint8_t> Advert(std::uint32_t kind, const char* text, std::uint32_t file, std::uint32_t extra)
{
    // The kind is at byte 0, the text at 8, the file number at 48 and the extra number at 52. The
    // zero fill matters: at most 39 characters are copied, up to byte 46, so byte 47 still ends
    // the longest text.
    std::vector<std::uint8_t> record(56, 0);
    kel::WriteU32LE(record.data(), kind);
    std::strncpy(reinterpret_cast<char*>(record.data() + 8), text, 39);
    kel::WriteU32LE(record.data() + 48, file);
    kel::WriteU32LE(record.data() + 52, extra);
    return record;
}

TEST(SmallServices, FileAdvertRecords)
{
    // File adverts kept in the Share profile's "FileAdvert" section.
    const char* advertKey = "Software\\Quorvane\\Game\\Share\\FileAdvert";
    HKEY key = nullptr;
    DWORD disposition = 0;
    // The disposition records whether the key was created here, which decides at the end whether
    // it may be deleted.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, advertKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    const char kept[] = "周末比赛开始报名";
    // The value name carries the file number, so a record with file 3 finds this text. The size
    // includes the closing zero, as REG_SZ data should.
    RegSetValueExA(key, "File3", 0, REG_SZ, reinterpret_cast<const BYTE*>(kept), sizeof kept);
    kel::test::IntegrationApp().SetRegistryKey("Quorvane\\Game");
    const LPCTSTR profile = kel::test::IntegrationApp().m_pszProfileName;

    struct Case
    {
        std::uint32_t kind;
        const char* text;
        std::uint32_t file;
        std::uint32_t extra;
        const char* expected;
        std::uint32_t number;
    };
    // The two top bits of the kind are ignored. A file number other than 0 takes the stored text
    // instead of the record's, so 3 gives the kept text and 4, which has no value, gives an empty
    // one. Of these kinds 519 alone hands out the extra number; 516 and 520, just outside the
    // range, give nothing.
    const Case cases[] = {
        {517, "今晚八点维护", 0, 5, "今晚八点维护", 0},
        {518 | 0xC0000000u, "flags aside", 0, 5, "flags aside", 0},
        {519, "with a number", 0, 9, "with a number", 9},
        {519, "kept text wins", 3, 9, kept, 9},
        {517, "missing file", 4, 0, "", 0},
        {516, "other kind", 0, 5, "", 0},
        {520, "other kind", 3, 5, "", 0},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> record = Advert(c.kind, c.text, c.file, c.extra);
        // Starting from 77 shows that the number is written in every case, also when the result is
        // 0.
        std::uint32_t number = 77;
        EXPECT_EQ(QVFileAdvertText(record.data(), record.size(), &number), c.expected) << c.kind << " " << c.text;
        EXPECT_EQ(number, c.number) << c.kind << " " << c.text;
        // The lookup must leave the application's profile name as it was, since other profile
        // reads depend on it.
        EXPECT_STREQ(kel::test::IntegrationApp().m_pszProfileName, profile);
    }
    std::uint32_t number = 77;
    // One byte less than the 56 of a record is refused, with an empty text and the number set to
    // 0.
    EXPECT_EQ(QVFileAdvertText(Advert(517, "short", 0, 0).data(), 55, &number), "");
    EXPECT_EQ(number, 0u);

    RegDeleteValueA(key, "File3");
    RegCloseKey(key);
    if (disposition == REG_CREATED_NEW_KEY)
        RegDeleteKeyA(HKEY_CURRENT_USER, advertKey);
}

} // namespace
