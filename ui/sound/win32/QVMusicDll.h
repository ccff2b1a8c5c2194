// Binder of the platform's music library "QVMPDll.dll". Every call first
// asks the library whether it is usable; a missing export makes only its
// own call do nothing.
#pragma once

#include <windows.h>

#include "base/win32/KernelHandles.h"

constexpr const char* kMusicDllName = "QVMPDll.dll";

class CQVMusicDll
{
public:
    CQVMusicDll() = default;
    ~CQVMusicDll() { Unload(); }
    CQVMusicDll(const CQVMusicDll&) = delete;
    CQVMusicDll& operator=(const CQVMusicDll&) = delete;

    // Loads the library from the program's folder and initialises it: the
    // initialiser's result (0 without the library or the export).
    int Load();
    void Unload();
    bool IsUsable() const;

    int PlayFile(const char* path, int argument) const;
    int StopPlayName(const char* path) const;
    int StopPlayId(int id) const;
    int CloseAll() const;
    int DeleteMusic(int id) const;
    int SetVolume(int volume) const;
    int SetMute(int flag) const;
    int GetMute() const;
    int SetVolumeF(const char* text, int volume) const;
    int SetVolumeD(int id, int volume) const;

private:
    using FnVoid = int(__cdecl*)();
    using FnInt = int(__cdecl*)(int);
    using FnIntInt = int(__cdecl*)(int, int);
    using FnText = int(__cdecl*)(const char*);
    using FnTextInt = int(__cdecl*)(const char*, int);

    kel::ModuleHandle m_Module;
    FnVoid m_Init = nullptr;
    FnVoid m_IsValid = nullptr;
    FnTextInt m_PlayFile = nullptr;
    FnText m_StopPlayName = nullptr;
    FnInt m_StopPlayId = nullptr;
    FnVoid m_CloseAll = nullptr;
    FnInt m_DeleteMusic = nullptr;
    FnInt m_SetVolume = nullptr;
    FnInt m_SetMute = nullptr;
    FnVoid m_GetMute = nullptr;
    FnTextInt m_SetVolumeF = nullptr;
    FnIntInt m_SetVolumeD = nullptr;
};
