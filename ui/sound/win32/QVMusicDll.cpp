#include "ui/sound/win32/QVMusicDll.h"

#include <cstdio>
#include <string>

#include "platform/integration/win32/QVRegistry.h"

namespace {

template <typename Fn>
Fn Bind(HMODULE module, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// File names reach the library through a buffer of this size; longer names
// are refused rather than cut.
constexpr std::size_t kNameBuffer = 276;

bool CopyName(const char* path, char (&buffer)[kNameBuffer])
{
    if (path == nullptr)
        return false;
    const int n = std::snprintf(buffer, sizeof buffer, "%s", path);
    return n >= 0 && n < static_cast<int>(sizeof buffer);
}

} // namespace

int CQVMusicDll::Load()
{
    if (!m_module) {
        // Only from the program's own folder, never from the current one.
        const std::string path = QVExeFolder() + "\\" + kMusicDllName;
        m_module.Reset(LoadLibraryA(path.c_str()));
        if (!m_module)
            return 0;
        m_init = Bind<FnVoid>(m_module.Get(), "QVMPInit");
        m_isValid = Bind<FnVoid>(m_module.Get(), "QVMPIsValid");
        m_playFile = Bind<FnTextInt>(m_module.Get(), "QVMPPlayFile");
        m_stopPlayName = Bind<FnText>(m_module.Get(), "QVMPStopPlayName");
        m_stopPlayId = Bind<FnInt>(m_module.Get(), "QVMPStopPlayID");
        m_closeAll = Bind<FnVoid>(m_module.Get(), "QVMPCloseAll");
        m_deleteMusic = Bind<FnInt>(m_module.Get(), "QVMPDeleteMusic");
        m_setVolume = Bind<FnInt>(m_module.Get(), "QVMPSetVolume");
        m_setMute = Bind<FnInt>(m_module.Get(), "QVMPSetMute");
        m_getMute = Bind<FnVoid>(m_module.Get(), "QVMPGetMute");
        m_setVolumeF = Bind<FnTextInt>(m_module.Get(), "QVMPSetVolumeF");
        m_setVolumeD = Bind<FnIntInt>(m_module.Get(), "QVMPSetVolumeD");
    }
    return m_init != nullptr ? m_init() : 0;
}

void CQVMusicDll::Unload()
{
    for (FnVoid* fn : {&m_init, &m_isValid, &m_closeAll, &m_getMute})
        *fn = nullptr;
    for (FnInt* fn : {&m_stopPlayId, &m_deleteMusic, &m_setVolume, &m_setMute})
        *fn = nullptr;
    m_playFile = nullptr;
    m_setVolumeF = nullptr;
    m_stopPlayName = nullptr;
    m_setVolumeD = nullptr;
    m_module.Reset();
}

bool CQVMusicDll::IsUsable() const
{
    return m_module && m_isValid != nullptr && m_isValid() != 0;
}

int CQVMusicDll::PlayFile(const char* path, int argument) const
{
    char name[kNameBuffer];
    if (!IsUsable() || m_playFile == nullptr || !CopyName(path, name))
        return 0;
    return m_playFile(name, argument);
}

int CQVMusicDll::StopPlayName(const char* path) const
{
    char name[kNameBuffer];
    if (!IsUsable() || m_stopPlayName == nullptr || !CopyName(path, name))
        return 0;
    return m_stopPlayName(name);
}

int CQVMusicDll::StopPlayId(int id) const
{
    return IsUsable() && m_stopPlayId != nullptr ? m_stopPlayId(id) : 0;
}

int CQVMusicDll::CloseAll() const
{
    return IsUsable() && m_closeAll != nullptr ? m_closeAll() : 0;
}

int CQVMusicDll::DeleteMusic(int id) const
{
    return IsUsable() && m_deleteMusic != nullptr ? m_deleteMusic(id) : 0;
}

int CQVMusicDll::SetVolume(int volume) const
{
    return IsUsable() && m_setVolume != nullptr ? m_setVolume(volume % 100) : 0;
}

int CQVMusicDll::SetMute(int flag) const
{
    return IsUsable() && m_setMute != nullptr ? m_setMute(flag) : 0;
}

int CQVMusicDll::GetMute() const
{
    return IsUsable() && m_getMute != nullptr ? m_getMute() : 0;
}

int CQVMusicDll::SetVolumeF(const char* text, int volume) const
{
    char name[kNameBuffer];
    if (!IsUsable() || m_setVolumeF == nullptr || !CopyName(text, name))
        return 0;
    return m_setVolumeF(name, volume);
}

int CQVMusicDll::SetVolumeD(int id, int volume) const
{
    return IsUsable() && m_setVolumeD != nullptr ? m_setVolumeD(id, volume % 100) : 0;
}
