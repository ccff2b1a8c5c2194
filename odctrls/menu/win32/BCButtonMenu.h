// A button's drop menu made of an icon menu: the menu resource's first
// popup, with the chosen look, icon size, bitmap background and a
// toolbar's icons, tracked under the button and handed the owner-draw
// messages the button receives while it is open.
#pragma once

#include <memory>

#include "odctrls/controls/win32/ODButton.h"
#include "odctrls/menu/win32/BCMenu.h"

namespace kel {

class BCButtonMenu : public IODButtonMenu
{
public:
    struct Setup
    {
        UINT nMenuID = 0;
        BOOL bXpLook = TRUE;
        int nIconX = 16;
        int nIconY = 15;
        COLORREF crBitmapBackground = 0xC0C0C0;
        UINT nToolbarID = 0; // 0: no icons
    };

    // The loaded menu, or null when the menu resource is missing (the
    // button then has no menu).
    static std::unique_ptr<BCButtonMenu> Load(const Setup& setup);

    UINT Track(HWND owner, int x, int y) override;
    HMENU Popup() const override;
    bool MeasureItem(MEASUREITEMSTRUCT* pItem) override;
    bool DrawItem(DRAWITEMSTRUCT* pItem) override;
    bool MenuChar(UINT nChar, UINT nFlags, HMENU hMenu, LRESULT* pResult) override;

    BCMenu& Menu() { return m_Menu; }

private:
    BCMenu m_Menu;
};

} // namespace kel
