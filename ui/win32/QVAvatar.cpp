/*
 * Forwards numbered methods of an ActiveX control through one template, Call, which checks for the
 * control, guards the invocation and brings back the value. Each wrapper supplies a dispatch id, a
 * return type and a parameter string. That string must match the arguments in number and type,
 * because InvokeHelper reads them as untyped variadic arguments and the compiler cannot check
 * them. Create has to succeed before a wrapper reaches the control.
 */
#include "ui/win32/QVAvatar.h"

#include "ui/win32/ControlCall.h"

const CLSID CLSID_QVAvatar = {0x7d3f2a10, 0x5c4b, 0x4e8a, {0x9b, 0x21, 0x3a, 0x6c, 0x0f, 0x1e, 0x7a, 0x02}};

BOOL CQVAvatar::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(CLSID_QVAvatar, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

template <typename... Args>
long CQVAvatar::Call(DISPID dispid, VARTYPE vtRet, const char* params, Args... args)
{
    // Starts at 0, so a call that yields no value returns 0 as well. For VT_EMPTY the driver gets
    // no result address, having nothing to store.
    long result = 0;
    if (!HasControl())
        return 0;
    kel::GuardControlCall("CQVAvatar", [&] {
        InvokeHelper(dispid, DISPATCH_METHOD, vtRet, vtRet == VT_EMPTY ? nullptr : &result,
                     reinterpret_cast<const BYTE*>(params), args...);
    });
    return result;
}

long CQVAvatar::Invoke1(short* value) { return Call(1, VT_I4, VTS_PI2, value); }
long CQVAvatar::Invoke2(long value) { return Call(2, VT_I4, VTS_I4, value); }
long CQVAvatar::Invoke3(long value) { return Call(3, VT_I4, VTS_I4, value); }
long CQVAvatar::Invoke4() { return Call(4, VT_I4, VTS_NONE); }
long CQVAvatar::Invoke5() { return Call(5, VT_I4, VTS_NONE); }
long CQVAvatar::Invoke6(long a, long* b) { return Call(6, VT_I4, VTS_I4 VTS_PI4, a, b); }
long CQVAvatar::Invoke7(const char* text, long value) { return Call(7, VT_I4, VTS_BSTR VTS_I4, text, value); }
// Only the address crosses over under the long-pointer type, so the length has to travel as the
// second argument.
long CQVAvatar::Invoke8(char* buffer, long size)
{
    // The in-process control reads the name through the pointer.
    return Call(8, VT_I4, VTS_PI4 VTS_I4, reinterpret_cast<long*>(buffer), size);
}
long CQVAvatar::Invoke9(const char* text) { return Call(9, VT_I4, VTS_BSTR, text); }
// Shorts are promoted to int in a variadic call, and the casts spell that out. A null bitmap
// pointer is passed on as null.
long CQVAvatar::Invoke10(short x, short y, short cx, short cy, HBITMAP* bitmap)
{
    // The in-process control reads the bitmap handle through the pointer.
    return Call(10, VT_I4, VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_PI4, int(x), int(y), int(cx), int(cy),
                reinterpret_cast<long*>(bitmap));
}
// Serves the methods that take one long and return one; the caller picks the id, which is not
// checked here.
long CQVAvatar::InvokeLong(DISPID dispid, long value) { return Call(dispid, VT_I4, VTS_I4, value); }
void CQVAvatar::Invoke16(long value) { Call(16, VT_EMPTY, VTS_I4, value); }
long CQVAvatar::Invoke17() { return Call(17, VT_I4, VTS_NONE); }
long CQVAvatar::Invoke18(long x, long y, long cx, long cy) { return Call(18, VT_I4, VTS_I4 VTS_I4 VTS_I4 VTS_I4, x, y, cx, cy); }
long CQVAvatar::Invoke19() { return Call(19, VT_I4, VTS_NONE); }
long CQVAvatar::Invoke22() { return Call(22, VT_I4, VTS_NONE); }
// The array reference makes the compiler reject a list of any other length, keeping it in step
// with the nine types in the string.
long CQVAvatar::InvokeNine(DISPID dispid, const long (&v)[9])
{
    return Call(dispid, VT_I4, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4, v[0], v[1], v[2], v[3],
                v[4], v[5], v[6], v[7], v[8]);
}
long CQVAvatar::Invoke26() { return Call(26, VT_I4, VTS_NONE); }
long CQVAvatar::Invoke38() { return Call(38, VT_I4, VTS_NONE); }
void CQVAvatar::Invoke39(long a, long b, long c) { Call(39, VT_EMPTY, VTS_I4 VTS_I4 VTS_I4, a, b, c); }
void CQVAvatar::Invoke40(const char* a, const char* b, const char* c) { Call(40, VT_EMPTY, VTS_BSTR VTS_BSTR VTS_BSTR, a, b, c); }
