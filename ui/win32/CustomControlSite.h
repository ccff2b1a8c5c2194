// The program's own sites for hosted ActiveX controls: the application hands
// a CCustomOccManager to AfxEnableControlContainer, and every control the
// program hosts (the web pages of the shop, help, advert and tips) gets a
// CCustomControlSite. A hosted browser finds the two document-host
// interfaces on it: no context menu, no 3-D border, some keys kept from the
// page, window.external, and the page's message boxes titled
// "Custom Browser".
#pragma once

#include <afxdisp.h>
#include <mshtmhst.h>

class CCustomControlSite : public COleControlSite
{
public:
    explicit CCustomControlSite(COleControlContainer* pCtrlCont);

    class DocHostUIHandler final : public IDocHostUIHandler
    {
    public:
        explicit DocHostUIHandler(CCustomControlSite& site) : m_Site(site) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override;
        HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* pInfo) override;
        HRESULT STDMETHODCALLTYPE ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                         IOleInPlaceUIWindow*) override;
        HRESULT STDMETHODCALLTYPE HideUI() override;
        HRESULT STDMETHODCALLTYPE UpdateUI() override;
        HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override;
        HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override;
        HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override;
        HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override;
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG lpMsg, const GUID*, DWORD) override;
        HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* pchKey, DWORD) override;
        HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget*, IDropTarget** ppDropTarget) override;
        HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** ppDispatch) override;
        HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD, LPWSTR, LPWSTR* ppchURLOut) override;
        HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject*, IDataObject** ppDORet) override;

    private:
        CCustomControlSite& m_Site;
    };

    class DocHostShowUI final : public IDocHostShowUI
    {
    public:
        explicit DocHostShowUI(CCustomControlSite& site) : m_Site(site) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE ShowMessage(HWND hwnd, LPOLESTR lpstrText, LPOLESTR, DWORD dwType, LPOLESTR,
                                              DWORD, LRESULT* plResult) override;
        HRESULT STDMETHODCALLTYPE ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) override;

    private:
        CCustomControlSite& m_Site;
    };

protected:
    HRESULT QueryExtraInterface(REFIID riid, void** ppv) override;

private:
    DocHostUIHandler m_xDocHostUIHandler;
    DocHostShowUI m_xDocHostShowUI;
};

class CCustomOccManager : public COccManager
{
public:
    COleControlSite* CreateSite(COleControlContainer* pCtrlCont) override;
};
