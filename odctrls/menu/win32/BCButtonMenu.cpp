/*
 * Wraps an icon menu for a button: Load builds and configures it, Track opens its first popup and
 * returns the chosen command, and the message methods pass the owner's messages on to the menu. A
 * null from Load leaves nothing to track.
 */
#include "odctrls/menu/win32/BCButtonMenu.h"

namespace kel {

std::unique_ptr<BCButtonMenu> BCButtonMenu::Load(const Setup& setup)
{
    // These flags are static in BCMenu, so loading one button's menu sets the look of all icon
    // menus.
    BCMenu::s_bXpLookLuna = setup.bXpLook;
    BCMenu::s_bXpLookOther = setup.bXpLook;
    auto menu = std::make_unique<BCButtonMenu>();
    if (!menu->m_Menu.LoadMenu(setup.nMenuID) || menu->m_Menu.GetSubMenuAt(0) == nullptr) return nullptr;
    menu->m_Menu.SetIconSize(setup.nIconX, setup.nIconY);
    menu->m_Menu.SetBitmapBackground(setup.crBitmapBackground);
    // Comes after size and background, because the toolbar bitmap is cut and masked with both.
    if (setup.nToolbarID != 0) menu->m_Menu.LoadToolbar(setup.nToolbarID);
    return menu;
}

UINT BCButtonMenu::Track(HWND owner, int x, int y)
{
    BCMenu* popup = m_Menu.GetSubMenuAt(0);
    if (popup == nullptr) return 0;
    return static_cast<UINT>(::TrackPopupMenu(popup->GetSafeHmenu(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                              x, y, 0, owner, nullptr));
}

HMENU BCButtonMenu::Popup() const
{
    BCMenu* popup = const_cast<BCMenu&>(m_Menu).GetSubMenuAt(0);
    return popup != nullptr ? popup->GetSafeHmenu() : nullptr;
}

bool BCButtonMenu::MeasureItem(MEASUREITEMSTRUCT* pItem)
{
    return m_Menu.HandleOwnerMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(pItem), nullptr);
}

bool BCButtonMenu::DrawItem(DRAWITEMSTRUCT* pItem)
{
    return m_Menu.HandleOwnerMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(pItem), nullptr);
}

bool BCButtonMenu::MenuChar(UINT nChar, UINT nFlags, HMENU hMenu, LRESULT* pResult)
{
    return m_Menu.HandleOwnerMessage(WM_MENUCHAR, MAKEWPARAM(nChar, nFlags), reinterpret_cast<LPARAM>(hMenu),
                                     pResult);
}

} // namespace kel
