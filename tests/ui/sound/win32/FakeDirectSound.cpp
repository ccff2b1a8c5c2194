/*
 * Plays the part of DirectSound in memory: a device and buffers that make no sound but keep shared
 * counts of what was made, played and is still alive. CFakeDirectSoundScope clears the counts and
 * installs MakeFakeDevice through SetWaveDeviceMaker; the devices it makes then create or
 * duplicate buffers, which enter themselves in g_buffers. A playing buffer does not end with time,
 * only through Stop, its last Release or FinishAll. Counts and list are plain globals, so use one
 * scope at a time and stay on one thread.
 */
#include "tests/ui/sound/win32/FakeDirectSound.h"

#include <algorithm>
#include <vector>

#include "ui/sound/win32/WaveSound.h"

namespace kel::test {
namespace {

FakeSoundStats g_stats;
class FakeBuffer;
// Holds no references: a buffer enters itself when built and leaves on its last Release, so
// FinishAll does not meet a deleted one.
std::vector<FakeBuffer*> g_buffers;

class FakeBuffer final : public IDirectSoundBuffer
{
public:
    explicit FakeBuffer(std::vector<BYTE> samples) : m_Samples(std::move(samples))
    {
        ++g_stats.liveBuffers;
        g_buffers.push_back(this);
    }
    STDMETHODIMP QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_Refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is copied because m_Refs is gone after delete this.
        const ULONG left = --m_Refs;
        if (left == 0) {
            // A buffer released while playing must still leave the sounding count.
            Finish();
            --g_stats.liveBuffers;
            g_buffers.erase(std::find(g_buffers.begin(), g_buffers.end(), this));
            delete this;
        }
        return left;
    }
    STDMETHODIMP GetCaps(LPDSBCAPS) override { return E_NOTIMPL; }
    // Reports what SetCurrentPosition last stored; playing does not move it.
    STDMETHODIMP GetCurrentPosition(LPDWORD play, LPDWORD write) override
    {
        if (play != nullptr)
            *play = m_Position;
        if (write != nullptr)
            *write = m_Position;
        return S_OK;
    }
    STDMETHODIMP GetFormat(LPWAVEFORMATEX, DWORD, LPDWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetVolume(LPLONG) override { return E_NOTIMPL; }
    STDMETHODIMP GetPan(LPLONG) override { return E_NOTIMPL; }
    STDMETHODIMP GetFrequency(LPDWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetStatus(LPDWORD status) override
    {
        *status = m_Playing ? DSBSTATUS_PLAYING : 0;
        return S_OK;
    }
    STDMETHODIMP Initialize(LPDIRECTSOUND, LPCDSBUFFERDESC) override { return DSERR_ALREADYINITIALIZED; }
    STDMETHODIMP Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD size1, LPVOID* part2, LPDWORD size2,
                      DWORD) override
    {
        // Locks start at offset 0 and never wrap, so one part covers them and the second stays
        // empty.
        if (offset != 0 || bytes > m_Samples.size())
            return DSERR_INVALIDPARAM;
        *part1 = m_Samples.data();
        *size1 = bytes;
        *part2 = nullptr;
        *size2 = 0;
        return S_OK;
    }
    STDMETHODIMP Play(DWORD, DWORD, DWORD) override
    {
        ++g_stats.plays;
        // Every call counts as a play, but a buffer sounds once: two calls without a stop give
        // plays 2 and sounding 1.
        if (!m_Playing)
            ++g_stats.sounding;
        m_Playing = true;
        return S_OK;
    }
    STDMETHODIMP SetCurrentPosition(DWORD position) override
    {
        m_Position = position;
        return S_OK;
    }
    STDMETHODIMP SetFormat(LPCWAVEFORMATEX) override { return E_NOTIMPL; }
    STDMETHODIMP SetVolume(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP SetPan(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP SetFrequency(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stop() override
    {
        Finish();
        return S_OK;
    }
    STDMETHODIMP Unlock(LPVOID, DWORD, LPVOID, DWORD) override { return S_OK; }
    STDMETHODIMP Restore() override { return S_OK; }

    // May run again on a buffer that has already ended, for example FinishAll followed by Release;
    // the flag makes sure that sounding is lowered once.
    void Finish()
    {
        if (m_Playing)
            --g_stats.sounding;
        m_Playing = false;
    }
    const std::vector<BYTE>& Samples() const { return m_Samples; }

private:
    ULONG m_Refs = 1;
    std::vector<BYTE> m_Samples;
    bool m_Playing = false;
    DWORD m_Position = 0;
};

class FakeDevice final : public IDirectSound
{
public:
    STDMETHODIMP QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_Refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_Refs;
        if (left == 0)
            delete this;
        return left;
    }
    STDMETHODIMP CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* out, IUnknown*) override
    {
        // Wants a format in the description and takes PCM alone. The new buffer starts with zeroed
        // samples of the size asked for.
        if (desc == nullptr || desc->lpwfxFormat == nullptr || desc->lpwfxFormat->wFormatTag != WAVE_FORMAT_PCM)
            return DSERR_INVALIDPARAM;
        *out = new FakeBuffer(std::vector<BYTE>(desc->dwBufferBytes));
        return S_OK;
    }
    STDMETHODIMP GetCaps(LPDSCAPS) override { return E_NOTIMPL; }
    // Copies the samples as they are now, whereas real DirectSound duplicates share memory; later
    // writes to the original do not reach the copy. failDuplicates lets a test take the path where
    // no copy can be had.
    STDMETHODIMP DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPDIRECTSOUNDBUFFER* out) override
    {
        if (g_stats.failDuplicates)
            return DSERR_OUTOFMEMORY;
        *out = new FakeBuffer(static_cast<FakeBuffer*>(original)->Samples());
        return S_OK;
    }
    STDMETHODIMP SetCooperativeLevel(HWND, DWORD) override { return S_OK; }
    STDMETHODIMP Compact() override { return S_OK; }
    STDMETHODIMP GetSpeakerConfig(LPDWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetSpeakerConfig(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Initialize(LPCGUID) override { return DSERR_ALREADYINITIALIZED; }

private:
    ULONG m_Refs = 1;
};

HRESULT MakeFakeDevice(IDirectSound** device)
{
    ++g_stats.devices;
    *device = new FakeDevice;
    return S_OK;
}

} // namespace

CFakeDirectSoundScope::CFakeDirectSoundScope()
{
    // Also clears failDuplicates. Buffers of an earlier scope must be released by now, or their
    // release would take liveBuffers below zero.
    g_stats = FakeSoundStats();
    SetWaveDeviceMaker(&MakeFakeDevice);
}

CFakeDirectSoundScope::~CFakeDirectSoundScope()
{
    SetWaveDeviceMaker(nullptr);
}

// Hands out the live record, so a test can set failDuplicates through it and see later counts
// without asking again.
FakeSoundStats& CFakeDirectSoundScope::Stats()
{
    return g_stats;
}

void CFakeDirectSoundScope::FinishAll()
{
    // Finish leaves g_buffers unchanged, so the loop's iterators stay valid.
    for (FakeBuffer* buffer : g_buffers)
        buffer->Finish();
}

} // namespace kel::test
