/*
 * Gives each hosted control a site that answers for two document-host interfaces on top of what
 * MFC's own site offers. The manager creates the site, and QueryExtraInterface hands out one of
 * its two member objects or passes the request to the base class. These members forward identity
 * and reference counting to the site and live exactly as long as it does. Through them the host
 * decides on menus, keys, the external object and message boxes.
 */
#include "ui/win32/CustomControlSite.h"

#include "base/win32/AnsiText.h"
#include "ui/BrowserKeyFilter.h"
#include "ui/win32/ExternalDispatch.h"

#include <new>
#include <string>

namespace {

bool Down(SHORT state)
{
    // The high bit says the key is down; the low bit carries other information and is masked out.
    return (static_cast<USHORT>(state) & 0x8000) != 0;
}


} // namespace

COleControlSite* CCustomOccManager::CreateSite(COleControlContainer* pCtrlCont)
{
    // When memory runs out this returns null instead of throwing.
    return new (std::nothrow) CCustomControlSite(pCtrlCont);
}

// The two members only store the reference to the site, so passing it during construction is
// harmless.
CCustomControlSite::CCustomControlSite(COleControlContainer* pCtrlCont)
    : COleControlSite(pCtrlCont), m_xDocHostUIHandler(*this), m_xDocHostShowUI(*this)
{
}

HRESULT CCustomControlSite::QueryExtraInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IDocHostUIHandler)
        *ppv = static_cast<IDocHostUIHandler*>(&m_xDocHostUIHandler);
    else if (riid == __uuidof(IDocHostShowUI))
        *ppv = static_cast<IDocHostShowUI*>(&m_xDocHostShowUI);
    else
        return COleControlSite::QueryExtraInterface(riid, ppv);
    // Counts the pointer just handed out. The base class's path has returned earlier and does its
    // own counting.
    AddRef();
    return S_OK;
}

// IDocHostUIHandler: identity and counting are the site's.
HRESULT CCustomControlSite::DocHostUIHandler::QueryInterface(REFIID riid, void** ppv)
{
    // COM expects the same IUnknown whichever interface is asked, so the question goes back to the
    // site; a separate count could end apart from the site's.
    return m_Site.QueryInterface(riid, ppv);
}
ULONG CCustomControlSite::DocHostUIHandler::AddRef() { return m_Site.AddRef(); }
ULONG CCustomControlSite::DocHostUIHandler::Release() { return m_Site.Release(); }

HRESULT CCustomControlSite::DocHostUIHandler::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*)
{
    // S_OK tells the browser that the host has dealt with the menu, so it shows none of its own.
    return S_OK;  // no context menu
}

HRESULT CCustomControlSite::DocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    if (pInfo == nullptr)
        return E_POINTER;
    pInfo->dwFlags = DOCHOSTUIFLAG_NO3DBORDER;
    pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

HRESULT CCustomControlSite::DocHostUIHandler::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                                     IOleInPlaceFrame*, IOleInPlaceUIWindow*)
{
    // S_OK means the host provides its own interface, so the browser does not add menus or
    // toolbars.
    return S_OK;
}
HRESULT CCustomControlSite::DocHostUIHandler::HideUI() { return S_OK; }
HRESULT CCustomControlSite::DocHostUIHandler::UpdateUI() { return S_OK; }
HRESULT CCustomControlSite::DocHostUIHandler::EnableModeless(BOOL) { return E_NOTIMPL; }
HRESULT CCustomControlSite::DocHostUIHandler::OnDocWindowActivate(BOOL) { return E_NOTIMPL; }
HRESULT CCustomControlSite::DocHostUIHandler::OnFrameWindowActivate(BOOL) { return E_NOTIMPL; }
HRESULT CCustomControlSite::DocHostUIHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return E_NOTIMPL; }

HRESULT CCustomControlSite::DocHostUIHandler::TranslateAccelerator(LPMSG lpMsg, const GUID*, DWORD)
{
    if (lpMsg == nullptr)
        return S_FALSE;
    kel::BrowserKeyInput in;
    in.message = lpMsg->message;
    in.wParam = lpMsg->wParam;
    // F5 and the letters are read as they are at this instant, Ctrl as it was for the message
    // being handled.
    in.bF5Down = Down(::GetAsyncKeyState(VK_F5));
    in.bCtrlDown = Down(::GetKeyState(VK_CONTROL));
    in.bODown = Down(::GetAsyncKeyState('O'));
    in.bPDown = Down(::GetAsyncKeyState('P'));
    in.bNDown = Down(::GetAsyncKeyState('N'));
    // S_OK means the key has been handled and the browser drops it; S_FALSE lets the browser act
    // on it.
    return kel::SwallowBrowserKey(in) ? S_OK : S_FALSE;
}

HRESULT CCustomControlSite::DocHostUIHandler::GetOptionKeyPath(LPOLESTR* pchKey, DWORD)
{
    // The out pointer is cleared although the call fails, so a caller that reads it anyway finds
    // null and not a stray value.
    if (pchKey != nullptr)
        *pchKey = nullptr;
    return E_NOTIMPL;
}

HRESULT CCustomControlSite::DocHostUIHandler::GetDropTarget(IDropTarget*, IDropTarget** ppDropTarget)
{
    if (ppDropTarget != nullptr)
        *ppDropTarget = nullptr;
    return E_NOTIMPL;
}

HRESULT CCustomControlSite::DocHostUIHandler::GetExternal(IDispatch** ppDispatch)
{
    if (ppDispatch == nullptr)
        return E_POINTER;
    CExternalDispatch& external = TheExternalDispatch();
    // The browser releases the pointer it gets, so a reference is added for it first.
    external.AddRef();
    *ppDispatch = &external;
    return S_OK;
}

HRESULT CCustomControlSite::DocHostUIHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR* ppchURLOut)
{
    // With no replacement given, the browser goes on with the address it had.
    if (ppchURLOut != nullptr)
        *ppchURLOut = nullptr;
    return E_NOTIMPL;
}

HRESULT CCustomControlSite::DocHostUIHandler::FilterDataObject(IDataObject*, IDataObject** ppDORet)
{
    if (ppDORet != nullptr)
        *ppDORet = nullptr;
    return E_NOTIMPL;
}

// IDocHostShowUI
HRESULT CCustomControlSite::DocHostShowUI::QueryInterface(REFIID riid, void** ppv)
{
    return m_Site.QueryInterface(riid, ppv);
}
ULONG CCustomControlSite::DocHostShowUI::AddRef() { return m_Site.AddRef(); }
ULONG CCustomControlSite::DocHostShowUI::Release() { return m_Site.Release(); }

HRESULT CCustomControlSite::DocHostShowUI::ShowMessage(HWND hwnd, LPOLESTR lpstrText, LPOLESTR, DWORD dwType,
                                                       LPOLESTR, DWORD, LRESULT* plResult)
{
    // Always the stop icon; the page's buttons are kept, so confirm() gets
    // the player's answer back.
    const UINT buttons = static_cast<UINT>(dwType) & MB_TYPEMASK;
    // A type of 0x24, yes and no with a question mark, keeps 0x4 for the buttons and becomes 0x14
    // with the stop icon. The page's own caption is ignored.
    const int answer = ::MessageBoxA(hwnd, kel::AnsiFromWide(lpstrText).c_str(), "Custom Browser", buttons | MB_ICONHAND);
    if (plResult != nullptr)
        *plResult = answer;
    // S_OK says the message has been shown, so the browser does not put up a second box.
    return S_OK;
}

HRESULT CCustomControlSite::DocHostShowUI::ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*)
{
    // Reports the help request as handled, so nothing opens.
    return S_OK;
}
