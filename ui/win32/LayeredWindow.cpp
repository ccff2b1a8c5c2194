/*
 * Resolves the export anew on each call and keeps no pointer, so a missing library, a missing
 * export and a refused call all give the same false.
 */
#include "ui/win32/LayeredWindow.h"

#include "base/win32/KernelHandles.h"

namespace kel {

bool SetLayeredAttributes(HWND hWnd, COLORREF key, BYTE alpha, DWORD flags)
{
    kel::ModuleHandle user(::LoadLibraryA("User32.DLL"));
    if (!user)
        return false;
    using SetLayered = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    auto fn = reinterpret_cast<SetLayered>(
        reinterpret_cast<void*>(::GetProcAddress(user.Get(), "SetLayeredWindowAttributes")));
    if (fn == nullptr)
        return false;
    return fn(hWnd, key, alpha, flags) != FALSE;
}

} // namespace kel
