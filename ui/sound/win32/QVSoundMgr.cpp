// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

#include "ui/sound/win32/QVSoundMgr.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstdio>

#include "platform/log/LogFile.h"

namespace {

// Ignores case, as Windows does in paths, so "Click.wav" and "click.wav" find the same cached
// sound.
bool SameName(const std::string& a, const std::string& b)
{
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

HWND MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

// A machine without a sound device says so once in the log.
void NoteNoDevice()
{
    // InterlockedExchange returns the old value: the first caller gets 0 and logs, later ones get
    // 1, whichever thread they run on.
    static LONG noted = 0;
    if (InterlockedExchange(&noted, 1) == 0)
        CLogFile::Log(nullptr, "【CQVSoundMgr】no sound device: wave sounds are not played");
}

} // namespace

CQVSoundMgr& QVSoundMgr()
{
    static CQVSoundMgr manager;
    return manager;
}

CQVSoundMgr::~CQVSoundMgr()
{
    m_Sounds.clear();
    m_Music.Unload();
}

void CQVSoundMgr::Purge()
{
    // remove_if moves the sounds still playing to the front in their order; erase then destroys
    // the rest, which releases their DirectSound buffers and devices.
    m_Sounds.erase(std::remove_if(m_Sounds.begin(), m_Sounds.end(),
                                  [](const std::unique_ptr<CWaveSound>& s) { return !s->IsPlaying(); }),
                   m_Sounds.end());
}

// load runs only for a name that is not in the cache. The name is either a file path or the key
// that PlayKeyed builds.
template <typename Loader>
void CQVSoundMgr::PlayCached(const std::string& name, DWORD flags, Loader load)
{
    // Purging comes before the enabled check, so ended sounds are freed even while sound is off.
    // What remains was still playing a moment ago, so a hit below is an overlapping replay.
    Purge();
    if (!m_Enabled)
        return;
    auto found = std::find_if(m_Sounds.begin(), m_Sounds.end(),
                              [&name](const std::unique_ptr<CWaveSound>& s) { return SameName(s->Name(), name); });
    if (found != m_Sounds.end()) {
        // The main window may have gone since the sound was made, so readiness is asked again. A
        // sound no longer ready is dropped, and this call plays nothing.
        m_LastReady = (*found)->IsReady();
        if (m_LastReady)
            (*found)->Play(flags);
        else
            m_Sounds.erase(found);
        return;
    }
    std::unique_ptr<CWaveSound> sound(new (std::nothrow) CWaveSound);
    if (!sound)
        return;
    m_LastReady = sound->IsReady();
    if (!m_LastReady) {
        // Only a device failure is logged; a missing main window ends the call silently.
        if (sound->DeviceFailed())
            NoteNoDevice();
        return;
    }
    // The name must be set before load runs, because LoadFile opens the file that Name() gives.
    sound->SetName(name);
    if (!load(*sound)) {
        CLogFile::Log(nullptr, "【CQVSoundMgr::LoadSound】%s is no playable wave", name.c_str());
        return;
    }
    sound->Play(flags);
    try {
        m_Sounds.push_back(std::move(sound));
    } catch (...) {
        // Out of memory: the sound has started and is not kept.
    }
}

void CQVSoundMgr::LoadSound(const char* path, DWORD flags)
{
    if (path == nullptr)
        return;
    PlayCached(path, flags, [](CWaveSound& sound) { return sound.LoadFile(); });
}

void CQVSoundMgr::PlayKeyed(int id, DWORD flags)
{
    HMODULE module = AfxGetResourceHandle();
    char key[64];
    // The key joins the module handle and the id, so equal ids in different resource modules stay
    // apart: a module at 0x400000 with id 101 gives "4194304_101". StopSound needs this same text
    // to find the sound.
    std::snprintf(key, sizeof key, "%d_%d", static_cast<int>(reinterpret_cast<INT_PTR>(module)), id);
    PlayCached(key, flags, [module, id](CWaveSound& sound) { return sound.LoadResource(module, id); });
}

void CQVSoundMgr::StopSound(const char* nameOrKey)
{
    if (nameOrKey == nullptr)
        return;
    // Stopping does not depend on m_Enabled, so a looping sound can still be ended after sound was
    // switched off.
    auto found = std::find_if(m_Sounds.begin(), m_Sounds.end(), [nameOrKey](const std::unique_ptr<CWaveSound>& s) {
        return SameName(s->Name(), nameOrKey);
    });
    if (found == m_Sounds.end())
        return;
    (*found)->Stop();
    m_Sounds.erase(found);
}

void CQVSoundMgr::PlayWave(int resourceId)
{
    if (!m_Enabled)
        return;
    HMODULE module = AfxGetResourceHandle();
    // A null name stops the wave that PlaySound is still playing; sounds in m_Sounds go through
    // DirectSound and are not touched.
    PlaySoundA(nullptr, module, SND_PURGE);
    // SND_ASYNC returns at once, so the caller does not wait for the wave to end.
    PlaySoundA(MAKEINTRESOURCEA(resourceId), module, SND_RESOURCE | SND_ASYNC);
}

void CQVSoundMgr::PlayWaveFile(const char* path)
{
    if (!m_Enabled || path == nullptr)
        return;
    HMODULE module = AfxGetResourceHandle();
    PlaySoundA(nullptr, module, SND_PURGE);
    PlaySoundA(path, module, SND_FILENAME | SND_ASYNC);
}

void CQVSoundMgr::PlayMidi(const char* path)
{
    if (path == nullptr)
        return;
    // The alias "sq" must be free before it can be opened again. With nothing open the command
    // merely fails, and its result is ignored.
    mciSendStringA("close sq", nullptr, 0, nullptr);
    // The path is quoted so that a folder with spaces stays one argument.
    std::string open = std::string("open \"") + path + "\" type sequencer alias sq";
    if (mciSendStringA(open.c_str(), nullptr, 0, nullptr) != 0) {
        CLogFile::Log(nullptr, "【CQVSoundMgr::PlayMidi】%s could not be opened", path);
        return;
    }
    // With "notify", MCI posts MM_MCINOTIFY to the main window when the play command completes.
    mciSendStringA("play sq from 0 notify", nullptr, 0, MainWindow());
    m_MidiPlaying = true;
}

void CQVSoundMgr::StopMidi()
{
    mciSendStringA("close sq", nullptr, 0, nullptr);
    m_MidiPlaying = false;
}

void CQVSoundMgr::PlayMusic(const char* path, int argument)
{
    // The library is loaded on the first music request. A failed load is tried again on the next
    // one, hence the second check before playing. m_Enabled has no say here.
    if (!m_Music.IsUsable())
        m_Music.Load();
    if (m_Music.IsUsable())
        m_Music.PlayFile(path, argument);
}

void CQVSoundMgr::StopAllMusic()
{
    // Unlike PlayMusic, this call and the music calls below do not load the library.
    m_Music.CloseAll();
}

void CQVSoundMgr::StopMusicByName(const char* path)
{
    m_Music.StopPlayName(path);
}

void CQVSoundMgr::StopMusicById(int id)
{
    m_Music.StopPlayId(id);
}

void CQVSoundMgr::DeleteMusic(int id)
{
    m_Music.DeleteMusic(id);
}

void CQVSoundMgr::SetMusicVolume(int volume)
{
    m_Music.SetVolume(volume);
}

void CQVSoundMgr::SetMusicMute(int flag)
{
    m_Music.SetMute(flag);
}

int CQVSoundMgr::GetMusicMute()
{
    return m_Music.GetMute();
}

void CQVSoundMgr::SetMusicVolumeF(const char* text, int volume)
{
    m_Music.SetVolumeF(text, volume);
}

void CQVSoundMgr::SetMusicVolumeD(int id, int volume)
{
    m_Music.SetVolumeD(id, volume);
}
