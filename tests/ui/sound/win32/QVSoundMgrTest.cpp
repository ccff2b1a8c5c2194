// The sound manager: where there is no sound to be had (no main window, no
// device, no music library) every call returns at once and keeps nothing;
// with a device, loaded sounds are kept for overlapping replays.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <string>

#include "ui/sound/win32/QVSoundMgr.h"
#include "base/LittleEndian.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/sound/win32/FakeDirectSound.h"

namespace {

std::string TinyWave()
{
    std::string w = "RIFF";
    auto put32 = [&w](std::uint32_t v) {
        char word[4];
        kel::WriteU32LE(word, v);
        w.append(word, sizeof word);
    };
    put32(36 + 8);
    w += "WAVEfmt ";
    put32(16);
    w += std::string("\x01\x00\x01\x00", 4);  // PCM, mono
    put32(8000);
    put32(8000);
    w += std::string("\x01\x00\x08\x00", 4);  // block 1, 8 bits
    w += "data";
    put32(8);
    w += std::string(8, '\x80');
    return w;
}

TEST(QVSoundMgr, FailsQuietlyWithoutWindowDeviceOrLibrary)
{
    kel::test::ScratchFolder folder("soundmgr");
    ASSERT_TRUE(folder.Write("a.wav", TinyWave()));
    const std::string wave = folder.Path() + "\\a.wav";
    CQVSoundMgr manager;
    const DWORD start = GetTickCount();
    // No application window: the sound is not ready and not kept.
    manager.LoadSound(wave.c_str(), 0);
    manager.LoadSound((folder.Path() + "\\missing.wav").c_str(), 0);
    EXPECT_EQ(manager.CachedCount(), 0u);
    manager.StopSound(wave.c_str());
    // No "QVMPDll.dll" beside the program: music calls do nothing.
    manager.PlayMusic(wave.c_str(), 1);
    manager.StopAllMusic();
    EXPECT_EQ(manager.GetMusicMute(), 0);
    manager.Enable(false);
    manager.LoadSound(wave.c_str(), 0);
    manager.PlayWaveFile(wave.c_str());
    EXPECT_EQ(manager.CachedCount(), 0u);
    EXPECT_LT(GetTickCount() - start, 5000u);
}

TEST(WaveSound, LoadsAPcmFileWhenThereIsADevice)
{
    kel::test::ScratchFolder folder("wavesound");
    ASSERT_TRUE(folder.Write("a.wav", TinyWave()));
    ASSERT_TRUE(folder.Write("bad.wav", std::string("RIFF\x04\x00\x00\x00WAVE", 12)));
    CWaveSound sound;
    EXPECT_FALSE(sound.IsReady());  // no main window on this thread
    if (sound.DeviceFailed())
        GTEST_SKIP() << "no sound device";
    sound.SetName(folder.Path() + "\\bad.wav");
    EXPECT_FALSE(sound.LoadFile());
    CWaveSound good;
    good.SetName(folder.Path() + "\\a.wav");
    EXPECT_TRUE(good.LoadFile());
    EXPECT_FALSE(good.IsPlaying());
}

// A sound device and the application's main window, which sounds need.
class SoundCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.Write("a.wav", TinyWave()));
        ASSERT_TRUE(m_Folder.Write("b.wav", TinyWave()));
        m_A = m_Folder.Path() + "\\a.wav";
        m_B = m_Folder.Path() + "\\b.wav";
        ASSERT_TRUE(m_Main.Attach(
            CreateWindowExA(0, "STATIC", "main", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)));
        m_App.m_pMainWnd = &m_Main;
    }
    void TearDown() override
    {
        m_App.m_pMainWnd = nullptr;
        DestroyWindow(m_Main.Detach());
    }
    kel::test::FakeSoundStats& Stats() { return m_Device.Stats(); }

    kel::test::ScratchFolder m_Folder{"soundcache"};
    kel::test::CFakeDirectSoundScope m_Device;
    CWinApp m_App{"SoundCacheTest"};
    CWnd m_Main;
    std::string m_A;
    std::string m_B;
};

TEST_F(SoundCacheTest, OneSoundSoundsAtMostNineTimesAtOnce)
{
    CQVSoundMgr manager;
    for (int i = 0; i < 10; ++i)
        manager.LoadSound(m_A.c_str(), 0);
    EXPECT_EQ(Stats().devices, 1);
    EXPECT_EQ(manager.CachedCount(), 1u);
    EXPECT_EQ(Stats().plays, 9);  // the tenth is silent
    EXPECT_EQ(Stats().sounding, 9);
    manager.StopSound(m_A.c_str());
    EXPECT_EQ(Stats().sounding, 0);
    EXPECT_EQ(manager.CachedCount(), 0u);
    EXPECT_EQ(Stats().liveBuffers, 0);
}

TEST_F(SoundCacheTest, FinishedSoundsStayUntilTheNextPurgeAndSoundingOnesSurviveIt)
{
    CQVSoundMgr manager;
    manager.LoadSound(m_A.c_str(), 0);
    manager.LoadSound(m_B.c_str(), 0);
    m_Device.FinishAll();
    EXPECT_EQ(manager.CachedCount(), 2u);
    manager.LoadSound(m_B.c_str(), 0);  // both are dropped; b is loaded anew
    EXPECT_EQ(Stats().devices, 3);
    EXPECT_EQ(manager.CachedCount(), 1u);
    manager.LoadSound(m_A.c_str(), 0);  // b still sounds
    EXPECT_EQ(manager.CachedCount(), 2u);
}

TEST_F(SoundCacheTest, NamesMatchWithoutRegardToCase)
{
    std::string upper = m_A;
    CharUpperA(&upper[0]);
    CQVSoundMgr manager;
    manager.LoadSound(m_A.c_str(), 0);
    manager.LoadSound(upper.c_str(), 0);
    EXPECT_EQ(Stats().devices, 1);
    EXPECT_EQ(Stats().plays, 2);
    manager.StopSound(upper.c_str());
    EXPECT_EQ(manager.CachedCount(), 0u);
}

TEST_F(SoundCacheTest, SoundsAreDroppedUnplayedWhenDisabledOrWithoutTheMainWindow)
{
    CQVSoundMgr manager;
    manager.LoadSound(m_A.c_str(), 0);
    m_Device.FinishAll();
    manager.Enable(false);
    manager.LoadSound(m_A.c_str(), 0);  // the purge still runs
    EXPECT_EQ(manager.CachedCount(), 0u);
    manager.Enable(true);

    manager.LoadSound(m_A.c_str(), 0);
    EXPECT_EQ(manager.CachedCount(), 1u);
    // The main window went while the sound still sounds: it is not ready
    // any more and is dropped instead of played.
    m_App.m_pMainWnd = nullptr;
    manager.LoadSound(m_A.c_str(), 0);
    EXPECT_EQ(manager.CachedCount(), 0u);
    EXPECT_EQ(Stats().plays, 2);
}

TEST_F(SoundCacheTest, SoundWithoutItsDuplicatesIsNotKept)
{
    Stats().failDuplicates = true;
    CQVSoundMgr manager;
    manager.LoadSound(m_A.c_str(), 0);
    EXPECT_EQ(manager.CachedCount(), 0u);
    EXPECT_EQ(Stats().plays, 0);
    EXPECT_EQ(Stats().liveBuffers, 0);
}

} // namespace
