/*
 * Calls COM automation objects through IDispatch with C-style variable arguments. A
 * zero-terminated byte list gives the type of each argument; InvokeDispatch reads them into
 * VARIANTs, reverses them, makes the call and converts the result to the type the caller asked
 * for. Failures are thrown as pointers to exception objects. COleDispatchDriver holds the
 * interface pointer, may own a reference to it, and leads its property and method helpers into
 * that one function.
 */
#include <afxdisp.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(COleDispatchException, CException)

void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }

namespace {

// Owns the VARIANTs of one call's parameters.
class ArgList {
public:
    ~ArgList()
    {
        for (VARIANT& v : m_Args) ::VariantClear(&v);
    }
    // The returned reference is good only until the next Add, which may move the array. The entry
    // starts as VT_EMPTY, so clearing it is harmless even if it is never filled.
    VARIANT& Add()
    {
        m_Args.emplace_back();
        ::VariantInit(&m_Args.back());
        return m_Args.back();
    }
    // IDispatch wants the last parameter first.
    void Reverse() { std::reverse(m_Args.begin(), m_Args.end()); }
    VARIANT* data() { return m_Args.empty() ? nullptr : m_Args.data(); }
    UINT size() const { return static_cast<UINT>(m_Args.size()); }

private:
    std::vector<VARIANT> m_Args;
};

// The list is passed by reference so that each call continues where the last one stopped. The type
// must match what the caller really passed, or this argument and those after it are misread.
void ReadArg(VARIANT& v, VARTYPE vt, va_list& args)
{
    // The types come as single bytes, too small for VT_BYREF (0x4000), so a flag of its own marks
    // a reference and is swapped for VT_BYREF below.
    const bool byRef = (vt & VT_MFCBYREF) != 0;
    vt = static_cast<VARTYPE>(vt & ~VT_MFCBYREF);
    if (byRef) {
        switch (vt) {
        // By reference only the caller's pointer is stored. The called object writes straight into
        // that variable, which must stay alive during the call, and VariantClear does not free
        // what it points to.
        case VT_I2: v.vt = VT_I2 | VT_BYREF; v.piVal = va_arg(args, short*); return;
        case VT_I4: v.vt = VT_I4 | VT_BYREF; v.plVal = va_arg(args, long*); return;
        case VT_R4: v.vt = VT_R4 | VT_BYREF; v.pfltVal = va_arg(args, float*); return;
        case VT_R8: v.vt = VT_R8 | VT_BYREF; v.pdblVal = va_arg(args, double*); return;
        case VT_BSTR: v.vt = VT_BSTR | VT_BYREF; v.pbstrVal = va_arg(args, BSTR*); return;
        case VT_DISPATCH: v.vt = VT_DISPATCH | VT_BYREF; v.ppdispVal = va_arg(args, LPDISPATCH*); return;
        case VT_BOOL: v.vt = VT_BOOL | VT_BYREF; v.pboolVal = va_arg(args, VARIANT_BOOL*); return;
        case VT_VARIANT: v.vt = VT_VARIANT | VT_BYREF; v.pvarVal = va_arg(args, VARIANT*); return;
        case VT_UNKNOWN: v.vt = VT_UNKNOWN | VT_BYREF; v.ppunkVal = va_arg(args, LPUNKNOWN*); return;
        case VT_UI1: v.vt = VT_UI1 | VT_BYREF; v.pbVal = va_arg(args, BYTE*); return;
        default: AfxThrowOleException(DISP_E_BADVARTYPE);
        }
    }
    switch (vt) {
    // Variable arguments smaller than int arrive as int and a float arrives as double, so they are
    // read that way and narrowed.
    case VT_I2: v.vt = VT_I2; v.iVal = static_cast<short>(va_arg(args, int)); return;
    case VT_I4: v.vt = VT_I4; v.lVal = va_arg(args, long); return;
    case VT_R4: v.vt = VT_R4; v.fltVal = static_cast<float>(va_arg(args, double)); return;
    case VT_R8: v.vt = VT_R8; v.dblVal = va_arg(args, double); return;
    case VT_DATE: v.vt = VT_DATE; v.date = va_arg(args, DATE); return;
    case VT_CY: v.vt = VT_CY; v.cyVal = va_arg(args, CY); return;
    case VT_BSTR: {
        LPCOLESTR text = va_arg(args, LPCOLESTR);
        v.vt = VT_BSTR;
        // A null text is sent as an empty string.
        v.bstrVal = ::SysAllocString(text != nullptr ? text : L"");
        return;
    }
    case VT_BSTRA: {
        LPCSTR text = va_arg(args, LPCSTR);
        // A narrow string is converted, so the called object sees an ordinary VT_BSTR.
        v.vt = VT_BSTR;
        v.bstrVal = CString(text).AllocSysString();
        return;
    }
    case VT_DISPATCH:
        v.vt = VT_DISPATCH;
        v.pdispVal = va_arg(args, LPDISPATCH);
        // ArgList releases this reference when it clears the argument; without the AddRef the
        // caller's own would be lost.
        if (v.pdispVal != nullptr) v.pdispVal->AddRef();
        return;
    case VT_UNKNOWN:
        v.vt = VT_UNKNOWN;
        v.punkVal = va_arg(args, LPUNKNOWN);
        if (v.punkVal != nullptr) v.punkVal->AddRef();
        return;
    case VT_ERROR: v.vt = VT_ERROR; v.scode = va_arg(args, SCODE); return;
    // Any non-zero BOOL becomes VARIANT_TRUE, which is -1 and not 1.
    case VT_BOOL: v.vt = VT_BOOL; v.boolVal = va_arg(args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE; return;
    case VT_VARIANT: {
        const VARIANT* src = va_arg(args, const VARIANT*);
        // A null source leaves the argument as VT_EMPTY.
        if (src != nullptr) ::VariantCopy(&v, const_cast<VARIANT*>(src));
        return;
    }
    case VT_I1: v.vt = VT_I1; v.cVal = static_cast<CHAR>(va_arg(args, int)); return;
    case VT_UI1: v.vt = VT_UI1; v.bVal = static_cast<BYTE>(va_arg(args, int)); return;
    case VT_UI2: v.vt = VT_UI2; v.uiVal = static_cast<USHORT>(va_arg(args, int)); return;
    case VT_UI4: v.vt = VT_UI4; v.ulVal = va_arg(args, ULONG); return;
    default: AfxThrowOleException(DISP_E_BADVARTYPE);
    }
}

// pvRet must point to a variable of exactly the type that vtRet stands for, as it is written
// through a cast without any check.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet)
{
    if (vtRet == VT_EMPTY || pvRet == nullptr) return;
    if (vtRet == VT_VARIANT) {
        // The target is treated as uninitialised: whatever it held is overwritten and not
        // released.
        auto* out = static_cast<VARIANT*>(pvRet);
        ::VariantInit(out);
        ::VariantCopy(out, &result);
        return;
    }
    const VARTYPE want = vtRet == VT_BSTRA ? VARTYPE(VT_BSTR) : vtRet;
    // Converted in place when the object answers with another type: a VT_I2 of 7 asked for as
    // VT_I4 is stored as the long 7.
    if (result.vt != want && FAILED(::VariantChangeType(&result, &result, 0, want)))
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    switch (want) {
    case VT_I2: *static_cast<short*>(pvRet) = result.iVal; break;
    case VT_I4: *static_cast<long*>(pvRet) = result.lVal; break;
    case VT_R4: *static_cast<float*>(pvRet) = result.fltVal; break;
    case VT_R8: *static_cast<double*>(pvRet) = result.dblVal; break;
    case VT_DATE: *static_cast<DATE*>(pvRet) = result.date; break;
    case VT_CY: *static_cast<CY*>(pvRet) = result.cyVal; break;
    case VT_ERROR: *static_cast<SCODE*>(pvRet) = result.scode; break;
    // The caller's variable is a full BOOL, not the 16-bit VARIANT_BOOL, and receives 1 or 0.
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = result.boolVal != VARIANT_FALSE; break;
    case VT_UI1: *static_cast<BYTE*>(pvRet) = result.bVal; break;
    // The CString takes a copy, so the BSTR stays in result and is freed by the caller of this
    // function.
    case VT_BSTR: *static_cast<CString*>(pvRet) = static_cast<LPCWSTR>(result.bstrVal); break;
    case VT_DISPATCH:
        *static_cast<LPDISPATCH*>(pvRet) = result.pdispVal;
        result.pdispVal = nullptr;  // the caller owns the reference now
        result.vt = VT_EMPTY;
        break;
    case VT_UNKNOWN:
        *static_cast<LPUNKNOWN*>(pvRet) = result.punkVal;
        // As for VT_DISPATCH, emptying the result keeps the final VariantClear from releasing the
        // reference just handed over.
        result.punkVal = nullptr;
        result.vt = VT_EMPTY;
        break;
    default: AfxThrowOleException(DISP_E_BADVARTYPE);
    }
}

}  // namespace

namespace kelmfc {

void InvokeDispatch(IDispatch* pDispatch, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                    const BYTE* pbParamInfo, va_list argList)
{
    if (pDispatch == nullptr) AfxThrowOleException(E_POINTER);
    ArgList args;
    va_list argsCopy;
    // Reading from a copy leaves the caller's list where it was. The copy needs its own va_end on
    // each way out, hence the catch that rethrows.
    va_copy(argsCopy, argList);
    try {
        // A null list means no arguments, and a zero byte ends it. For the types {VT_I4, VT_BSTRA,
        // 0} a long and then a narrow string are read, and Reverse puts the string first.
        for (const BYTE* p = pbParamInfo; p != nullptr && *p != 0; ++p) ReadArg(args.Add(), *p, argsCopy);
    } catch (...) {
        va_end(argsCopy);
        throw;
    }
    va_end(argsCopy);
    args.Reverse();

    DISPPARAMS params{};
    params.rgvarg = args.data();
    params.cArgs = args.size();
    DISPID putId = DISPID_PROPERTYPUT;
    // IDispatch expects the new value of a property to be a named argument with the ID
    // DISPID_PROPERTYPUT. After the reversal the value is at index 0, where the named arguments
    // must be.
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    VARIANT result;
    ::VariantInit(&result);
    EXCEPINFO excep{};
    UINT argErr = 0;
    // Without a wanted result null is passed, so the object need not produce one.
    const HRESULT hr = pDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                         vtRet != VT_EMPTY ? &result : nullptr, &excep, &argErr);
    if (FAILED(hr)) {
        ::VariantClear(&result);
        if (hr == DISP_E_EXCEPTION) {
            // An object may put off filling in the error details; they have to be fetched before
            // the fields are read.
            if (excep.pfnDeferredFillIn != nullptr) excep.pfnDeferredFillIn(&excep);
            auto* e = new COleDispatchException(CString(static_cast<LPCWSTR>(excep.bstrDescription)),
                                                excep.dwHelpContext, excep.wCode);
            // The texts are copied into the exception before the BSTRs are freed, since the caller
            // of Invoke owns those.
            e->m_ScError = excep.scode;
            e->m_strSource = static_cast<LPCWSTR>(excep.bstrSource);
            e->m_strHelpFile = static_cast<LPCWSTR>(excep.bstrHelpFile);
            ::SysFreeString(excep.bstrSource);
            ::SysFreeString(excep.bstrDescription);
            ::SysFreeString(excep.bstrHelpFile);
            throw e;
        }
        AfxThrowOleException(hr);
    }
    try {
        StoreResult(result, vtRet, pvRet);
    } catch (...) {
        ::VariantClear(&result);
        throw;
    }
    ::VariantClear(&result);
}

}  // namespace kelmfc

// The copy takes a reference of its own and releases it later, even if the source does not own the
// one it holds.
COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& src)
    : m_lpDispatch(src.m_lpDispatch), m_bAutoRelease(TRUE)
{
    if (m_lpDispatch != nullptr) m_lpDispatch->AddRef();
}

COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& src)
{
    if (this != &src) {
        LPDISPATCH p = src.m_lpDispatch;
        // The new reference is taken before the old one is released. If both objects hold the same
        // interface, releasing first could destroy it.
        if (p != nullptr) p->AddRef();
        ReleaseDispatch();
        m_lpDispatch = p;
        m_bAutoRelease = TRUE;
    }
    return *this;
}

// No AddRef is made: with bAutoRelease set the object takes over the caller's reference, otherwise
// it only borrows the pointer.
void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch != nullptr && m_bAutoRelease) m_lpDispatch->Release();
    // A borrowed pointer is dropped without a Release, and a second call does nothing.
    m_lpDispatch = nullptr;
}

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList)
{
    kelmfc::InvokeDispatch(m_lpDispatch, dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
}

// The arguments after pbParamInfo must agree with its bytes in number, order and type, as the
// compiler cannot check them.
void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    // Null for the parameter list means the property is read without arguments.
    const_cast<COleDispatchDriver*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr);
}

void COleDispatchDriver::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    // A string property takes a narrow string, as everywhere in this program.
    BYTE paramInfo[2] = {static_cast<BYTE>(vtProp == VT_BSTR ? VT_BSTRA : vtProp), 0};
    va_list args;
    va_start(args, vtProp);
    try {
        // An object is assigned by reference, other values by a plain put. The value is the only
        // argument, so paramInfo holds its type and the closing zero.
        InvokeHelperV(dwDispID, vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, VT_EMPTY,
                      nullptr, paramInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}
