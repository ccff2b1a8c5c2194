// The sound manager where there is no sound to be had: no main window, no
// device, no music library. Every call returns at once and keeps nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ui/sound/win32/QVSoundMgr.h"
#include "base/LittleEndian.h"
#include "tests/support/ScratchFolder.h"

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

} // namespace
