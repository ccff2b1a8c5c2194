// The wrapper of the platform's avatar control: creates it by class id and
// calls its methods by dispatch id. Calls made while the control is
// missing or failing are logged and answer 0.
#pragma once

#include <afxdisp.h>

// {7D3F2A10-5C4B-4E8A-9B21-3A6C0F1E7A02}
extern const CLSID CLSID_QVAvatar;

class CQVAvatar : public CWnd
{
public:
    BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    bool HasControl() const { return m_pCtrlSite != nullptr && m_hWnd != nullptr; }

    long Invoke1(short* value);
    long Invoke2(long value);
    long Invoke3(long value);
    long Invoke4();
    long Invoke5();
    long Invoke6(long a, long* b);
    long Invoke7(const char* text, long value);
    // The name buffer and its size.
    long Invoke8(char* buffer, long size);
    long Invoke9(const char* text);
    // The badge: x, y, width, height and the bitmap (null clears).
    long Invoke10(short x, short y, short cx, short cy, HBITMAP* bitmap);
    long InvokeLong(DISPID dispid, long value); // 11..15, 20, 21, 27
    void Invoke16(long value);
    long Invoke17();
    long Invoke18(long x, long y, long cx, long cy);
    long Invoke19();
    long Invoke22();
    // 23..25: nine numbers.
    long InvokeNine(DISPID dispid, const long (&values)[9]);
    long Invoke26();
    long Invoke38();
    void Invoke39(long a, long b, long c);
    void Invoke40(const char* a, const char* b, const char* c);

private:
    template <typename... Args>
    long Call(DISPID dispid, VARTYPE vtRet, const char* params, Args... args);
};
