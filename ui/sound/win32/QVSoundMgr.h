// The program's one sound manager: short WAVE sounds kept loaded for
// instant, overlapping replays; WAVE resources and files through
// PlaySound; MIDI through the MCI sequencer; music through the platform's
// music library.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/sound/win32/QVMusicDll.h"
#include "ui/sound/win32/WaveSound.h"

class CQVSoundMgr
{
public:
    CQVSoundMgr() = default;
    virtual ~CQVSoundMgr();
    CQVSoundMgr(const CQVSoundMgr&) = delete;
    CQVSoundMgr& operator=(const CQVSoundMgr&) = delete;

    void Enable(bool on) { m_Enabled = on; }
    bool IsEnabled() const { return m_Enabled; }

    // Plays a WAVE file through its cached sound (loaded on first use).
    void LoadSound(const char* path, DWORD flags);
    // The same for a "WAVE" resource of the resource module.
    void PlayKeyed(int id, DWORD flags);
    void LoadSoundLooping(const char* path) { LoadSound(path, DSBPLAY_LOOPING); }
    void PlayKeyedLooping(int id) { PlayKeyed(id, DSBPLAY_LOOPING); }
    // Stops and forgets the sound cached under the name or key.
    void StopSound(const char* nameOrKey);

    void PlayWave(int resourceId);
    void PlayWaveFile(const char* path);
    void PlayMidi(const char* path);
    void StopMidi();

    void PlayMusic(const char* path, int argument);
    void StopAllMusic();
    void StopMusicByName(const char* path);
    void StopMusicById(int id);
    void DeleteMusic(int id);
    void SetMusicVolume(int volume);
    void SetMusicMute(int flag);
    int GetMusicMute();
    void SetMusicVolumeF(const char* text, int volume);
    void SetMusicVolumeD(int id, int volume);

    std::size_t CachedCount() const { return m_Sounds.size(); }

private:
    // Drops every cached sound that no longer sounds, keeping the order.
    void Purge();
    // Plays the sound cached under name, or makes one with load.
    template <typename Loader>
    void PlayCached(const std::string& name, DWORD flags, Loader load);

    bool m_Enabled = true;
    bool m_MidiPlaying = false;
    std::vector<std::unique_ptr<CWaveSound>> m_Sounds;
    bool m_LastReady = false;
    CQVMusicDll m_Music;
};

// The program's sound manager.
CQVSoundMgr& QVSoundMgr();
