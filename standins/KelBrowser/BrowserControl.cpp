// Our own stand-in of the system's web browser control, for tests of the
// program's browser hosts on machines without an HTML engine. A test
// registers it for its own process under the browser's class id, so the
// hosts create it through the same call they make on a player's machine.
//
// Navigate records the URL and then, from the control's own window, fires
// what a real page load fires: NavigateComplete2 of the top frame, a child
// frame's NavigateComplete2 and DocumentComplete, and the top frame's
// DocumentComplete. A URL with "returnurl=<url>" in its query redirects: the
// top frame completes a second navigation to that URL before its document
// is complete. The Document property hands out the page's document, whose
// script offers the functions the page defines: those named
// "function <name>(" in a local file's text, or "SendFloraHealth" on any
// other page. Script calls are recorded, and the extra dispatch ids of
// BrowserStandinIds.h let a test read the records and make the page call
// into its host (window.external, alert(), a key press).

#include <windows.h>
#include <exdisp.h>
#include <exdispid.h>
#include <mshtmhst.h>
#include <olectl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/WindowMessages.h"
#include "base/win32/AnsiText.h"
#include "base/win32/ComPtr.h"
#include "standins/KelBrowser/BrowserStandinIds.h"
#include "standins/common/ControlFactory.h"
#include "standins/common/InPlaceControl.h"
#include "standins/KelBrowser/HtmlDocumentBase.h"

namespace {

HINSTANCE g_hInstance = nullptr;
// Live controls, documents, scripts and frames, counted by their constructors and destructors.
// DllCanUnloadNow reads it, so an object a test still holds keeps the module loaded.
LONG g_nObjects = 0;
LONG g_nLocks = 0;

constexpr const char* kWindowClass = "KelBrowserStandinWnd";
// Callers reach these members by number alone, because the control's GetIDsOfNames refuses every
// name.
constexpr DISPID kDispNavigate = 0x68;
constexpr DISPID kDispDocument = 0xCB;
constexpr DISPID kDispLocationUrl = 0xD3;



// Argument i of a call in the caller's order, as text ("" when it is not).
std::string ArgText(DISPPARAMS* params, UINT i)
{
    // A missing argument reads as "", so callers may pass an index without checking the count
    // first.
    if (params == nullptr || i >= params->cArgs)
        return {};
    VARIANT v;
    ::VariantInit(&v);
    // DISPPARAMS stores arguments last first: of three, argument 0 is rgvarg[2] and argument 2 is
    // rgvarg[0].
    VARIANT* in = &params->rgvarg[params->cArgs - 1 - i];
    // Automation callers may wrap an argument in a by-reference VARIANT, as Fire does with its
    // URL. One such level is unwrapped here.
    if (in->vt == (VT_VARIANT | VT_BYREF) && in->pvarVal != nullptr)
        in = in->pvarVal;
    // Numbers are converted too, so an integer 5 reads as "5". On failure v is still empty and
    // owns nothing that would need clearing.
    if (FAILED(::VariantChangeType(&v, in, 0, VT_BSTR)))
        return {};
    // The text is copied out before VariantClear frees the BSTR it comes from.
    std::string out = kel::AnsiFromWide(v.bstrVal);
    ::VariantClear(&v);
    return out;
}

// The numeric counterpart of ArgText, with the same reversed indexing. A missing or unconvertible
// argument gives 0.
long ArgLong(DISPPARAMS* params, UINT i)
{
    if (params == nullptr || i >= params->cArgs)
        return 0;
    VARIANT v;
    ::VariantInit(&v);
    if (FAILED(::VariantChangeType(&v, &params->rgvarg[params->cArgs - 1 - i], 0, VT_I4)))
        return 0;
    // A VT_I4 value owns no memory, so v needs no VariantClear.
    return v.lVal;
}

// The functions a page defines.
std::vector<std::string> PageFunctions(const std::string& url)
{
    static const char kFile[] = "file://";
    // A search limited to position 0 is a prefix test. Blank pages such as about:blank define no
    // functions.
    if (url.rfind("about:", 0) == 0)
        return {};
    // The scheme is compared without regard to case, and the array's size less its terminating
    // zero gives the 7 characters to compare.
    if (_strnicmp(url.c_str(), kFile, sizeof kFile - 1) != 0)
        return {"SendFloraHealth"};
    std::string path = url.substr(sizeof kFile - 1);
    // A fragment names a place within the page and is not part of the file name, so it is cut
    // before the file is opened.
    const size_t hash = path.find('#');
    if (hash != std::string::npos)
        path.erase(hash);
    // A file URL with three slashes still has one in front of the drive here: "/C:/page.htm"
    // becomes "C:/page.htm", then "C:\page.htm" once the separators are turned.
    while (!path.empty() && path[0] == '/')
        path.erase(0, 1);
    std::replace(path.begin(), path.end(), '/', '\\');
    std::vector<std::string> names;
    FILE* f = std::fopen(path.c_str(), "rb");
    // A file that can't be opened yields a page without functions, not an error, so the load
    // events still fire.
    if (f == nullptr)
        return names;
    std::string text;
    char buf[4096];
    size_t n;
    // The size is tested after each read and before the append. Full blocks of 4096 bytes
    // therefore stop at 256 blocks, exactly 1 MiB, and the block read after that is dropped.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < (1u << 20))
        text.append(buf, n);
    std::fclose(f);
    static const char kWord[] = "function ";
    // This is a plain text search and not a script parser, so the word also counts inside comments
    // and strings. Names are listed in file order, and that order decides their dispatch ids.
    for (size_t at = text.find(kWord); at != std::string::npos; at = text.find(kWord, at + 1)) {
        size_t b = at + sizeof kWord - 1;
        while (b < text.size() && text[b] == ' ')
            ++b;
        // When no parenthesis follows this match, none follows a later one either, so the scan can
        // end.
        const size_t e = text.find('(', b);
        if (e == std::string::npos)
            break;
        // For "function foo (a)" the cut gives "foo ", and the loop below trims it to "foo".
        std::string name = text.substr(b, e - b);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        // An anonymous "function (x)" leaves nothing between the word and the parenthesis, so it
        // adds no name.
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

// An IDispatch of its own whose identity and counting are plain.
template <class Base>
class Counted : public Base {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is kept in a local because the member is gone once the object has deleted
        // itself.
        const LONG n = ::InterlockedDecrement(&m_nRefs);
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* p) override
    {
        *p = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

protected:
    Counted() { ::InterlockedIncrement(&g_nObjects); }
    // Virtual because Release deletes through this base, and the derived members must be destroyed
    // as well.
    virtual ~Counted() { ::InterlockedDecrement(&g_nObjects); }

private:
    // A new object starts with one reference, which belongs to its creator. It can be handed out
    // without a further AddRef, as get_Script does.
    LONG m_nRefs = 1;
};

// A plain dispatch object: IUnknown and IDispatch only.
class PlainDispatch : public Counted<IDispatch> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // Both interfaces answer with the same pointer, so comparing the IUnknown of two
        // references tells whether they are one object.
        if (riid != IID_IUnknown && riid != IID_IDispatch)
            return E_NOINTERFACE;
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
};

// The page's script: its functions, each call recorded.
class ScriptObject final : public PlainDispatch {
public:
    ScriptObject(std::vector<std::string> names, std::shared_ptr<std::string> calls)
        : m_Names(std::move(names)), m_pCalls(std::move(calls))
    {
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        // A miss does not end the loop: every entry of ids gets a value, and the error is returned
        // once all names have been looked up.
        HRESULT hr = S_OK;
        for (UINT i = 0; i < count; ++i) {
            const auto it = std::find(m_Names.begin(), m_Names.end(), kel::AnsiFromWide(names[i]));
            // Ids are the list position plus one, since 0 is DISPID_VALUE, the default member.
            // With the names "a" and "b", "b" gets 2. The comparison is case-sensitive, and a name
            // listed twice resolves to its first position.
            ids[i] = it == m_Names.end() ? DISPID_UNKNOWN : static_cast<DISPID>(it - m_Names.begin() + 1);
            if (ids[i] == DISPID_UNKNOWN)
                hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override
    {
        // Accepts just the ids GetIDsOfNames gives out, 1 to the number of names, so the
        // subtraction below stays inside the list.
        if (id < 1 || static_cast<size_t>(id) > m_Names.size())
            return DISP_E_MEMBERNOTFOUND;
        // Functions can be called but not read as properties. A call without arguments still needs
        // a DISPPARAMS with a count of 0.
        if ((flags & DISPATCH_METHOD) == 0 || params == nullptr)
            return DISP_E_MEMBERNOTFOUND;
        // Builds one line per call in the caller's argument order, so calling "b" with 1 and 2
        // appends "b(1,2)" and a newline.
        std::string call = m_Names[static_cast<size_t>(id - 1)] + "(";
        for (UINT i = 0; i < params->cArgs; ++i)
            call += (i > 0 ? "," : "") + ArgText(params, i);
        *m_pCalls += call + ")\n";
        // The script function's return value is its argument count, which lets a test see that a
        // result comes back to the host.
        if (result != nullptr) {
            result->vt = VT_I4;
            result->lVal = static_cast<LONG>(params->cArgs);
        }
        return S_OK;
    }

private:
    std::vector<std::string> m_Names;
    std::shared_ptr<std::string> m_pCalls;
};

// The document a host gets from the Document property. It has no dispatch members of its own and
// serves as the way to the page's script.
class PageDocument final : public Counted<HtmlDocumentBase> {
public:
    PageDocument(std::vector<std::string> names, std::shared_ptr<std::string> calls)
        : m_Names(std::move(names)), m_pCalls(std::move(calls))
    {
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IDispatch && riid != IID_IHTMLDocument &&
            riid != IID_IHTMLDocument2)
            return E_NOINTERFACE;
        *ppv = static_cast<IHTMLDocument2*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_Script(IDispatch** p) override
    {
        // Each call makes a fresh script object whose first reference goes to the caller. The
        // names are copied but the call record is shared, so calls through any of these objects
        // end up in one text.
        if (p == nullptr)
            return E_POINTER;
        *p = new (std::nothrow) ScriptObject(m_Names, m_pCalls);
        return *p != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    std::vector<std::string> m_Names;
    std::shared_ptr<std::string> m_pCalls;
};

// A child frame of the page (an iframe).
class ChildFrame final : public PlainDispatch {
public:
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // A child frame has no members to call. Its use is its identity: a host that compares the
        // event's frame with the browser sees a different object and can tell a child's completion
        // from the page's.
        return DISP_E_MEMBERNOTFOUND;
    }
};

// One object is the control, the container of its connection points, the single connection point
// and the class information. References taken through any of these interfaces share the base's one
// count.
class BrowserControl final : public kel::InPlaceControl,
                             public IDispatch,
                             public IConnectionPointContainer,
                             public IConnectionPoint,
                             public IProvideClassInfo2 {
public:
    // The module handle is read at construction, so DllMain must have stored it before the first
    // control is made. The status flag asks the container to set the client site before anything
    // else.
    BrowserControl() : InPlaceControl(CLSID_WebBrowser, kWindowClass, g_hInstance, OLEMISC_SETCLIENTSITEFIRST)
    {
        ::InterlockedIncrement(&g_nObjects);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        // A hit here returns without the AddRef below, so the base has to count the reference it
        // gives out itself.
        if (QueryInPlaceInterface(riid, ppv))
            return S_OK;
        if (riid == IID_IDispatch)
            *ppv = static_cast<IDispatch*>(this);
        else if (riid == IID_IConnectionPointContainer)
            *ppv = static_cast<IConnectionPointContainer*>(this);
        else if (riid == IID_IProvideClassInfo || riid == IID_IProvideClassInfo2)
            *ppv = static_cast<IProvideClassInfo2*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // Several bases declare AddRef and Release. These overrides send them all to the one count in
    // InPlaceControl.
    ULONG STDMETHODCALLTYPE AddRef() override { return InPlaceControl::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return InPlaceControl::Release(); }

    // IConnectionPointContainer / IConnectionPoint: the browser's events.
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** pp) override
    {
        *pp = nullptr;
        // The browser's event interface is the one source offered; a host asking for another is
        // told there is no connection.
        if (riid != DIID_DWebBrowserEvents2)
            return CONNECT_E_NOCONNECTION;
        *pp = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* piid) override
    {
        *piid = DIID_DWebBrowserEvents2;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** pp) override
    {
        *pp = static_cast<IConnectionPointContainer*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* pSink, DWORD* pdwCookie) override
    {
        // One sink is held at a time, and a second Advise is refused until Unadvise lets the first
        // go. That is why the cookie can be a constant.
        if (m_pEvents)
            return CONNECT_E_ADVISELIMIT;
        // The sink is asked for IDispatch and not for the event interface, because Fire delivers
        // events through Invoke alone.
        if (pSink == nullptr || FAILED(pSink->QueryInterface(IID_IDispatch, m_pEvents.ReceiveVoid())))
            return CONNECT_E_CANNOTCONNECT;
        *pdwCookie = 1;
        return S_OK;
    }
    // Also IOleObject's, which hands out no cookies.
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override
    {
        // With a single sink there is nothing to look up, so the cookie is not examined. Later
        // events are dropped by Fire.
        m_pEvents.Reset();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // IProvideClassInfo2
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* pGUID) override
    {
        // Names the default event interface, so a host can find what to connect to without a type
        // library.
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
            return E_INVALIDARG;
        *pGUID = DIID_DWebBrowserEvents2;
        return S_OK;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* p) override
    {
        *p = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                     UINT*) override
    {
        namespace ids = kel::browser_standin;
        // The cases below write their result without testing for null. When the caller wants none,
        // it lands here and the VariantClear at the end releases any string or reference;
        // otherwise this stays empty and clearing it does nothing.
        VARIANT ignored;
        ::VariantInit(&ignored);
        if (result == nullptr)
            result = &ignored;
        HRESULT hr = S_OK;
        switch (id) {
        case kDispNavigate:
            if (params == nullptr || params->cArgs < 1)
                return DISP_E_BADPARAMCOUNT;
            // Returns before any event fires, since the load itself is posted to the control's
            // window.
            Navigate(ArgText(params, 0));
            break;
        case kDispDocument:
            result->vt = VT_DISPATCH;
            // The detached copy carries a reference of its own for the caller, apart from the one
            // in m_pDocument. Before the first load has made a document, the result is a null
            // dispatch pointer.
            result->pdispVal = m_pDocument ? kel::ComPtr<IDispatch>(m_pDocument).Detach() : nullptr;
            break;
        case kDispLocationUrl:
            result->vt = VT_BSTR;
            result->bstrVal = kel::BstrFromAnsi(m_Location.c_str());
            break;
        // One URL per line in call order, including those whose load a later Navigate replaced.
        // Reading the record does not empty it.
        case ids::kNavigations:
            result->vt = VT_BSTR;
            result->bstrVal = kel::BstrFromAnsi(m_Navigations.c_str());
            break;
        case ids::kScriptCalls:
            result->vt = VT_BSTR;
            result->bstrVal = kel::BstrFromAnsi(m_pCalls->c_str());
            break;
        case ids::kCallExternal:
        case ids::kReadExternal:
            // Both ids take the member's name as the first argument and differ in whether it is
            // read as a property or called as a method.
            hr = CallExternal(params, id == ids::kReadExternal, result);
            break;
        case ids::kAlert:
            hr = Alert(ArgText(params, 0), ArgLong(params, 1), result);
            break;
        case ids::kKey:
            hr = Key(static_cast<UINT>(ArgLong(params, 0)), static_cast<WPARAM>(ArgLong(params, 1)), result);
            break;
        case ids::kHostFlags:
            hr = HostFlags(result);
            break;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
        ::VariantClear(&ignored);
        return hr;
    }

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The owner pointer passed at window creation arrives with this message and is stored with
        // the window. Earlier messages find no pointer and get the default handling.
        if (message == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
            ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* self = reinterpret_cast<BrowserControl*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (self != nullptr && message == WM_KEL_BROWSERLOAD) {
            // A host may release the control from inside an event handler. This extra reference
            // keeps the object alive until Load has returned, and self must not be touched after
            // the Release.
            self->AddRef();
            self->Load(static_cast<unsigned>(wParam));
            self->Release();
            return 0;
        }
        // The last message a window receives: both directions of the link are cut, so neither side
        // keeps a stale pointer.
        if (self != nullptr && message == WM_NCDESTROY) {
            ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
            self->ForgetWindow(hWnd);
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }

private:
    // Private, so outside code cannot delete a control directly or make one as a local variable;
    // its life ends through the reference count.
    ~BrowserControl() override
    {
        DestroyOwnWindow();  // while the window procedure still finds all of us
        ::InterlockedDecrement(&g_nObjects);
    }

    void Navigate(const std::string& url)
    {
        m_Navigations += url + "\n";
        m_Pending = url;
        // The new number makes loads already posted or under way stale. After two calls in a row
        // the messages carry 1 and 2; Load drops the first and the second loads the latest URL.
        ++m_nLoad;
        // Posting lets Navigate return first, so a host sees its events later from the message
        // loop, as with a real page. Without a window the URL is just recorded here.
        if (Window() != nullptr)
            ::PostMessageA(Window(), WM_KEL_BROWSERLOAD, m_nLoad, 0);
    }

    // A page load, unless a later Navigate replaced it.
    void Load(unsigned nLoad)
    {
        if (nLoad != m_nLoad)
            return;
        // A copy, because an event handler may call Navigate and overwrite m_Pending while this
        // load is still running.
        const std::string url = m_Pending;
        IDispatch* top = static_cast<IDispatch*>(this);
        kel::ComPtr<IDispatch> child(new (std::nothrow) ChildFrame);
        // The location changes before the first event, whereas Document still gives the previous
        // page's document until the new one is set below.
        m_Location = url;
        Fire(DISPID_NAVIGATECOMPLETE2, top, url);
        // Fire runs host code that may have started another navigation. The number is compared
        // again after the events, so a replaced load fires nothing more for its page.
        if (nLoad != m_nLoad)
            return;
        std::string final = url;
        const size_t ret = url.find("returnurl=");
        // The 10 is the length of "returnurl=". For "x?returnurl=y" the match is at 2, so the
        // target starts at 12 and is "y". The rest of the text belongs to the target, later
        // parameters included.
        if (ret != std::string::npos)
            final = url.substr(ret + 10);
        // The functions come from the redirect's target, not from the URL asked for. The document
        // is in place before the child frame's events, so a handler of those can already reach the
        // script.
        m_pDocument.Reset(new (std::nothrow) PageDocument(PageFunctions(final), m_pCalls));
        if (child) {
            Fire(DISPID_NAVIGATECOMPLETE2, child.Get(), "about:frame");
            Fire(DISPID_DOCUMENTCOMPLETE, child.Get(), "about:frame");
        }
        if (nLoad != m_nLoad)
            return;
        // Without a redirect the top frame has already reported this URL, and a second event would
        // look like another navigation.
        if (final != url) {
            m_Location = final;
            Fire(DISPID_NAVIGATECOMPLETE2, top, final);
        }
        if (nLoad != m_nLoad)
            return;
        Fire(DISPID_DOCUMENTCOMPLETE, top, final);
    }

    void Fire(DISPID id, IDispatch* frame, const std::string& url)
    {
        if (!m_pEvents)
            return;
        // A second reference keeps the sink alive through the call even if its handler calls
        // Unadvise, which clears m_pEvents.
        kel::ComPtr<IDispatch> events(m_pEvents);
        VARIANT urlValue;
        urlValue.vt = VT_BSTR;
        urlValue.bstrVal = kel::BstrFromAnsi(url.c_str());
        VARIANT args[2];
        args[1].vt = VT_DISPATCH;  // first argument last
        // The frame is lent for the length of the call. No reference is added, and args is not
        // cleared afterwards.
        args[1].pdispVal = frame;
        // The browser's events declare the URL as a pointer to a VARIANT, so the string is passed
        // by reference and stays owned by this method.
        args[0].vt = VT_VARIANT | VT_BYREF;
        args[0].pvarVal = &urlValue;
        DISPPARAMS event{args, nullptr, 2, 0};
        events->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &event, nullptr, nullptr, nullptr);
        ::VariantClear(&urlValue);
    }

    kel::ComPtr<IDocHostUIHandler> UiHandler() const
    {
        // Asked of the site anew for each request, so a changed site takes effect at once. The
        // result is empty when there is no site or it lacks the interface.
        kel::ComPtr<IDocHostUIHandler> handler;
        if (m_pSite)
            m_pSite->QueryInterface(IID_IDocHostUIHandler, handler.ReceiveVoid());
        return handler;
    }

    // window.external.<name>(args...) as a page's script calls it.
    HRESULT CallExternal(DISPPARAMS* params, bool bProperty, VARIANT* result)
    {
        if (params == nullptr || params->cArgs < 1)
            return DISP_E_BADPARAMCOUNT;
        kel::ComPtr<IDocHostUIHandler> handler = UiHandler();
        kel::ComPtr<IDispatch> external;
        if (!handler || FAILED(handler->GetExternal(external.Receive())) || !external)
            return E_NOINTERFACE;
        // GetIDsOfNames takes non-const strings, so the name needs a writable buffer that lives
        // until the call is done.
        std::wstring name = kel::WideFromAnsi(ArgText(params, 0).c_str());
        LPOLESTR names[1] = {name.data()};
        DISPID id = DISPID_UNKNOWN;
        HRESULT hr = external->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(hr))
            return hr;
        // The rest of the test's arguments, already last first.
        DISPPARAMS call{params->rgvarg, nullptr, params->cArgs - 1, 0};
        // The name was passed first and so is stored last; a count one lower leaves it out. For
        // "f", 1, 2 the array holds 2, 1, "f", and the count of 2 passes on 2, 1.
        return external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT,
                                bProperty ? DISPATCH_PROPERTYGET : DISPATCH_METHOD, &call, result, nullptr, nullptr);
    }

    HRESULT Alert(const std::string& text, long type, VARIANT* result)
    {
        kel::ComPtr<IDocHostShowUI> showUi;
        if (!m_pSite || FAILED(m_pSite->QueryInterface(__uuidof(IDocHostShowUI), showUi.ReceiveVoid())))
            return E_NOINTERFACE;
        std::wstring wide = kel::WideFromAnsi(text.c_str());
        // A start value that shows in the result when the host leaves the answer unwritten.
        LRESULT answer = -12345;
        wchar_t caption[] = L"Message from webpage";
        const HRESULT hr = showUi->ShowMessage(Window(), wide.data(), caption, static_cast<DWORD>(type), nullptr, 0,
                                               &answer);
        // The answer is stored even when the host returns an error, so a test can look at both.
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(answer);
        return hr;
    }

    HRESULT Key(UINT message, WPARAM wParam, VARIANT* result)
    {
        kel::ComPtr<IDocHostUIHandler> handler = UiHandler();
        if (!handler)
            return E_NOINTERFACE;
        MSG msg{Window(), message, wParam, 0, ::GetTickCount(), {0, 0}};
        result->vt = VT_I4;
        // The host's HRESULT is the result value, not the outcome of this call: S_OK, 0, means the
        // host took the key, and S_FALSE, 1, that the page should handle it.
        result->lVal = handler->TranslateAccelerator(&msg, nullptr, 0);
        return S_OK;
    }

    HRESULT HostFlags(VARIANT* result)
    {
        kel::ComPtr<IDocHostUIHandler> handler = UiHandler();
        if (!handler)
            return E_NOINTERFACE;
        // Starts zeroed with its size filled in, so a host that sets no flags reads as 0.
        DOCHOSTUIINFO info{};
        info.cbSize = sizeof info;
        const HRESULT hr = handler->GetHostInfo(&info);
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(info.dwFlags);
        return hr;
    }

    kel::ComPtr<IDispatch> m_pEvents;
    kel::ComPtr<IDispatch> m_pDocument;
    // Made with the control, so the record can be read as "" before any page has loaded. Documents
    // and scripts share it, which keeps it valid for a script that outlives the control.
    std::shared_ptr<std::string> m_pCalls = std::make_shared<std::string>();
    std::string m_Navigations;
    std::string m_Location;
    std::string m_Pending;
    // The number of the latest Navigate; a load carrying any other number is stale.
    unsigned m_nLoad = 0;
};

kel::ControlFactory<BrowserControl> g_factory(g_nLocks);

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // Must be set before a control can be made, since the constructor hands it to the base for
        // its window.
        g_hInstance = hInstance;
        ::DisableThreadLibraryCalls(hInstance);
        // The class is registered once per process and removed on unload, because its window
        // procedure lies in this module and Windows does not unregister a DLL's classes by itself.
        WNDCLASSA wc{};
        wc.lpfnWndProc = &BrowserControl::WndProc;
        wc.hInstance = hInstance;
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kWindowClass;
        ::RegisterClassA(&wc);
    } else if (reason == DLL_PROCESS_DETACH) {
        ::UnregisterClassA(kWindowClass, hInstance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (clsid != CLSID_WebBrowser)
        return CLASS_E_CLASSNOTAVAILABLE;
    // The one static factory serves every request, and an interface it lacks is refused by its own
    // QueryInterface.
    return g_factory.QueryInterface(riid, ppv);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    // Both counts must be zero: a client may hold a lock without an object, or an object without a
    // lock, and either still needs this code.
    return (g_nObjects == 0 && g_nLocks == 0) ? S_OK : S_FALSE;
}
