/*
 * Finds the sound library through a registry value, loads it on first use and creates sound
 * objects from its exported function. The module handle stays in the binder, so later loads skip
 * the registry. Unload releases only the object, not the library.
 */
#include "graphics/win32/QVSoundDll.h"

#include <cstring>

#include "graphics/win32/CodecExports.h"

namespace {

const char kShareKey[] = "Software\\Quorvane\\Game\\Share";
const char kLibrarySuffix[] = "\\QVSound\\QVSound.dll";

} // namespace

int GetSoundDllPath(char* buffer, DWORD size)
{
    if (!buffer || size == 0) return 0;
    buffer[0] = '\0';
    kel::RegKey key;
    if (!key.Open(HKEY_CURRENT_USER, kShareKey, KEY_QUERY_VALUE)) return 0;
    char value[MAX_PATH + 1] = {};
    DWORD type = 0, bytes = MAX_PATH;
    if (RegQueryValueExA(key.Get(), "path", nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes) != ERROR_SUCCESS)
        return 0;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return 0;
    // Registry strings may be stored without a terminator. The array is one byte longer than the
    // size offered to the query, so there is room for it.
    value[bytes < MAX_PATH ? bytes : MAX_PATH] = '\0';
    // The folder plus the library's own part must fit the caller's buffer.
    const std::size_t len = std::strlen(value);
    // sizeof counts the terminator, 21 bytes in all: a buffer of 260 takes a folder of up to 239
    // characters.
    if (len + sizeof(kLibrarySuffix) > size) return 0;
    std::memcpy(buffer, value, len);
    std::memcpy(buffer + len, kLibrarySuffix, sizeof(kLibrarySuffix));
    return 1;
}

IQVSoundObject* CQVSoundDll::Load(const char* name, int flags, HWND wnd)
{
    try {
        if (!m_Module) {
            char path[MAX_PATH] = {};
            if (!GetSoundDllPath(path, sizeof(path))) return nullptr;
            m_Module.Reset(LoadLibraryA(path));
            if (!m_Module) return nullptr;
        }
        auto create = reinterpret_cast<PFN_CreateSoundObject>(
            reinterpret_cast<void*>(GetProcAddress(m_Module.Get(), "CreateSoundObject")));
        if (!create) return nullptr;
        return static_cast<IQVSoundObject*>(create(name, flags, wnd));
    } catch (...) {
        return nullptr;
    }
}

int CQVSoundDll::Unload(IQVSoundObject** object)
{
    if (!object || !*object) return 0;
    IQVSoundObject* obj = *object;
    *object = nullptr;
    try {
        // The caller's pointer is already null here, so code running during Release cannot reach
        // the object through it. An exception is swallowed and still counts as released.
        obj->Release();
    } catch (...) {
    }
    return 1;
}
