/*
 * Connects one host sink to a control and fires text events into it. The control's QueryInterface
 * asks Answers first; from there a host reaches FindConnectionPoint and then Advise, which stores
 * the sink that FireText calls. References taken on these interfaces are counted by the control,
 * so holding one keeps the control alive.
 */
#include "standins/QVCtrlKit/StandinEvents.h"

#include "base/win32/AnsiText.h"

namespace kel {

bool StandinEvents::Answers(REFIID riid, void** ppv)
{
    if (riid == IID_IConnectionPointContainer)
        *ppv = static_cast<IConnectionPointContainer*>(this);
    else if (riid == IID_IProvideClassInfo || riid == IID_IProvideClassInfo2)
        *ppv = static_cast<IProvideClassInfo2*>(this);
    else
        return false;
    // Counts on the control, whose QueryInterface returns this pointer as its own.
    AddRef();
    return true;
}

void StandinEvents::FireText(DISPID dispid, const std::string& text)
{
    if (!m_pSink)
        return;
    // The sink may let go of the connection while it handles the event.
    ComPtr<IDispatch> sink(m_pSink);
    VARIANT arg;
    arg.vt = VT_BSTR;
    // The sink only borrows the argument; it is freed here after the call. Passing no result or
    // exception structure means a failing sink goes unnoticed.
    arg.bstrVal = BstrFromAnsi(text.c_str());
    DISPPARAMS params{&arg, nullptr, 1, 0};
    sink->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    ::VariantClear(&arg);
}

HRESULT StandinEvents::FindConnectionPoint(REFIID riid, IConnectionPoint** pp)
{
    if (pp == nullptr)
        return E_POINTER;
    *pp = nullptr;
    // The event interface given at construction is the only one with a connection point.
    if (riid != m_Events)
        return CONNECT_E_NOCONNECTION;
    *pp = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT StandinEvents::GetConnectionInterface(IID* piid)
{
    if (piid == nullptr)
        return E_POINTER;
    *piid = m_Events;
    return S_OK;
}

HRESULT StandinEvents::GetConnectionPointContainer(IConnectionPointContainer** pp)
{
    if (pp == nullptr)
        return E_POINTER;
    *pp = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
}

HRESULT StandinEvents::Advise(IUnknown* pSink, DWORD* pdwCookie)
{
    if (pSink == nullptr || pdwCookie == nullptr)
        return E_POINTER;
    // A second sink is refused until the first one is released by Unadvise.
    if (m_pSink)
        return CONNECT_E_ADVISELIMIT;
    // The sink answers for the event interface or as a plain dispatch.
    if (FAILED(pSink->QueryInterface(m_Events, m_pSink.ReceiveVoid())) &&
        FAILED(pSink->QueryInterface(IID_IDispatch, m_pSink.ReceiveVoid())))
        return CONNECT_E_CANNOTCONNECT;
    *pdwCookie = kCookie;
    return S_OK;
}

HRESULT StandinEvents::Unadvise(DWORD dwCookie)
{
    // With one sink at a time a fixed cookie is enough. Disconnecting twice gives the error, as
    // the sink is already gone.
    if (dwCookie != kCookie || !m_pSink)
        return CONNECT_E_NOCONNECTION;
    m_pSink.Reset();
    return S_OK;
}

HRESULT StandinEvents::GetClassInfo(ITypeInfo** pp)
{
    if (pp != nullptr)
        *pp = nullptr;
    return E_NOTIMPL;
}

HRESULT StandinEvents::GetGUID(DWORD kind, GUID* pGuid)
{
    if (pGuid == nullptr)
        return E_POINTER;
    // The id returned here is the one FindConnectionPoint accepts, so a host can go from one to
    // the other without a type library.
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *pGuid = m_Events;
    return S_OK;
}

} // namespace kel
