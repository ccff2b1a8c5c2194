// The buttons: push buttons (default, disabled, flat), a check box and a
// radio button in both states.
#include "odctrls/controls/win32/ODButton.h"
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

// The window is made before the reference is returned, so callers can chain EnableWindow, SetFlat
// or SetCheck, which act on an existing window. The page owns the button; the reference holds
// until the page goes.
CODButton& Button(GalleryPage& page, const CRect& rect, const char* text, DWORD type)
{
    auto& button = page.Add<CODButton>();
    button.Create(text, WS_CHILD | WS_VISIBLE | type, rect, &page, page.NextId());
    return button;
}

// Returns an empty list: this family is there to be looked at in the screenshot and asks for no
// particular pixel.
std::vector<Sample> Build(GalleryPage& page)
{
    std::vector<Sample> samples;
    Button(page, CRect(10, 10, 110, 40), "OK", BS_DEFPUSHBUTTON);
    Button(page, CRect(120, 10, 220, 40), "Cancel", BS_PUSHBUTTON);
    Button(page, CRect(230, 10, 330, 40), "Disabled", BS_PUSHBUTTON).EnableWindow(FALSE);
    Button(page, CRect(340, 10, 440, 40), "Flat", BS_PUSHBUTTON).SetFlat(TRUE);
    Button(page, CRect(10, 50, 150, 74), "Checked", BS_AUTOCHECKBOX).SetCheck(BST_CHECKED);
    Button(page, CRect(160, 50, 300, 74), "Unchecked", BS_AUTOCHECKBOX);
    Button(page, CRect(10, 84, 150, 108), "Chosen", BS_AUTORADIOBUTTON).SetCheck(BST_CHECKED);
    Button(page, CRect(160, 84, 300, 108), "Not chosen", BS_AUTORADIOBUTTON);
    return samples;
}

// Its initialiser does the registering during static initialisation; the value itself is not read
// here.
const bool g_registered = RegisterFamily(Family{"buttons", SIZE{450, 118}, &Build});

} // namespace

} // namespace kel::gallery
