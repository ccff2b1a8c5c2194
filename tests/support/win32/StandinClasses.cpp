/*
 * Loads a control DLL and registers its class object with COM for this process, then talks to a
 * hosted control through three dispatch ids. The constructor stops at the first step that fails
 * and leaves the cookie at 0, which is what IsServing reports and what keeps the destructor from
 * revoking.
 */
#include "tests/support/win32/StandinClasses.h"

#include "tests/support/win32/ProgramPaths.h"

namespace kel::test {

namespace {
constexpr DISPID kCallLog = 9000, kClearLog = 9001, kFailCalls = 9002;
}

StandinClassServer::StandinClassServer(const char* dllName, const CLSID& clsid)
{
    ::OleInitialize(nullptr);
    m_hModule = ::LoadLibraryA((ProgramFolder() + "\\" + dllName).c_str());
    if (m_hModule == nullptr)
        return;
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    // The step through void (*)() keeps compilers from warning about a cast between unlike
    // function types.
    auto get = reinterpret_cast<GetClassObject>(
        reinterpret_cast<void (*)()>(::GetProcAddress(m_hModule, "DllGetClassObject")));
    IUnknown* factory = nullptr;
    if (get == nullptr || FAILED(get(clsid, IID_IUnknown, reinterpret_cast<void**>(&factory))))
        return;
    if (FAILED(::CoRegisterClassObject(clsid, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_dwCookie)))
        m_dwCookie = 0;
    // A successful registration holds its own reference to the factory, so this one is given back
    // either way.
    factory->Release();
}

StandinClassServer::~StandinClassServer()
{
    if (m_dwCookie != 0)
        ::CoRevokeClassObject(m_dwCookie);
    // The module stays loaded: controls made from it may outlive this.
}

std::string StandinCalls(CWnd& control)
{
    CString log;
    control.InvokeHelper(kCallLog, DISPATCH_METHOD, VT_BSTR, &log, reinterpret_cast<const BYTE*>(VTS_NONE));
    return static_cast<LPCTSTR>(log);
}

void ClearStandinCalls(CWnd& control)
{
    control.InvokeHelper(kClearLog, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
}

void FailStandinCalls(CWnd& control, DISPID dispid)
{
    control.InvokeHelper(kFailCalls, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_I4),
                         long(dispid));
}

} // namespace kel::test
