// Scroll-bar containers around scroll controls: one whose surface is larger
// than it both ways, scrolled to its far corner, with the size grip between
// its bars; one that only needs the horizontal bar.
#include "odctrls/controls/win32/ODScrollCtrl.h"
#include "odctrls/controls/win32/SBContainerWnd.h"
#include "tests/gallery/GalleryFamily.h"
#include "base/win32/GdiHandles.h"

namespace kel::gallery {

namespace {

constexpr COLORREF kPaper = RGB(250, 245, 225);
constexpr COLORREF kFarCorner = RGB(230, 120, 30);
constexpr COLORREF kSkinDark = RGB(30, 50, 90); // the face of the bar skin's dark pictures
constexpr int kFarX = 500;
constexpr int kFarY = 300;

// A surface on paper with its far corner (from kFarX, kFarY on) in orange.
class CSurface : public CODScrollCtrl
{
protected:
    void OnDraw(CDC* pDC) override
    {
        const HDC dc = pDC->GetSafeHdc();
        const CSize total = GetTotalSize();
        Fill(dc, RECT{0, 0, total.cx, total.cy}, kPaper);
        Fill(dc, RECT{kFarX, kFarY, total.cx, total.cy}, kFarCorner);
    }

private:
    static void Fill(HDC dc, const RECT& rect, COLORREF color)
    {
        kel::BrushHandle brush(::CreateSolidBrush(color));
        ::FillRect(dc, &rect, brush.Get());
    }
};

// A container at rect wrapping a surface of the given total size.
CSBContainerWnd& Wrap(GalleryPage& page, const CRect& rect, SIZE total)
{
    auto& container = page.Add<CSBContainerWnd>();
    container.Create(rect, &page, page.NextId(), WS_CHILD | WS_VISIBLE);
    auto& surface = page.Add<CSurface>();
    surface.Create(WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), rect.Size()), &container, page.NextId());
    container.m_pChild = &surface;
    surface.SetScrollSizes(MM_TEXT, total);
    return container;
}

std::vector<Sample> BuildScroll(GalleryPage& page)
{
    std::vector<Sample> samples;
    // 200x120 over 600x400: both bars of 13, the surface in 187x107.
    auto& both = Wrap(page, CRect(10, 10, 210, 130), SIZE{600, 400});
    // The bars' scrolling reaches the surface through the container.
    both.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    both.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    // Scrolled to (413, 293): the orange starts at (87, 7) of the surface.
    samples.push_back(At(10 + 150, 10 + 50, kFarCorner, 8, "far corner of the scrolled surface"));
    samples.push_back(At(10 + 20, 10 + 3, kPaper, 8, "paper left of and above the far corner"));
    // The pages are those of the surface the bars leave, so the last pixels
    // scroll into view: orange from (87, 7), not from (100, 20).
    samples.push_back(At(10 + 90, 10 + 10, kFarCorner, 8, "far corner scrolled fully into view"));
    samples.push_back(At(10 + 193, 10 + 113, kSkinDark, 8, "size grip between the bars"));
    samples.push_back(Somewhere(RECT{10, 10 + 107, 10 + 187, 10 + 120}, kSkinDark, "horizontal bar's skin", 8));
    samples.push_back(Somewhere(RECT{10 + 187, 10, 10 + 200, 10 + 107}, kSkinDark, "vertical bar's skin", 8));
    // The bars stretch their pieces opaque: the key colour of a piece's
    // corner would run along the channel's edges.
    samples.push_back(Nowhere(RECT{10, 10 + 107, 10 + 200, 10 + 120}, kSkinKey, "horizontal bar and size grip"));
    samples.push_back(Nowhere(RECT{10 + 187, 10, 10 + 200, 10 + 107}, kSkinKey, "vertical bar"));

    // 200x120 over 600x100: the surface keeps the full height less the
    // horizontal bar, and no vertical bar takes its right edge.
    Wrap(page, CRect(230, 10, 430, 130), SIZE{600, 100});
    samples.push_back(At(230 + 195, 10 + 50, kPaper, 8, "surface at the right edge without a vertical bar"));
    samples.push_back(At(230 + 195, 10 + 113, kSkinDark, 8, "horizontal bar to the right edge"));
    samples.push_back(Nowhere(RECT{230, 10 + 107, 230 + 200, 10 + 120}, kSkinKey, "horizontal bar alone"));
    return samples;
}

const bool g_scrollRegistered = RegisterFamily(Family{"scroll", SIZE{440, 140}, &BuildScroll});

} // namespace

} // namespace kel::gallery
