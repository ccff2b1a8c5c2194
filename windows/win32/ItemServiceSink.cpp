/*
 * Receives events from the item service over a COM connection point and forwards them to the
 * owning CItem as plain argument values. Advise finds the event point and keeps the point and its
 * cookie, because Unadvise needs both to end the connection. In between, the service calls Invoke,
 * which converts the arguments and hands them on while an owner is attached. Lifetime is by
 * reference count: the object starts with one reference and deletes itself when the last is
 * released, so it has to live on the heap.
 */
#include "windows/win32/ItemServiceSink.h"

#include <exception>
#include <string>

#include "base/win32/AnsiText.h"
#include "platform/integration/win32/ItemServerApi.h"
#include "platform/log/LogFile.h"
#include "windows/Item.h"

namespace kel {

namespace {

// The player is told when the item service cannot be reached for its
// events; the link goes on without them.
void TellConnectFailure(const char* text)
{
    ::MessageBoxA(nullptr, text, "", MB_OK);
}

std::string NarrowText(BSTR text)
{
    // A BSTR stores its own length, so SysStringLen keeps embedded nulls that a scan for the
    // terminator would cut at. A null BSTR counts as an empty string by COM convention.
    return text != nullptr ? kel::AnsiFromWide(std::wstring_view(text, ::SysStringLen(text))) : std::string();
}

ItemEventArg ArgFrom(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I1: return ItemEventArg::Integer(v.cVal);
    case VT_UI1: return ItemEventArg::Integer(v.bVal);
    case VT_I2: return ItemEventArg::Integer(v.iVal);
    case VT_UI2: return ItemEventArg::Integer(v.uiVal);
    case VT_I4: return ItemEventArg::Integer(v.lVal);
    case VT_UI4: return ItemEventArg::Integer(v.ulVal);
    case VT_INT: return ItemEventArg::Integer(v.intVal);
    case VT_UINT: return ItemEventArg::Integer(v.uintVal);
    case VT_I8: return ItemEventArg::Integer(v.llVal);
    // The cast to signed 64 bits turns a value of 2^63 or more negative.
    case VT_UI8: return ItemEventArg::Integer(static_cast<std::int64_t>(v.ullVal));
    // VARIANT_TRUE is -1, so the value is normalised to 1 for the link.
    case VT_BOOL: return ItemEventArg::Integer(v.boolVal ? 1 : 0);
    case VT_R4: return ItemEventArg::Real(v.fltVal);
    case VT_R8: return ItemEventArg::Real(v.dblVal);
    case VT_BSTR: return ItemEventArg::Text(NarrowText(v.bstrVal));
    case VT_BYREF | VT_UI1: return ItemEventArg::Pointer(v.pbVal);
    default: return ItemEventArg{};
    }
}

}  // namespace

ItemEventArgs ItemEventArgsFrom(const DISPPARAMS* params)
{
    ItemEventArgs args;
    if (!params || !params->rgvarg)
        return args;
    args.reserve(params->cArgs);
    // COM passes arguments last first, and that order is kept: element 0 of the result is the
    // event's last argument.
    for (UINT i = 0; i < params->cArgs; ++i)
        args.push_back(ArgFrom(params->rgvarg[i]));
    return args;
}

}  // namespace kel

CItemServiceSink* CItemServiceSink::Create(CItem* pOwner)
{
    return new CItemServiceSink(pOwner);
}

CItemServiceSink::~CItemServiceSink() = default;

bool CItemServiceSink::Advise(IUnknown* pServer)
{
    if (!pServer)
        return false;
    kel::ComPtr<IConnectionPointContainer> container;
    if (FAILED(pServer->QueryInterface(IID_IConnectionPointContainer, container.ReceiveVoid()))) {
        CLogFile::Log(nullptr, "【CItem::Connect】连接失败2: the item service has no connection points");
        kel::TellConnectFailure("连接失败2");
        return false;
    }
    if (FAILED(container->FindConnectionPoint(kel::kDiidItemServerEvents, m_pPoint.Receive()))) {
        CLogFile::Log(nullptr, "【CItem::Connect】连接失败3: the item service has no event point");
        kel::TellConnectFailure("连接失败3");
        return false;
    }
    // After a refusal the point stays set but the cookie is zero, so IsAdvised reports false and
    // Unadvise merely drops the point.
    if (FAILED(m_pPoint->Advise(static_cast<IDispatch*>(this), &m_dwCookie))) {
        m_dwCookie = 0;
        CLogFile::Log(nullptr, "【CItem::Connect】连接失败3: the item service refused the event sink");
        kel::TellConnectFailure("连接失败3");
        return false;
    }
    return true;
}

void CItemServiceSink::Unadvise()
{
    if (!m_pPoint)
        return;
    // When the service refuses, the early return leaves point and cookie in place, so IsAdvised
    // stays true and a later call can try again.
    if (m_dwCookie != 0 && FAILED(m_pPoint->Unadvise(m_dwCookie))) {
        CLogFile::Log(nullptr, "【CItem::~CItem】连接点释放失败");
        kel::TellConnectFailure("连接点释放失败");
        return;
    }
    m_dwCookie = 0;
    m_pPoint.Reset();
}

HRESULT CItemServiceSink::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // An event dispinterface uses the IDispatch vtable, so one pointer answers all three ids.
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != kel::kDiidItemServerEvents)
        return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG CItemServiceSink::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

ULONG CItemServiceSink::Release()
{
    // The new count is kept in a local because m_nRefs is gone after the delete.
    const LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

HRESULT CItemServiceSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*)
{
    // Nothing thrown below the link may cross back into the service.
    try {
        // Without an owner the event is still answered with S_OK, so the service sees no error.
        if (m_pOwner)
            m_pOwner->OnEventFiringObjectInvoke(dispid, kel::ItemEventArgsFrom(params));
    } catch (const std::exception& e) {
        CLogFile::Log(nullptr, "【CItem::OnEventFiringObjectInvoke】event %ld failed: %s", static_cast<long>(dispid),
                      e.what());
    } catch (...) {
        CLogFile::Log(nullptr, "【CItem::OnEventFiringObjectInvoke】event %ld failed", static_cast<long>(dispid));
    }
    return S_OK;
}
