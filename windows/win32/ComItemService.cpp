/*
 * Wraps a COM item server, its event sink and an optional animation player behind plain C++ calls.
 * Connect does the whole set-up and gives null when COM cannot be joined or the server cannot be
 * obtained; the extended interface and the player may be absent. The later calls convert their
 * arguments to COM types and pass the HRESULT through Succeeded, which turns it into a bool. The
 * destructor disconnects the sink first, then releases the interfaces and leaves COM last.
 */
#include "windows/win32/ComItemService.h"

#include <vector>

#include "platform/log/LogFile.h"
#include "windows/win32/ItemServiceSink.h"
#include "base/win32/AnsiText.h"

namespace kel {

namespace {

// Any success code counts, S_FALSE included. A failure is logged with the call's name and the code
// in eight hex digits.
bool Succeeded(HRESULT hr, const char* call)
{
    if (SUCCEEDED(hr))
        return true;
    CLogFile::Log(nullptr, "【CItem】%s failed: %08lX", call, static_cast<unsigned long>(hr));
    return false;
}

// A BSTR owned for the length of one call.
class OwnedBstr {
public:
    explicit OwnedBstr(const std::string& text) : m_b(kel::BstrFromAnsi(text)) {}
    ~OwnedBstr() { ::SysFreeString(m_b); }
    // Two owners would free the same string twice, so copying is forbidden.
    OwnedBstr(const OwnedBstr&) = delete;
    OwnedBstr& operator=(const OwnedBstr&) = delete;
    BSTR Get() const { return m_b; }

private:
    BSTR m_b = nullptr;
};

}  // namespace

std::unique_ptr<ComItemService> ComItemService::Connect(CItem* link, HWND hFrame)
{
    // Owned from the start, so every early return runs the destructor, which copes with a
    // half-built service by testing what was set.
    std::unique_ptr<ComItemService> service(new ComItemService());
    service->m_hFrame = hFrame;
    // Joins the thread's apartment; the matching leave comes only after
    // every interface of the service is released, and only when this join
    // succeeded, so the browser and flash controls keep their OLE.
    const HRESULT init = ::CoInitialize(nullptr);
    // RPC_E_CHANGED_MODE means the thread already uses COM with another threading model. COM still
    // works then, but this join did not count and must not be matched by a leave.
    if (FAILED(init) && init != RPC_E_CHANGED_MODE) {
        CLogFile::Log(nullptr, "【CItem::Connect】CoInitialize failed: %08lX", static_cast<unsigned long>(init));
        return nullptr;
    }
    service->m_bComInitialized = SUCCEEDED(init);

    // Declared after the service and so destroyed before it: on an early return this reference is
    // gone before the service's destructor can leave COM.
    ComPtr<IUnknown> object;
    // The service may be registered in process or as its own server.
    constexpr DWORD kServiceContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;
    // The order matters: the object is created, put into the running state and only then asked for
    // its interface. The first failure skips the rest.
    if (!Succeeded(::CoCreateInstance(kClsidItemServer, nullptr, kServiceContext, IID_IUnknown, object.ReceiveVoid()),
                   "CoCreateInstance") ||
        !Succeeded(::OleRun(object.Get()), "OleRun") ||
        !Succeeded(object->QueryInterface(kIidItemServer, service->m_pServer.ReceiveVoid()), "QueryInterface"))
        return nullptr;
    object.Reset();

    service->m_pSink = CItemServiceSink::Create(link);
    service->m_pSink->Advise(service->m_pServer.Get());

    const HRESULT ex = service->m_pServer->QueryInterface(kIidItemServerEx, service->m_pServerEx.ReceiveVoid());
    // A server without the extended interface is normal and stays quiet; other failures are logged
    // but do not stop the connection. NoteItemId returns false without it.
    if (FAILED(ex) && ex != E_NOINTERFACE)
        Succeeded(ex, "QueryInterface(IItemServerEx)");

    // The player is optional: failing to create it is not even logged, and PlayFlash then returns
    // false. If only Init fails, that is logged and the player is kept.
    if (SUCCEEDED(::CoCreateInstance(kClsidItemFlash, nullptr, CLSCTX_INPROC_SERVER, kIidItemFlash,
                                     service->m_pFlash.ReceiveVoid())))
        Succeeded(service->m_pFlash->Init(1, 0), "IItemFlash::Init");
    return service;
}

ComItemService::~ComItemService()
{
    // The sink is unadvised while the server is still held. It is a raw pointer, so its reference
    // is released by hand.
    if (m_pSink) {
        m_pSink->DetachOwner();
        m_pSink->Unadvise();
        m_pSink->Release();
        m_pSink = nullptr;
    }
    if (m_pFlash) {
        m_pFlash->Close(1);
        m_pFlash.Reset();
    }
    // Reset explicitly because members are destroyed after this body, which would be after
    // CoUninitialize.
    m_pServerEx.Reset();
    m_pServer.Reset();
    if (m_bComInitialized)
        ::CoUninitialize();
}

bool ComItemService::HasEventSink() const
{
    return m_pSink && m_pSink->IsAdvised();
}

bool ComItemService::Register(std::uint32_t gameId, const std::string& product, std::uint32_t version)
{
    OwnedBstr name(product);
    return Succeeded(m_pServer->Register(static_cast<LONG>(gameId), name.Get(), version), "Register");
}

bool ComItemService::Start()
{
    return Succeeded(m_pServer->Start(), "Start");
}

bool ComItemService::Open()
{
    return Succeeded(m_pServer->Open(), "Open");
}

bool ComItemService::SetState(std::uint32_t code, std::uint32_t value)
{
    return Succeeded(m_pServer->SetState(static_cast<LONG>(code), static_cast<LONG>(value)), "SetState");
}

bool ComItemService::SetBalances(std::int32_t first, std::int32_t second)
{
    return Succeeded(m_pServer->SetBalances(0, first, second, 0), "SetBalances");
}

bool ComItemService::SetItemFlag(std::uint32_t code, std::uint32_t flag)
{
    return Succeeded(m_pServer->SetItemFlag(static_cast<LONG>(code), static_cast<LONG>(flag)), "SetItemFlag");
}

std::string ComItemService::QueryItemText(std::uint32_t code)
{
    char buffer[128] = {};
    if (!Succeeded(m_pServer->QueryItemText(5, static_cast<LONG>(code), buffer, sizeof buffer), "QueryItemText"))
        return std::string();
    // Ends the text inside the buffer even if the call filled all 128 bytes, so at most 127
    // characters come back.
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

bool ComItemService::ShowItemEffect(std::uint32_t code, std::int32_t x, std::int32_t y, std::uint32_t value1,
                                    std::uint32_t value2)
{
    LONG out = 0;
    return Succeeded(m_pServer->ShowItemEffect(static_cast<LONG>(code), m_hFrame, x, y, static_cast<LONG>(value1),
                                               static_cast<LONG>(value2), &out),
                     "ShowItemEffect");
}

bool ComItemService::SetUp(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                           std::int32_t mode)
{
    // The four calls run in this order and stop at the first failure; those already made are not
    // undone.
    return Succeeded(m_pServer->SetHostWindow(m_hFrame, 0, 0, 0, 0, m_hFrame), "SetHostWindow") &&
           Succeeded(m_pServer->SetItemArea(left, top, width, height), "SetItemArea") &&
           Succeeded(m_pServer->SetOption(5), "SetOption") && Succeeded(m_pServer->SetMode(mode), "SetMode");
}

bool ComItemService::NoteItemId(std::uint32_t id)
{
    if (!m_pServerEx)
        return false;
    return Succeeded(m_pServerEx->NoteItemId(id), "IItemServerEx::NoteItemId");
}

bool ComItemService::ForwardMessage(const std::uint8_t* block)
{
    if (!m_pServer || block == nullptr)
        return false;
    return Succeeded(m_pServer->ForwardMessage(block), "IItemServer::ForwardMessage");
}

bool ComItemService::SetPair(std::int32_t a, std::int32_t b)
{
    return Succeeded(m_pServer->SetPair(a, b), "SetPair");
}

bool ComItemService::PlayFlash(const std::string& path, const RECT& rc, std::int32_t mode)
{
    if (!m_pFlash)
        return false;
    OwnedBstr file(path);
    // The player takes a width and height, not edges: left 10 and right 110 become a width of 100.
    return Succeeded(m_pFlash->Play(file.Get(), rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, m_hFrame,
                                    mode, 0, 0),
                     "IItemFlash::Play");
}

}  // namespace kel
