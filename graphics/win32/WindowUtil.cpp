/*
 * Free functions over Win32 that keep no state of their own: what they change is a window, the
 * display mode, a caller's buffer or the disk. Both slides run in the caller's thread, taking
 * positions from kel helpers by elapsed time, and return after a last move to the exact target.
 * Command splitting and path cutting are also left to kel, with the system calls made around them
 * here. Failure is mostly reported as 0, without a reason.
 */
#include "graphics/win32/WindowUtil.h"

#include <shellapi.h>

#include <cstddef>
#include <string>

#include "base/win32/GdiHandles.h"
#include "base/win32/KernelHandles.h"
#include "graphics/MailCommand.h"
#include "graphics/PathNames.h"
#include "graphics/SlideMotion.h"
#include "base/win32/RectConvert.h"

using namespace kel;

namespace {

// Paints at once instead of waiting for the message loop, which does not run during a slide. The
// desktop is updated too, for the area the window has just left.
void Repaint(HWND wnd)
{
    UpdateWindow(wnd);
    UpdateWindow(GetDesktopWindow());
}

// With size and z-order excluded, the zero width, zero height and null insert-after window passed
// to SetWindowPos in the slides are ignored.
constexpr UINT kSlideFlags = 0x2235; // no size, z-order or activation; frame changed; defer erase

// The mode record up to the colour-matching fields, without the panning ones.
constexpr WORD kDisplayModeBytes = 148;
// Stops the build if the header's structure layout ever disagrees with the byte count handed to
// the system.
static_assert(offsetof(DEVMODEA, dmPanningWidth) == kDisplayModeBytes, "mode record layout");

} // namespace

int SlideWindowOut(HWND wnd, int direction, const RECT* finalRect, int durationMs)
{
    if (!wnd || !finalRect) return 0;
    // The starting rectangle is read once, so each step is computed from the same origin and
    // rounding does not build up.
    RECT r{};
    GetWindowRect(wnd, &r);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // A zero or negative duration becomes 1 ms, so the loop runs at least once and the helper gets
    // a positive duration.
    const int d = durationMs < 1 ? 1 : durationMs;
    const DWORD t0 = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. Elapsed time stays below d, so the end position is left to MoveWindow after the loop.
    for (DWORD now = t0; now - t0 < static_cast<DWORD>(d); now = GetTickCount()) {
        const SlidePoint p = SlideOutPosition(direction, ToQVRect(r), sw, sh, now - t0, d);
        SetWindowPos(wnd, nullptr, p.x, p.y, 0, 0, kSlideFlags);
        Repaint(wnd);
    }
    return MoveWindow(wnd, finalRect->left, finalRect->top, finalRect->right - finalRect->left,
                      finalRect->bottom - finalRect->top, TRUE);
}

int SlideWindowIn(HWND wnd, int direction, const RECT* target, int durationMs)
{
    if (!wnd || !target) return 0;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const int w = target->right - target->left, h = target->bottom - target->top;
    const SlidePoint start = SlideInStart(direction, ToQVRect(*target), sw, sh);
    // The window gets its final size at the starting point, because the steps that follow change
    // only its position.
    MoveWindow(wnd, start.x, start.y, w, h, TRUE);
    const int d = durationMs < 1 ? 1 : durationMs;
    const DWORD t0 = GetTickCount();
    for (DWORD now = t0; now - t0 < static_cast<DWORD>(d); now = GetTickCount()) {
        const SlidePoint p = SlideInPosition(direction, ToQVRect(*target), sw, sh, now - t0, d);
        SetWindowPos(wnd, nullptr, p.x, p.y, 0, 0, kSlideFlags);
        Repaint(wnd);
    }
    return MoveWindow(wnd, target->left, target->top, w, h, TRUE);
}

int LaunchMailClient()
{
    char name[257] = {};
    {
        RegKey key;
        if (!key.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Clients\\Mail", KEY_READ)) return 0;
        // One byte less than the zeroed buffer, so the text stays terminated even if the stored
        // value has no null. A longer value makes the query fail and the function return 0.
        DWORD bytes = 256;
        // A null value name reads the key's default value, here the name of the subkey that
        // describes the default mail client.
        if (RegQueryValueExA(key.Get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(name), &bytes) != ERROR_SUCCESS)
            return 0;
    }
    const std::string path = std::string("SOFTWARE\\Clients\\Mail\\") + name + "\\shell\\open\\command";
    char command[257] = {};
    {
        RegKey key;
        if (!key.Open(HKEY_LOCAL_MACHINE, path.c_str(), KEY_READ)) return 0;
        DWORD bytes = 256;
        if (RegQueryValueExA(key.Get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(command), &bytes) != ERROR_SUCCESS)
            return 0;
    }
    char expanded[257] = {};
    if (!ExpandEnvironmentStringsA(command, expanded, 256)) return 0;
    const MailCommand mc = SplitMailCommand(expanded);
    if (mc.file.empty()) return 0;
    // The launch result is not examined: 1 means that a command was found and handed to the shell.
    ShellExecuteA(nullptr, "open", mc.file.c_str(), mc.parameters.empty() ? nullptr : mc.parameters.c_str(), nullptr,
                  SW_SHOWNORMAL);
    return 1;
}

int ChangeDisplayMode(int width, int height, int bitsPerPixel)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    // Starting from the current settings keeps the present refresh rate, which is requested again
    // through DM_DISPLAYFREQUENCY.
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return 0;
    mode.dmSize = kDisplayModeBytes;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmBitsPerPel = static_cast<DWORD>(bitsPerPixel);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    if (ChangeDisplaySettingsA(&mode, 0) != DISP_CHANGE_SUCCESSFUL) return 0;
    // The mode is stored in the registry only after it has been applied successfully, so a refused
    // mode is not saved.
    ChangeDisplaySettingsA(&mode, CDS_UPDATEREGISTRY);
    return 1;
}

void GetScreenSize(int* width, int* height)
{
    WindowDC screen;
    if (width) *width = screen ? GetDeviceCaps(screen.Get(), HORZRES) : 0;
    if (height) *height = screen ? GetDeviceCaps(screen.Get(), VERTRES) : 0;
}

int MessageBoxWithIcon(HWND owner, const char* text, const char* caption, UINT style, UINT iconId, HINSTANCE instance)
{
    MSGBOXPARAMSA p{};
    p.cbSize = sizeof(p);
    p.hwndOwner = owner;
    p.hInstance = instance ? instance : GetModuleHandleA(nullptr);
    p.lpszText = text;
    p.lpszCaption = caption;
    p.dwStyle = style;
    // Without an icon id the caller's style is left alone, and any standard icon in it still
    // shows.
    if (iconId) {
        p.lpszIcon = MAKEINTRESOURCEA(iconId);
        p.dwStyle |= MB_USERICON;
    }
    return MessageBoxIndirectA(&p);
}

HIMAGELIST GetSystemImageList(BOOL small)
{
    SHFILEINFOA info{};
    const UINT flags = SHGFI_SYSICONINDEX | (small ? SHGFI_SMALLICON : 0);
    // The return value is the system's shared image list, which callers must not destroy. The icon
    // index written to info is dropped.
    return reinterpret_cast<HIMAGELIST>(SHGetFileInfoA("C:\\", 0, &info, sizeof(info), flags));
}

int QVGetModulePath(char* buffer, HMODULE module)
{
    if (!buffer) return 0;
    const DWORD n = GetModuleFileNameA(module, buffer, MAX_PATH);
    // A count equal to the buffer size means the path was cut, so it is treated as failure and the
    // buffer is emptied.
    if (n == 0 || n >= MAX_PATH) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t at = FindLastSeparator(buffer);
    // "C:\app\x.dll" becomes "C:\app\", ready for a file name to be appended.
    if (at != std::string::npos) buffer[at + 1] = '\0';
    return 1;
}

int QVFileExists(const char* path)
{
    // Directories count as existing too, which CreateDirectoryTree relies on.
    return path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int DeletePathTree(const char* path)
{
    if (!path) return 0;
    const DWORD attr = GetFileAttributesA(path);
    if (attr == INVALID_FILE_ATTRIBUTES) return 0;
    if (!(attr & FILE_ATTRIBUTE_DIRECTORY)) return DeleteFileA(path) ? 1 : 0;
    const std::string dir(path);
    WIN32_FIND_DATAA fd{};
    FindHandle find(dir + "\\*.*", &fd);
    if (find) {
        bool ok = true;
        // Children go before their parent because RemoveDirectoryA accepts only an empty
        // directory. The continue for "." and ".." still evaluates the loop condition and so moves
        // to the next entry.
        do {
            const std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            const std::string child = dir + "\\" + name;
            ok = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? DeletePathTree(child.c_str()) != 0
                                                                  : DeleteFileA(child.c_str()) != 0;
        } while (ok && find.Next(&fd));
        if (!ok) return 0;
    }
    return RemoveDirectoryA(path) ? 1 : 0;
}

int CreateDirectoryTree(const char* path)
{
    if (!path || !*path) return 0;
    const std::string p(path);
    for (std::size_t at = NextSeparator(p, 0); at != std::string::npos; at = NextSeparator(p, at + 1)) {
        const std::string prefix = p.substr(0, at);
        // Roots ("C:", "\\server") are not created.
        if (prefix.empty() || prefix.back() == ':' || prefix.back() == '\\' || QVFileExists(prefix.c_str())) continue;
        // The second existence test accepts a directory that someone else created between the
        // first test and this call.
        if (!CreateDirectoryA(prefix.c_str(), nullptr) && !QVFileExists(prefix.c_str())) {
            // A share name of a UNC path cannot be created but may exist.
            if (prefix.rfind("\\\\", 0) == 0 && prefix.find('\\', 2) == std::string::npos) continue;
            return 0;
        }
    }
    // The loop handles prefixes that end before a separator; the last component is handled here.
    if (QVFileExists(path)) return 1;
    return CreateDirectoryA(path, nullptr) ? 1 : 0;
}

int StripFileName(char* path)
{
    // The qualifier is needed: the plain name would also find this function itself.
    kel::StripFileName(path);
    return 1;
}

int ExtractFileName(char* path)
{
    kel::ExtractFileName(path);
    return 1;
}

int XorBuffer(char* buffer, int length, BYTE value)
{
    kel::XorBuffer(buffer, length, value);
    return 1;
}
