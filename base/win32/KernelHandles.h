#pragma once
// Owners of kernel objects, registry keys, loaded modules, folder
// enumerations and views of file mappings: each releases what it holds the
// way it must be released, on every path.

#include <windows.h>

#include <string>

#include "base/win32/UniqueHandle.h"

namespace kel {

// Files, threads, events, mappings and processes, closed with CloseHandle.
// Both null and INVALID_HANDLE_VALUE mean "none", as the functions that
// open them answer one or the other.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static constexpr bool kCountsAsGdi = false;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseHandle(h); }
};

using KernelHandle = UniqueHandle<KernelHandleTraits>;

struct RegKeyTraits {
    using Handle = HKEY;
    static constexpr bool kCountsAsGdi = false;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { RegCloseKey(h); }
};

// A registry key closed with RegCloseKey.
class RegKey : public UniqueHandle<RegKeyTraits> {
public:
    RegKey() = default;
    bool Open(HKEY root, const char* path, REGSAM access)
    {
        return RegOpenKeyExA(root, path, 0, access, Receive()) == ERROR_SUCCESS;
    }
    // Opens the key, making it (and the keys above it) when it is missing.
    bool Create(HKEY root, const char* path, REGSAM access)
    {
        return RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, Receive(), nullptr) ==
               ERROR_SUCCESS;
    }
};

struct ModuleTraits {
    using Handle = HMODULE;
    static constexpr bool kCountsAsGdi = false;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { FreeLibrary(h); }
};

// A module this program loaded, freed with FreeLibrary.
using ModuleHandle = UniqueHandle<ModuleTraits>;

struct HookTraits {
    using Handle = HHOOK;
    static constexpr bool kCountsAsGdi = false;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { UnhookWindowsHookEx(h); }
};

// A windows hook this program set, removed with UnhookWindowsHookEx.
using HookHandle = UniqueHandle<HookTraits>;

struct FindTraits {
    using Handle = HANDLE;
    static constexpr bool kCountsAsGdi = false;
    static Handle Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { FindClose(h); }
};

// A folder enumeration: the first entry on construction, the rest by Next.
class FindHandle {
public:
    FindHandle(const std::string& pattern, WIN32_FIND_DATAA* data) : m_H(FindFirstFileA(pattern.c_str(), data)) {}
    explicit operator bool() const { return static_cast<bool>(m_H); }
    bool Next(WIN32_FIND_DATAA* data) { return m_H && FindNextFileA(m_H.Get(), data) != FALSE; }

private:
    UniqueHandle<FindTraits> m_H;
};

struct MappedViewTraits {
    using Handle = void*;
    static constexpr bool kCountsAsGdi = false;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { UnmapViewOfFile(h); }
};

// A view of a named file mapping and the mapping under it: the view is
// unmapped before the mapping is closed.
class MappedView {
public:
    MappedView() = default;
    // Opens the named mapping and maps its first `size` bytes; false (and
    // nothing held) when either step fails. `access` is FILE_MAP_READ,
    // FILE_MAP_WRITE or FILE_MAP_ALL_ACCESS.
    bool Open(const char* name, DWORD access, SIZE_T size)
    {
        Close();
        m_Mapping.Reset(OpenFileMappingA(access == FILE_MAP_READ ? FILE_MAP_READ : FILE_MAP_ALL_ACCESS, FALSE, name));
        if (m_Mapping) m_View.Reset(MapViewOfFile(m_Mapping.Get(), access, 0, 0, size));
        if (!m_View) m_Mapping.Reset();
        return static_cast<bool>(m_View);
    }
    // Makes a mapping of `size` bytes in the paging file under `name` and
    // maps all of it for reading and writing.
    bool Create(const char* name, DWORD size)
    {
        Close();
        m_Mapping.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name));
        if (m_Mapping) m_View.Reset(MapViewOfFile(m_Mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, size));
        if (!m_View) m_Mapping.Reset();
        return static_cast<bool>(m_View);
    }
    void Close()
    {
        m_View.Reset();
        m_Mapping.Reset();
    }
    void* Get() const { return m_View.Get(); }
    explicit operator bool() const { return static_cast<bool>(m_View); }

private:
    KernelHandle m_Mapping;
    UniqueHandle<MappedViewTraits> m_View;
};

} // namespace kel
