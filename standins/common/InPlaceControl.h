// What every ActiveX stand-in of ours answers alike: in-place activation in
// a child window of its own class, the client site it is given, no saved
// state, and reference counting. A control derives from it, adds its
// dispatch (and events), and answers QueryInterface, asking
// QueryInPlaceInterface for the interfaces kept here.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include "base/win32/ComPtr.h"

namespace kel {

// Answers a container's calls for a control built around one child window. DoVerb creates that
// window, SetObjectRects moves it, and Close or the last Release destroys it. m_hWnd ties these
// steps together: null means not activated, and the control's window procedure resets it through
// ForgetWindow when the window goes. The three base interfaces each bring their own IUnknown, but
// the one AddRef and Release pair here overrides them all, so a single count governs the object's
// life.
class InPlaceControl : public IOleObject, public IOleInPlaceObject, public IPersistStreamInit {
public:
    // windowClass is registered by the control's module; the window gets
    // `this` as its creation parameter (WindowParam lets a derived class
    // hand its own pointer instead).
    InPlaceControl(const CLSID& clsid, const char* windowClass, HINSTANCE instance, DWORD miscStatus,
                   DWORD windowStyle = WS_CHILD | WS_VISIBLE)
        : m_Clsid(clsid), m_pszWindowClass(windowClass), m_hInstance(instance), m_dwMiscStatus(miscStatus),
          m_dwWindowStyle(windowStyle)
    {
    }
    // A copy would hold the same window handle and destroy the window under the first object.
    InPlaceControl(const InPlaceControl&) = delete;
    InPlaceControl& operator=(const InPlaceControl&) = delete;

    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The result is kept in a local because m_nRefs can no longer be read once the object is
        // deleted.
        const LONG n = ::InterlockedDecrement(&m_nRefs);
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* pSite) override
    {
        m_pSite = ComPtr<IOleClientSite>::Share(pSite);
        return S_OK;
    }
    // A copy of the pointer is detached, so m_pSite keeps its own and the caller gets a reference
    // that it must release.
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** pp) override
    {
        *pp = ComPtr<IOleClientSite>(m_pSite).Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override
    {
        // The save option is ignored because there is no state to save. With the handle back at
        // null, a later DoVerb can create a new window.
        DestroyOwnWindow();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND hwndParent, LPCRECT lprc) override
    {
        // The three activating verbs are treated alike; others, such as OLEIVERB_HIDE or
        // OLEIVERB_PRIMARY, are turned down.
        if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW && verb != OLEIVERB_UIACTIVATE)
            return E_NOTIMPL;
        // Tested before the arguments, so repeating a verb on an active control succeeds even with
        // a null parent or rectangle, and no second window is made.
        if (m_hWnd != nullptr)
            return S_OK;
        if (hwndParent == nullptr || lprc == nullptr)
            return E_INVALIDARG;
        // The rectangle holds edges while the call wants a size: left 10, top 20, right 110,
        // bottom 70 gives a 100 x 50 window at 10, 20. WM_NCCREATE and WM_CREATE arrive before the
        // call returns, so Window() still gives null while they are handled.
        m_hWnd = ::CreateWindowExA(0, m_pszWindowClass, "", m_dwWindowStyle, lprc->left, lprc->top,
                                   lprc->right - lprc->left, lprc->bottom - lprc->top, hwndParent, nullptr,
                                   m_hInstance, WindowParam());
        return m_hWnd != nullptr ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* pClsid) override
    {
        *pClsid = m_Clsid;
        return S_OK;
    }
    // OLE_S_USEREG tells the container to look up the type name in the registry itself.
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return OLE_S_USEREG; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* pdwStatus) override
    {
        *pdwStatus = m_dwMiscStatus;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override
    {
        *phwnd = m_hWnd;
        // Before activation the caller gets both a null handle and E_FAIL.
        return m_hWnd != nullptr ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // The window is left as it is, so a later activating verb finds it and returns S_OK at once.
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UIDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT rc, LPCRECT) override
    {
        // Only the position rectangle is used, not the clipping one. Without a window or a
        // rectangle the call does nothing and still succeeds.
        if (m_hWnd != nullptr && rc != nullptr)
            ::MoveWindow(m_hWnd, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, TRUE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }

    // IPersistStreamInit: no saved state.
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* pClsid) override
    {
        *pClsid = m_Clsid;
        return S_OK;
    }
    // S_FALSE means unchanged, so a container has no reason to ask for a save.
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPSTREAM) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Save(LPSTREAM, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitNew() override { return S_OK; }

    const CLSID& ClassId() const { return m_Clsid; }
    // The window, cleared by the control's window procedure when it goes.
    HWND Window() const { return m_hWnd; }
    // The handle is compared first, so a message about some other window cannot clear the current
    // one.
    void ForgetWindow(HWND hWnd)
    {
        if (m_hWnd == hWnd)
            m_hWnd = nullptr;
    }

protected:
    // Protected, so outside code has to end the object through Release; virtual, because Release
    // deletes it through this base class.
    virtual ~InPlaceControl() { DestroyOwnWindow(); }
    // The window procedure receives a bare void*, so it must cast back to the very type returned
    // here. With several base classes, pointers to the same object can differ in address.
    virtual void* WindowParam() { return this; }

    // The interfaces kept here, for the control's QueryInterface.
    bool QueryInPlaceInterface(REFIID riid, void** ppv)
    {
        // IUnknown shares the IOleObject branch because COM identity needs the same pointer for
        // every IUnknown query. The casts matter, as each base has its own address within the
        // object. On false, *ppv is untouched and no reference is added, which leaves the answer
        // to the derived control.
        if (riid == IID_IUnknown || riid == IID_IOleObject)
            *ppv = static_cast<IOleObject*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceObject)
            *ppv = static_cast<IOleInPlaceObject*>(this);
        else if (riid == IID_IPersist || riid == IID_IPersistStreamInit)
            *ppv = static_cast<IPersistStreamInit*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    void DestroyOwnWindow()
    {
        // DestroyWindow sends its messages before it returns, so the window procedure may already
        // have called ForgetWindow; clearing the handle again does no harm.
        if (m_hWnd != nullptr)
            ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }

    ComPtr<IOleClientSite> m_pSite;

private:
    const CLSID m_Clsid;
    // Only the pointer is kept, and DoVerb reads it later, so the string must outlive the control.
    const char* m_pszWindowClass;
    HINSTANCE m_hInstance;
    DWORD m_dwMiscStatus;
    DWORD m_dwWindowStyle;
    HWND m_hWnd = nullptr;
    // Starts at one for the creator, who must call Release once when done.
    LONG m_nRefs = 1;
};

} // namespace kel
