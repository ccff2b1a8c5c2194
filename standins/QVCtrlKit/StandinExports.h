// The exports of a stand-in control DLL that serves one control class:
// DllMain keeps the module handle in `kel::g_hStandinModule`, and the four
// COM server entry points serve and register `cls` (a kel::StandinClass).
#pragma once

#include "standins/QVCtrlKit/StandinControl.h"

namespace kel {
// Defined by the macro below and null until the DLL is attached to the process. DllRegisterServer
// passes it on, so that the path written to the registry is that of this DLL and not of the
// program that loaded it.
extern HMODULE g_hStandinModule;
}

// Use it once per DLL, at file scope and outside any namespace: it opens namespace kel itself and
// defines DllMain and a global variable, so a second use would define them twice. `cls` is pasted
// into three of the entry points and evaluated at each call, so it must be visible at global scope
// and live as long as the DLL is in use. DllMain does not touch it and only stores the handle; as
// it acts on process attach alone, it turns thread notifications off. DllCanUnloadNow answers
// S_FALSE while an object or a lock is left.
#define KEL_STANDIN_EXPORTS(cls)                                                                     \
    namespace kel {                                                                                  \
    HMODULE g_hStandinModule = nullptr;                                                              \
    }                                                                                                \
    extern "C" {                                                                                     \
    BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)                                    \
    {                                                                                                \
        if (reason == DLL_PROCESS_ATTACH) {                                                          \
            kel::g_hStandinModule = instance;                                                        \
            ::DisableThreadLibraryCalls(instance);                                                   \
        }                                                                                            \
        return TRUE;                                                                                 \
    }                                                                                                \
    __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) \
    {                                                                                                \
        return kel::StandinGetClassObject(cls, clsid, riid, ppv);                                    \
    }                                                                                                \
    __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow()                                   \
    {                                                                                                \
        return kel::StandinCanUnload() ? S_OK : S_FALSE;                                             \
    }                                                                                                \
    __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer()                                 \
    {                                                                                                \
        return kel::StandinRegister(kel::g_hStandinModule, cls);                                     \
    }                                                                                                \
    __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer()                               \
    {                                                                                                \
        return kel::StandinUnregister(cls);                                                          \
    }                                                                                                \
    }
