/*
 * Hosts ActiveX controls inside CWnd windows. CWnd::CreateControl makes a site, which creates the
 * host window, then the control, initialises it, activates it in place and connects its events.
 * Calls from the program go through the site's dispatch driver; events come back through EventSink
 * to the site and on to the parent window. The control calls the site's OLE interfaces while it is
 * being activated, so the site's fields must be set in the order used here. Close undoes the
 * connections and runs its work once.
 */
#include <afxdisp.h>

#include <memory>

namespace {

COccManager g_defaultOccManager;
// Stays null until AfxEnableControlContainer is called; CWnd::CreateControl calls it on demand.
COccManager* g_pOccManager = nullptr;

// OLE is started once per thread that hosts controls.
void EnsureOleInitialized()
{
    static thread_local bool started = false;
    if (!started) {
        const HRESULT hr = ::OleInitialize(nullptr);
        // RPC_E_CHANGED_MODE means that COM already runs on this thread in another threading mode,
        // which is accepted. After other failures the flag stays false, so the next control tries
        // again.
        started = SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
    }
}

// Takes the pointer by reference so that the caller's own copy becomes null and a repeated call
// does nothing.
template <class T>
void SafeRelease(T*& p)
{
    if (p != nullptr) {
        p->Release();
        p = nullptr;
    }
}

// The default source (event) interface of a control, from its class info.
bool FindEventInterface(IUnknown* pControl, IID& iid)
{
    // The newer interface gives the event interface's identifier directly. If it is absent or
    // fails, the type information is searched instead.
    IProvideClassInfo2* pInfo2 = nullptr;
    if (SUCCEEDED(pControl->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&pInfo2)))) {
        const HRESULT hr = pInfo2->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &iid);
        pInfo2->Release();
        if (SUCCEEDED(hr)) return true;
    }
    IProvideClassInfo* pInfo = nullptr;
    if (FAILED(pControl->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&pInfo)))) return false;
    ITypeInfo* pClassInfo = nullptr;
    const HRESULT hr = pInfo->GetClassInfo(&pClassInfo);
    pInfo->Release();
    if (FAILED(hr) || pClassInfo == nullptr) return false;
    bool found = false;
    TYPEATTR* pAttr = nullptr;
    if (SUCCEEDED(pClassInfo->GetTypeAttr(&pAttr))) {
        // An interface must be both default (1) and source (2): flags of 2 give 2, not 3, and are
        // skipped, while 7 masks to 3 and is taken. GetRefTypeInfo comes last in the test, so a
        // skipped entry leaves no pEvents to release.
        for (UINT i = 0; i < pAttr->cImplTypes && !found; ++i) {
            int flags = 0;
            HREFTYPE ref = 0;
            ITypeInfo* pEvents = nullptr;
            if (FAILED(pClassInfo->GetImplTypeFlags(i, &flags)) ||
                (flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) !=
                    (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE) ||
                FAILED(pClassInfo->GetRefTypeOfImplType(i, &ref)) ||
                FAILED(pClassInfo->GetRefTypeInfo(ref, &pEvents)))
                continue;
            TYPEATTR* pEventAttr = nullptr;
            if (SUCCEEDED(pEvents->GetTypeAttr(&pEventAttr))) {
                iid = pEventAttr->guid;
                found = true;
                pEvents->ReleaseTypeAttr(pEventAttr);
            }
            pEvents->Release();
        }
        pClassInfo->ReleaseTypeAttr(pAttr);
    }
    pClassInfo->Release();
    return found;
}

}  // namespace

// The object the control fires its events at.
class COleControlSite::EventSink final : public IDispatch {
public:
    EventSink(COleControlSite* pSite, REFIID iid) : m_pSite(pSite), m_Iid(iid) {}
    // The control may hold its reference to the sink longer than the site lives. After this call,
    // late events end in Invoke with S_OK.
    void Detach() { m_pSite = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        // The event interface is a dispatch interface, so a control that asks for it by its own
        // identifier gets the same IDispatch pointer.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == m_Iid) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG n = --m_nRefs;
        if (n == 0) delete this;
        return n;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override
    {
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** pp) override
    {
        *pp = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* pDispParams, VARIANT*,
                                     EXCEPINFO*, UINT*) override
    {
        // Stands in for missing parameters, so the site's handler always gets a valid structure.
        DISPPARAMS none{};
        return m_pSite != nullptr ? m_pSite->OnEvent(dispid, pDispParams != nullptr ? pDispParams : &none) : S_OK;
    }

private:
    COleControlSite* m_pSite;
    IID m_Iid;
    // Starts with the reference of the site that created the sink; DisconnectEvents gives it up.
    ULONG m_nRefs = 1;
};

COleControlSite* COccManager::CreateSite(COleControlContainer* pCtrlCont) { return new COleControlSite(pCtrlCont); }

void AfxEnableControlContainer(COccManager* pOccManager)
{
    g_pOccManager = pOccManager != nullptr ? pOccManager : &g_defaultOccManager;
}

// The site takes ownership of pCtrlCont, and its destructor deletes it.
COleControlSite::COleControlSite(COleControlContainer* pCtrlCont) : m_pCtrlCont(pCtrlCont) {}

COleControlSite::~COleControlSite()
{
    // Does nothing if WM_DESTROY has already closed the site.
    Close();
    delete m_pCtrlCont;
}

CRect COleControlSite::HostClientRect() const
{
    CRect rc;
    if (m_pWndCtrl != nullptr && m_pWndCtrl->m_hWnd != nullptr) ::GetClientRect(m_pWndCtrl->m_hWnd, &rc);
    return rc;
}

BOOL COleControlSite::CreateControl(CWnd* pWndCtrl, REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle,
                                    const RECT& rect, UINT nID)
{
    EnsureOleInitialized();
    CWnd* pParent = m_pCtrlCont != nullptr ? m_pCtrlCont->m_pWnd : nullptr;
    // Set before activation, because GetWindow, GetWindowContext and HostClientRect read it when
    // the control calls back.
    m_pWndCtrl = pWndCtrl;
    m_nID = nID;
    // The host must be a child window whatever style the caller gives. For example, WS_POPUP with
    // WS_VISIBLE (0x90000000) becomes 0x52000000. WS_CLIPCHILDREN keeps the host from painting
    // over the control's window.
    if (!pWndCtrl->CreateEx(0, AfxRegisterWndClass(0), lpszWindowName,
                            (dwStyle & ~WS_POPUP) | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID))
        return FALSE;

    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IOleObject,
                                    reinterpret_cast<void**>(&m_pObject));
    if (FAILED(hr)) {
        TRACE("CreateControl: the control class is not available (0x%08lX)", static_cast<unsigned long>(hr));
        return FALSE;
    }
    DWORD misc = 0;
    m_pObject->GetMiscStatus(DVASPECT_CONTENT, &misc);
    // Some controls read ambient properties while they initialise and set this flag to get their
    // site before InitNew. The others get it afterwards, below.
    const bool siteFirst = (misc & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (siteFirst) m_pObject->SetClientSite(this);

    IPersistStreamInit* pStreamInit = nullptr;
    IPersistStorage* pStorage = nullptr;
    // Stream initialisation is preferred, and storage is the fallback. A control with neither
    // interface goes on uninitialised, since hr still holds the success of CoCreateInstance.
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pStreamInit)))) {
        hr = pStreamInit->InitNew();
        pStreamInit->Release();
    } else if (SUCCEEDED(m_pObject->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&pStorage)))) {
        IStorage* pStg = nullptr;
        // Without a name this makes a temporary file, which is deleted on its last release. The
        // control can keep it alive with a reference of its own after pStg is released here.
        hr = ::StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_DELETEONRELEASE,
                                0, &pStg);
        if (SUCCEEDED(hr)) {
            hr = pStorage->InitNew(pStg);
            pStg->Release();
        }
        pStorage->Release();
    }
    if (FAILED(hr)) {
        TRACE("CreateControl: the control did not initialise (0x%08lX)", static_cast<unsigned long>(hr));
        Close();
        return FALSE;
    }
    if (!siteFirst) m_pObject->SetClientSite(this);

    CRect rcClient = HostClientRect();
    // During this call the control calls back into the site, for example for its window and
    // rectangles, so the host window and the client site must already be in place.
    hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, pWndCtrl->m_hWnd, &rcClient);
    if (FAILED(hr)) {
        TRACE("CreateControl: in-place activation failed (0x%08lX)", static_cast<unsigned long>(hr));
        Close();
        return FALSE;
    }
    // OnInPlaceActivate may have fetched the pointer during DoVerb; asking again would overwrite
    // it and lose a reference.
    if (m_pInPlaceObject == nullptr)
        m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_pInPlaceObject));
    if (m_pInPlaceObject != nullptr) m_pInPlaceObject->SetObjectRects(&rcClient, &rcClient);

    // The driver takes over this reference (TRUE) and gives it up when Close calls
    // ReleaseDispatch.
    LPDISPATCH pDispatch = nullptr;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch))))
        m_DispDriver.AttachDispatch(pDispatch, TRUE);
    // Events are optional: a control without an event interface still counts as created. Events
    // fired during activation come before the connection and do not reach the parent.
    ConnectEvents();
    return TRUE;
}

void COleControlSite::ConnectEvents()
{
    IID iid{};
    if (m_pObject == nullptr || !FindEventInterface(m_pObject, iid)) return;
    IConnectionPointContainer* pContainer = nullptr;
    if (FAILED(m_pObject->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer))))
        return;
    if (SUCCEEDED(pContainer->FindConnectionPoint(iid, &m_pEventPoint))) {
        m_pEventSink = new EventSink(this, iid);
        // On failure the cookie goes back to 0, which tells DisconnectEvents that there is nothing
        // to unadvise. The sink stays until DisconnectEvents releases it.
        if (FAILED(m_pEventPoint->Advise(m_pEventSink, &m_dwEventCookie))) {
            m_dwEventCookie = 0;
            SafeRelease(m_pEventPoint);
        }
    }
    pContainer->Release();
}

void COleControlSite::DisconnectEvents()
{
    // Unadvise needs the connection point, so it comes before the release. The sink is detached
    // before its release because the control may still hold a reference to it.
    if (m_pEventPoint != nullptr && m_dwEventCookie != 0) m_pEventPoint->Unadvise(m_dwEventCookie);
    m_dwEventCookie = 0;
    SafeRelease(m_pEventPoint);
    if (m_pEventSink != nullptr) {
        m_pEventSink->Detach();
        m_pEventSink->Release();
        m_pEventSink = nullptr;
    }
}

void COleControlSite::Close()
{
    if (m_bClosed) return;
    // Set before the work starts, because the calls below can lead back here, and both WM_DESTROY
    // and the destructor call Close.
    m_bClosed = true;
    DisconnectEvents();
    m_DispDriver.ReleaseDispatch();
    // The control leaves its in-place state before the pointers are released and before the object
    // itself is closed.
    if (m_pInPlaceObject != nullptr) m_pInPlaceObject->InPlaceDeactivate();
    SafeRelease(m_pActiveObject);
    SafeRelease(m_pInPlaceObject);
    if (m_pObject != nullptr) {
        m_pObject->Close(OLECLOSE_NOSAVE);
        // Makes the control drop its reference to the site; otherwise site and control would go on
        // holding each other.
        m_pObject->SetClientSite(nullptr);
    }
    SafeRelease(m_pObject);
}

void COleControlSite::OnHostMessage(UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_SIZE:
        // Sizes that arrive before activation are ignored; CreateControl passes the current
        // rectangle itself once the control is active.
        if (m_pInPlaceObject != nullptr) {
            const CRect rc = HostClientRect();
            m_pInPlaceObject->SetObjectRects(&rc, &rc);
        }
        break;
    case WM_DESTROY:
        // The control is closed while its host window still exists.
        Close();
        break;
    default:
        break;
    }
}

HRESULT COleControlSite::OnEvent(DISPID dispid, DISPPARAMS* pDispParams)
{
    // Events go to the parent of the host window, marked with the control's ID; without a parent
    // they are dropped.
    CWnd* pParent = m_pCtrlCont != nullptr ? m_pCtrlCont->m_pWnd : nullptr;
    if (pParent == nullptr) return S_OK;
    // A C++ exception must not pass through the control's COM code, so it is logged and the
    // control gets S_OK.
    try {
        pParent->OnEvent(m_nID, dispid, pDispParams);
    } catch (...) {
        TRACE("[exception] in the handler of event %ld of control %u", static_cast<long>(dispid), m_nID);
    }
    return S_OK;
}

// Extension point for interfaces that QueryInterface does not know. An override must add the
// reference itself, because its result is returned without passing the AddRef there.
HRESULT COleControlSite::QueryExtraInterface(REFIID, void** ppv)
{
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleControlSite::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    // The site inherits several interfaces, so the cast picks the matching base. IUnknown always
    // comes from IOleClientSite, as COM requires one identity pointer per object.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite)
        *ppv = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
        *ppv = static_cast<IOleInPlaceSite*>(this);
    else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame)
        *ppv = static_cast<IOleInPlaceFrame*>(this);
    else if (riid == IID_IOleControlSite)
        *ppv = static_cast<IOleControlSite*>(this);
    else if (riid == IID_IDispatch)
        *ppv = static_cast<IDispatch*>(this);
    else
        return QueryExtraInterface(riid, ppv);
    AddRef();
    return S_OK;
}

// The site belongs to its window object; the control's references do not
// decide its lifetime, only the host's final Release does.
ULONG COleControlSite::AddRef() { return ++m_nRefs; }

ULONG COleControlSite::Release()
{
    const ULONG n = --m_nRefs;
    if (n == 0) delete this;
    return n;
}

HRESULT COleControlSite::SaveObject() { return S_OK; }

HRESULT COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    *ppmk = nullptr;
    return E_NOTIMPL;
}

HRESULT COleControlSite::GetContainer(IOleContainer** ppContainer)
{
    *ppContainer = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleControlSite::ShowObject() { return S_OK; }
HRESULT COleControlSite::OnShowWindow(BOOL) { return S_OK; }
HRESULT COleControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }

HRESULT COleControlSite::GetWindow(HWND* phwnd)
{
    *phwnd = m_pWndCtrl != nullptr ? m_pWndCtrl->m_hWnd : nullptr;
    return *phwnd != nullptr ? S_OK : E_FAIL;
}

HRESULT COleControlSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
HRESULT COleControlSite::CanInPlaceActivate() { return S_OK; }

HRESULT COleControlSite::OnInPlaceActivate()
{
    // Called from inside DoVerb. The check keeps a pointer that is already held, so no reference
    // is lost.
    if (m_pInPlaceObject == nullptr && m_pObject != nullptr)
        m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_pInPlaceObject));
    return S_OK;
}

HRESULT COleControlSite::OnUIActivate() { return S_OK; }

HRESULT COleControlSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                          LPRECT lprcPosRect, LPRECT lprcClipRect,
                                          LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (ppFrame != nullptr) {
        *ppFrame = static_cast<IOleInPlaceFrame*>(this);
        // The caller receives a counted interface pointer and must release it.
        AddRef();
    }
    // A null document window tells the control that the frame and document windows are the same.
    if (ppDoc != nullptr) *ppDoc = nullptr;
    const CRect rc = HostClientRect();
    // Position and clipping are both the host's whole client area, so the control fills its host
    // window.
    if (lprcPosRect != nullptr) *lprcPosRect = rc;
    if (lprcClipRect != nullptr) *lprcClipRect = rc;
    if (lpFrameInfo != nullptr) {
        lpFrameInfo->fMDIApp = FALSE;
        HWND hWnd = m_pWndCtrl != nullptr ? m_pWndCtrl->m_hWnd : nullptr;
        lpFrameInfo->hwndFrame = hWnd != nullptr ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

HRESULT COleControlSite::Scroll(SIZE) { return E_NOTIMPL; }
HRESULT COleControlSite::OnUIDeactivate(BOOL) { return S_OK; }
HRESULT COleControlSite::OnInPlaceDeactivate() { return S_OK; }
HRESULT COleControlSite::DiscardUndoState() { return E_NOTIMPL; }
HRESULT COleControlSite::DeactivateAndUndo() { return E_NOTIMPL; }

HRESULT COleControlSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    // Grants whatever rectangle the control asks for; the host window itself keeps its size.
    if (m_pInPlaceObject != nullptr && lprcPosRect != nullptr)
        m_pInPlaceObject->SetObjectRects(lprcPosRect, lprcPosRect);
    return S_OK;
}

// The site offers no room for toolbars, so this call and the next two refuse border space.
HRESULT COleControlSite::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
HRESULT COleControlSite::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
HRESULT COleControlSite::SetBorderSpace(LPCBORDERWIDTHS) { return OLE_E_INVALIDRECT; }

HRESULT COleControlSite::SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR)
{
    // The new object is counted before the old one is released, so setting the same object again
    // cannot destroy it. Null just clears the field.
    if (pActiveObject != nullptr) pActiveObject->AddRef();
    SafeRelease(m_pActiveObject);
    m_pActiveObject = pActiveObject;
    return S_OK;
}

HRESULT COleControlSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
HRESULT COleControlSite::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
HRESULT COleControlSite::RemoveMenus(HMENU) { return E_NOTIMPL; }
HRESULT COleControlSite::SetStatusText(LPCOLESTR) { return S_OK; }
HRESULT COleControlSite::EnableModeless(BOOL) { return S_OK; }
// S_FALSE reports that the site did not use the key.
HRESULT COleControlSite::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

HRESULT COleControlSite::OnControlInfoChanged() { return S_OK; }
HRESULT COleControlSite::LockInPlaceActive(BOOL) { return S_OK; }

HRESULT COleControlSite::GetExtendedControl(IDispatch** ppDisp)
{
    *ppDisp = nullptr;
    return E_NOTIMPL;
}

HRESULT COleControlSite::TransformCoords(POINTL*, POINTF*, DWORD) { return E_NOTIMPL; }
HRESULT COleControlSite::TranslateAccelerator(MSG*, DWORD) { return S_FALSE; }
HRESULT COleControlSite::OnFocus(BOOL) { return S_OK; }
HRESULT COleControlSite::ShowPropertyFrame() { return E_NOTIMPL; }

HRESULT COleControlSite::GetTypeInfoCount(UINT* pctinfo)
{
    *pctinfo = 0;
    return S_OK;
}

HRESULT COleControlSite::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    *ppTInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT COleControlSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT COleControlSite::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* pVarResult,
                                EXCEPINFO*, UINT*)
{
    // Callers read ambient properties here, so without a place for the result there is nothing to
    // do.
    if (pVarResult == nullptr) return S_OK;
    ::VariantInit(pVarResult);
    switch (dispIdMember) {
    // True tells the control that it is running, not being designed.
    case DISPID_AMBIENT_USERMODE:
        pVarResult->vt = VT_BOOL;
        pVarResult->boolVal = VARIANT_TRUE;
        return S_OK;
    // False for these means a live user interface and no design-time hatching or grab handles.
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
        pVarResult->vt = VT_BOOL;
        pVarResult->boolVal = VARIANT_FALSE;
        return S_OK;
    case DISPID_AMBIENT_LOCALEID:
        pVarResult->vt = VT_I4;
        pVarResult->lVal = static_cast<LONG>(::GetUserDefaultLCID());
        return S_OK;
    default:
        // Tells the control that the site lacks this ambient property.
        return DISP_E_MEMBERNOTFOUND;
    }
}

// CWnd's side of control hosting.

BOOL CWnd::CreateControl(REFCLSID clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, CFile*, BOOL, BSTR)
{
    // A CWnd hosts at most one control and must not have a window yet, since the site creates the
    // host window for it.
    if (m_hWnd != nullptr || m_pCtrlSite != nullptr) return FALSE;
    if (g_pOccManager == nullptr) AfxEnableControlContainer();
    COleControlSite* pSite = g_pOccManager->CreateSite(new COleControlContainer(pParentWnd));
    if (pSite == nullptr) return FALSE;
    // Stored before creation so that the failure path can release the site even when no host
    // window was made.
    m_pCtrlSite = pSite;
    if (!pSite->CreateControl(this, clsid, pszWindowName, dwStyle, rect, nID)) {
        // Taking the host window down also releases the site.
        if (m_hWnd != nullptr) DestroyWindow();
        if (m_pCtrlSite != nullptr) {
            m_pCtrlSite->Release();
            m_pCtrlSite = nullptr;
        }
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::CreateControl(LPCTSTR pszClass, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrLicKey)
{
    CLSID clsid{};
    BSTR name = CString(pszClass).AllocSysString();
    // A leading brace marks a class identifier in text form; other names are looked up as a
    // ProgID.
    HRESULT hr = name[0] == L'{' ? ::CLSIDFromString(name, &clsid) : ::CLSIDFromProgID(name, &clsid);
    ::SysFreeString(name);
    if (FAILED(hr)) return FALSE;
    return CreateControl(clsid, pszWindowName, dwStyle, rect, pParentWnd, nID, pPersist, bStorage, bstrLicKey);
}

void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...)
{
    if (m_pCtrlSite == nullptr) AfxThrowOleException(E_UNEXPECTED);
    va_list args;
    va_start(args, pbParamInfo);
    // The catch is there so that va_end runs on the error path too, before the exception goes on
    // to the caller.
    try {
        m_pCtrlSite->m_DispDriver.InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    if (m_pCtrlSite == nullptr) AfxThrowOleException(E_UNEXPECTED);
    m_pCtrlSite->m_DispDriver.GetProperty(dwDispID, vtProp, pvProp);
}

void CWnd::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    if (m_pCtrlSite == nullptr) AfxThrowOleException(E_UNEXPECTED);
    // The parameter list is one type byte and a closing zero: VT_I4 (3) gives {3, 0}. VT_BSTR is
    // replaced by the library's own string type VT_BSTRA.
    BYTE paramInfo[2] = {static_cast<BYTE>(vtProp == VT_BSTR ? VT_BSTRA : vtProp), 0};
    va_list args;
    va_start(args, vtProp);
    try {
        // Object properties are assigned by reference, other types by value. VT_EMPTY and the null
        // pointer mean that no result is wanted.
        m_pCtrlSite->m_DispDriver.InvokeHelperV(
            dwDispID, vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr,
            paramInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}
