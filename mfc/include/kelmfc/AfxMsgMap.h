// The entries of message maps. Each ON_* macro names the handler through
// ThisClass (set by BEGIN_MESSAGE_MAP) and instantiates a thunk that knows
// the handler's parameters, so a handler of the wrong shape fails to compile.
#pragma once
#include "Wnd.h"
#include "DC.h"
#include "Menu.h"

namespace kelmfc {
namespace msg {

// Unchecked downcast: an entry may only be used with an object of the class whose map holds it.
template <class T>
inline T* Obj(CCmdTarget* p) { return static_cast<T*>(p); }
// The halves are read as signed, as positions left of or above the origin need: 0xFFFB000A gives
// (10, -5).
inline CPoint Pt(LPARAM l) { return CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)); }
inline CWnd* Wnd(WPARAM w) { return CWnd::FromHandle(reinterpret_cast<HWND>(w)); }
inline CWnd* WndL(LPARAM l) { return CWnd::FromHandle(reinterpret_cast<HWND>(l)); }
inline CDC* Dc(WPARAM w) { return CDC::FromHandle(reinterpret_cast<HDC>(w)); }

// The thunk's return value says whether the message was handled; the value for Windows travels
// separately in lResult, which is left alone here.
template <class T, auto F> BOOL v_v(CCmdTarget* p, AFX_MSGCALL&) { (Obj<T>(p)->*F)(); return TRUE; }
// The handler's own BOOL becomes the thunk's result, so a handler can decline.
template <class T, auto F> BOOL b_v(CCmdTarget* p, AFX_MSGCALL&) { return (Obj<T>(p)->*F)() ? TRUE : FALSE; }
// Passes the command id, which lets one handler serve a whole range.
template <class T, auto F> BOOL v_id(CCmdTarget* p, AFX_MSGCALL& c) { (Obj<T>(p)->*F)(c.nID); return TRUE; }
// Passes both parameters raw and returns the handler's value as the message result.
template <class T, auto F> BOOL l_wl(CCmdTarget* p, AFX_MSGCALL& c)
{
    c.lResult = (Obj<T>(p)->*F)(c.wParam, c.lParam);
    return TRUE;
}
template <class T, auto F> BOOL i_cs(CCmdTarget* p, AFX_MSGCALL& c)
{
    // For WM_CREATE a result of -1 makes Windows abandon the window and 0 lets creation go on.
    c.lResult = (Obj<T>(p)->*F)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));
    return TRUE;
}
// For client mouse messages wParam holds key flags and the point is in client coordinates. For the
// WM_NC* ones it is a hit-test code and the point is in screen coordinates.
template <class T, auto F> BOOL v_upt(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(static_cast<UINT>(c.wParam), Pt(c.lParam));
    return TRUE;
}
// WM_SIZE carries the resize kind in wParam and the client width and height in the low and high
// words of lParam.
template <class T, auto F> BOOL v_uii(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(static_cast<UINT>(c.wParam), GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));
    return TRUE;
}
template <class T, auto F> BOOL b_uspt(CCmdTarget* p, AFX_MSGCALL& c)
{
    // The high word of wParam is a signed distance: 0xFF880008 means Ctrl held and -120, one notch
    // towards the user. The point is in screen coordinates.
    c.lResult = (Obj<T>(p)->*F)(GET_KEYSTATE_WPARAM(c.wParam), GET_WHEEL_DELTA_WPARAM(c.wParam), Pt(c.lParam));
    return TRUE;
}
template <class T, auto F> BOOL b_dc(CCmdTarget* p, AFX_MSGCALL& c)
{
    // A nonzero result tells Windows that the background has been erased.
    c.lResult = (Obj<T>(p)->*F)(Dc(c.wParam));
    return TRUE;
}
template <class T, auto F> BOOL hit_pt(CCmdTarget* p, AFX_MSGCALL& c)
{
    // The result is an HT* code, and the point is in screen coordinates.
    c.lResult = static_cast<LRESULT>((Obj<T>(p)->*F)(Pt(c.lParam)));
    return TRUE;
}
// The timer id is passed at full pointer width, without a cast.
template <class T, auto F> BOOL v_timer(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(c.wParam);
    return TRUE;
}
template <class T, auto F> BOOL i_wuu(CCmdTarget* p, AFX_MSGCALL& c)
{
    // The low word is the hit-test code and the high word the mouse message; the result is an MA_*
    // code.
    c.lResult = (Obj<T>(p)->*F)(Wnd(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return TRUE;
}
template <class T, auto F> BOOL v_bh(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(static_cast<BOOL>(c.wParam), static_cast<DWORD>(c.lParam));
    return TRUE;
}
// The low word of wParam is the activation state, the high word is nonzero when the window is
// minimised, and lParam is the other window.
template <class T, auto F> BOOL v_uwb(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(LOWORD(c.wParam), WndL(c.lParam), static_cast<BOOL>(HIWORD(c.wParam)));
    return TRUE;
}
// For WM_SYSCOMMAND Windows uses the low four bits of wParam itself, so handlers must mask with
// 0xFFF0 before comparing with SC_* codes.
template <class T, auto F> BOOL v_ul(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(static_cast<UINT>(c.wParam), c.lParam);
    return TRUE;
}
template <class T, auto F> BOOL b_wuu(CCmdTarget* p, AFX_MSGCALL& c)
{
    // A nonzero result for WM_SETCURSOR ends further processing, so the cursor the handler set
    // stays.
    c.lResult = (Obj<T>(p)->*F)(Wnd(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return TRUE;
}
template <class T, auto F> BOOL ctlcolor(CCmdTarget* p, AFX_MSGCALL& c)
{
    // The subtraction gives the CTLCOLOR_* number: WM_CTLCOLORSTATIC (0x0138) minus
    // WM_CTLCOLORMSGBOX (0x0132) is 6, CTLCOLOR_STATIC. Windows does not delete the returned
    // brush, so the handler's class must keep and free it.
    c.lResult = reinterpret_cast<LRESULT>(
        static_cast<HBRUSH>((Obj<T>(p)->*F)(Dc(c.wParam), WndL(c.lParam), c.message - WM_CTLCOLORMSGBOX)));
    return TRUE;
}
// When wParam is FALSE, lParam points to a single RECT, so the handler may then use only rgrc[0],
// which lies at the same address.
template <class T, auto F> BOOL v_bncs(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(static_cast<BOOL>(c.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(c.lParam));
    return TRUE;
}
template <class T, auto F> BOOL b_wcds(CCmdTarget* p, AFX_MSGCALL& c)
{
    // The data block is valid only during the call; a handler that needs it later must copy it.
    c.lResult = (Obj<T>(p)->*F)(Wnd(c.wParam), reinterpret_cast<COPYDATASTRUCT*>(c.lParam));
    return TRUE;
}
// The handler answers by changing the structure in place.
template <class T, auto F> BOOL v_mmi(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(reinterpret_cast<MINMAXINFO*>(c.lParam));
    return TRUE;
}
// Takes the window from lParam, where WM_CAPTURECHANGED puts the one gaining the capture.
template <class T, auto F> BOOL v_wl(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(WndL(c.lParam));
    return TRUE;
}
// Takes the window from wParam: the one losing focus for WM_SETFOCUS, the one gaining it for
// WM_KILLFOCUS. Windows may send a null handle.
template <class T, auto F> BOOL v_ww(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(Wnd(c.wParam));
    return TRUE;
}
// The low word of lParam is the repeat count and the high word holds scan code and flags:
// 0x001E0001 is one press with scan code 0x1E.
template <class T, auto F> BOOL v_key(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return TRUE;
}
// The position is only 16 bits wide and counts only for thumb messages; larger ranges need
// GetScrollInfo. lParam is null when the window's own scroll bar sent the message.
template <class T, auto F> BOOL v_scroll(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(LOWORD(c.wParam), HIWORD(c.wParam),
                    reinterpret_cast<CScrollBar*>(WndL(c.lParam)));
    return TRUE;
}
// wParam is the control's id, or 0 when a menu item is to be drawn.
template <class T, auto F> BOOL v_drawitem(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));
    return TRUE;
}
template <class T, auto F> BOOL v_wp(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(reinterpret_cast<WINDOWPOS*>(c.lParam));
    return TRUE;
}
template <class T, auto F> BOOL v_b(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(static_cast<BOOL>(c.wParam));
    return TRUE;
}
template <class T, auto F> BOOL b_b(CCmdTarget* p, AFX_MSGCALL& c)
{
    // When a caption is being deactivated, a nonzero result lets the change go on and 0 prevents
    // it.
    c.lResult = (Obj<T>(p)->*F)(static_cast<BOOL>(c.wParam));
    return TRUE;
}
template <class T, auto F> BOOL u_v(CCmdTarget* p, AFX_MSGCALL& c)
{
    // For WM_GETDLGCODE the result is a set of DLGC_* flags naming the keys the control wants.
    c.lResult = (Obj<T>(p)->*F)();
    return TRUE;
}
// The point is in screen coordinates; a menu asked for by keyboard arrives as (-1, -1), which the
// signed reading in Pt keeps.
template <class T, auto F> BOOL v_wpt(CCmdTarget* p, AFX_MSGCALL& c)
{
    (Obj<T>(p)->*F)(Wnd(c.wParam), Pt(c.lParam));
    return TRUE;
}
// Reflected WM_CTLCOLOR*: the control's own brush, or null to let the
// parent decide.
template <class T, auto F> BOOL ctlcolor_reflect(CCmdTarget* p, AFX_MSGCALL& c)
{
    // The control type comes from nCode here, not from the message number, because all colour
    // messages are reflected under one number.
    HBRUSH hbr = (Obj<T>(p)->*F)(Dc(c.wParam), c.nCode);
    c.lResult = reinterpret_cast<LRESULT>(hbr);
    return hbr != nullptr;
}

}  // namespace msg
}  // namespace kelmfc

// Code and id range are zero because a plain window message has none. The entry ends with its own
// comma, so the macros are written in a map without separators.
#define KELMFC_MSG(message, thunk, handler) \
    {message, 0, 0, 0, &::kelmfc::msg::thunk<ThisClass, &ThisClass::handler>},

// These macros fix the handler's name, so the class must declare exactly that name with parameters
// its thunk can supply.
#define ON_WM_CREATE() KELMFC_MSG(WM_CREATE, i_cs, OnCreate)
#define ON_WM_DESTROY() KELMFC_MSG(WM_DESTROY, v_v, OnDestroy)
#define ON_WM_PAINT() KELMFC_MSG(WM_PAINT, v_v, OnPaint)
#define ON_WM_NCPAINT() KELMFC_MSG(WM_NCPAINT, v_v, OnNcPaint)
#define ON_WM_CLOSE() KELMFC_MSG(WM_CLOSE, v_v, OnClose)
#define ON_WM_CANCELMODE() KELMFC_MSG(WM_CANCELMODE, v_v, OnCancelMode)
#define ON_WM_SIZE() KELMFC_MSG(WM_SIZE, v_uii, OnSize)
#define ON_WM_MOUSEMOVE() KELMFC_MSG(WM_MOUSEMOVE, v_upt, OnMouseMove)
#define ON_WM_LBUTTONDOWN() KELMFC_MSG(WM_LBUTTONDOWN, v_upt, OnLButtonDown)
#define ON_WM_LBUTTONUP() KELMFC_MSG(WM_LBUTTONUP, v_upt, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() KELMFC_MSG(WM_LBUTTONDBLCLK, v_upt, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KELMFC_MSG(WM_RBUTTONDOWN, v_upt, OnRButtonDown)
#define ON_WM_RBUTTONUP() KELMFC_MSG(WM_RBUTTONUP, v_upt, OnRButtonUp)
#define ON_WM_MBUTTONDOWN() KELMFC_MSG(WM_MBUTTONDOWN, v_upt, OnMButtonDown)
#define ON_WM_MOUSEHOVER() KELMFC_MSG(WM_MOUSEHOVER, v_upt, OnMouseHover)
#define ON_WM_MOUSELEAVE() KELMFC_MSG(WM_MOUSELEAVE, v_v, OnMouseLeave)
#define ON_WM_MOUSEWHEEL() KELMFC_MSG(WM_MOUSEWHEEL, b_uspt, OnMouseWheel)
// The nonclient entries share v_upt with the client ones, but their first argument is a hit-test
// code.
#define ON_WM_NCLBUTTONDOWN() KELMFC_MSG(WM_NCLBUTTONDOWN, v_upt, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() KELMFC_MSG(WM_NCLBUTTONUP, v_upt, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() KELMFC_MSG(WM_NCLBUTTONDBLCLK, v_upt, OnNcLButtonDblClk)
#define ON_WM_NCMOUSEMOVE() KELMFC_MSG(WM_NCMOUSEMOVE, v_upt, OnNcMouseMove)
#define ON_WM_ERASEBKGND() KELMFC_MSG(WM_ERASEBKGND, b_dc, OnEraseBkgnd)
#define ON_WM_NCHITTEST() KELMFC_MSG(WM_NCHITTEST, hit_pt, OnNcHitTest)
#define ON_WM_TIMER() KELMFC_MSG(WM_TIMER, v_timer, OnTimer)
#define ON_WM_MOUSEACTIVATE() KELMFC_MSG(WM_MOUSEACTIVATE, i_wuu, OnMouseActivate)
#define ON_WM_ACTIVATEAPP() KELMFC_MSG(WM_ACTIVATEAPP, v_bh, OnActivateApp)
#define ON_WM_ACTIVATE() KELMFC_MSG(WM_ACTIVATE, v_uwb, OnActivate)
#define ON_WM_SYSCOMMAND() KELMFC_MSG(WM_SYSCOMMAND, v_ul, OnSysCommand)
#define ON_WM_SETCURSOR() KELMFC_MSG(WM_SETCURSOR, b_wuu, OnSetCursor)
#define ON_WM_NCCALCSIZE() KELMFC_MSG(WM_NCCALCSIZE, v_bncs, OnNcCalcSize)
#define ON_WM_NCACTIVATE() KELMFC_MSG(WM_NCACTIVATE, b_b, OnNcActivate)
#define ON_WM_COPYDATA() KELMFC_MSG(WM_COPYDATA, b_wcds, OnCopyData)
#define ON_WM_GETMINMAXINFO() KELMFC_MSG(WM_GETMINMAXINFO, v_mmi, OnGetMinMaxInfo)
#define ON_WM_CAPTURECHANGED() KELMFC_MSG(WM_CAPTURECHANGED, v_wl, OnCaptureChanged)
#define ON_WM_SETFOCUS() KELMFC_MSG(WM_SETFOCUS, v_ww, OnSetFocus)
#define ON_WM_KILLFOCUS() KELMFC_MSG(WM_KILLFOCUS, v_ww, OnKillFocus)
#define ON_WM_KEYDOWN() KELMFC_MSG(WM_KEYDOWN, v_key, OnKeyDown)
#define ON_WM_CHAR() KELMFC_MSG(WM_CHAR, v_key, OnChar)
#define ON_WM_HSCROLL() KELMFC_MSG(WM_HSCROLL, v_scroll, OnHScroll)
#define ON_WM_VSCROLL() KELMFC_MSG(WM_VSCROLL, v_scroll, OnVScroll)
#define ON_WM_DRAWITEM() KELMFC_MSG(WM_DRAWITEM, v_drawitem, OnDrawItem)
#define ON_WM_WINDOWPOSCHANGED() KELMFC_MSG(WM_WINDOWPOSCHANGED, v_wp, OnWindowPosChanged)
#define ON_WM_ENABLE() KELMFC_MSG(WM_ENABLE, v_b, OnEnable)
#define ON_WM_GETDLGCODE() KELMFC_MSG(WM_GETDLGCODE, u_v, OnGetDlgCode)
#define ON_WM_CONTEXTMENU() KELMFC_MSG(WM_CONTEXTMENU, v_wpt, OnContextMenu)
// WM_CTLCOLOR*: one handler for every control colour message.
#define ON_WM_CTLCOLOR()                              \
    KELMFC_MSG(WM_CTLCOLORMSGBOX, ctlcolor, OnCtlColor) \
    KELMFC_MSG(WM_CTLCOLOREDIT, ctlcolor, OnCtlColor)   \
    KELMFC_MSG(WM_CTLCOLORLISTBOX, ctlcolor, OnCtlColor) \
    KELMFC_MSG(WM_CTLCOLORBTN, ctlcolor, OnCtlColor)    \
    KELMFC_MSG(WM_CTLCOLORDLG, ctlcolor, OnCtlColor)    \
    KELMFC_MSG(WM_CTLCOLORSCROLLBAR, ctlcolor, OnCtlColor) \
    KELMFC_MSG(WM_CTLCOLORSTATIC, ctlcolor, OnCtlColor)

// For messages without a macro of their own; the handler takes WPARAM and LPARAM and returns the
// result.
#define ON_MESSAGE(message, memberFxn) KELMFC_MSG(message, l_wl, memberFxn)
// nMessageVariable: a UINT that holds the number RegisterWindowMessage gave.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {kRegisteredMessage, 0, 0, 0, &::kelmfc::msg::l_wl<ThisClass, &ThisClass::memberFxn>, &(nMessageVariable)},

// Commands: menu items, accelerators and BN_CLICKED (code 0) of controls.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), &::kelmfc::msg::v_v<ThisClass, &ThisClass::memberFxn>},
// Both ends belong to the range, and the handler receives the id that was chosen.
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(idFirst), static_cast<UINT>(idLast), &::kelmfc::msg::v_id<ThisClass, &ThisClass::memberFxn>},
// A single control is a range whose first and last id are equal.
#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &::kelmfc::msg::v_v<ThisClass, &ThisClass::memberFxn>},
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(idFirst), static_cast<UINT>(idLast), &::kelmfc::msg::v_id<ThisClass, &ThisClass::memberFxn>},
// BN_CLICKED is 0, the same as CN_COMMAND, so this makes the same entry as ON_COMMAND for that id.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
// Notification codes are unique only within a control class: CBN_SELCHANGE and LBN_SELCHANGE are
// both 1, so the id tells such controls apart.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// A static control sends this only when it has the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// Messages a parent reflects back to the control that sent them.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, &::kelmfc::msg::v_v<ThisClass, &ThisClass::memberFxn>},
// Unlike ON_CONTROL_REFLECT, the handler returns a BOOL, and FALSE reports the notification as not
// handled.
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, &::kelmfc::msg::b_v<ThisClass, &ThisClass::memberFxn>},
// Uses the single number WM_REFLECT_BASE + 0x0019, that is 0xBC19, for all control types. The
// handler is named CtlColor, not OnCtlColor, so a class can have both.
#define ON_WM_CTLCOLOR_REFLECT() KELMFC_MSG(WM_REFLECT_BASE + WM_CTLCOLOR, ctlcolor_reflect, CtlColor)
