// One loaded WAVE sound: a DirectSound device, a buffer with the samples and
// eight duplicates of it, so that the sound can sound up to nine times at
// once.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <string>

// Makes the device of each new sound: DirectSoundCreate on the default
// device unless replaced (tests without a sound card); null restores it.
using WaveDeviceMaker = HRESULT (*)(IDirectSound** device);
void SetWaveDeviceMaker(WaveDeviceMaker maker);

class CWaveSound
{
public:
    static constexpr int kDuplicates = 8;

    // Opens the default device for the calling thread's main window; the
    // sound is not ready without that window or without a device.
    CWaveSound();
    virtual ~CWaveSound();
    CWaveSound(const CWaveSound&) = delete;
    CWaveSound& operator=(const CWaveSound&) = delete;

    void SetName(const std::string& name) { m_Name = name; }
    const std::string& Name() const { return m_Name; }

    // Loads the file named by the name.
    bool LoadFile();
    // Loads a "WAVE" resource of module.
    bool LoadResource(HMODULE module, int id);

    void Play(DWORD flags);
    void Stop();
    bool SetNotify(DWORD offset, HANDLE event);
    // Whether the sound was set up and the calling thread's main window is
    // (still) there.
    bool IsReady() const;
    bool DeviceFailed() const { return m_DeviceFailed; }
    // True while the buffer or any duplicate sounds.
    bool IsPlaying() const;

private:
    bool LoadImage(const unsigned char* image, std::size_t size);
    static bool BufferPlaying(IDirectSoundBuffer* buffer);

    IDirectSound* m_pDevice = nullptr;
    IDirectSoundBuffer* m_pBuffer = nullptr;
    IDirectSoundBuffer* m_pDuplicates[kDuplicates] = {};
    IDirectSoundNotify* m_pNotify = nullptr;
    bool m_Ready = false;
    bool m_DeviceFailed = false;
    std::string m_Name;
};
