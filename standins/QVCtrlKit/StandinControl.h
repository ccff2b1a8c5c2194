// The common body of our stand-ins for the platform's ActiveX controls: an
// in-process control that activates in place in its host's window, takes
// calls by dispatch id, keeps a log of them and draws itself.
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
#include <set>
#include <string>
#include <vector>

namespace kel {

// One argument of a call, in the order the caller wrote them.
struct StandinArg {
    VARTYPE vt = VT_EMPTY;
    long number = 0;   // integers, booleans (1 or 0)
    std::string text;  // strings, in the program's code page
    bool null = false; // a null string
    void* pointer = nullptr; // by-reference arguments
};

class StandinControl : public IOleObject,
                       public IOleInPlaceObject,
                       public IDispatch,
                       public IPersistStreamInit {
public:
    explicit StandinControl(const CLSID& clsid);
    virtual ~StandinControl();
    StandinControl(const StandinControl&) = delete;
    StandinControl& operator=(const StandinControl&) = delete;

    static const DISPID kCallLog = 9000, kClearLog = 9001, kFailCalls = 9002;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* pSite) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** ppSite) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* pSite, LONG, HWND hwndParent,
                                     LPCRECT lprcPosRect) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* pClsid) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* pdwStatus) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleWindow / IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT lprcPosRect, LPCRECT) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override;

    // IPersistStreamInit
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* pClsid) override;
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPSTREAM) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Save(LPSTREAM, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitNew() override { return S_OK; }

protected:
    // A call or property access; `result` may be null. DISP_E_MEMBERNOTFOUND
    // for ids the control does not have.
    virtual HRESULT OnCall(DISPID dispid, WORD flags, const std::vector<StandinArg>& args, VARIANT* result) = 0;
    virtual void Paint(HDC dc, const RECT& rc) = 0;
    // After the control's window was made; its children go here.
    virtual void OnWindowCreated() {}
    // Messages of the control's window before its default handling; true
    // when handled, with `answer` set.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer);

    HWND Window() const { return m_hWnd; }
    // The host's window (the container's child that holds this control).
    HWND HostWindow() const { return m_hWndHost; }
    void Redraw() const;

    static void SetText(VARIANT* result, const std::string& text);
    static void SetLong(VARIANT* result, long value);
    static void SetBool(VARIANT* result, bool value);

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static std::string Describe(DISPID dispid, const std::vector<StandinArg>& args);

    CLSID m_Clsid;
    ULONG m_nRefs = 1;
    IOleClientSite* m_pSite = nullptr;
    HWND m_hWnd = nullptr;
    HWND m_hWndHost = nullptr;
    std::vector<std::string> m_Calls;
    std::set<DISPID> m_Failing;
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
