/*
 * Runs an in-process ActiveX control from class lookup to its last message. StandinGetClassObject
 * hands COM a Factory, which makes the control. The host then gets its interfaces through
 * QueryInterface, its window through DoVerb and its answers through Invoke. Invoke logs an
 * ordinary call before it either fails it on request or passes it to the derived control's OnCall.
 * WindowProc finds the control again through the window's user data and leaves the drawing to
 * Paint. Controls, factories and server locks share one counter, which decides when the DLL may
 * unload.
 */
#include "standins/QVCtrlKit/StandinControl.h"

#include <atomic>
#include <cstdio>

#include "standins/QVCtrlKit/StandinEvents.h"
#include "base/win32/AnsiText.h"
#include "base/win32/KernelHandles.h"

namespace kel {

namespace {

// Atomic because objects of this DLL may live in different apartments, while the count covers the
// whole DLL.
std::atomic<long> g_nObjects{0};
const char kWindowClass[] = "KelStandinControl";

// The DLL this code lives in: the control window's class belongs to it.
HINSTANCE ThisModule()
{
    // The address of this very function identifies the DLL, whatever its file is called. The
    // reference count is left unchanged, so there is nothing to free.
    HMODULE module = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

std::string GuidText(const CLSID& clsid)
{
    // A GUID in braces takes 38 characters and a terminator, so 64 is enough for both buffers.
    wchar_t wide[64] = {};
    ::StringFromGUID2(clsid, wide, 64);
    char text[64] = {};
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

// Every call is also appended to the file named by KEL_STANDIN_LOG, when
// set, as "<class id> <call>" lines: tests of the whole client read it.
void AppendToCallFile(const CLSID& clsid, const std::string& call)
{
    char path[MAX_PATH] = {};
    // Zero means the variable is unset or empty, and then no file is touched.
    if (::GetEnvironmentVariableA("KEL_STANDIN_LOG", path, MAX_PATH) == 0)
        return;
    const std::string line = GuidText(clsid) + " " + call + "\r\n";
    // Append access without general write access makes Windows put each write at the end of the
    // file, and the sharing flags let other writers and readers keep it open meanwhile. The file
    // is opened anew for each call and created if it does not exist.
    const kel::KernelHandle file(::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    DWORD written = 0;
    ::WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::string Narrow(BSTR text)
{
    // A null BSTR counts as an empty string. ReadArg records the difference in `null`.
    if (text == nullptr)
        return std::string();
    const int wide = static_cast<int>(::SysStringLen(text));
    // The first conversion only measures and the second fills. The explicit length keeps embedded
    // null characters and leaves the terminator out of the size; an empty string measures 0.
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text, wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, wide, &out[0], size, nullptr, nullptr);
    return out;
}

StandinArg ReadArg(const VARIANT& v)
{
    StandinArg a;
    a.vt = v.vt;
    // Tested before the switch because the flag is combined with the type: a string by reference
    // has vt 0x4008 (VT_BYREF 0x4000 plus VT_BSTR 8) and would match no case. The pointer is kept
    // unread and belongs to the caller.
    if (v.vt & VT_BYREF) {
        a.pointer = v.byref;
        return a;
    }
    switch (v.vt) {
    case VT_BSTR:
        a.null = v.bstrVal == nullptr;
        a.text = Narrow(v.bstrVal);
        break;
    case VT_BOOL:
        a.number = v.boolVal != VARIANT_FALSE ? 1 : 0;
        break;
    case VT_I2:
        a.number = v.iVal;
        break;
    case VT_I4:
    case VT_INT:
        a.number = v.lVal;
        break;
    case VT_UI4:
    case VT_UINT:
        // Both types have 32 bits here, so 0xFFFFFFFF becomes -1.
        a.number = static_cast<long>(v.ulVal);
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // Borrowed without AddRef, so it is good only while the call lasts. An OnCall that keeps
        // the object must take its own reference.
        a.pointer = v.punkVal;
        break;
    default:
        break;
    }
    return a;
}

// The one class factory of a control class.
class Factory final : public IClassFactory {
public:
    // A factory counts as a live object, so the DLL stays loaded while a client holds one. It
    // keeps its own copy of the class description.
    explicit Factory(const StandinClass& cls) : m_Class(cls) { ++g_nObjects; }
    ~Factory() { --g_nObjects; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied first because the member is gone once the object deletes itself.
        const ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (pOuter != nullptr)
            return CLASS_E_NOAGGREGATION;
        StandinControl* control = m_Class.make();
        if (control == nullptr)
            return E_OUTOFMEMORY;
        // QueryInterface takes the caller's reference and Release gives up the one that came with
        // the new control. If the interface is refused, that Release is what frees the control.
        const HRESULT hr = control->QueryInterface(riid, ppv);
        control->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        // Locks go into the object counter, so each lock needs its matching unlock before the DLL
        // can unload.
        lock ? ++g_nObjects : --g_nObjects;
        return S_OK;
    }

private:
    StandinClass m_Class;
    // Starts with the creator's reference, which StandinGetClassObject drops after its
    // QueryInterface.
    ULONG m_nRefs = 1;
};

// Opens the key or creates it with any missing parents, so registering twice just overwrites. A
// null `name` sets the key's default value. The stored size includes the terminator, as REG_SZ
// data requires.
bool SetKey(const std::string& path, const char* name, const std::string& value)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG rc = ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

} // namespace

StandinControl::StandinControl(const CLSID& clsid)
    : InPlaceControl(clsid, kWindowClass, ThisModule(),
                     OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_RECOMPOSEONRESIZE,
                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN)
{
    ++g_nObjects;
}

StandinControl::~StandinControl()
{
    // While this is still a StandinControl: its window procedure calls into it.
    DestroyOwnWindow();
    --g_nObjects;
}

HRESULT StandinControl::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // The base class goes first and has to answer IUnknown, since nothing below does. It must also
    // add the reference itself.
    if (QueryInPlaceInterface(riid, ppv))
        return S_OK;
    // Without EnableEvents there is no events object, and the control offers no connection point
    // or class info.
    if (m_pEvents && m_pEvents->Answers(riid, ppv))
        return S_OK;
    if (riid != IID_IDispatch)
        return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

void StandinControl::EnableEvents(const IID& events)
{
    // The cast picks one of the several IUnknown bases. The events object keeps that pointer
    // uncounted and forwards its own references to it, so the two form no cycle. Call this before
    // a host can hold an event interface: a second call destroys the first object.
    m_pEvents = std::make_unique<StandinEvents>(static_cast<IDispatch*>(this), events);
}

HRESULT StandinControl::DoVerb(LONG verb, LPMSG msg, IOleClientSite* pSite, LONG index, HWND hwndParent,
                               LPCRECT lprc)
{
    // A control that already has its window treats a further verb as done, whichever verb it is.
    if (Window() != nullptr)
        return S_OK;
    if (pSite != nullptr) {
        ComPtr<IOleInPlaceSite> pInPlace;
        // The site hears of the activation before the window exists. A site without
        // IOleInPlaceSite is simply not told.
        if (SUCCEEDED(pSite->QueryInterface(IID_IOleInPlaceSite, pInPlace.ReceiveVoid()))) {
            pInPlace->CanInPlaceActivate();
            pInPlace->OnInPlaceActivate();
        }
    }
    // Runs once, on the first activation, and has to come before the base class makes the window
    // by class name. The module is the same one the constructor gave the base class, so name and
    // module match.
    static const ATOM atom = [] {
        WNDCLASSA wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &StandinControl::WindowProc;
        wc.hInstance = ThisModule();
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kWindowClass;
        return ::RegisterClassA(&wc);
    }();
    (void)atom;
    // Set before the window is made, so that HostWindow() already answers during creation and in
    // OnWindowCreated.
    m_hWndHost = hwndParent;
    const HRESULT hr = InPlaceControl::DoVerb(verb, msg, pSite, index, hwndParent, lprc);
    if (SUCCEEDED(hr))
        OnWindowCreated();
    return hr;
}

void* StandinControl::WindowParam()
{
    // WindowProc casts this back from a void pointer, which adjusts nothing under multiple
    // inheritance. It therefore has to be exactly a StandinControl pointer, not one of its bases.
    return this;
}

HRESULT StandinControl::GetTypeInfoCount(UINT* pctinfo)
{
    *pctinfo = 0;
    return S_OK;
}

HRESULT StandinControl::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT*)
{
    // For a call f(4, "text") rgvarg[0] is "text" and rgvarg[1] is 4; the loop starts at i = 2 and
    // pushes 4 first. Indexing with i - 1 keeps the unsigned counter from wrapping when there are
    // no arguments.
    std::vector<StandinArg> args;
    if (params != nullptr) {
        // The caller's first argument comes last.
        for (UINT i = params->cArgs; i > 0; --i)
            args.push_back(ReadArg(params->rgvarg[i - 1]));
    }
    // The caller's variant may hold garbage, so it is initialised, not cleared. An OnCall that
    // sets nothing returns an empty value.
    if (result != nullptr)
        ::VariantInit(result);
    // The test calls return before the logging below, so they never show up in the log and cannot
    // be made to fail.
    switch (dispid) {
    case kCallLog: {
        std::string log;
        for (const std::string& line : m_Calls)
            log += line + "\n";
        SetText(result, log);
        return S_OK;
    }
    case kClearLog:
        // Only the lines in memory go. The call file and the set of failing ids stay as they are.
        m_Calls.clear();
        return S_OK;
    case kFailCalls:
        // Ids are only ever added, so a call keeps failing for the rest of this control's life.
        if (!args.empty())
            m_Failing.insert(args[0].number);
        return S_OK;
    default:
        break;
    }
    // Logged before the failure check, so a call that is told to fail still appears.
    m_Calls.push_back(Describe(dispid, args));
    AppendToCallFile(ClassId(), m_Calls.back());
    if (m_Failing.count(dispid) != 0) {
        if (exception != nullptr) {
            *exception = EXCEPINFO{};
            // The caller frees the description string. DISP_E_EXCEPTION tells it to look in this
            // structure.
            exception->scode = E_FAIL;
            exception->bstrDescription = ::SysAllocString(L"the stand-in was told to fail");
        }
        return DISP_E_EXCEPTION;
    }
    return OnCall(dispid, flags, args, result);
}

std::string StandinControl::Describe(DISPID dispid, const std::vector<StandinArg>& args) const
{
    // Id 7 with an empty string, a null string and true gives "7('',null,true)"; without arguments
    // it is "7()".
    std::string line = std::to_string(dispid) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const StandinArg& a = args[i];
        if (i > 0)
            line += ",";
        // Tested first because vt still carries the type bits here. Objects and types ReadArg does
        // not read end in the last branch and show as 0.
        if (a.vt & VT_BYREF)
            line += a.pointer != nullptr ? "&" : "null";
        else if (a.vt == VT_BSTR)
            line += a.null ? "null" : "'" + a.text + "'";
        else if (a.vt == VT_BOOL)
            line += a.number ? "true" : "false";
        else
            line += std::to_string(a.number);
    }
    return line + ")";
}

bool StandinControl::OnMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    // Not handled, so WindowProc goes on to its own painting or the default.
    return false;
}

void StandinControl::Redraw() const
{
    if (Window() != nullptr)
        ::InvalidateRect(Window(), nullptr, TRUE);
}

void StandinControl::SetText(VARIANT* result, const std::string& text)
{
    if (result == nullptr)
        return;
    // The old value is overwritten without being freed, so the variant must be fresh, as Invoke
    // leaves it. The string then belongs to the caller.
    result->vt = VT_BSTR;
    result->bstrVal = kel::BstrFromAnsi(text);
}

void StandinControl::SetLong(VARIANT* result, long value)
{
    if (result == nullptr)
        return;
    result->vt = VT_I4;
    result->lVal = value;
}

void StandinControl::SetBool(VARIANT* result, bool value)
{
    if (result == nullptr)
        return;
    result->vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so a plain bool must not be stored here.
    result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

LRESULT CALLBACK StandinControl::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<StandinControl*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, and after the pointer is cleared below, have no control to
    // go to.
    if (self == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    // The last message of a window. The pointer is cleared first, so nothing can reach the control
    // through a dead window; OnMessage does not see this message.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        self->ForgetWindow(hWnd);
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    LRESULT answer = 0;
    // Comes before the painting, so a control can take over WM_PAINT. It must then validate the
    // window itself, or the message keeps coming.
    if (self->OnMessage(message, wParam, lParam, answer))
        return answer;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hWnd, &ps);
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        self->Paint(dc, rc);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    // A host asking for a picture of the control gets the same drawing.
    if (message == WM_PRINTCLIENT) {
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        // The host supplies this device context, so there is no BeginPaint or EndPaint.
        self->Paint(reinterpret_cast<HDC>(wParam), rc);
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

HRESULT StandinGetClassObject(const StandinClass& cls, REFCLSID clsid, REFIID riid, void** ppv)
{
    *ppv = nullptr;
    if (clsid != *cls.clsid)
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new Factory(cls);
    // On success the caller's reference outlives the Release below. For an unsupported interface
    // that Release deletes the factory, and the caller gets the error with a null pointer.
    const HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

HRESULT StandinRegister(HMODULE module, const StandinClass& cls)
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(module, path, MAX_PATH - 1);
    const std::string key = "CLSID\\" + GuidText(*cls.clsid);
    // The chain stops at the first key that fails and leaves the earlier ones written. "Apartment"
    // has COM run a control on the thread that created it, which is why the log and the failing
    // ids have no lock.
    const bool ok = SetKey(key, nullptr, cls.name) && SetKey(key + "\\InprocServer32", nullptr, path) &&
                    SetKey(key + "\\InprocServer32", "ThreadingModel", "Apartment") &&
                    SetKey(key + "\\ProgID", nullptr, cls.progId) && SetKey(key + "\\Control", nullptr, "") &&
                    SetKey(cls.progId, nullptr, cls.name) && SetKey(std::string(cls.progId) + "\\CLSID", nullptr,
                                                                     GuidText(*cls.clsid));
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT StandinUnregister(const StandinClass& cls)
{
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ("CLSID\\" + GuidText(*cls.clsid)).c_str());
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, cls.progId);
    // The results of the deletions are not looked at, so unregistering a class that is not
    // registered succeeds too.
    return S_OK;
}

bool StandinCanUnload()
{
    return g_nObjects.load() == 0;
}

} // namespace kel
