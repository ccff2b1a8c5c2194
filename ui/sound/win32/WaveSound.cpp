// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

#include "ui/sound/win32/WaveSound.h"


#include <cstring>
#include <vector>

#include "base/win32/KernelHandles.h"
#include "ui/sound/WaveData.h"

namespace {

// Sound files larger than this are not loaded.
constexpr DWORD kMaxWaveFile = 32u * 1024 * 1024;

HRESULT MakeDefaultDevice(IDirectSound** device)
{
    return DirectSoundCreate(nullptr, device, nullptr);
}

// Never null: SetWaveDeviceMaker turns null into the default maker, so the constructor can call it
// unchecked.
WaveDeviceMaker g_makeDevice = &MakeDefaultDevice;

HWND ThreadMainWindow()
{
    CWinThread* thread = AfxGetThread();
    CWnd* main = thread != nullptr ? thread->GetMainWnd() : nullptr;
    return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* out)
{
    const kel::KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    const DWORD size = GetFileSize(file.Get(), nullptr);
    // The limit is 33,554,432 bytes; a file of exactly that size is still read.
    if (size == INVALID_FILE_SIZE || size > kMaxWaveFile)
        return false;
    out->resize(size);
    DWORD got = 0;
    // An empty file counts as read and leaves an empty image for ParseWave to judge. A read that
    // returns fewer bytes than the file's size is a failure.
    return size == 0 || (ReadFile(file.Get(), out->data(), size, &got, nullptr) && got == size);
}

} // namespace

void SetWaveDeviceMaker(WaveDeviceMaker maker)
{
    g_makeDevice = maker != nullptr ? maker : &MakeDefaultDevice;
}

CWaveSound::CWaveSound()
{
    const HWND window = ThreadMainWindow();
    // Readiness needs the window, the device and the cooperative level; each later failure can
    // only take it away.
    m_Ready = window != nullptr;
    if (FAILED(g_makeDevice(&m_pDevice)) || m_pDevice == nullptr) {
        // The pointer is cleared so that LoadImage and the destructor can rely on null.
        // m_DeviceFailed separates this case from a missing window, and the sound manager logs
        // only this one.
        m_pDevice = nullptr;
        m_Ready = false;
        m_DeviceFailed = true;
        return;
    }
    if (FAILED(m_pDevice->SetCooperativeLevel(window, DSSCL_NORMAL)))
        m_Ready = false;
}

CWaveSound::~CWaveSound()
{
    // Released in the reverse order of making, the device last. Each pointer is tested because
    // loading may have stopped halfway.
    if (m_pNotify != nullptr)
        m_pNotify->Release();
    for (int i = kDuplicates - 1; i >= 0; --i) {
        if (m_pDuplicates[i] != nullptr)
            m_pDuplicates[i]->Release();
    }
    if (m_pBuffer != nullptr)
        m_pBuffer->Release();
    if (m_pDevice != nullptr)
        m_pDevice->Release();
}

bool CWaveSound::IsReady() const
{
    // m_Ready is settled in the constructor, while the window is looked up on each call and for
    // the calling thread.
    return m_Ready && ThreadMainWindow() != nullptr;
}

bool CWaveSound::LoadFile()
{
    std::vector<unsigned char> image;
    if (!ReadWholeFile(m_Name, &image))
        return false;
    // LoadImage copies the samples into the DirectSound buffer, so the file's bytes may go when
    // this returns.
    return LoadImage(image.data(), image.size());
}

bool CWaveSound::LoadResource(HMODULE module, int id)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "WAVE");
    if (found == nullptr)
        return false;
    // The :: reaches the Windows function, which this method's name hides. The locked bytes belong
    // to the module and need no freeing.
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return false;
    return LoadImage(static_cast<const unsigned char*>(bytes), SizeofResource(module, found));
}

bool CWaveSound::LoadImage(const unsigned char* image, std::size_t size)
{
    // An object takes one sound only. Once a buffer exists a further load is refused, even if the
    // first one failed at a later step.
    if (m_pDevice == nullptr || m_pBuffer != nullptr)
        return false;
    WaveData wave;
    // An empty data part is refused, and the upper limit makes the cast of dataSize to DWORD below
    // lossless.
    if (ParseWave(image, size, &wave) != WaveError::None || wave.dataSize == 0 ||
        wave.dataSize > DSBSIZE_MAX)
        return false;
    WAVEFORMATEX format = {};
    format.wFormatTag = wave.format.formatTag;
    format.nChannels = wave.format.channels;
    format.nSamplesPerSec = wave.format.samplesPerSec;
    format.nAvgBytesPerSec = wave.format.avgBytesPerSec;
    format.nBlockAlign = wave.format.blockAlign;
    format.wBitsPerSample = wave.format.bitsPerSample;
    format.cbSize = 0;
    DSBUFFERDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = static_cast<DWORD>(wave.dataSize);
    desc.lpwfxFormat = &format;
    if (FAILED(m_pDevice->CreateSoundBuffer(&desc, &m_pBuffer, nullptr)) || m_pBuffer == nullptr) {
        m_pBuffer = nullptr;
        return false;
    }
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD size1 = 0;
    DWORD size2 = 0;
    // A DirectSound buffer is circular, so Lock may return the range as two pieces; part2 is null
    // when one piece covers it.
    if (FAILED(m_pBuffer->Lock(0, desc.dwBufferBytes, &part1, &size1, &part2, &size2, 0)))
        return false;
    const unsigned char* samples = image + wave.dataOffset;
    // Both copies are bounded by the wave's length. For 1000 bytes locked as 600 and 400, the
    // first copy takes bytes 0 to 599 and the second starts at samples + 600.
    const DWORD first = size1 < desc.dwBufferBytes ? size1 : desc.dwBufferBytes;
    std::memcpy(part1, samples, first);
    if (part2 != nullptr && size2 > 0) {
        const DWORD rest = desc.dwBufferBytes - first;
        std::memcpy(part2, samples + first, size2 < rest ? size2 : rest);
    }
    m_pBuffer->Unlock(part1, size1, part2, size2);
    // Duplicates share the sample memory of m_pBuffer but have their own play position, which is
    // what lets the sound overlap itself. If one cannot be made the load fails, and the destructor
    // releases those already made.
    for (IDirectSoundBuffer*& duplicate : m_pDuplicates) {
        if (FAILED(m_pDevice->DuplicateSoundBuffer(m_pBuffer, &duplicate)) || duplicate == nullptr) {
            duplicate = nullptr;
            return false;
        }
    }
    return true;
}

bool CWaveSound::BufferPlaying(IDirectSoundBuffer* buffer)
{
    DWORD status = 0;
    // A null buffer or a failed status query counts as not playing.
    return buffer != nullptr && SUCCEEDED(buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING) != 0;
}

bool CWaveSound::IsPlaying() const
{
    if (BufferPlaying(m_pBuffer))
        return true;
    for (IDirectSoundBuffer* duplicate : m_pDuplicates) {
        if (BufferPlaying(duplicate))
            return true;
    }
    return false;
}

void CWaveSound::Play(DWORD flags)
{
    if (m_pBuffer == nullptr)
        return;
    // The first idle buffer takes the request: three quick calls use m_pBuffer, then duplicates 0
    // and 1. With all nine busy the request is dropped and nothing is cut off.
    if (!BufferPlaying(m_pBuffer)) {
        m_pBuffer->Play(0, 0, flags);
        return;
    }
    for (IDirectSoundBuffer* duplicate : m_pDuplicates) {
        if (duplicate != nullptr && !BufferPlaying(duplicate)) {
            duplicate->SetCurrentPosition(0);
            duplicate->Play(0, 0, flags);
            return;
        }
    }
}

void CWaveSound::Stop()
{
    auto stop = [](IDirectSoundBuffer* buffer) {
        if (BufferPlaying(buffer)) {
            buffer->Stop();
            // Stopping leaves the position where it was, so without the rewind the next Play of
            // m_pBuffer would go on from the middle.
            buffer->SetCurrentPosition(0);
        }
    };
    stop(m_pBuffer);
    for (IDirectSoundBuffer* duplicate : m_pDuplicates)
        stop(duplicate);
}

bool CWaveSound::SetNotify(DWORD offset, HANDLE event)
{
    // DirectSound takes notification positions only while the buffer is stopped.
    if (m_pBuffer == nullptr || BufferPlaying(m_pBuffer))
        return false;
    if (m_pNotify == nullptr &&
        FAILED(m_pBuffer->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&m_pNotify)))) {
        m_pNotify = nullptr;
        return false;
    }
    DSBPOSITIONNOTIFY position = {offset, event};
    return SUCCEEDED(m_pNotify->SetNotificationPositions(1, &position));
}
