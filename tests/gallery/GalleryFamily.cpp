/*
 * Keeps the process-wide list of families, filled by static initialisers and read back through
 * Families(), and gives the pages their teardown and coordinate mapping.
 */
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

// Built on first use, so a family registering from another file's static initialiser finds it
// ready, whatever order the files initialise in.
std::vector<Family>& Registry()
{
    static std::vector<Family> families;
    return families;
}

} // namespace

// The handle check skips a control whose window already went with its parent's.
GalleryPage::~GalleryPage()
{
    // The controls go before the page's window.
    for (auto& control : m_Controls)
        if (control->GetSafeHwnd() != nullptr)
            control->DestroyWindow();
    m_Controls.clear();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

RECT PlaceOf(CWnd& page, CWnd& child)
{
    RECT rect;
    ::GetWindowRect(child.GetSafeHwnd(), &rect);
    ::MapWindowPoints(nullptr, page.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool RegisterFamily(const Family& family)
{
    Registry().push_back(family);
    return true;
}

const std::vector<Family>& Families()
{
    return Registry();
}

} // namespace kel::gallery
