// The item service's event sink: a dispatch object advised on the service's
// connection point that hands each event, its arguments taken out of their
// VARIANTs, to the item link.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <ocidl.h>

#include "base/win32/ComPtr.h"
#include "windows/ItemService.h"

class CItem;

namespace kel {

// The arguments of an event as the link reads them: integers of any width,
// reals, texts (in the ANSI code page) and byte pointers; anything else
// reads as missing.
ItemEventArgs ItemEventArgsFrom(const DISPPARAMS* params);

}  // namespace kel

class CItemServiceSink final : public IDispatch {
public:
    // A sink with one reference, held by the caller.
    static CItemServiceSink* Create(CItem* pOwner);

    // Finds the service's event connection point and advises on it; false
    // (logged) when the service has no such point or refuses.
    bool Advise(IUnknown* pServer);
    // Unadvises; the point is kept when the service refuses.
    void Unadvise();
    // Events that arrive after this are answered and dropped.
    void DetachOwner() { m_pOwner = nullptr; }
    bool IsAdvised() const { return m_dwCookie != 0; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* excep, UINT* argErr) override;

private:
    explicit CItemServiceSink(CItem* pOwner) : m_pOwner(pOwner) {}
    ~CItemServiceSink();

    LONG m_nRefs = 1;
    CItem* m_pOwner;
    kel::ComPtr<IConnectionPoint> m_pPoint;
    DWORD m_dwCookie = 0;
};
