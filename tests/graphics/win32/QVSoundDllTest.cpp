// The sound object comes and goes through the QVSound stand-in.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstring>
#include <string>

#include "graphics/win32/QVSoundDll.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/support/win32/ShareValueScope.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(CodecStandins, SoundObjectThroughTheRegistryPath)
{
    const kel::test::ScratchFolder scratch("share");
    const std::string& share = scratch.Path();
    // CopyFileA does not create folders, so the subfolder has to exist first.
    CreateDirectoryA((share + "\\QVSound").c_str(), nullptr);
    const std::string dllSrc = kel::test::ProgramFolder() + "\\QVSound.dll";
    ASSERT_TRUE(CopyFileA(dllSrc.c_str(), (share + "\\QVSound\\QVSound.dll").c_str(), FALSE));
    {
        // GetSoundDllPath builds its answer from this value, so it must be set before the call and
        // stay in scope through Load.
        kel::test::CShareValueScope value("path", share);
        char path[MAX_PATH];
        ASSERT_EQ(GetSoundDllPath(path, sizeof path), 1);
        EXPECT_EQ(std::string(path), share + "\\QVSound\\QVSound.dll");
        CQVSoundDll sound;
        IQVSoundObject* obj = sound.Load("Kelmora", 0x1000000, nullptr);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->PreTranslateMessage(nullptr), FALSE);
        // Unload takes the address of the pointer so that it can clear it; the second call then
        // finds null and answers 0.
        EXPECT_EQ(sound.Unload(&obj), 1);
        EXPECT_EQ(obj, nullptr);
        EXPECT_EQ(sound.Unload(&obj), 0); // nothing left to release
    }
    {
        // A folder so long that the library part would not fit: refused, no overflow.
        kel::test::CShareValueScope value("path", std::string(250, 'x'));
        // The folder's 250 characters and the 20 of "\QVSound\QVSound.dll" make 270, more than the
        // 260 of MAX_PATH.
        char path[MAX_PATH];
        std::memset(path, 0x55, sizeof path);
        EXPECT_EQ(GetSoundDllPath(path, sizeof path), 0);
        CQVSoundDll sound;
        EXPECT_EQ(sound.Load("Kelmora", 0x1000000, nullptr), nullptr);
    }
}

// Only Release matters to the test; the other overrides are there because the class could not be
// instantiated without them.
class ThrowingRelease final : public IQVSoundObject {
public:
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    // Throws an int, which a handler for std::exception would not catch.
    void Release() override { throw 42; }
    int Notify(int, INT_PTR, void*) override { return 0; }
    int MoveTo(int, POINT, int) override { return 0; }
    int ShowChooser(int) override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    int OnMessageBlock(const void*) override { return 0; }
};

TEST(CodecStandins, UnloadClearsThePointerEvenWhenReleaseThrows)
{
    // The object lives on the stack, so it must not be deleted through the interface. The
    // CQVSoundDll below has loaded no library, which shows that Unload works on the pointer it is
    // given.
    ThrowingRelease obj;
    IQVSoundObject* p = &obj;
    CQVSoundDll sound;
    EXPECT_EQ(sound.Unload(&p), 1);
    EXPECT_EQ(p, nullptr);
}

} // namespace
