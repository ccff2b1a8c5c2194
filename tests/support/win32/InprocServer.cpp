/*
 * Loads a COM DLL and registers its class factory for this process, so that the class can be
 * created without a registry entry. The constructor returns quietly at the first step that fails,
 * and the destructor revokes a registration if there is one.
 */
#include "tests/support/win32/InprocServer.h"

#include "tests/support/win32/ProgramPaths.h"

#include <objbase.h>

namespace kel::test {

InprocServer::InprocServer(const std::string& dllName, REFCLSID clsid)
{
    ::OleInitialize(nullptr);
    m_hModule = ::LoadLibraryA((ProgramFolder() + "\\" + dllName).c_str());
    if (m_hModule == nullptr)
        return;
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    auto get = reinterpret_cast<GetClassObject>(
        reinterpret_cast<void*>(::GetProcAddress(m_hModule, "DllGetClassObject")));
    IUnknown* factory = nullptr;
    if (get == nullptr || FAILED(get(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory))))
        return;
    if (FAILED(::CoRegisterClassObject(clsid, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_nCookie)))
        m_nCookie = 0;
    // A registration holds its own reference, so this one can go.
    factory->Release();
}

InprocServer::~InprocServer()
{
    if (m_nCookie != 0)
        ::CoRevokeClassObject(m_nCookie);
    // The module stays loaded: controls of it may still be releasing.
}

} // namespace kel::test
