// The class factory of one of our stand-in controls: a static object of the
// control's module that makes a new control per request. LockServer counts
// into the module's lock count.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <new>

namespace kel {

template <class Control>
class ControlFactory final : public IClassFactory {
public:
    explicit ControlFactory(LONG& locks) : m_nLocks(locks) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Static: the counts do not decide its life.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (pOuter != nullptr)
            return CLASS_E_NOAGGREGATION;
        auto* control = new (std::nothrow) Control;
        if (control == nullptr)
            return E_OUTOFMEMORY;
        const HRESULT hr = control->QueryInterface(riid, ppv);
        control->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        if (lock)
            ::InterlockedIncrement(&m_nLocks);
        else
            ::InterlockedDecrement(&m_nLocks);
        return S_OK;
    }

private:
    LONG& m_nLocks;
};

} // namespace kel
