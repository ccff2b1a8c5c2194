// The common body of our stand-ins for the platform's ActiveX controls: an
// in-process control (an InPlaceControl) that activates in place in its
// host's window, takes calls by dispatch id, keeps a log of them and draws
// itself.
//
// Every control also answers three calls of its own, for tests:
//   9000 () -> text: the calls made so far, one "id(arg,arg)" line each;
//   9001 (): forgets them;
//   9002 (id): makes the calls of that dispatch id fail with an exception.
#pragma once

#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "standins/common/InPlaceControl.h"

namespace kel {

class StandinEvents;

// One argument of a call, in the order the caller wrote them.
struct StandinArg {
    VARTYPE vt = VT_EMPTY;
    long number = 0;   // integers, booleans (1 or 0)
    std::string text;  // strings, in the program's code page
    bool null = false; // a null string
    void* pointer = nullptr; // by-reference arguments
};

class StandinControl : public InPlaceControl, public IDispatch {
public:
    explicit StandinControl(const CLSID& clsid);
    StandinControl(const StandinControl&) = delete;
    StandinControl& operator=(const StandinControl&) = delete;

    static const DISPID kCallLog = 9000, kClearLog = 9001, kFailCalls = 9002;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return InPlaceControl::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return InPlaceControl::Release(); }

    // IOleObject: the in-place site hears of the activation, and the
    // control's window is made in its host's window.
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG msg, IOleClientSite* pSite, LONG index, HWND hwndParent,
                                     LPCRECT lprcPosRect) override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override;

protected:
    ~StandinControl() override;
    void* WindowParam() override;

    // A call or property access; `result` may be null. DISP_E_MEMBERNOTFOUND
    // for ids the control does not have.
    virtual HRESULT OnCall(DISPID dispid, WORD flags, const std::vector<StandinArg>& args, VARIANT* result) = 0;
    virtual void Paint(HDC dc, const RECT& rc) = 0;
    // After the control's window was made; its children go here.
    virtual void OnWindowCreated() {}
    // Messages of the control's window before its default handling; true
    // when handled, with `answer` set.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer);

    // Gives the control an outgoing event interface; Events() fires them.
    void EnableEvents(const IID& events);
    StandinEvents* Events() const { return m_pEvents.get(); }

    // The host's window (the container's child that holds this control).
    HWND HostWindow() const { return m_hWndHost; }
    void Redraw() const;

    static void SetText(VARIANT* result, const std::string& text);
    static void SetLong(VARIANT* result, long value);
    static void SetBool(VARIANT* result, bool value);

    // The call as its line of the call log: "52(4,'text')", a by-reference
    // argument as "&" (or "null").
    virtual std::string Describe(DISPID dispid, const std::vector<StandinArg>& args) const;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWndHost = nullptr;
    std::vector<std::string> m_Calls;
    std::set<DISPID> m_Failing;
    std::unique_ptr<StandinEvents> m_pEvents;
};

// The DLL's exports, given the control classes it serves.
struct StandinClass {
    const CLSID* clsid;
    const char* progId;
    const char* name;
    std::function<StandinControl*()> make;
};
HRESULT StandinGetClassObject(const StandinClass& cls, REFCLSID clsid, REFIID riid, void** ppv);
HRESULT StandinRegister(HMODULE module, const StandinClass& cls);
HRESULT StandinUnregister(const StandinClass& cls);
bool StandinCanUnload();

} // namespace kel
