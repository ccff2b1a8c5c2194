// The skinned dialog base, hosted as a child of the page so the screenshot
// holds it: the skin's frame, the caption bar's gradient and the client
// gradient.
#include "odctrls/dialog/win32/ODDialog.h"
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

// The skin keeps its pictures in 16 bits: near, not exact.
constexpr COLORREF kFrame = RGB(30, 50, 90);
constexpr COLORREF kTitleMid = RGB(50, 80, 130);
constexpr COLORREF kClientMid = RGB(215, 225, 240);

struct ChildTemplate
{
    DLGTEMPLATE head{};
    WORD menu = 0, cls = 0, title = 0;
};

std::vector<Sample> Build(GalleryPage& page)
{
    std::vector<Sample> samples;
    static ChildTemplate tmpl;
    tmpl.head.style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    tmpl.head.cx = 120;
    tmpl.head.cy = 60;
    auto& dlg = page.Add<CODDialog>();
    if (!dlg.CreateIndirect(&tmpl.head, &page)) return {At(0, 0, 0xFFFFFFFF, 0, "the dialog could not be made")};
    dlg.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dlg.SetWindowText("Dialog");
    const RECT place = PlaceOf(page, dlg);
    const int midY = (place.top + place.bottom) / 2;
    // The frame's pieces are tiles with dark seams: somewhere along a
    // tile's height, not at one row that a seam may cross.
    samples.push_back(Somewhere(RECT{place.left + 3, midY - 8, place.left + 6, midY + 8}, kFrame, "left frame image", 8));
    samples.push_back(Somewhere(RECT{place.right - 6, midY - 8, place.right - 3, midY + 8}, kFrame, "right frame image", 8));
    samples.push_back(At((place.left + place.right) / 2, place.top + 3, kTitleMid, 45, "caption gradient"));
    samples.push_back(At((place.left + place.right) / 2, midY, kClientMid, 20, "client gradient"));
    return samples;
}

const bool g_registered = RegisterFamily(Family{"dialogs", SIZE{360, 200}, &Build});

} // namespace

} // namespace kel::gallery
