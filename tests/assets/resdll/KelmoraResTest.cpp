// The resource DLL as the program sees it: texts in code page 936 and the
// version block that the start-up compares with the executable's.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/win32/ProgramPaths.h"
#include "windows/SocketNoticeRules.h"

namespace {

class ResDll : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Path = kel::test::ProgramFolder() + "\\Kelmora_Res.dll";
        m_Module = LoadLibraryExA(m_Path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_Module, nullptr) << m_Path;
    }
    void TearDown() override
    {
        if (m_Module)
            FreeLibrary(m_Module);
    }
    std::string Text(UINT id) const
    {
        char buf[512] = {};
        const int n = LoadStringA(m_Module, id, buf, sizeof buf);
        return std::string(buf, n > 0 ? n : 0);
    }

    std::string m_Path;
    HMODULE m_Module = nullptr;
};

TEST_F(ResDll, TextsComeOutInCodePage936)
{
    EXPECT_EQ(Text(29931), "宋体");
    EXPECT_EQ(Text(29936), "936");
    EXPECT_EQ(Text(13103), "%d番");
    EXPECT_EQ(Text(13000), "大四喜");
    EXPECT_EQ(Text(13100), "么九头");
}

TEST_F(ResDll, EveryTextTheProgramLoadsIsPresent)
{
    std::vector<UINT> ids = {2, 3, 5, 100, 29674, 29908, 29910, 29913, 13233, 13270, 13271};
    for (UINT id = 29900; id <= 29947; ++id)
        ids.push_back(id);
    for (UINT id = 13000; id <= 13100; ++id)
        ids.push_back(id);
    for (UINT id = 13140; id <= 13145; ++id)
        ids.push_back(id);
    for (UINT id : ids)
        EXPECT_FALSE(Text(id).empty()) << "string " << id;
}

// The own seat's trustee notices as the game's notice rules read them:
// entering trustee (29943, 29946) gets the prompt's 取消托管 button; the
// changed state (29947: lifted, or a kind this client does not know) is a
// plain notice with the times and seconds left, whose button would
// otherwise ask for trustee again.
TEST_F(ResDll, TrusteeNoticesSayWhatTheirKindsMean)
{
    struct Case {
        UINT id;
        int trusteeMark;
    };
    for (const Case& c : {Case{29943, 1}, Case{29946, 1}, Case{29947, 0}}) {
        SCOPED_TRACE(c.id);
        const std::string format = Text(c.id);
        char text[256] = {};
        std::snprintf(text, sizeof text, format.c_str(), 2, 120);
        EXPECT_NE(std::string(text).find("2 次"), std::string::npos) << text;
        EXPECT_NE(std::string(text).find("120 秒"), std::string::npos) << text;
        kel::SocketNoticeRules rules;
        const kel::NoticeDecision d = rules.OnText(text, MB_ICONINFORMATION, c.trusteeMark ? 0 : 5, false);
        EXPECT_EQ(kel::NoticeAction::Show, d.action);
        EXPECT_EQ(c.trusteeMark, d.trusteeMark);
    }
    EXPECT_EQ(std::string::npos, Text(29947).find("托管中")) << "a lifted trustee is not said to go on";
}

TEST_F(ResDll, VersionBlockNamesTheResourceDll)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(m_Path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(m_Path.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &len));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

    DWORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &len));
    char query[64];
    wsprintfA(query, "\\StringFileInfo\\%04x%04x\\InternalName", LOWORD(*translation),
              HIWORD(*translation));
    char* name = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&name), &len));
    EXPECT_STREQ(name, "KelmoraResource");
}

} // namespace

TEST_F(ResDll, SeatBadgesAreSmallBitmapsThatFitTheAvatarCorner)
{
    for (UINT id : {29708u, 29709u, 29712u, 29713u}) {
        HBITMAP badge = static_cast<HBITMAP>(LoadImageA(m_Module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(badge, nullptr) << "bitmap " << id;
        BITMAP info{};
        GetObject(badge, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 14) << "bitmap " << id;
        EXPECT_EQ(info.bmHeight, 14) << "bitmap " << id;
        DeleteObject(badge);
    }
}

TEST_F(ResDll, HandCursorHoldsBothPlanesWithAnOpaqueHotSpot)
{
    HRSRC found = FindResourceA(m_Module, MAKEINTRESOURCEA(29710), "HANDCURSOR");
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(SizeofResource(m_Module, found), 256u);
    const auto* planes = static_cast<const BYTE*>(LockResource(LoadResource(m_Module, found)));
    ASSERT_NE(planes, nullptr);
    // The AND plane (second half) is clear where the hand is drawn: the
    // hot spot at (6, 0) must be on the finger, not a transparent pixel.
    const BYTE andRow0 = planes[128];
    EXPECT_EQ(andRow0 & (0x80 >> 6), 0);
    // Most of the cursor is transparent.
    int transparent = 0;
    for (int i = 128; i < 256; ++i)
        for (int bit = 0; bit < 8; ++bit)
            transparent += (planes[i] >> bit) & 1;
    EXPECT_GT(transparent, 32 * 32 / 2);
}
