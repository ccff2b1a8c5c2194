#pragma once
// Binder of the platform's sound library "QVSound.dll", found through the
// shared platform folder in the registry. The application owns one binder
// and the sound object it creates.

#include <windows.h>

#include "graphics/win32/QVSoundObject.h"
#include "base/win32/KernelHandles.h"

// The library path: the HKCU "Software\Quorvane\Game\Share" value "path"
// followed by "\QVSound\QVSound.dll", written into `buffer` of `size`
// bytes. 0 when the value is missing or the path would not fit.
int GetSoundDllPath(char* buffer, DWORD size = MAX_PATH);

class CQVSoundDll {
public:
    CQVSoundDll() = default;
    CQVSoundDll(const CQVSoundDll&) = delete;
    CQVSoundDll& operator=(const CQVSoundDll&) = delete;

    // Loads the library when needed and creates the sound object; null on
    // any failure (an exception inside the library included).
    IQVSoundObject* Load(const char* name, int flags, HWND wnd);
    // Clears *object and then releases it; 1 when an object was released.
    int Unload(IQVSoundObject** object);
    HMODULE GetModule() const { return m_Module.Get(); }

private:
    kel::ModuleHandle m_Module;
};
