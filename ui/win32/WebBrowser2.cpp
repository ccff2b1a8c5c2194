/*
 * Wraps calls to the browser control by dispatch id. Navigate, GetDocument and GetLocationURL each
 * run their MFC call inside kel::GuardedControlCall and rely on Create having made the control;
 * CanShowPages needs no control, just COM initialised on the thread.
 */
#include "ui/win32/WebBrowser2.h"

#include <exdisp.h>

#include "ui/win32/ControlCall.h"
#include "ui/win32/DispatchParams.h"

namespace {

constexpr DISPID kDispNavigate = 0x68;
constexpr DISPID kDispDocument = 0xCB;
constexpr DISPID kDispLocationUrl = 0xD3;

} // namespace

BOOL CWebBrowser2::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(CLSID_WebBrowser, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

bool CWebBrowser2::CanShowPages()
{
    CLSID document{};
    if (FAILED(::CLSIDFromProgID(L"htmlfile", &document)))
        return false;
    // A registered class id does not prove that the engine loads, so one is created and released
    // at once.
    IUnknown* engine = nullptr;
    if (FAILED(::CoCreateInstance(document, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                  reinterpret_cast<void**>(&engine))) ||
        engine == nullptr)
        return false;
    engine->Release();
    return true;
}

BOOL CWebBrowser2::Navigate(LPCTSTR lpszUrl)
{
    return kel::GuardedControlCall(*this, "CWebBrowser2", "Navigate", [&] {
        VARIANT none;
        ::VariantInit(&none);
        // The four optional arguments of Navigate go as empty variants by reference, and a null
        // URL becomes an empty string.
        InvokeHelper(kDispNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr,
                     kel::DispatchParams(VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT),
                     lpszUrl != nullptr ? lpszUrl : "", &none, &none, &none, &none);
    });
}

LPDISPATCH CWebBrowser2::GetDocument()
{
    // Starts as null, so a failed call returns null.
    LPDISPATCH document = nullptr;
    kel::GuardedControlCall(*this, "CWebBrowser2", "Document",
                            [&] { GetProperty(kDispDocument, VT_DISPATCH, &document); });
    return document;
}

CString CWebBrowser2::GetLocationURL()
{
    CString url;
    kel::GuardedControlCall(*this, "CWebBrowser2", "LocationURL",
                            [&] { GetProperty(kDispLocationUrl, VT_BSTR, &url); });
    return url;
}
