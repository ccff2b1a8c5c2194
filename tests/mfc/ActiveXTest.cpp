// ActiveX hosting: a small control made here is created through
// CWnd::CreateControl, sized, called by dispatch id, and fires an event
// that reaches its parent's event sink map.
#include <gtest/gtest.h>

#include <afxdisp.h>

#include <string>

namespace {

// {6A1C4E52-3B7D-4C1A-9E55-2F0B7C4D9A11}
const CLSID CLSID_TestControl = {0x6a1c4e52, 0x3b7d, 0x4c1a, {0x9e, 0x55, 0x2f, 0x0b, 0x7c, 0x4d, 0x9a, 0x11}};
// {6A1C4E52-3B7D-4C1A-9E55-2F0B7C4D9A12}
const IID DIID_TestEvents = {0x6a1c4e52, 0x3b7d, 0x4c1a, {0x9e, 0x55, 0x2f, 0x0b, 0x7c, 0x4d, 0x9a, 0x12}};

// One object answers for every interface and shares one reference count between them. It records
// what the host does to it in public fields, which the test reads directly.
class TestControl final : public IOleObject,
                          public IOleInPlaceObject,
                          public IDispatch,
                          public IConnectionPointContainer,
                          public IConnectionPoint,
                          public IProvideClassInfo2,
                          public IPersistStreamInit {
public:
    // Lets the test reach the instance that the factory made inside CreateControl. It holds no
    // reference, and a newer control replaces it.
    static TestControl* s_last;
    // Counted reference, swapped in SetClientSite.
    IOleClientSite* m_pSite = nullptr;
    // Counted reference, obtained in Advise and dropped in Unadvise; null while nobody listens.
    IDispatch* m_pSink = nullptr;
    HWND m_hWnd = nullptr;
    // Last rectangle given by DoVerb or SetObjectRects, in coordinates of the hosting window.
    RECT m_Rect{};
    bool m_UserMode = false;
    bool m_Closed = false;

    TestControl() { s_last = this; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // Each base has its own vtable pointer, so the cast must come before the conversion to
        // void*. IUnknown is always served through IOleObject, because COM compares that pointer
        // to decide whether two interfaces belong to one object.
        if (riid == IID_IUnknown || riid == IID_IOleObject) *ppv = static_cast<IOleObject*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceObject) *ppv = static_cast<IOleInPlaceObject*>(this);
        else if (riid == IID_IDispatch) *ppv = static_cast<IDispatch*>(this);
        else if (riid == IID_IConnectionPointContainer) *ppv = static_cast<IConnectionPointContainer*>(this);
        else if (riid == IID_IProvideClassInfo || riid == IID_IProvideClassInfo2) *ppv = static_cast<IProvideClassInfo2*>(this);
        else if (riid == IID_IPersistStreamInit) *ppv = static_cast<IPersistStreamInit*>(this);
        else return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // The count is a plain increment, so it holds only while one thread uses the control.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_Refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied first because m_Refs no longer exists after delete this.
        const ULONG n = --m_Refs;
        if (n == 0) {
            if (s_last == this) s_last = nullptr;
            delete this;
        }
        return n;
    }

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* pSite) override
    {
        // The new site is referenced before the old one is released, so passing the same site
        // twice cannot drop its last reference in between. Null just detaches.
        if (pSite != nullptr) pSite->AddRef();
        if (m_pSite != nullptr) m_pSite->Release();
        m_pSite = pSite;
        IDispatch* pAmbient = nullptr;
        if (pSite != nullptr && SUCCEEDED(pSite->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pAmbient)))) {
            VARIANT v;
            ::VariantInit(&v);
            DISPPARAMS none{};
            pAmbient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr);
            // Anything other than a VT_BOOL holding VARIANT_TRUE, including a value left empty,
            // counts as design mode. Without a site or its IDispatch the previous setting stays.
            m_UserMode = v.vt == VT_BOOL && v.boolVal == VARIANT_TRUE;
            pAmbient->Release();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** pp) override
    {
        *pp = m_pSite;
        if (m_pSite != nullptr) m_pSite->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override
    {
        // Remembered for the test, which looks at it after the host has let go. Clearing m_hWnd
        // makes a second Close skip the window.
        m_Closed = true;
        if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG, LPMSG, IOleClientSite* pSite, LONG, HWND hwndParent, LPCRECT lprc) override
    {
        // The verb number is ignored: any verb activates the control in place. The site must be
        // non-null and supply IOleInPlaceSite, and its window must be the parent passed in, or
        // activation fails.
        IOleInPlaceSite* pInPlace = nullptr;
        if (FAILED(pSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&pInPlace)))) return E_FAIL;
        HWND hWndSite = nullptr;
        pInPlace->GetWindow(&hWndSite);
        pInPlace->CanInPlaceActivate();
        pInPlace->OnInPlaceActivate();
        // Released before the parent check so that the early return does not keep the reference.
        pInPlace->Release();
        if (hWndSite != hwndParent) return E_FAIL;
        m_Rect = *lprc;
        // STATIC is a system window class, so nothing has to be registered. The rectangle is
        // relative to the parent's client area.
        m_hWnd = ::CreateWindowExA(0, "STATIC", "control", WS_CHILD | WS_VISIBLE, lprc->left, lprc->top,
                                   lprc->right - lprc->left, lprc->bottom - lprc->top, hwndParent, nullptr, nullptr,
                                   nullptr);
        return m_hWnd != nullptr ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* pClsid) override
    {
        *pClsid = CLSID_TestControl;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    // This flag asks the container to call SetClientSite before initialising or loading the
    // control, so the ambient properties can be read by then.
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* pdwStatus) override
    {
        *pdwStatus = OLEMISC_SETCLIENTSITEFIRST;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override
    {
        *phwnd = m_hWnd;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UIDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT lprcPosRect, LPCRECT) override
    {
        // Only the rectangle is recorded; the child window itself is not moved. The test uses this
        // to see that resizing the host reaches the control.
        m_Rect = *lprcPosRect;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }

    // IDispatch: method 5 fires event 7 with its text argument and 42.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* p) override
    {
        *p = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                     UINT*) override
    {
        // The argument count is tested before rgvarg[0] is read. A wrong id, count or type all
        // give the same error, which is what the call with id 6 in the test runs into.
        if (id != 5 || params->cArgs != 1 || params->rgvarg[0].vt != VT_BSTR) return DISP_E_MEMBERNOTFOUND;
        if (m_pSink != nullptr) {
            // DISPPARAMS holds arguments in reverse, so the handler receives args[1], the text,
            // and then args[0], the number 42.
            VARIANT args[2];
            args[1].vt = VT_BSTR;  // first argument last
            // The string is only lent to the sink. It still belongs to the caller of Invoke, so it
            // is not freed here.
            args[1].bstrVal = params->rgvarg[0].bstrVal;
            args[0].vt = VT_I4;
            args[0].lVal = 42;
            DISPPARAMS event{args, nullptr, 2, 0};
            // The sink runs synchronously, so the parent's handler has finished before the caller
            // gets its result.
            m_pSink->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &event, nullptr, nullptr, nullptr);
        }
        // Callers that want no return value pass null.
        if (result != nullptr) {
            result->vt = VT_I4;
            result->lVal = 1;
        }
        return S_OK;
    }

    // IConnectionPointContainer / IConnectionPoint: one event interface.
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** pp) override
    {
        if (riid != DIID_TestEvents) return CONNECT_E_NOCONNECTION;
        *pp = static_cast<IConnectionPoint*>(this);
        // The connection point is this same object, so the reference goes on the shared count.
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* piid) override
    {
        *piid = DIID_TestEvents;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* pSink, DWORD* pdwCookie) override
    {
        // QueryInterface stores the sink together with its reference. There is room for one sink,
        // so the cookie is a constant and Unadvise has to come before another Advise.
        if (FAILED(pSink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_pSink)))) return E_FAIL;
        *pdwCookie = 1;
        return S_OK;
    }
    // Also IOleObject::Unadvise, which this control never hands out cookies for.
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override
    {
        // The cookie is not compared, since there is only one sink. A repeated call finds null and
        // does nothing.
        if (m_pSink != nullptr) m_pSink->Release();
        m_pSink = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // IProvideClassInfo2
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo**) override { return E_NOTIMPL; }
    // Names the default event interface. With GetClassInfo unimplemented, this is how a host can
    // learn which IID to pass to FindConnectionPoint.
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* pGUID) override
    {
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
        *pGUID = DIID_TestEvents;
        return S_OK;
    }

    // IPersistStreamInit
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* pClsid) override
    {
        *pClsid = CLSID_TestControl;
        return S_OK;
    }
    // S_FALSE means there are no changes to save.
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPSTREAM) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Save(LPSTREAM, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitNew() override { return S_OK; }

private:
    // Starts at 1 for the creator, whose reference CreateInstance gives up.
    ULONG m_Refs = 1;
};
TestControl* TestControl::s_last = nullptr;

// Lives as a member of the test fixture, so its lifetime does not depend on COM. AddRef and
// Release return fixed values and never delete it.
class TestFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = this;
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        if (pOuter != nullptr) return CLASS_E_NOAGGREGATION;
        auto* control = new TestControl;
        const HRESULT hr = control->QueryInterface(riid, ppv);
        // A new control has count 1, QueryInterface raises it to 2, and this leaves 1 for the
        // caller. If the interface was refused, the count falls to 0 here and the control deletes
        // itself.
        control->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// Parent window that stores the arguments of the last event it received for the test to compare.
class CHostWnd : public CWnd {
public:
    CString m_FiredText;
    long m_FiredValue = 0;

protected:
    void OnFired(LPCTSTR text, long value)
    {
        // Copied into the CString because the text pointer need not outlive the call.
        m_FiredText = text;
        m_FiredValue = value;
    }
    DECLARE_EVENTSINK_MAP()
};

// Routes event 7 of the child with id 29741 to OnFired. The id must match the one given to
// CreateControl, and the VTS list must match the handler's parameters in order and type.
BEGIN_EVENTSINK_MAP(CHostWnd, CWnd)
    ON_EVENT(CHostWnd, 29741, 7, OnFired, VTS_BSTR VTS_I4)
END_EVENTSINK_MAP()

class ActiveXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        // Registers the factory for this process only, so creating the control by CLSID works
        // without any registry entry.
        ASSERT_EQ(::CoRegisterClassObject(CLSID_TestControl, &m_Factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                          &m_Cookie),
                  S_OK);
        ASSERT_TRUE(m_Parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    }
    // The class object is revoked while m_Factory still exists, since COM holds a pointer to it
    // until then.
    void TearDown() override
    {
        m_Parent.DestroyWindow();
        ::CoRevokeClassObject(m_Cookie);
    }
    TestFactory m_Factory;
    DWORD m_Cookie = 0;
    CHostWnd m_Parent;
};

TEST_F(ActiveXTest, HostsCallsAndHearsAControl)
{
    CWnd ctrl;
    ASSERT_TRUE(ctrl.CreateControl(CLSID_TestControl, nullptr, WS_VISIBLE, CRect(10, 10, 110, 60), &m_Parent, 29741));
    // CreateControl went through TestFactory, so the newest instance is the one hosted in ctrl.
    TestControl* control = TestControl::s_last;
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(ctrl.GetDlgCtrlID(), 29741);
    EXPECT_EQ(::GetParent(ctrl.m_hWnd), m_Parent.m_hWnd);
    // Three windows are nested: the parent, the one ctrl wraps, and the control's own child inside
    // that.
    EXPECT_EQ(::GetParent(control->m_hWnd), ctrl.m_hWnd);
    EXPECT_TRUE(control->m_UserMode);
    // The control's rectangle is relative to ctrl's window, so its right edge is the width 110 -
    // 10 = 100, not 110.
    EXPECT_EQ(control->m_Rect.right, 100);

    ctrl.MoveWindow(0, 0, 200, 90);
    EXPECT_EQ(control->m_Rect.right, 200);
    EXPECT_EQ(control->m_Rect.bottom, 90);

    long result = 0;
    // VTS_BSTR makes InvokeHelper pass the text as a BSTR, the only type that Invoke accepts. The
    // text then returns through the event, so the comparison below covers the conversion in both
    // directions.
    ctrl.InvokeHelper(5, DISPATCH_METHOD, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_BSTR), "开火");
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(m_Parent.m_FiredText, "开火");
    EXPECT_EQ(m_Parent.m_FiredValue, 42);
    // MFC turns the failed HRESULT into an exception and throws it by pointer.
    EXPECT_THROW(ctrl.InvokeHelper(6, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE)),
                 COleException*);

    // An extra reference keeps the control alive past DestroyWindow, so that its fields can still
    // be read afterwards.
    control->AddRef();
    ctrl.DestroyWindow();
    EXPECT_TRUE(control->m_Closed);
    EXPECT_EQ(control->m_pSite, nullptr);
    EXPECT_EQ(control->m_pSink, nullptr);
    EXPECT_EQ(ctrl.m_pCtrlSite, nullptr);
    // Gives back the test's own reference; control must not be used after this.
    control->Release();
}

TEST_F(ActiveXTest, AnUnknownControlFailsWithoutAWindow)
{
    // No class is registered under this id, so creation fails and must leave neither a window nor
    // a control site behind.
    const CLSID unknown = {0x12345678, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};
    CWnd ctrl;
    EXPECT_FALSE(ctrl.CreateControl(unknown, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &m_Parent, 5));
    EXPECT_EQ(ctrl.m_hWnd, nullptr);
    EXPECT_EQ(ctrl.m_pCtrlSite, nullptr);
    // The same failure when the control is named by a ProgID string instead of a CLSID.
    EXPECT_FALSE(ctrl.CreateControl("Kelmora.NoSuchControl", nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &m_Parent, 5));
    // With no control attached, a call has to throw rather than return quietly.
    EXPECT_THROW(ctrl.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE)),
                 COleException*);
}

}  // namespace
