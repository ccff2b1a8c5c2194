/*
 * Ties menu handles to the CMenu objects that own them, through the handle map. A menu enters by
 * Attach, as in LoadMenu, and leaves by Detach, which hands it back without destroying it.
 */
#include <afxwin.h>

#include "HandleMap.h"

namespace {
using MenuMap = kelmfc::HandleMap<CMenu, HMENU, &CMenu::m_hMenu>;
}

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu) { return MenuMap::FromHandle(hMenu); }

void CMenu::DeleteTempMap() { MenuMap::DeleteTemp(); }

BOOL CMenu::Attach(HMENU hNewMenu)
{
    // A menu already held is kept and the new one refused, so call Detach or DestroyMenu first.
    if (hNewMenu == nullptr || m_hMenu != nullptr) return FALSE;
    if (!MenuMap::SetPermanent(hNewMenu, this)) return FALSE;
    m_hMenu = hNewMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != nullptr) MenuMap::RemovePermanent(hMenu, this);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) { return Attach(::LoadMenu(AfxGetResourceHandle(), lpszResourceName)); }

BOOL CMenu::DestroyMenu()
{
    HMENU hMenu = Detach();
    return hMenu != nullptr && ::DestroyMenu(hMenu);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // With TPM_RETURNCMD in nFlags the result is the chosen command's identifier, or 0 for none.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, kelmfc::SafeHwnd(pWnd), lpRect);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
