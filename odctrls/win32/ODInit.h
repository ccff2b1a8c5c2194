// The owner-draw library's entry points and the accessors through which
// every control class reads its skin.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "odctrls/ODThemeLoaders.h"
#include "odctrls/ODThemeValues.h"

class CDataExchange;
class CODGifImage;
class CODTheme;

// 1 on success or when already started; 0 when the skin was not loaded.
int ODInit(const char* path, unsigned mode);
// 1 when it shut the library down; 0 when it was not started.
int ODExit();
// Loads the skin and runs every class loader; 0 when the skin failed.
int ODLoadAllThemes();

COLORREF ODGetColor(const char* section, const char* key, COLORREF defaultValue);
int ODGetInt(const char* section, const char* key, int defaultValue);
int ODGetString(const char* section, const char* key, const char* defaultText, char* buffer, int size);
// 1 with the point set for a non-empty value; 0 with the point untouched.
int ODGetPoint(const char* section, const char* key, POINT* point);
// Owned by the caller; null when missing or for a null type.
HBITMAP ODGetImage(int id, const char* type);
HBITMAP ODGetPackageImage(const char* name);
// The picture a skin key names: a package item name in package mode, a
// resource id of the given type otherwise (a missing key gives null).
HBITMAP ODGetImageByKey(const char* section, const char* key, const char* type);
HCURSOR ODGetCursor(int id);
HCURSOR ODGetCursorFromPackage(const char* name);
// A malloc'd copy of the RT_DIALOG bytes (free() it), or null.
void* ODGetDialogTemplate(int id);
HMODULE ODGetResourceModule();
// Image specs are filled by the animated-image class, which installs its
// filler here; without one the call does nothing.
using ODImageSpecFiller = void (*)(const char* imageText, CODGifImage* image);
void ODSetImageSpecFiller(ODImageSpecFiller filler);
void ODLoadImageSpec(const char* imageText, CODGifImage* image);

CODTheme& ODGetTheme();

// "ChangeThemeMsg" and the window tags by which the library finds its
// windows: "ODCtrl" = 0x1000 on every library window, and one property
// named after the class.
UINT ODGetChangeThemeMsg();
constexpr std::uintptr_t kODCtrlTag = 0x1000;
inline HANDLE ODTagValue(std::uintptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}
void ODTagWindow(HWND wnd, const char* classTag, std::uintptr_t value);

struct ODBroadcastParam
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int send; // non-zero: SendMessage, 0: PostMessage
};
ODBroadcastParam& ODThemeChangeParam();
// Hands the parameter's message to `wnd` when its property `tag` holds
// `value` (sent or posted as the parameter says); other windows and a null
// parameter are left alone. Every broadcast callback of the library ends here.
void ODDeliverTagged(HWND wnd, const char* tag, std::uintptr_t value, const ODBroadcastParam* param);
BOOL CALLBACK ODBroadcastToCtrls(HWND wnd, LPARAM param);
BOOL CALLBACK ODBroadcastChildProc(HWND wnd, LPARAM param);
BOOL CALLBACK ODBroadcastToThemeWnd(HWND wnd, LPARAM param);
BOOL CALLBACK ODBroadcastThemeWndChildProc(HWND wnd, LPARAM param);

// Library controls that take a dialog placeholder's place.
class IODReplaceWindow
{
public:
    virtual BOOL ReplaceWindow(HWND placeholder) = 0;

protected:
    ~IODReplaceWindow() = default;
};
void DDX_ODControl(CDataExchange* pDX, int nIDC, CWnd* pControl);
