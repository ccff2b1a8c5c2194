// The events of a stand-in control: one outgoing dispatch interface that
// a host connects to through the control's connection point, found from
// its class info like a real control's default source. The object lives
// inside its control and counts its references there.
#pragma once

#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <string>

#include "base/win32/ComPtr.h"

namespace kel {

class StandinEvents final : public IConnectionPointContainer, public IConnectionPoint, public IProvideClassInfo2 {
public:
    StandinEvents(IUnknown* pOwner, const IID& events) : m_pOwner(pOwner), m_Events(events) {}
    StandinEvents(const StandinEvents&) = delete;
    StandinEvents& operator=(const StandinEvents&) = delete;

    // The interfaces this object answers for its control; false for others.
    bool Answers(REFIID riid, void** ppv);
    // Calls the connected sink's method `dispid` with one text argument;
    // nothing without a sink. A sink that fails is only logged by the host.
    void FireText(DISPID dispid, const std::string& text);
    bool Connected() const { return static_cast<bool>(m_pSink); }

    // IUnknown, the control's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return m_pOwner->QueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_pOwner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_pOwner->Release(); }

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** pp) override;

    // IConnectionPoint: one sink at a time.
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* piid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** pp) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* pSink, DWORD* pdwCookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD dwCookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // IProvideClassInfo2: no type library, only the event interface's id.
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** pp) override;
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* pGuid) override;

private:
    static constexpr DWORD kCookie = 1;

    IUnknown* m_pOwner;
    IID m_Events;
    ComPtr<IDispatch> m_pSink;
};

} // namespace kel
