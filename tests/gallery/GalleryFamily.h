// The control gallery: one window per family of owner-draw controls, laid
// out with the generated skin in their states so a screenshot shows the
// whole family at once. A family registers itself from its own file with
// a builder that places its controls on the page and the pixel samples
// the screenshot must show.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

namespace kel::gallery {

// A pixel the screenshot must show, in page coordinates, or (with a
// non-empty area) a colour some pixel of the area must show, as text does,
// or (absent) a colour no pixel of the area may show; each channel may be
// off by the tolerance (gradients).
struct Sample
{
    int x = 0;
    int y = 0;
    COLORREF color = 0;
    int tolerance = 0;
    std::string what;
    RECT area = {0, 0, 0, 0};
    bool absent = false;
};

inline Sample At(int x, int y, COLORREF color, int tolerance, const char* what)
{
    return Sample{x, y, color, tolerance, what, RECT{0, 0, 0, 0}};
}

inline Sample Somewhere(const RECT& area, COLORREF color, const char* what, int tolerance = 0)
{
    return Sample{area.left, area.top, color, tolerance, what, area};
}

inline Sample Nowhere(const RECT& area, COLORREF color, const char* what)
{
    return Sample{area.left, area.top, color, 0, what, area, true};
}

// The skin's key colour: wherever it shows, a picture was drawn without
// the key it was made for.
constexpr COLORREF kSkinKey = RGB(255, 0, 255);

// A child's rectangle in the page's coordinates.
RECT PlaceOf(CWnd& page, CWnd& child);

// The window a family lays its controls on; it owns them.
class GalleryPage : public CWnd
{
public:
    // The control, owned by the page from now on.
    template <class T>
    T& Own(std::unique_ptr<T> control)
    {
        T& ref = *control;
        m_Controls.push_back(std::move(control));
        return ref;
    }
    template <class T>
    T& Add()
    {
        return Own(std::make_unique<T>());
    }
    // A fresh child id for the next control.
    UINT NextId() { return m_nNextId++; }

    ~GalleryPage() override;

private:
    std::vector<std::unique_ptr<CWnd>> m_Controls;
    UINT m_nNextId = 1000;
};

struct Family
{
    std::string name;
    SIZE size = {0, 0};
    // Places the controls; returns what the screenshot must show.
    std::vector<Sample> (*build)(GalleryPage& page) = nullptr;
    // The page is read from the screen, with the top-level windows over it
    // (tips), instead of from its own window.
    bool fromScreen = false;
};

// Adds a family; returns true so it can initialise a static.
bool RegisterFamily(const Family& family);
const std::vector<Family>& Families();

} // namespace kel::gallery
