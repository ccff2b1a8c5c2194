/*
 * Loads the music library at run time and forwards calls to its exported functions. Load binds the
 * exports by name, and one that is missing leaves a null pointer without failing the rest. Each
 * forwarding call first asks whether the library is usable and whether its own export was found,
 * and returns 0 otherwise. Callers therefore cannot tell such a 0 from one the library returned
 * itself. Unload clears the pointers and releases the module, after which Load can bind them
 * afresh.
 */
#include "ui/sound/win32/QVMusicDll.h"

#include <cstdio>
#include <string>

#include "platform/integration/win32/QVRegistry.h"

namespace {

// A missing export comes back as null. Nothing checks the signature, so Fn must match the export's
// parameters and calling convention exactly.
template <typename Fn>
Fn Bind(HMODULE module, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// File names reach the library through a buffer of this size; longer names
// are refused rather than cut.
constexpr std::size_t kNameBuffer = 276;

// Taking the array by reference keeps its size, so sizeof gives 276 and not the size of a pointer.
// snprintf returns the full length even when it cuts: 275 characters pass, 276 are refused.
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
    // A repeated call skips loading and binding but still runs the library's init again and
    // returns its answer.
    if (!m_Module) {
        // Only from the program's own folder, never from the current one.
        const std::string path = QVExeFolder() + "\\" + kMusicDllName;
        m_Module.Reset(LoadLibraryA(path.c_str()));
        if (!m_Module)
            return 0;
        m_Init = Bind<FnVoid>(m_Module.Get(), "QVMPInit");
        m_IsValid = Bind<FnVoid>(m_Module.Get(), "QVMPIsValid");
        m_PlayFile = Bind<FnTextInt>(m_Module.Get(), "QVMPPlayFile");
        m_StopPlayName = Bind<FnText>(m_Module.Get(), "QVMPStopPlayName");
        m_StopPlayId = Bind<FnInt>(m_Module.Get(), "QVMPStopPlayID");
        m_CloseAll = Bind<FnVoid>(m_Module.Get(), "QVMPCloseAll");
        m_DeleteMusic = Bind<FnInt>(m_Module.Get(), "QVMPDeleteMusic");
        m_SetVolume = Bind<FnInt>(m_Module.Get(), "QVMPSetVolume");
        m_SetMute = Bind<FnInt>(m_Module.Get(), "QVMPSetMute");
        m_GetMute = Bind<FnVoid>(m_Module.Get(), "QVMPGetMute");
        m_SetVolumeF = Bind<FnTextInt>(m_Module.Get(), "QVMPSetVolumeF");
        m_SetVolumeD = Bind<FnIntInt>(m_Module.Get(), "QVMPSetVolumeD");
    }
    return m_Init != nullptr ? m_Init() : 0;
}

void CQVMusicDll::Unload()
{
    // The pointers lead into the module's code and must not outlive it. The lists group them by
    // type, as one loop can only walk pointers of the same signature.
    for (FnVoid* fn : {&m_Init, &m_IsValid, &m_CloseAll, &m_GetMute})
        *fn = nullptr;
    for (FnInt* fn : {&m_StopPlayId, &m_DeleteMusic, &m_SetVolume, &m_SetMute})
        *fn = nullptr;
    m_PlayFile = nullptr;
    m_SetVolumeF = nullptr;
    m_StopPlayName = nullptr;
    m_SetVolumeD = nullptr;
    m_Module.Reset();
}

bool CQVMusicDll::IsUsable() const
{
    // The order matters: the module and the pointer are checked before the call through it. The
    // library is asked anew each time, so the answer can change while the module stays loaded.
    return m_Module && m_IsValid != nullptr && m_IsValid() != 0;
}

int CQVMusicDll::PlayFile(const char* path, int argument) const
{
    char name[kNameBuffer];
    // CopyName comes last, so name is filled only when the call can go ahead and is never passed
    // on unfilled.
    if (!IsUsable() || m_PlayFile == nullptr || !CopyName(path, name))
        return 0;
    return m_PlayFile(name, argument);
}

int CQVMusicDll::StopPlayName(const char* path) const
{
    char name[kNameBuffer];
    if (!IsUsable() || m_StopPlayName == nullptr || !CopyName(path, name))
        return 0;
    return m_StopPlayName(name);
}

int CQVMusicDll::StopPlayId(int id) const
{
    return IsUsable() && m_StopPlayId != nullptr ? m_StopPlayId(id) : 0;
}

int CQVMusicDll::CloseAll() const
{
    return IsUsable() && m_CloseAll != nullptr ? m_CloseAll() : 0;
}

int CQVMusicDll::DeleteMusic(int id) const
{
    return IsUsable() && m_DeleteMusic != nullptr ? m_DeleteMusic(id) : 0;
}

int CQVMusicDll::SetVolume(int volume) const
{
    return IsUsable() && m_SetVolume != nullptr ? m_SetVolume(volume % 100) : 0;
}

int CQVMusicDll::SetMute(int flag) const
{
    return IsUsable() && m_SetMute != nullptr ? m_SetMute(flag) : 0;
}

int CQVMusicDll::GetMute() const
{
    return IsUsable() && m_GetMute != nullptr ? m_GetMute() : 0;
}

int CQVMusicDll::SetVolumeF(const char* text, int volume) const
{
    char name[kNameBuffer];
    // The text passes through the same buffer as a file name, so the limit of 275 characters holds
    // here too.
    if (!IsUsable() || m_SetVolumeF == nullptr || !CopyName(text, name))
        return 0;
    return m_SetVolumeF(name, volume);
}

int CQVMusicDll::SetVolumeD(int id, int volume) const
{
    return IsUsable() && m_SetVolumeD != nullptr ? m_SetVolumeD(id, volume % 100) : 0;
}
