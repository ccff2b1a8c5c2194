/*
 * Connects the portable skin library to Windows and MFC. One CODWinLibrary object, made on first
 * use, stands behind the entry points and supplies message boxes, module loading, the package
 * codec and a hidden window that reloads the skin. The accessors read a skin in one of two ways:
 * mode 0 takes items from a package, other modes take resources from a loaded module. Windows are
 * found by properties set on them, and the broadcast callbacks deliver a message only where the
 * property matches.
 */
#include "odctrls/win32/ODInit.h"

#include "odctrls/ODLibrary.h"
#include "graphics/win32/ImageUtil.h"
#include "platform/util/win32/QVCompressDll.h"


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Module handles cross this interface as void*. A successful AcquireModule adds a reference with
// LoadLibrary, so it needs one ReleaseModule.
class CODWinThemeHost : public ODThemeHost
{
public:
    void ShowStopBox(const char* text) override { AfxMessageBox(text, MB_ICONSTOP); }
    void* AcquireModule(const char* path) override { return ::LoadLibraryA(path); }
    void ReleaseModule(void* module) override { ::FreeLibrary(static_cast<HMODULE>(module)); }
};

// The hidden window that reloads the skin when told.
class ODThemeWnd : public CWnd
{
public:
    // No parent, no size and no visible style: the window is top-level, so EnumWindows finds it,
    // but it never shows.
    BOOL Create()
    {
        LPCTSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
        return CreateEx(0, cls, nullptr, 0, CRect(0, 0, 0, 0), nullptr, 0);
    }

protected:
    // Carries both tags, so ODBroadcastToCtrls reaches this window as well as
    // ODBroadcastToThemeWnd.
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        ::SetPropA(GetSafeHwnd(), "ODCtrl", ODTagValue(kODCtrlTag));
        ::SetPropA(GetSafeHwnd(), "ODThemeWnd", ODTagValue(kODCtrlTag));
        return 0;
    }
    // Windows expects a window's properties to be removed before the window is gone.
    afx_msg void OnDestroy()
    {
        ::RemovePropA(GetSafeHwnd(), "ODCtrl");
        ::RemovePropA(GetSafeHwnd(), "ODThemeWnd");
        CWnd::OnDestroy();
    }
    // The message id is known only at run time and has no entry in the message map, so it falls
    // through to here.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ODGetChangeThemeMsg()) {
            ODLoadAllThemes();
            return 0;
        }
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ODThemeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

std::uint8_t* PackageCompress(const void* source, std::int32_t* length)
{
    // Adapts the compressor's four arguments to the two that the codec's function pointer takes.
    return DOVirurireBuffer(source, length, -1, 0);
}

std::uint8_t* PackageUncompress(const void* block, std::int32_t* length)
{
    return QVUncompressBuffer(block, length);
}

class CODWinLibrary : public CODLibrary
{
public:
    CODWinLibrary() : CODLibrary(std::make_unique<CODWinThemeHost>())
    {
        // Set in the constructor so that the codec is in place before Init can be called.
        QVPackageCodec codec;
        codec.compress = &PackageCompress;
        codec.uncompress = &PackageUncompress;
        Theme().SetPackageCodec(codec);
    }

protected:
    void CreateThemeWindow() override
    {
        // The handle tests here and in DestroyThemeWindow make repeated calls harmless.
        if (m_Wnd.GetSafeHwnd() == nullptr)
            m_Wnd.Create();
    }
    void DestroyThemeWindow() override
    {
        if (m_Wnd.GetSafeHwnd() != nullptr)
            m_Wnd.DestroyWindow();
    }

private:
    ODThemeWnd m_Wnd;
};

CODWinLibrary& Library()
{
    // Built on the first call, not at program load, so no order among static objects matters.
    static CODWinLibrary library;
    return library;
}

ODImageSpecFiller g_imageSpecFiller = nullptr;

HBITMAP DecodeBytes(const std::vector<std::uint8_t>& bytes)
{
    return bytes.empty() ? nullptr : DecodeImageInMemory(bytes.data(), int(bytes.size()));
}

} // namespace

int ODInit(const char* path, unsigned mode)
{
    return Library().Init(path, mode);
}

int ODExit()
{
    return Library().Exit();
}

int ODLoadAllThemes()
{
    return Library().LoadAllThemes();
}

CODTheme& ODGetTheme()
{
    return Library().Theme();
}

UINT ODGetChangeThemeMsg()
{
    // Windows gives the same id for the same string throughout the session, so other processes
    // that register it agree on the message.
    static const UINT id = ::RegisterWindowMessageA("ChangeThemeMsg");
    return id;
}

// One shared object, returned by reference: what a caller changes stays for the next one. It
// starts out as a posted message with zero parameters.
ODBroadcastParam& ODThemeChangeParam()
{
    static ODBroadcastParam param = {ODGetChangeThemeMsg(), 0, 0, 0};
    return param;
}

// The number itself is stored as the property's handle and points to nothing. A null `classTag`
// sets only the common tag.
void ODTagWindow(HWND wnd, const char* classTag, std::uintptr_t value)
{
    if (wnd == nullptr)
        return;
    ::SetPropA(wnd, "ODCtrl", ODTagValue(kODCtrlTag));
    if (classTag != nullptr)
        ::SetPropA(wnd, classTag, ODTagValue(value));
}

COLORREF ODGetColor(const char* section, const char* key, COLORREF defaultValue)
{
    return ODGetTheme().GetColorValue(section, key, defaultValue);
}

// Reads through the colour accessor, so the value follows its syntax. The casts keep negative
// defaults: -1 goes in as 0xFFFFFFFF and comes back as -1.
int ODGetInt(const char* section, const char* key, int defaultValue)
{
    return int(ODGetTheme().GetColorValue(section, key, std::uint32_t(defaultValue)));
}

int ODGetString(const char* section, const char* key, const char* defaultText, char* buffer, int size)
{
    return ODGetTheme().GetString(section, key, defaultText, buffer, size);
}

int ODGetPoint(const char* section, const char* key, POINT* point)
{
    // POINT holds long fields, which cannot bind to std::int32_t references, hence the two locals.
    std::int32_t x = 0, y = 0;
    if (point == nullptr || !ODGetTheme().GetPoint(section, key, x, y))
        return 0;
    point->x = x;
    point->y = y;
    return 1;
}

HBITMAP ODGetPackageImage(const char* name)
{
    std::vector<std::uint8_t> bytes;
    if (!ODGetTheme().GetPackageItem(name, bytes))
        return nullptr;
    return DecodeBytes(bytes);
}

HBITMAP ODGetImage(int id, const char* type)
{
    if (type == nullptr)
        return nullptr;
    CODTheme& theme = ODGetTheme();
    // A package has no numeric resources, so the theme turns the id into an item name. `type` is
    // not used on this path, though null was already refused above.
    if (theme.GetMode() == 0)
        return ODGetPackageImage(theme.GetResourceItemName("QVImage", id).c_str());
    auto module = static_cast<HMODULE>(theme.GetModule());
    if (module == nullptr)
        return nullptr;
    const WORD rid = WORD(id & 0xFFFF);
    // The given type is tried first; LoadBitmapA then looks for a standard bitmap resource under
    // the same id.
    if (HBITMAP bmp = LoadBitmapFromResourceOrFile(module, MAKEINTRESOURCEA(rid), type, 0))
        return bmp;
    return ::LoadBitmapA(module, MAKEINTRESOURCEA(rid));
}

HBITMAP ODGetImageByKey(const char* section, const char* key, const char* type)
{
    CODTheme& theme = ODGetTheme();
    if (theme.GetMode() == 0) {
        char name[260] = {};
        theme.GetString(section, key, "", name, sizeof name);
        return ODGetPackageImage(name);
    }
    // -1 marks a missing key, so a skin that stores -1 gets no image either.
    const int id = theme.GetInt(section, key, -1);
    return id == -1 ? nullptr : ODGetImage(id, type);
}

// LoadCursorFromFileA reads only from a file, so the bytes take a detour through a temporary one
// in the current directory.
HCURSOR ODGetCursorFromPackage(const char* name)
{
    std::vector<std::uint8_t> bytes;
    if (!ODGetTheme().GetPackageItem(name, bytes))
        return nullptr;
    constexpr const char* kTemp = "temp.cur";
    ::DeleteFileA(kTemp);
    FILE* f = std::fopen(kTemp, "wb");
    if (f == nullptr)
        return nullptr;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing writes out the buffered bytes and lets the loader open the file. After a short write
    // nothing is loaded, but the file is still deleted.
    std::fclose(f);
    HCURSOR cursor = written ? ::LoadCursorFromFileA(kTemp) : nullptr;
    ::DeleteFileA(kTemp);
    return cursor;
}

HCURSOR ODGetCursor(int id)
{
    CODTheme& theme = ODGetTheme();
    if (theme.GetMode() == 0)
        return ODGetCursorFromPackage(theme.GetResourceItemName("Cursor", id).c_str());
    auto module = static_cast<HMODULE>(theme.GetModule());
    return module ? ::LoadCursorA(module, MAKEINTRESOURCEA(WORD(id & 0xFFFF))) : nullptr;
}

void* ODGetDialogTemplate(int id)
{
    CODTheme& theme = ODGetTheme();
    if (theme.GetMode() == 0) {
        std::vector<std::uint8_t> bytes;
        if (!theme.GetPackageItem(theme.GetResourceItemName("Dialog", id).c_str(), bytes) || bytes.empty())
            return nullptr;
        // The vector dies on return, so the bytes are copied; malloc matches the free() that
        // callers use.
        void* copy = std::malloc(bytes.size());
        if (copy != nullptr)
            std::memcpy(copy, bytes.data(), bytes.size());
        return copy;
    }
    auto module = static_cast<HMODULE>(theme.GetModule());
    if (module == nullptr)
        return nullptr;
    // Stays null if no template is loaded, and that is then the result.
    void* copy = nullptr;
    LoadDialogTemplate(&copy, module, MAKEINTRESOURCEA(WORD(id & 0xFFFF)));
    return copy;
}

HMODULE ODGetResourceModule()
{
    return static_cast<HMODULE>(ODGetTheme().GetModule());
}

void ODSetImageSpecFiller(ODImageSpecFiller filler)
{
    // The last filler set replaces the one before; null turns ODLoadImageSpec off again.
    g_imageSpecFiller = filler;
}

void ODLoadImageSpec(const char* imageText, CODGifImage* image)
{
    if (g_imageSpecFiller != nullptr && imageText != nullptr && image != nullptr)
        g_imageSpecFiller(imageText, image);
}

void ODDeliverTagged(HWND wnd, const char* tag, std::uintptr_t value, const ODBroadcastParam* p)
{
    // GetPropA gives null for a window without the property, so `value` must not be 0, or each
    // untagged window would match.
    if (p == nullptr || ::GetPropA(wnd, tag) != ODTagValue(value))
        return;
    // SendMessageA returns after the window has handled the message. PostMessageA returns at once,
    // so anything the parameters point to must live on until then.
    if (p->send)
        ::SendMessageA(wnd, p->message, p->wParam, p->lParam);
    else
        ::PostMessageA(wnd, p->message, p->wParam, p->lParam);
}

namespace {

void Deliver(HWND wnd, const char* tag, const ODBroadcastParam* p)
{
    ODDeliverTagged(wnd, tag, kODCtrlTag, p);
}

} // namespace

BOOL CALLBACK ODBroadcastChildProc(HWND wnd, LPARAM param)
{
    Deliver(wnd, "ODCtrl", reinterpret_cast<const ODBroadcastParam*>(param));
    // TRUE keeps the enumeration going, whether or not this window matched.
    return TRUE;
}

// Meant for top-level windows. EnumChildWindows already visits children of children, so
// ODBroadcastChildProc must not enumerate again, or deeper windows would get the message twice.
BOOL CALLBACK ODBroadcastToCtrls(HWND wnd, LPARAM param)
{
    Deliver(wnd, "ODCtrl", reinterpret_cast<const ODBroadcastParam*>(param));
    ::EnumChildWindows(wnd, ODBroadcastChildProc, param);
    return TRUE;
}

BOOL CALLBACK ODBroadcastThemeWndChildProc(HWND wnd, LPARAM param)
{
    Deliver(wnd, "ODThemeWnd", reinterpret_cast<const ODBroadcastParam*>(param));
    return TRUE;
}

// The same walk as ODBroadcastToCtrls, but only windows tagged as theme windows get the message.
BOOL CALLBACK ODBroadcastToThemeWnd(HWND wnd, LPARAM param)
{
    Deliver(wnd, "ODThemeWnd", reinterpret_cast<const ODBroadcastParam*>(param));
    ::EnumChildWindows(wnd, ODBroadcastThemeWndChildProc, param);
    return TRUE;
}

void DDX_ODControl(CDataExchange* pDX, int nIDC, CWnd* pControl)
{
    // A dialog exchanges data many times, so a control that already has its window is left alone
    // after the first pass.
    if (pDX == nullptr || pControl == nullptr || pControl->GetSafeHwnd() != nullptr)
        return;
    HWND placeholder = pDX->PrepareCtrl(nIDC);
    const char* name = pControl->GetRuntimeClass() ? pControl->GetRuntimeClass()->m_lpszClassName : "";
    // Only these three classes take a placeholder's place; a control of another class returns here
    // without an error.
    if (std::strcmp(name, "CODEdit") != 0 && std::strcmp(name, "CODComboBox") != 0 &&
        std::strcmp(name, "CODComboList") != 0)
        return;
    // CWnd and IODReplaceWindow are unrelated types, so only a run-time cast can get from one to
    // the other. A missing interface and a failed replacement both end in the exception.
    auto* replaceable = dynamic_cast<IODReplaceWindow*>(pControl);
    if (replaceable == nullptr || !replaceable->ReplaceWindow(placeholder))
        AfxThrowNotSupportedException();
}
