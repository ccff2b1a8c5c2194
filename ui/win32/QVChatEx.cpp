/*
 * Wraps the ActiveX chat control in an MFC window. The numbered methods go through Call, which
 * drops a call when there is no control or when its DLL is too old for that id; properties go
 * through ReadProperty and WriteProperty, which check the requested type against a table. Create
 * must come first, and if the control cannot be made it leaves a plain window on which calls do
 * nothing and results are zero, false or empty. SetUserListValue works differently: it finds the
 * list view among the control's child windows and writes to it by window messages.
 */
#include "ui/win32/QVChatEx.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "ui/win32/ControlCall.h"
#include "ui/win32/DispatchParams.h"

const CLSID CLSID_QVChatEx = {0x7d3f2a10, 0x5c4b, 0x4e8a, {0x9b, 0x21, 0x3a, 0x6c, 0x0f, 0x1e, 0x7a, 0x01}};

namespace {

// The chat control's property types by dispatch id.
VARTYPE PropertyType(DISPID dispid)
{
    if (dispid == 15)
        return VT_BOOL;
    if (dispid == 18 || dispid == 20 || dispid == 31 || dispid == 32)
        return VT_BSTR;
    // The border style and appearance ids are standard negative ones, outside the numbered ranges.
    if (dispid == 19 || dispid == DISPID_BORDERSTYLE || dispid == DISPID_APPEARANCE)
        return VT_I2;
    if ((dispid >= 21 && dispid <= 30) || dispid == 33)
        return VT_DISPATCH;
    if ((dispid >= 1 && dispid <= 14) || dispid == 16 || dispid == 17 || dispid == 34)
        return VT_I4;
    // None of the accessors asks for VT_EMPTY, so an id missing from this table is refused for
    // reading and writing alike. A new property has to be listed here first.
    return VT_EMPTY;
}

} // namespace

CQVChatEx::CQVChatEx() = default;

// The version is read on first need and kept. The flag is set before the file is opened, so a
// failed open is not tried again.
CFileVersion& CQVChatEx::DllVersion()
{
    if (!m_bVersionRead) {
        m_bVersionRead = true;
        m_Version.OpenShared("QVChatEx.dll");
    }
    return m_Version;
}

// A nonzero result means that a window exists, not that the control does; m_pCtrlSite tells the
// two apart, and the methods below test it.
BOOL CQVChatEx::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (CreateControl(CLSID_QVChatEx, lpszWindowName, dwStyle, rect, pParentWnd, nID))
        return TRUE;
    // A platform without its chat control still plays: the pane stays a
    // plain window and every call to the control is skipped.
    CLogFile::Log(nullptr, "【CQVChatEx::Create】the chat control is not available");
    return CreateEx(0, AfxRegisterWndClass(0), lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

const char* CQVChatEx::MethodGate(DISPID dispid)
{
    if (dispid >= 81 && dispid <= 83)
        return "2.5.1.29";
    if (dispid >= 84 && dispid <= 86)
        return "2.5.1.30";
    if (dispid == 87 || dispid == 88)
        return "2.7.0.13";
    return nullptr;
}

bool CQVChatEx::Allowed(DISPID dispid)
{
    // Tested first, so that the DLL's version is never looked up for a plain window.
    if (m_pCtrlSite == nullptr)
        return false;
    const char* gate = MethodGate(dispid);
    // Ids without a gate pass without opening the DLL at all.
    return gate == nullptr || DllVersion().AtLeast(gate);
}

// The parameter string must name the type of each argument in order: the arguments are variadic,
// so the compiler does not notice a mismatch and the wrong bytes would be read. A skipped call
// leaves *pvRet as it was, which is why callers set their result beforehand.
template <typename... Args>
void CQVChatEx::Call(DISPID dispid, VARTYPE vtRet, void* pvRet, const char* params, Args... args)
{
    if (!Allowed(dispid))
        return;
    // InvokeHelper reports a failed call by throwing, so it runs inside the guard.
    kel::GuardControlCall("CQVChatEx", [&] {
        InvokeHelper(dispid, DISPATCH_METHOD, vtRet, pvRet, kel::DispatchParams(params), args...);
    });
}

// ---------------------------------------------------------------- the user list

namespace {

// Subitems count from 0, so this is the fourth column.
constexpr int kUserValueColumn = 3;
constexpr int kUserValueChars = 20;

// Returning TRUE carries on with the next window and FALSE stops, so the first list view found
// wins. EnumChildWindows also visits children of children, so the list may be nested at any depth.
BOOL CALLBACK FindListView(HWND wnd, LPARAM found)
{
    char name[32] = {};
    ::GetClassNameA(wnd, name, sizeof name);
    if (std::strcmp(name, WC_LISTVIEWA) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = wnd;
    return FALSE;
}

} // namespace

// The list is looked up afresh on every call, so no stored handle can go stale if the control
// rebuilds its windows.
HWND CQVChatEx::UserList() const
{
    if (m_pCtrlSite == nullptr || m_hWnd == nullptr)
        return nullptr;
    HWND found = nullptr;
    ::EnumChildWindows(m_hWnd, FindListView, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool CQVChatEx::SetUserListValue(const char* name, long value) const
{
    HWND list = UserList();
    if (list == nullptr || name == nullptr || name[0] == '\0')
        return false;
    LVFINDINFOA find{};
    find.flags = LVFI_STRING;
    find.psz = name;
    // A start of -1 searches from the first row. The whole item text has to match, and if several
    // rows carry the same name the first one is changed.
    const int row =
        int(::SendMessageA(list, LVM_FINDITEMA, WPARAM(-1), reinterpret_cast<LPARAM>(&find)));
    if (row < 0)
        return false;
    char text[kUserValueChars + 1];
    // The longest 32-bit value, -2147483648, takes 11 characters, well within the 20 allowed.
    std::snprintf(text, sizeof text, "%ld", value);
    // LVM_SETITEMTEXT takes the row from its WPARAM and uses just the subitem and text of the
    // structure, so the mask can stay 0.
    LVITEMA cell{};
    cell.iSubItem = kUserValueColumn;
    cell.pszText = text;
    return ::SendMessageA(list, LVM_SETITEMTEXTA, WPARAM(row), reinterpret_cast<LPARAM>(&cell)) != FALSE;
}

// ---------------------------------------------------------------- properties

namespace {

// T must be the C++ type MFC writes for the given VARTYPE, such as long for VT_I4 or CString for
// VT_BSTR, since GetProperty sees only an untyped pointer. Without a control, or with an id of
// another type, the zero or empty value is returned.
template <typename T>
T ReadProperty(const CWnd& wnd, DISPID dispid, VARTYPE type)
{
    T value{};
    if (wnd.m_pCtrlSite == nullptr || PropertyType(dispid) != type)
        return value;
    kel::GuardControlCall("CQVChatEx::GetProperty", [&] { wnd.GetProperty(dispid, type, &value); });
    return value;
}

// The value travels as a variadic argument, so it must have the type MFC reads back for that
// VARTYPE. A mismatched id is ignored without any sign to the caller.
template <typename T>
void WriteProperty(CWnd& wnd, DISPID dispid, VARTYPE type, T value)
{
    if (wnd.m_pCtrlSite == nullptr || PropertyType(dispid) != type)
        return;
    kel::GuardControlCall("CQVChatEx::SetProperty", [&] { wnd.SetProperty(dispid, type, value); });
}

} // namespace

long CQVChatEx::GetLongProperty(DISPID dispid) const { return ReadProperty<long>(*this, dispid, VT_I4); }
void CQVChatEx::SetLongProperty(DISPID dispid, long value) { WriteProperty(*this, dispid, VT_I4, value); }
CString CQVChatEx::GetTextProperty(DISPID dispid) const { return ReadProperty<CString>(*this, dispid, VT_BSTR); }
// Null text is written as an empty string.
void CQVChatEx::SetTextProperty(DISPID dispid, const char* value) { WriteProperty(*this, dispid, VT_BSTR, value ? value : ""); }
short CQVChatEx::GetShortProperty(DISPID dispid) const { return ReadProperty<short>(*this, dispid, VT_I2); }
// MFC reads a VT_I2 argument as an int, because variadic passing widens a short.
void CQVChatEx::SetShortProperty(DISPID dispid, short value) { WriteProperty(*this, dispid, VT_I2, int(value)); }
BOOL CQVChatEx::GetBoolProperty(DISPID dispid) const { return ReadProperty<BOOL>(*this, dispid, VT_BOOL); }
void CQVChatEx::SetBoolProperty(DISPID dispid, BOOL value) { WriteProperty(*this, dispid, VT_BOOL, value); }
// The returned interface pointer carries a reference that the caller must release; it is null when
// nothing was read.
LPDISPATCH CQVChatEx::GetDispatchProperty(DISPID dispid) const { return ReadProperty<LPDISPATCH>(*this, dispid, VT_DISPATCH); }
void CQVChatEx::SetDispatchProperty(DISPID dispid, LPDISPATCH value) { WriteProperty(*this, dispid, VT_DISPATCH, value); }

void CQVChatEx::SetProperty18(const char* address) { SetTextProperty(18, address); }
// The property is a signed 16-bit number, so 40000 has to be passed as -25536, which has the same
// bits.
void CQVChatEx::SetProperty19(std::int16_t port) { SetShortProperty(19, port); }

// ---------------------------------------------------------------- methods

#define KEL_CHAT_VOID(id, params, ...) Call(id, VT_EMPTY, nullptr, params, ##__VA_ARGS__)
// The macro contains the return, so it must be the last statement of a method. The result starts
// at zero and is what the caller gets when Call skips the control; ## removes the comma before an
// empty argument list.
#define KEL_CHAT_RESULT(type, vt, id, params, ...) \
    do { type result{}; Call(id, vt, &result, params, ##__VA_ARGS__); return result; } while (0)

namespace {
// The control takes the set-up blocks as 32-bit numbers.
long BlockWord(const void* block) { return static_cast<long>(reinterpret_cast<std::uintptr_t>(block)); }
}

void CQVChatEx::Invoke57(bool value) { KEL_CHAT_VOID(57, VTS_BOOL, BOOL(value)); }
// The result goes through a BOOL because MFC stores four bytes for VT_BOOL, which would run past a
// one-byte bool.
bool CQVChatEx::Invoke35() { BOOL r = FALSE; Call(35, VT_BOOL, &r, VTS_NONE); return r != FALSE; }
// The control receives the block's address and not a copy, so the block must stay alive at least
// until the call returns.
bool CQVChatEx::Invoke49(const void* block, std::int32_t size)
{
    BOOL r = FALSE;
    Call(49, VT_BOOL, &r, VTS_I4 VTS_I4, BlockWord(block), long(size));
    return r != FALSE;
}
bool CQVChatEx::Invoke47(const void* block, std::int32_t size, const char* text, const char* second,
                         const char* third, std::int32_t number, std::int32_t last)
{
    BOOL r = FALSE;
    // The string lists seven types for the seven arguments after it; adding or moving one means
    // changing both lists alike.
    Call(47, VT_BOOL, &r, VTS_I4 VTS_I4 VTS_BSTR VTS_BSTR VTS_BSTR VTS_I4 VTS_I4, BlockWord(block), long(size), text,
         second, third, long(number), long(last));
    return r != FALSE;
}

void CQVChatEx::Invoke36() { KEL_CHAT_VOID(36, VTS_NONE); }
void CQVChatEx::Invoke37(const char* a, const char* b, const char* c, const char* d, const char* e, long f, long g)
{ KEL_CHAT_VOID(37, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_I4 VTS_I4, a, b, c, d, e, f, g); }
void CQVChatEx::Invoke38(const char* a, const char* b, const char* c, const char* d)
{ KEL_CHAT_VOID(38, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR, a, b, c, d); }
void CQVChatEx::Invoke39(const char* a, const char* b, const char* c, const char* d, const char* e, long f, long g)
{ KEL_CHAT_VOID(39, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_I4 VTS_I4, a, b, c, d, e, f, g); }
BOOL CQVChatEx::Invoke40(const char* text) { KEL_CHAT_RESULT(BOOL, VT_BOOL, 40, VTS_BSTR, text); }
void CQVChatEx::Invoke41() { KEL_CHAT_VOID(41, VTS_NONE); }
void CQVChatEx::Invoke42() { KEL_CHAT_VOID(42, VTS_NONE); }
void CQVChatEx::Invoke43(const char* text) { KEL_CHAT_VOID(43, VTS_BSTR, text); }
// A 0 may be the control's own answer or may mean that the call was skipped; the same goes for the
// other methods that return a long.
long CQVChatEx::Invoke44() { KEL_CHAT_RESULT(long, VT_I4, 44, VTS_NONE); }
BOOL CQVChatEx::Invoke45(long a, long b, const char* c, const char* d, const char* e, long f, long g)
{ KEL_CHAT_RESULT(BOOL, VT_BOOL, 45, VTS_I4 VTS_I4 VTS_BSTR VTS_BSTR VTS_BSTR VTS_I4 VTS_I4, a, b, c, d, e, f, g); }
BOOL CQVChatEx::Invoke46(long a, long b, const char* c, const char* d)
{ KEL_CHAT_RESULT(BOOL, VT_BOOL, 46, VTS_I4 VTS_I4 VTS_BSTR VTS_BSTR, a, b, c, d); }
BOOL CQVChatEx::Invoke48(long a, BOOL b) { KEL_CHAT_RESULT(BOOL, VT_BOOL, 48, VTS_I4 VTS_BOOL, a, b); }
BOOL CQVChatEx::Invoke50(short value) { KEL_CHAT_RESULT(BOOL, VT_BOOL, 50, VTS_I2, int(value)); }
BOOL CQVChatEx::Invoke51(const char* a, const char* b) { KEL_CHAT_RESULT(BOOL, VT_BOOL, 51, VTS_BSTR VTS_BSTR, a, b); }
void CQVChatEx::Invoke52(long kind, const char* text) { KEL_CHAT_VOID(52, VTS_I4 VTS_BSTR, kind, text); }
void CQVChatEx::Invoke53() { KEL_CHAT_VOID(53, VTS_NONE); }
void CQVChatEx::Invoke54() { KEL_CHAT_VOID(54, VTS_NONE); }
void CQVChatEx::Invoke55(const char* text) { KEL_CHAT_VOID(55, VTS_BSTR, text); }
BOOL CQVChatEx::Invoke56() { KEL_CHAT_RESULT(BOOL, VT_BOOL, 56, VTS_NONE); }
void CQVChatEx::Invoke58(const char* text) { KEL_CHAT_VOID(58, VTS_BSTR, text); }
void CQVChatEx::Invoke59(BOOL value) { KEL_CHAT_VOID(59, VTS_BOOL, value); }
void CQVChatEx::Invoke60(BOOL value) { KEL_CHAT_VOID(60, VTS_BOOL, value); }
BOOL CQVChatEx::Invoke61(const char* a, const char* b, const char* c, const char* d, const char* e)
{ KEL_CHAT_RESULT(BOOL, VT_BOOL, 61, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR, a, b, c, d, e); }
BOOL CQVChatEx::Invoke62(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f)
{ KEL_CHAT_RESULT(BOOL, VT_BOOL, 62, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR, a, b, c, d, e, f); }
// VTS_PI4 passes the caller's pointer for the control to write through. When the call is skipped
// *value is untouched, so the caller should set it first.
BOOL CQVChatEx::Invoke63(const char* text, long* value) { KEL_CHAT_RESULT(BOOL, VT_BOOL, 63, VTS_BSTR VTS_PI4, text, value); }
long CQVChatEx::Invoke64(const char* text, long value) { KEL_CHAT_RESULT(long, VT_I4, 64, VTS_BSTR VTS_I4, text, value); }
BOOL CQVChatEx::Invoke65(const char* text, long* value) { KEL_CHAT_RESULT(BOOL, VT_BOOL, 65, VTS_BSTR VTS_PI4, text, value); }
long CQVChatEx::Invoke66(const char* text, long value) { KEL_CHAT_RESULT(long, VT_I4, 66, VTS_BSTR VTS_I4, text, value); }
BOOL CQVChatEx::Invoke67(const char* a, const char* b, long c) { KEL_CHAT_RESULT(BOOL, VT_BOOL, 67, VTS_BSTR VTS_BSTR VTS_I4, a, b, c); }
BOOL CQVChatEx::Invoke68(const char* a, const char* b, const char* c)
{ KEL_CHAT_RESULT(BOOL, VT_BOOL, 68, VTS_BSTR VTS_BSTR VTS_BSTR, a, b, c); }
BOOL CQVChatEx::Invoke69(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f)
{ KEL_CHAT_RESULT(BOOL, VT_BOOL, 69, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR, a, b, c, d, e, f); }
void CQVChatEx::Invoke70(BOOL value) { KEL_CHAT_VOID(70, VTS_BOOL, value); }
long CQVChatEx::Invoke71() { KEL_CHAT_RESULT(long, VT_I4, 71, VTS_NONE); }
BOOL CQVChatEx::Invoke72(short value) { KEL_CHAT_RESULT(BOOL, VT_BOOL, 72, VTS_I2, int(value)); }
long CQVChatEx::Invoke73() { KEL_CHAT_RESULT(long, VT_I4, 73, VTS_NONE); }
void CQVChatEx::Invoke74(long a, long b) { KEL_CHAT_VOID(74, VTS_I4 VTS_I4, a, b); }
void CQVChatEx::Invoke75(const char* text) { KEL_CHAT_VOID(75, VTS_BSTR, text); }
void CQVChatEx::Invoke76(long a, long b, long c) { KEL_CHAT_VOID(76, VTS_I4 VTS_I4 VTS_I4, a, b, c); }
void CQVChatEx::Invoke77(long* value) { KEL_CHAT_VOID(77, VTS_PI4, value); }
void CQVChatEx::ShowLine(const char* text)
{
    // Invoke77 takes a pointer to long, so the text's address is passed in that guise and no BSTR
    // is made, unlike for the VTS_BSTR methods. Invoke77 does not test for null itself, hence the
    // check here.
    if (text != nullptr)
        Invoke77(reinterpret_cast<long*>(const_cast<char*>(text)));
}
void CQVChatEx::Invoke78() { KEL_CHAT_VOID(78, VTS_NONE); }
void CQVChatEx::Invoke79(long a, long b) { KEL_CHAT_VOID(79, VTS_I4 VTS_I4, a, b); }
void CQVChatEx::Invoke80(const char* a, long b, long c, long d) { KEL_CHAT_VOID(80, VTS_BSTR VTS_I4 VTS_I4 VTS_I4, a, b, c, d); }
void CQVChatEx::AboutBox() { KEL_CHAT_VOID(DISPID_ABOUTBOX, VTS_NONE); }
// From here to 88 each id has a gate in MethodGate; on an older DLL these calls are dropped
// silently.
void CQVChatEx::Invoke81(long value) { KEL_CHAT_VOID(81, VTS_I4, value); }
void CQVChatEx::Invoke82(const char* text) { KEL_CHAT_VOID(82, VTS_BSTR, text); }
void CQVChatEx::Invoke83(long value) { KEL_CHAT_VOID(83, VTS_I4, value); }
void CQVChatEx::Invoke84() { KEL_CHAT_VOID(84, VTS_NONE); }
void CQVChatEx::Invoke85(BOOL value) { KEL_CHAT_VOID(85, VTS_BOOL, value); }
void CQVChatEx::Invoke86(BOOL value) { KEL_CHAT_VOID(86, VTS_BOOL, value); }
void CQVChatEx::Invoke87(BOOL value) { KEL_CHAT_VOID(87, VTS_BOOL, value); }
// FALSE can mean that the control refused, that there is no control, or that its DLL is older than
// 2.7.0.13.
BOOL CQVChatEx::Invoke88(long a, long b) { KEL_CHAT_RESULT(BOOL, VT_BOOL, 88, VTS_I4 VTS_I4, a, b); }
