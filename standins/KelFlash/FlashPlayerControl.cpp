// Our own stand-in of the animation player control: an in-process ActiveX
// control that "plays" a clip file for the time the file names. A clip is a
// text file that starts with "KELCLIP <milliseconds>"; any other existing
// file plays for two seconds, and a missing file does not play at all.
// While it plays, the control fills itself with its background colour and
// draws a ring that grows with the clip's progress, so a screenshot shows
// where the animation runs. When no clip plays (none loaded, stopped, or a
// clip played to its end) the control shows nothing of its own: its window
// region is empty, so its host's painting shows where it stands.

#include <windows.h>
#include <olectl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/win32/AnsiText.h"
#include "base/win32/GdiHandles.h"
#include "standins/common/ControlFactory.h"
#include "standins/common/InPlaceControl.h"
#include "ui/win32/FlashControlIds.h"

namespace {

HINSTANCE g_hInstance = nullptr;
// Live controls: the constructor adds one and the destructor takes it off. DllCanUnloadNow reads
// it together with g_nLocks, which the class factory is given.
LONG g_nObjects = 0;
LONG g_nLocks = 0;

constexpr const char* kWindowClass = "KelFlashPlayerWnd";
constexpr UINT_PTR kRepaintTimer = 1;
constexpr DWORD kDefaultDurationMs = 2000;
constexpr DWORD kLongestDurationMs = 10 * 60 * 1000;


// "file:///C:/x.swf" and "file://C:\x.swf" name the local file; anything
// else is taken as a path.
std::string LocalPath(std::string url)
{
    static const char kScheme[] = "file://";
    // The compare ignores case, and sizeof less one leaves the closing zero out of the length.
    if (_strnicmp(url.c_str(), kScheme, sizeof kScheme - 1) == 0) {
        url.erase(0, sizeof kScheme - 1);
        if (!url.empty() && url[0] == '/') url.erase(0, 1);
        std::replace(url.begin(), url.end(), '/', '\\');
    }
    return url;
}

// The clip's playing time, or 0 when the file cannot be read.
DWORD ReadClipDuration(const std::string& path)
{
    if (path.empty()) return 0;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return 0;
    // Zero-filled and read one byte short, so the buffer ends in a zero however much the file
    // holds, and strtol below cannot run past it.
    char head[64] = {};
    const size_t n = std::fread(head, 1, sizeof head - 1, f);
    std::fclose(f);
    static const char kMagic[] = "KELCLIP";
    // The length test comes first, so a file shorter than the word counts as an ordinary file and
    // not as a clip header.
    if (n < sizeof kMagic - 1 || std::memcmp(head, kMagic, sizeof kMagic - 1) != 0) return kDefaultDurationMs;
    // strtol skips the blank and stops at the first character that is no digit: "KELCLIP 1500"
    // gives 1500. A header without a number gives 0 and falls back to the default time.
    const long ms = std::strtol(head + sizeof kMagic - 1, nullptr, 10);
    if (ms <= 0) return kDefaultDurationMs;
    // A time above the limit is cut, not refused: 900000 becomes 600000.
    return static_cast<DWORD>(std::min<long>(ms, kLongestDurationMs));
}

// Takes exactly six hex digits, red first; anything else, a leading '#' included, gives the
// fallback. A COLORREF keeps red in its lowest byte, so the parts are taken out and put together
// again: "ff8000" becomes 0x000080FF.
COLORREF ParseColor(const std::string& hex, COLORREF fallback)
{
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return fallback;
    const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

struct DispName {
    const wchar_t* name;
    DISPID id;
};
// GetIDsOfNames searches this table, and Invoke switches on the same ids. A new member needs an
// entry here for callers that go by name, and a case there.
constexpr DispName kNames[] = {
    {L"LoadMovie", kel::flash::kLoadMovie}, {L"Play", kel::flash::kPlay},
    {L"StopPlay", kel::flash::kStopPlay},   {L"IsPlaying", kel::flash::kIsPlaying},
    {L"Loop", kel::flash::kLoop},           {L"BGColor", kel::flash::kBGColor},
    {L"Movie", kel::flash::kMovie},
};

// The playing state of one loaded clip, by the tick count.
class Playback {
public:
    void Load(const std::string& path)
    {
        m_Path = path;
        m_nDuration = ReadClipDuration(path);
        m_nElapsedBefore = 0;
        // Loading also starts the clip from its beginning; no Play call is needed. A missing file
        // leaves the duration 0 and the state stopped.
        m_bRunning = m_nDuration != 0;
        m_nStart = ::GetTickCount();
    }
    void Play()
    {
        if (m_nDuration == 0) return;
        // Asks IsPlaying and not the bare flag, because that call also settles a clip which has
        // run past its end since the last look. A clip still playing is left as it is.
        if (!IsPlaying(false)) {
            // A clip stopped at 700 of 2000 ms goes on from 700; one that reached 2000 starts over
            // from 0.
            if (Elapsed() >= m_nDuration) m_nElapsedBefore = 0;
            m_nStart = ::GetTickCount();
            m_bRunning = true;
        }
    }
    void Stop()
    {
        if (!m_bRunning) return;
        // Must be taken before the flag is cleared, since Elapsed() counts the current run only
        // while m_bRunning is set.
        m_nElapsedBefore = Elapsed();
        m_bRunning = false;
    }
    // More than a query: without looping, the first call after the end stops the clip. That is why
    // it is not const, while Progress is.
    bool IsPlaying(bool bLoop)
    {
        if (!m_bRunning) return false;
        if (bLoop) return true;
        if (Elapsed() < m_nDuration) return true;
        // Holds the time at the full length, so that Play sees a finished clip and rewinds it.
        m_nElapsedBefore = m_nDuration;
        m_bRunning = false;
        return false;
    }
    // 0..1000 through the clip (looping wraps).
    int Progress() const
    {
        if (m_nDuration == 0) return 0;
        // The remainder is by the length plus one, so the last moment still counts as the end and
        // not as the start. With 2000 ms: 500 gives 250, 2000 gives 1000, 2001 wraps to 0.
        return static_cast<int>((static_cast<unsigned long long>(Elapsed() % (m_nDuration + 1)) * 1000) / m_nDuration);
    }
    const std::string& Path() const { return m_Path; }

private:
    // The unsigned difference stays right when the tick count wraps round to 0: a start at
    // 0xFFFFFF00 and a present tick of 0x100 give 512 ms.
    DWORD Elapsed() const { return m_nElapsedBefore + (m_bRunning ? ::GetTickCount() - m_nStart : 0); }

    std::string m_Path;
    DWORD m_nDuration = 0;
    DWORD m_nStart = 0;
    DWORD m_nElapsedBefore = 0;
    bool m_bRunning = false;
};

class FlashPlayerControl final : public kel::InPlaceControl, public IDispatch {
public:
    FlashPlayerControl()
        : InPlaceControl(kel::flash::kClsid, kWindowClass, g_hInstance,
                         OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE)
    {
        ::InterlockedIncrement(&g_nObjects);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        // The base class is asked first for the interfaces it serves; IDispatch is the one this
        // class adds.
        if (QueryInPlaceInterface(riid, ppv)) return S_OK;
        if (riid != IID_IDispatch) return E_NOINTERFACE;
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    // AddRef and Release come in through both bases. Sending them to the one count in
    // InPlaceControl keeps the lifetime the same whichever interface pointer the caller holds.
    ULONG STDMETHODCALLTYPE AddRef() override { return InPlaceControl::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return InPlaceControl::Release(); }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* p) override
    {
        *p = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        HRESULT hr = S_OK;
        for (UINT i = 0; i < count; ++i) {
            // Each id starts as unknown, so one bad name fails the call as a whole while the names
            // that were found still get their ids. Case does not matter.
            ids[i] = DISPID_UNKNOWN;
            for (const DispName& n : kNames)
                if (_wcsicmp(names[i], n.name) == 0) ids[i] = n.id;
            if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT* argErr) override
    {
        if (params == nullptr) return E_INVALIDARG;
        // Only Loop, BGColor and Movie look at these two; the methods run whatever the flags say.
        const bool bGet = (flags & DISPATCH_PROPERTYGET) != 0;
        const bool bPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
        switch (id) {
        case kel::flash::kLoadMovie: {
            std::string url;
            // Two arguments are required, and the second in the caller's order is the clip; the
            // first is not read.
            const HRESULT hr = TextArg(params, 1, 2, url, argErr);
            if (FAILED(hr)) return hr;
            LoadMovie(url);
            return S_OK;
        }
        case kel::flash::kPlay:
            m_Playback.Play();
            Repaint();
            return S_OK;
        case kel::flash::kStopPlay:
            m_Playback.Stop();
            Repaint();
            return S_OK;
        case kel::flash::kIsPlaying:
            if (result != nullptr) {
                result->vt = VT_BOOL;
                result->boolVal = m_Playback.IsPlaying(m_bLoop) ? VARIANT_TRUE : VARIANT_FALSE;
            }
            return S_OK;
        case kel::flash::kLoop:
            if (bPut) return BoolArg(params, m_bLoop, argErr);
            if (bGet && result != nullptr) {
                result->vt = VT_BOOL;
                result->boolVal = m_bLoop ? VARIANT_TRUE : VARIANT_FALSE;
            }
            return S_OK;
        case kel::flash::kBGColor:
            if (bPut) {
                std::string hex;
                const HRESULT hr = TextArg(params, 0, 1, hex, argErr);
                if (FAILED(hr)) return hr;
                // Text that is no colour leaves the old colour in place, and the call still
                // succeeds.
                m_BGColor = ParseColor(hex, m_BGColor);
                Repaint();
                return S_OK;
            }
            return TextResult(result, bGet, ColorText());
        case kel::flash::kMovie:
            if (bPut) {
                std::string url;
                const HRESULT hr = TextArg(params, 0, 1, url, argErr);
                if (FAILED(hr)) return hr;
                LoadMovie(url);
                return S_OK;
            }
            return TextResult(result, bGet, m_Playback.Path());
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The control comes in as the creation parameter and is kept in the window's user data.
        // Messages sent before this one find a null pointer there and get the default handling.
        if (message == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
            ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* self = reinterpret_cast<FlashPlayerControl*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (self != nullptr) {
            switch (message) {
            case WM_PAINT:
                self->Paint(hWnd);
                return 0;
            case WM_ERASEBKGND:
                // Reported as erased because Paint fills the whole client area itself; erasing
                // first would only flicker.
                return 1;
            case WM_TIMER:
                if (wParam == kRepaintTimer) {
                    // The timer ends itself on the first tick after the clip does. The two calls
                    // below still run on that tick, and they are what hides the window.
                    if (!self->m_Playback.IsPlaying(self->m_bLoop)) ::KillTimer(hWnd, kRepaintTimer);
                    self->ShowWhilePlaying(hWnd);
                    ::InvalidateRect(hWnd, nullptr, FALSE);
                }
                return 0;
            case WM_SIZE:
                // A new window, or a new size for the whole one.
                self->m_bRegionSet = false;
                // The region was cut for the old size, so it is made again even if the clip's
                // state has not changed.
                self->ShowWhilePlaying(hWnd);
                break;
            case WM_NCDESTROY:
                ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
                // The user data is cleared first, so no later message of this window reaches the
                // control.
                self->ForgetWindow(hWnd);
                break;
            default:
                break;
            }
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }

private:
    ~FlashPlayerControl() override
    {
        DestroyOwnWindow();  // while the window procedure still finds all of us
        ::InterlockedDecrement(&g_nObjects);
    }

    // Argument `index` (in the caller's order) of `expected`, as text.
    static HRESULT TextArg(DISPPARAMS* params, UINT index, UINT expected, std::string& out, UINT* argErr)
    {
        if (params->cArgs != expected) return DISP_E_BADPARAMCOUNT;
        // DISPPARAMS holds the arguments last to first. Of two arguments, the caller's index 1 is
        // at 0 and index 0 is at 1. The count test above keeps this in range as long as index is
        // below expected.
        const UINT at = params->cArgs - 1 - index;
        VARIANT v;
        ::VariantInit(&v);
        // Converts into a variant of its own, so the caller's argument stays as it was and a
        // number is accepted as text.
        if (FAILED(::VariantChangeType(&v, &params->rgvarg[at], 0, VT_BSTR))) {
            // The position reported is the one in rgvarg, not the caller's order.
            if (argErr != nullptr) *argErr = at;
            return DISP_E_TYPEMISMATCH;
        }
        out = kel::AnsiFromWide(v.bstrVal);
        ::VariantClear(&v);
        return S_OK;
    }
    static HRESULT BoolArg(DISPPARAMS* params, bool& out, UINT* argErr)
    {
        if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
        VARIANT v;
        ::VariantInit(&v);
        // Numbers and other values that convert to a boolean are accepted too; on failure `out`
        // keeps its value.
        if (FAILED(::VariantChangeType(&v, &params->rgvarg[0], 0, VT_BOOL))) {
            if (argErr != nullptr) *argErr = 0;
            return DISP_E_TYPEMISMATCH;
        }
        out = v.boolVal != VARIANT_FALSE;
        return S_OK;
    }
    static HRESULT TextResult(VARIANT* result, bool bGet, const std::string& text)
    {
        if (!bGet || result == nullptr) return S_OK;
        BSTR b = kel::BstrFromAnsi(text.c_str());
        if (b == nullptr) return E_OUTOFMEMORY;
        result->vt = VT_BSTR;
        // The string now belongs to the caller, who frees it with the variant.
        result->bstrVal = b;
        return S_OK;
    }

    std::string ColorText() const
    {
        char buf[8];
        // The reverse of ParseColor, in lower case: white reads as "ffffff". Six digits and the
        // closing zero fit the buffer.
        std::snprintf(buf, sizeof buf, "%02x%02x%02x", GetRValue(m_BGColor), GetGValue(m_BGColor),
                      GetBValue(m_BGColor));
        return buf;
    }

    void LoadMovie(const std::string& url)
    {
        m_Playback.Load(LocalPath(url));
        Repaint();
    }

    void Repaint()
    {
        // Without a window there is nothing to draw, but the clip's time runs on by the tick
        // count.
        if (Window() == nullptr) return;
        // Setting a timer again with the same window and id replaces the old one, so repeated
        // calls do not pile timers up.
        if (m_Playback.IsPlaying(m_bLoop)) ::SetTimer(Window(), kRepaintTimer, 100, nullptr);
        ShowWhilePlaying(Window());
        ::InvalidateRect(Window(), nullptr, FALSE);
    }

    // The whole window while a clip plays, an empty region otherwise. A
    // host that made a window of the control's size for it alone (the
    // control site's own window) takes the same shape, so what shows where
    // the control stands is its host's painting.
    void ShowWhilePlaying(HWND hWnd)
    {
        const bool playing = m_Playback.IsPlaying(m_bLoop);
        // Called on every timer tick, so it leaves early unless the state or the size has changed.
        // m_bWhole means something only while m_bRegionSet is true.
        if (playing == m_bWhole && m_bRegionSet) return;
        RECT rc{};
        ::GetClientRect(hWnd, &rc);
        const auto shape = [&](HWND target) {
            HRGN region = ::CreateRectRgn(0, 0, playing ? rc.right : 0, playing ? rc.bottom : 0);
            if (region == nullptr) return false;
            // Once SetWindowRgn succeeds the system owns the region and it must not be deleted
            // here; after a failure it is still ours to free.
            if (::SetWindowRgn(target, region, TRUE) != 0) return true;
            ::DeleteObject(region);
            return false;
        };
        // On failure the flags stay as they were, so the next call tries again.
        if (!shape(hWnd)) return;
        HWND site = ::GetParent(hWnd);
        RECT siteRc{};
        // The parent is shaped only if it has the same client size and this window is its sole
        // child. Without these tests, an empty region would hide a host window that shows other
        // things as well.
        if (site != nullptr && ::GetClientRect(site, &siteRc) && siteRc.right == rc.right &&
            siteRc.bottom == rc.bottom && ::GetWindow(site, GW_CHILD) == hWnd &&
            ::GetWindow(hWnd, GW_HWNDNEXT) == nullptr)
            shape(site);
        m_bWhole = playing;
        m_bRegionSet = true;
    }

    void Paint(HWND hWnd)
    {
        PAINTSTRUCT ps;
        // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
        HDC dc = ::BeginPaint(hWnd, &ps);
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        const kel::BrushHandle back(::CreateSolidBrush(m_BGColor));
        ::FillRect(dc, &rc, back.Get());
        if (m_Playback.IsPlaying(m_bLoop)) {
            const int cx = (rc.left + rc.right) / 2;
            const int cy = (rc.top + rc.bottom) / 2;
            // A third of the shorter side, but at least 4, so that the growth below is never
            // negative.
            const int full = std::max<int>(4, std::min<int>(rc.right - rc.left, rc.bottom - rc.top) / 3);
            // In a window of 300 by 150 the full radius is 50; halfway through the clip it is 4 +
            // 46 * 500 / 1000 = 27.
            const int r = 4 + (full - 4) * m_Playback.Progress() / 1000;
            const kel::PenHandle pen(::CreatePen(PS_SOLID, 4, RGB(0xF0, 0xA0, 0x20)));
            // The guards are declared after the pen, so they end before it does; a pen must not be
            // deleted while a device context still has it selected.
            const kel::SelectGuard selPen(dc, pen.Get());
            // The hollow brush leaves the inside of the ring in the background colour.
            const kel::SelectGuard selBrush(dc, ::GetStockObject(NULL_BRUSH));
            ::Ellipse(dc, cx - r, cy - r, cx + r, cy + r);
        }
        ::EndPaint(hWnd, &ps);
    }

    Playback m_Playback;
    bool m_bLoop = false;
    bool m_bWhole = false;      // the window region is the whole window
    bool m_bRegionSet = false;  // a region fits the window's size
    COLORREF m_BGColor = RGB(0xFF, 0xFF, 0xFF);
};

kel::ControlFactory<FlashPlayerControl> g_factory(g_nLocks);

std::string ClsidText()
{
    // A GUID in braces takes 38 characters and a closing zero.
    wchar_t wide[40] = {};
    ::StringFromGUID2(kel::flash::kClsid, wide, 40);
    return kel::AnsiFromWide(wide);
}

// Opens the key or creates it, then writes one text value; a null name sets the key's default
// value.
bool SetKey(const std::string& path, const char* name, const std::string& value)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size counts the closing zero, which belongs to the data of a REG_SZ value.
    const LONG rc = ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // Has to be set before any control is made, since the constructor hands it on to its base;
        // DllRegisterServer also finds the library's path by it.
        g_hInstance = hInstance;
        ::DisableThreadLibraryCalls(hInstance);
        WNDCLASSA wc{};
        wc.lpfnWndProc = &FlashPlayerControl::WndProc;
        wc.hInstance = hInstance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kWindowClass;
        ::RegisterClassA(&wc);
    } else if (reason == DLL_PROCESS_DETACH) {
        ::UnregisterClassA(kWindowClass, hInstance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (clsid != kel::flash::kClsid) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(riid, ppv);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    // Both counts must be 0: a library unloaded while a control lives would take the window
    // procedure's code away from under its window.
    return (g_nObjects == 0 && g_nLocks == 0) ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer()
{
    char path[MAX_PATH] = {};
    // The handle has to be the library's own; a null one would give the path of the program that
    // loaded it.
    if (::GetModuleFileNameA(g_hInstance, path, MAX_PATH) == 0) return SELFREG_E_CLASS;
    const std::string clsid = "CLSID\\" + ClsidText();
    const std::string progId = kel::flash::kProgId;
    // The chain stops at the first key that cannot be written, and the caller then gets the error.
    const bool ok = SetKey(clsid, nullptr, "Kelmora animation player") &&
                    SetKey(clsid + "\\InprocServer32", nullptr, path) &&
                    SetKey(clsid + "\\InprocServer32", "ThreadingModel", "Apartment") &&
                    SetKey(clsid + "\\ProgID", nullptr, progId) && SetKey(clsid + "\\Control", nullptr, "") &&
                    SetKey(progId, nullptr, "Kelmora animation player") &&
                    SetKey(progId + "\\CLSID", nullptr, ClsidText());
    return ok ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ("CLSID\\" + ClsidText()).c_str());
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, kel::flash::kProgId);
    // The results of the deletions are not looked at, so unregistering twice also succeeds.
    return S_OK;
}
