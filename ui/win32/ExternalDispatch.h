// window.external of every hosted page: one program-wide object whose five
// methods let a page ask whether it runs in the client, report a purchase
// and ask for the player's flower health (and two demonstration methods).
// Its actions reach the main frame through the handler the frame installs.
#pragma once

#include <oaidl.h>

namespace kel {

class ExternalCallHandler {
public:
    virtual ~ExternalCallHandler() = default;
    // "CB_doneSend": the bought gift, prop or face package.
    virtual void OnShopItemReport(const char* name, int type, int id, int count, int price) = 0;
    // "CB_GetFloraHealth": report the flower health to the shop page.
    virtual void OnFloraHealthRequest() = 0;
};

} // namespace kel

class CExternalDispatch final : public IDispatch
{
public:
    CExternalDispatch() = default;
    CExternalDispatch(const CExternalDispatch&) = delete;
    CExternalDispatch& operator=(const CExternalDispatch&) = delete;

    // Null when no frame takes the calls.
    void SetHandler(kel::ExternalCallHandler* pHandler) { m_pHandler = pHandler; }
    kel::ExternalCallHandler* GetHandler() const { return m_pHandler; }

    // The object lives as long as the program: the counts only count.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_nRefs; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;

private:
    void RunAction(DISPID id, DISPPARAMS* params);

    ULONG m_nRefs = 0;
    kel::ExternalCallHandler* m_pHandler = nullptr;
};

// The program's one window.external.
CExternalDispatch& TheExternalDispatch();
