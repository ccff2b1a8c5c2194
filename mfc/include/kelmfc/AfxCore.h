// Basic definitions shared by every class of the library: the Windows
// headers, the framework's calling-convention and annotation names, and the
// diagnostic helpers that framework-style code expects.
#pragma once

#ifndef STRICT
#define STRICT
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <oleauto.h>
#include <olectl.h>
#include <shellapi.h>
#include <tchar.h>

// Function-like Windows macros that would hide member functions.
#undef GetNextWindow
#undef SubclassWindow
#undef CopyRgn

#ifndef GET_X_LPARAM
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#endif
#ifndef GET_Y_LPARAM
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#endif

#include <cstddef>
#include <cstdint>

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif

// Marks a message handler in a class declaration; it expands to nothing.
#ifndef afx_msg
#define afx_msg
#endif

// Opaque iterator of the list and map classes.
struct __POSITION {};
typedef __POSITION* POSITION;

// The framework's application-title string id: the profile name and the
// application name come from it when the resource module holds it.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

// Private framework messages that game code relies on.
constexpr UINT WM_RECALCPARENT = 0x0368;
constexpr UINT WM_FORWARDMSG = 0x037F;
constexpr UINT WM_REFLECT_BASE = 0xBC00;
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// Command notification code of a menu or accelerator command.
constexpr UINT CN_COMMAND = 0;

namespace kelmfc {
// Reports a failed assertion (debugger output only; the program goes on).
void AssertFailed(const char* expr, const char* file, int line);
// Writes a formatted line to the debugger output.
void Trace(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
}  // namespace kelmfc

#ifndef ASSERT
#define ASSERT(expr) ((expr) ? (void)0 : ::kelmfc::AssertFailed(#expr, __FILE__, __LINE__))
#endif
#ifndef VERIFY
#define VERIFY(expr) ASSERT(expr)
#endif
#ifndef ASSERT_VALID
#define ASSERT_VALID(p) ASSERT((p) != nullptr)
#endif
#ifndef TRACE
#define TRACE ::kelmfc::Trace
#endif
