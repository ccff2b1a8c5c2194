// COleDispatchDriver: calls the methods and properties of an IDispatch by
// dispatch id, with the parameter list described by a VTS_* string.
// Failures throw COleException* or, when the method itself raised an
// exception, COleDispatchException*.
#pragma once
#include "Object.h"
#include "OleException.h"
#include "OleVariant.h"

#include <cstdarg>

// Parameter types of InvokeHelper (one character per parameter). With
// narrow strings, VTS_BSTR takes an LPCSTR and VTS_WBSTR an LPCOLESTR.
constexpr VARTYPE VT_BSTRA = 14;
constexpr VARTYPE VT_MFCBYREF = 0x40;
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_CY "\x06"
#define VTS_DATE "\x07"
#define VTS_WBSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_BSTR "\x0E"
#define VTS_I1 "\x10"
#define VTS_UI1 "\x11"
#define VTS_UI2 "\x12"
#define VTS_UI4 "\x13"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR4 "\x44"
#define VTS_PR8 "\x45"
#define VTS_PBSTR "\x48"
#define VTS_PDISPATCH "\x49"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_PUNKNOWN "\x4D"
#define VTS_PUI1 "\x51"

class COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE)
        : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease)
    {
    }
    COleDispatchDriver(const COleDispatchDriver& src);
    COleDispatchDriver& operator=(const COleDispatchDriver& src);
    virtual ~COleDispatchDriver() { ReleaseDispatch(); }

    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    void ReleaseDispatch();

    // vtRet VT_EMPTY for none; pvRet points at the result: short, long,
    // BOOL, float, double, DATE, CString (VT_BSTR), LPDISPATCH, LPUNKNOWN,
    // VARIANT, BYTE.
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                       va_list argList);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);

    operator LPDISPATCH() const { return m_lpDispatch; }

    LPDISPATCH m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;
};

namespace kelmfc {
// The invocation behind COleDispatchDriver::InvokeHelperV, for any IDispatch.
void InvokeDispatch(IDispatch* pDispatch, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                    const BYTE* pbParamInfo, va_list argList);
}  // namespace kelmfc
