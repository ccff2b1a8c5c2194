// Stand-in of the platform's item service and item animation player.
//
// The service object answers the game's calls by vtable slot, logs each
// call as one line to QVItemSvr.log beside the DLL, and reads item texts
// from the [Items] section of QVItemSvr.ini there; a forwarded message
// block is logged whole, in hex. Its one event sink is
// called back on the thread that created the object, when a test asks:
// either in process through the export QVItemSvrFire, or from another
// process through WM_COPYDATA to the window titled "QVItemSvr". A command
// is the event's dispatch id and its arguments, separated by spaces:
//   1 id value byte mode cursor   item chosen
//   2 hexbytes                    a message block to forward
//   3                             blink
//   4 text                        a text for the player
//   5 first second                balance changes
//   n                             any other id, without arguments
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <cstdio>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/integration/win32/ItemServerApi.h"
#include "base/win32/AnsiText.h"
#include "platform/net/QVMsgFrame.h"

namespace {

// Set once in DllMain. The log and ini paths, the window class and the registry path are all
// derived from it, so none of them may be used before process attach.
HMODULE g_hModule = nullptr;
// Counts live service and player objects together; DllCanUnloadNow refuses while it or g_nLocks is
// above zero.
LONG g_nObjects = 0;
LONG g_nLocks = 0;

class ItemServer;
ItemServer* g_pLive = nullptr;  // the newest service object, for test commands

std::string ModuleFolder()
{
    char path[MAX_PATH] = {};
    // The return value is the number of characters copied, so it serves as the string's length. A
    // failed call gives 0 and thus an empty path.
    const DWORD n = ::GetModuleFileNameA(g_hModule, path, MAX_PATH);
    std::string folder(path, n);
    const std::size_t slash = folder.find_last_of("\\/");
    // The separator is kept so that callers can append a bare file name: "C:\t\QVItemSvr.dll"
    // gives "C:\t\". With no separator the result is empty, and the callers' names become
    // relative.
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

// One line of any length.
void LogText(const std::string& line)
{
    const std::string path = ModuleFolder() + "QVItemSvr.log";
    // Opening and closing around each line lets a test read the log while the object is still
    // alive. Binary mode keeps the written "\r\n" as it is; text mode would expand the "\n" again.
    // If the file cannot be opened, the line is dropped and the caller is not told.
    if (FILE* f = std::fopen(path.c_str(), "ab")) {
        std::fprintf(f, "%s\r\n", line.c_str());
        std::fclose(f);
    }
}

void LogLine(const char* format, ...)
{
    // The formatted text is cut at 511 characters plus the terminator. Anything that must be
    // logged whole has to go to LogText directly, as ForwardMessage does.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    LogText(line);
}

std::string Narrow(BSTR text)
{
    return kel::AnsiFromWide(text);
}

BSTR Wide(const std::string& text)
{
    // The caller owns the returned string; RunCommand frees it with VariantClear once the event
    // has been fired.
    return kel::BstrFromAnsi(text.c_str());
}

// An object's reference count, starting at the creator's one reference;
// the last Release deletes the object.
class RefCount {
public:
    ULONG AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }
    // Takes the owner as its real type because the counter does not know what it is embedded in.
    // The delete therefore runs the right destructor without a virtual one.
    template <typename T>
    ULONG Release(T* object)
    {
        // The new count is kept in a local because the delete destroys m_nRefs along with the
        // object, and the return still needs the value.
        const LONG n = ::InterlockedDecrement(&m_nRefs);
        if (n == 0)
            delete object;
        return static_cast<ULONG>(n);
    }

private:
    // The initial one belongs to whoever called new; Factory::CreateInstance gives it back after
    // its QueryInterface.
    LONG m_nRefs = 1;
};

constexpr char kWindowClass[] = "QVItemSvrCommands";
constexpr char kWindowTitle[] = "QVItemSvr";

void RunCommand(const std::string& command);

LRESULT CALLBACK CommandWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The length is capped below 4096 bytes, and strnlen stops at the first NUL or at cbData,
        // so a sender may include the terminator or leave it out.
        if (data && data->lpData && data->cbData > 0 && data->cbData < 4096) {
            RunCommand(std::string(static_cast<const char*>(data->lpData),
                                   strnlen(static_cast<const char*>(data->lpData), data->cbData)));
            // The sender waits in SendMessage until the sink has returned. TRUE means only that
            // the block had an acceptable shape; RunCommand reports nothing back, not even that no
            // service object exists.
            return TRUE;
        }
        return FALSE;
    }
    return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}

// One object plays the service, the connection point container and the connection point, and one
// count covers all of them. A client holding just the connection point thus keeps the whole
// service alive.
class ItemServer final : public IItemServer, public IItemServerEx, public IConnectionPointContainer,
                         public IConnectionPoint {
public:
    ItemServer()
    {
        ::InterlockedIncrement(&g_nObjects);
        // The latest object takes over the test commands. When it goes, the pointer becomes null
        // and does not return to an older object.
        g_pLive = this;
        // For a second object the class already exists and registering fails harmlessly; the
        // window below is then made from the existing class.
        WNDCLASSA wc{};
        wc.lpfnWndProc = CommandWndProc;
        wc.hInstance = g_hModule;
        wc.lpszClassName = kWindowClass;
        ::RegisterClassA(&wc);
        // The window is never shown. It exists to be found by its title and to bring commands from
        // another process onto the creating thread, which must pump messages for them to arrive.
        m_hWnd = ::CreateWindowExA(0, kWindowClass, kWindowTitle, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, g_hModule,
                                   nullptr);
        LogLine("Create");
    }
    ~ItemServer()
    {
        // A newer object may have taken the pointer already; clearing it without this test would
        // cut that one off from commands.
        if (g_pLive == this)
            g_pLive = nullptr;
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
        // Gives back the reference taken in Advise when the host let go of the service without
        // calling Unadvise.
        if (m_pSink)
            m_pSink->Release();
        LogLine("Destroy");
        ::InterlockedDecrement(&g_nObjects);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        // Each base class carries its own IUnknown, so a plain cast would be ambiguous. COM also
        // demands the same IUnknown pointer on every request, hence the fixed route through
        // IItemServer.
        if (riid == IID_IUnknown || riid == kel::kIidItemServer)
            *ppv = static_cast<IItemServer*>(this);
        else if (riid == kel::kIidItemServerEx)
            *ppv = static_cast<IItemServerEx*>(this);
        else if (riid == IID_IConnectionPointContainer)
            *ppv = static_cast<IConnectionPointContainer*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_refs.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_refs.Release(this); }

    // IItemServer
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    // The number is the vtable slot counted from zero, with the three IUnknown methods first.
    // SetHostWindow and SetItemArea fill 7 and 8, which is why the next placeholder is Reserved9.
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHostWindow(HWND hFrame, LONG, LONG, LONG, LONG, HWND) override
    {
        m_hFrame = hFrame;
        // A handle's value differs from run to run, so the log records only whether one was given.
        LogLine("SetHostWindow %d", hFrame != nullptr ? 1 : 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetItemArea(LONG l, LONG t, LONG w, LONG h) override
    {
        LogLine("SetItemArea %ld %ld %ld %ld", l, t, w, h);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Register(LONG gameId, BSTR product, ULONG version) override
    {
        // The temporary string from Narrow lives until the end of this full statement, so its
        // c_str() stays valid while LogLine formats it.
        LogLine("Register %ld %s %lu", gameId, Narrow(product).c_str(), version);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Start() override { return Log("Start"); }
    HRESULT STDMETHODCALLTYPE SetState(LONG code, LONG value) override
    {
        LogLine("SetState %ld %ld", code, value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Open() override { return Log("Open"); }
    HRESULT STDMETHODCALLTYPE ForwardMessage(const BYTE* pBlock) override
    {
        if (pBlock == nullptr)
            return E_POINTER;
        // The block's own header gives its length: id, body length, the
        // code when bit 31 of the id is set, then the body.
        const std::size_t size = static_cast<std::size_t>(ReadQVFrameLead(pBlock).WholeSize());
        static const char kHex[] = "0123456789abcdef";
        std::string hex;
        // Two digits for each byte. The caller must supply a whole block, since no length comes
        // with the pointer and the loop reads as far as the header says.
        hex.reserve(2 * size);
        for (std::size_t i = 0; i < size; ++i) {
            // High half first: the byte 0x3C gives index 3 and then index 12, so "3c".
            hex += kHex[pBlock[i] >> 4];
            hex += kHex[pBlock[i] & 15];
        }
        // Goes round LogLine, whose buffer would cut the hex of any block longer than about 250
        // bytes.
        LogText("ForwardMessage " + hex);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowItemEffect(LONG code, HWND, LONG x, LONG y, LONG v1, LONG v2, LONG* pOut) override
    {
        // The out-parameter is optional, and is set so that the caller never reads an
        // uninitialised value.
        if (pOut)
            *pOut = 0;
        LogLine("ShowItemEffect %ld %ld %ld %ld %ld", code, x, y, v1, v2);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetBalances(LONG, LONG first, LONG second, LONG) override
    {
        LogLine("SetBalances %ld %ld", first, second);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetItemFlag(LONG code, LONG flag) override
    {
        LogLine("SetItemFlag %ld %ld", code, flag);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetOption(LONG option) override
    {
        LogLine("SetOption %ld", option);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryItemText(LONG kind, LONG code, char* pBuffer, LONG size) override
    {
        // A size of 1 is the least that leaves room for the terminator.
        if (!pBuffer || size < 1)
            return E_POINTER;
        // A full path is needed because the profile functions look for a bare file name in the
        // Windows directory.
        const std::string ini = ModuleFolder() + "QVItemSvr.ini";
        // The key is the code in decimal, so code 1203 reads the entry "1203". The kind is logged
        // but plays no part in the lookup. A missing file or entry is not an error: the default
        // text is written and S_OK returned.
        const std::string key = std::to_string(code);
        ::GetPrivateProfileStringA("Items", key.c_str(), "", pBuffer, static_cast<DWORD>(size), ini.c_str());
        LogLine("QueryItemText %ld %ld %s", kind, code, pBuffer);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetPair(LONG a, LONG b) override
    {
        LogLine("SetPair %ld %ld", a, b);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMode(LONG mode) override
    {
        LogLine("SetMode %ld", mode);
        return S_OK;
    }

    // IItemServerEx
    HRESULT STDMETHODCALLTYPE NoteItemId(ULONG id) override
    {
        LogLine("NoteItemId %lu", id);
        return S_OK;
    }

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppPoint) override
    {
        if (!ppPoint)
            return E_POINTER;
        *ppPoint = nullptr;
        // Only the one event interface has a connection point.
        if (riid != kel::kDiidItemServerEvents)
            return CONNECT_E_NOCONNECTION;
        *ppPoint = static_cast<IConnectionPoint*>(this);
        // The returned pointer is this same object, so the reference is counted on the service
        // itself.
        AddRef();
        return S_OK;
    }

    // IConnectionPoint
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* pIid) override
    {
        if (!pIid)
            return E_POINTER;
        *pIid = kel::kDiidItemServerEvents;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** pp) override
    {
        if (!pp)
            return E_POINTER;
        *pp = this;
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* pSink, DWORD* pCookie) override
    {
        if (!pSink || !pCookie)
            return E_POINTER;
        // Checked before the sink is queried, so a refused second sink leaves no reference to give
        // back.
        if (m_pSink)
            return CONNECT_E_ADVISELIMIT;
        IDispatch* sink = nullptr;
        // Asks for the event interface itself, so a sink that answers only to IDispatch is
        // refused. A successful query hands over a reference, which is held until Unadvise or the
        // destructor.
        if (FAILED(pSink->QueryInterface(kel::kDiidItemServerEvents, reinterpret_cast<void**>(&sink))))
            return CONNECT_E_CANNOTCONNECT;
        m_pSink = sink;
        *pCookie = 1;
        LogLine("Advise");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override
    {
        // With a single sink the cookie is the constant that Advise hands out, and it is valid
        // only while a sink is connected.
        if (cookie != 1 || !m_pSink)
            return CONNECT_E_NOCONNECTION;
        m_pSink->Release();
        // Cleared so that Fire and the destructor do not touch the released sink, and so that a
        // new Advise is accepted.
        m_pSink = nullptr;
        LogLine("Unadvise");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // Calls the sink with the arguments in DISPPARAMS order (index 0 is
    // the last argument).
    void Fire(DISPID dispid, std::vector<VARIANT>& args)
    {
        // Logged before the sink is tested, so the log shows the event even when nobody is
        // connected.
        LogLine("Fire %ld", static_cast<long>(dispid));
        if (!m_pSink)
            return;
        DISPPARAMS params{};
        params.cArgs = static_cast<UINT>(args.size());
        params.rgvarg = args.empty() ? nullptr : args.data();
        // The call is synchronous and its result is ignored, so a failing sink leaves no trace.
        // The arguments still belong to the caller of Fire, who frees them.
        m_pSink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }

private:
    HRESULT Log(const char* call)
    {
        LogLine("%s", call);
        return S_OK;
    }

    RefCount m_refs;
    IDispatch* m_pSink = nullptr;
    HWND m_hWnd = nullptr;
    HWND m_hFrame = nullptr;
};

// Independent of ItemServer: it shares the log and the object count, but has no window or sink,
// and it only records calls.
class ItemFlash final : public IItemFlash {
public:
    ItemFlash() { ::InterlockedIncrement(&g_nObjects); }
    ~ItemFlash() { ::InterlockedDecrement(&g_nObjects); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != kel::kIidItemFlash)
            return E_NOINTERFACE;
        *ppv = static_cast<IItemFlash*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_refs.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_refs.Release(this); }
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Close(LONG flag) override
    {
        LogLine("Flash Close %ld", flag);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Init(LONG a, LONG b) override
    {
        LogLine("Flash Init %ld %ld", a, b);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Play(BSTR path, LONG l, LONG t, LONG w, LONG h, HWND, LONG mode, LONG, LONG) override
    {
        // Nothing is drawn or opened. The path, the rectangle and the mode are recorded; the
        // window and the last two numbers are left out.
        LogLine("Flash Play %s %ld %ld %ld %ld %ld", Narrow(path).c_str(), l, t, w, h, mode);
        return S_OK;
    }

private:
    RefCount m_refs;
};

// Class factory for either COM class. Its instances are static objects of the module, so they are
// not deleted and their reference counting is only nominal.
template <typename T>
class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IClassFactory)
            return E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // Constants that never reach zero, as the lifetime is the module's. QueryInterface can
    // therefore hand out the pointer without counting.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (pOuter)
            return CLASS_E_NOAGGREGATION;
        // The count goes 1 on creation, 2 when the query succeeds, and back to 1 with the Release,
        // leaving the caller's reference. If the query fails it goes from 1 to 0, which deletes
        // the object while *ppv stays null.
        T* object = new T();
        const HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        // Factories are not in g_nObjects, so a client that holds only a factory keeps the DLL
        // loaded through this count.
        if (lock)
            ::InterlockedIncrement(&g_nLocks);
        else
            ::InterlockedDecrement(&g_nLocks);
        return S_OK;
    }
};

Factory<ItemServer> g_serverFactory;
Factory<ItemFlash> g_flashFactory;

VARIANT IntegerArg(long long v)
{
    VARIANT var;
    ::VariantInit(&var);
    // A 64-bit integer holds whatever strtoll returns, so no number in a command is narrowed on
    // its way to the sink.
    var.vt = VT_I8;
    var.llVal = v;
    return var;
}

void RunCommand(const std::string& command)
{
    // Without a service object the command is dropped, and not even a log line appears.
    if (!g_pLive)
        return;
    const char* p = command.c_str();
    char* end = nullptr;
    const long dispid = std::strtol(p, &end, 10);
    p = end;
    std::vector<VARIANT> args;
    // Lives at function scope because the forward event passes a pointer into it, which must stay
    // valid until Fire has returned.
    std::vector<unsigned char> block;
    const auto next = [&p, &end]() {
        // Base 0 accepts prefixes: "0x10" is 16 and "010" is 8. When no number is left the result
        // is 0 and p does not move, so missing trailing arguments all become 0.
        const long long v = std::strtoll(p, &end, 0);
        p = end;
        return v;
    };
    switch (dispid) {
    case kel::kItemEventChosen: {
        // The initialisers of one declaration run from left to right, so the calls consume the
        // numbers in the order of the command. As arguments of a single function call they would
        // have no fixed order.
        const long long id = next(), value = next(), byte = next(), mode = next(), cursor = next();
        VARIANT real;
        ::VariantInit(&real);
        real.vt = VT_R8;
        real.dblVal = static_cast<double>(value);
        // Listed last argument first. "1 7001 25 2 1 0" gives {0, 0, 2, 1, 25.0, 7001}, which the
        // sink sees as id 7001, value 25.0, mode 1, byte 2, a fixed 0 and cursor 0.
        args = {IntegerArg(cursor), IntegerArg(0), IntegerArg(byte), IntegerArg(mode), real, IntegerArg(id)};
        break;
    }
    case kel::kItemEventForward: {
        while (*p == ' ')
            ++p;
        // Takes two digits at a time with no spaces between them. Testing both characters keeps
        // the step of two from jumping over the terminator; an odd last digit is dropped, so "0a1"
        // gives the one byte 0x0A.
        for (; p[0] && p[1]; p += 2) {
            const char pair[3] = {p[0], p[1], 0};
            block.push_back(static_cast<unsigned char>(std::strtoul(pair, nullptr, 16)));
        }
        if (block.size() < 8)
            return;  // not even a message header
        VARIANT var;
        ::VariantInit(&var);
        // The sink gets the address of the first byte and no length, so it has to take the size
        // from the block's header.
        var.vt = VT_BYREF | VT_UI1;
        var.pbVal = block.data();
        args = {var};
        break;
    }
    case kel::kItemEventText: {
        while (*p == ' ')
            ++p;
        VARIANT var;
        ::VariantInit(&var);
        var.vt = VT_BSTR;
        // The text is the whole rest of the command, inner spaces included: "4 two words" passes
        // "two words".
        var.bstrVal = Wide(p);
        args = {var};
        break;
    }
    case kel::kItemEventBalances: {
        const long long first = next(), second = next();
        // "5 100 250" gives {0, 250, 100}, so the sink sees 100, 250 and a fixed 0.
        args = {IntegerArg(0), IntegerArg(second), IntegerArg(first)};
        break;
    }
    default:
        break;
    }
    g_pLive->Fire(dispid, args);
    // Only the string is owned by its variant. The byte pointer refers to block, and the numbers
    // hold nothing to free. This must come after Fire, since the sink reads the string during the
    // call.
    for (VARIANT& var : args)
        if (var.vt == VT_BSTR)
            ::VariantClear(&var);
}

bool SetKey(const std::string& key, const char* name, const std::string& value)
{
    HKEY hKey = nullptr;
    // Opens the key if it already exists, so registering again overwrites the values. Writing
    // under this root commonly needs administrator rights.
    if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // A null name sets the key's default value. The size includes the terminator, as REG_SZ data
    // requires.
    const LONG rc = ::RegSetValueExA(hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(hKey);
    return rc == ERROR_SUCCESS;
}

std::string ClassKey(const CLSID& clsid)
{
    // A GUID in text form takes 38 characters with its braces, plus the terminator, so 64 is ample
    // for both buffers.
    wchar_t text[64] = {};
    ::StringFromGUID2(clsid, text, 64);
    char narrow[64] = {};
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    return std::string("CLSID\\") + narrow;
}

bool RegisterComClass(const CLSID& clsid, const char* name)
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(g_hModule, path, MAX_PATH);
    const std::string key = ClassKey(clsid);
    // Stops at the first failure and leaves the values written so far. "Apartment" makes COM
    // create the objects in a single-threaded apartment, which suits a service whose window and
    // sink calls are tied to one thread.
    return SetKey(key, nullptr, name) && SetKey(key + "\\InprocServer32", nullptr, path) &&
           SetKey(key + "\\InprocServer32", "ThreadingModel", "Apartment");
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // Everything that looks for the DLL's folder depends on this handle; with null, the path
        // of the host's executable would be found instead.
        g_hModule = hInstance;
        ::DisableThreadLibraryCalls(hInstance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    // The factory's QueryInterface also checks ppv for null and refuses unsuitable interfaces, so
    // neither is tested here.
    if (clsid == kel::kClsidItemServer)
        return g_serverFactory.QueryInterface(riid, ppv);
    if (clsid == kel::kClsidItemFlash)
        return g_flashFactory.QueryInterface(riid, ppv);
    if (ppv)
        *ppv = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return g_nObjects == 0 && g_nLocks == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer()
{
    // The second class is tried only if the first succeeded; a failure there leaves the first
    // registered.
    return RegisterComClass(kel::kClsidItemServer, "QVItemSvr item service") &&
                   RegisterComClass(kel::kClsidItemFlash, "QVItemSvr item flash")
               ? S_OK
               : SELFREG_E_CLASS;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ClassKey(kel::kClsidItemServer).c_str());
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ClassKey(kel::kClsidItemFlash).c_str());
    // The deletions' results are not examined, so unregistering a DLL that was not registered also
    // succeeds.
    return S_OK;
}

// Raises an event on the newest service object, as the command window does.
extern "C" void QVItemSvrFire(const char* command)
{
    // There is no change of thread here: the sink runs on the caller's thread, so call this from
    // the one that created the object. A null command is ignored.
    if (command)
        RunCommand(command);
}
