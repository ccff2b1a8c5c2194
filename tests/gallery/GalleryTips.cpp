// The tooltips, shown at once as help tips: a balloon below its point with
// the tail, shadow, border and rounded corners, a plain box, and a balloon
// above its point over a horizontal gradient of the colour table.
#include "odctrls/controls/win32/ODTooltip.h"
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

constexpr COLORREF kPage = RGB(236, 236, 236);
constexpr COLORREF kBalloon = RGB(248, 240, 160);
constexpr COLORREF kPlain = RGB(200, 232, 248);
constexpr COLORREF kTipBorder = RGB(160, 0, 0);
constexpr COLORREF kShadow = RGB(96, 96, 96);
constexpr COLORREF kFrom = RGB(248, 0, 0);
constexpr COLORREF kTo = RGB(0, 0, 248);
constexpr COLORREF kTipText = RGB(0, 0, 0);
// The capture keeps 5 bits a channel.
constexpr int kTolerance = 8;

CODTooltip& Tip(GalleryPage& page, BOOL balloon, COLORREF begin, COLORREF end)
{
    auto& tip = page.Add<CODTooltip>();
    tip.Create(&page, balloon);
    tip.SetDelayTime(2, 0);
    tip.SetToolColors(begin, begin, end);
    tip.SetColor(CODTooltip::kColorBorder, kTipBorder);
    tip.SetColor(CODTooltip::kColorShadow, kShadow);
    return tip;
}

// The tip's window in page coordinates; its drawn size is two pixels less.
RECT ShowAt(GalleryPage& page, CODTooltip& tip, int x, int y, const char* text)
{
    POINT at = {x, y};
    tip.ShowHelpTooltip(&at, CString(text));
    return PlaceOf(page, tip);
}

// The colour of the horizontal gradient from one colour to another at dx
// pixels into a band fill of the given width (64 bands).
COLORREF GradientAt(COLORREF from, COLORREF to, int dx, int width)
{
    int band = 0;
    while (band < 63 && dx >= (width * (band + 1)) >> 6)
        ++band;
    auto channel = [band](int a, int b) { return (a * 64 + band * (b - a)) / 64; };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

std::vector<Sample> BuildTips(GalleryPage& page)
{
    std::vector<Sample> samples;

    // Shown at (40, 10): the tail's apex 20 pixels lower, the tip's left
    // side 16 pixels left of it, the body under the 16-pixel tail and a
    // 4-pixel shadow at the right and bottom.
    auto& balloon = Tip(page, TRUE, kBalloon, kBalloon);
    const RECT b = ShowAt(page, balloon, 40, 10, "Balloon tip");
    const int bRight = b.right - b.left - 2 - 4; // the tip's right side, window coordinates
    const int bMid = b.top + 16 + (b.bottom - b.top - 2 - 4 - 16) / 2;
    samples.push_back(At(42, 42, kBalloon, kTolerance, "balloon: tail under the point"));
    samples.push_back(At(50, 34, kPage, kTolerance, "balloon: beside the tail"));
    samples.push_back(At(24, bMid, kTipBorder, kTolerance, "balloon: left border"));
    samples.push_back(At(25, 47, kPage, kTolerance, "balloon: rounded corner"));
    samples.push_back(At(b.left + bRight / 2, b.top + 20, kBalloon, kTolerance, "balloon: body"));
    // The shadow colour is laid over the window's own first pixels by a
    // mask; they start black here.
    samples.push_back(At(b.left + bRight + 2, bMid, RGB(0, 0, 0), kTolerance, "balloon: shadow"));
    samples.push_back(At(b.left + bRight + 5, bMid, kPage, kTolerance, "balloon: beyond the shadow"));
    samples.push_back(Somewhere(RECT{b.left + 12, b.top + 28, b.left + bRight - 12, b.bottom - 18}, kTipText,
                                "balloon: text in black"));

    // Shown at (230, 10): no tail, shadow or rounding; the frame is square
    // and its last column is the tip's width less one.
    auto& plain = Tip(page, FALSE, kPlain, kPlain);
    const RECT p = ShowAt(page, plain, 230, 10, "Plain tip");
    const int pw = p.right - p.left - 2;
    const int ph = p.bottom - p.top - 2;
    samples.push_back(At(230, 30, kTipBorder, kTolerance, "plain: square corner 20 pixels below the point"));
    samples.push_back(At(p.left + pw - 1, p.top + ph / 2, kTipBorder, kTolerance, "plain: right border"));
    samples.push_back(At(p.left + pw, p.top + ph / 2, kPage, kTolerance, "plain: beyond the frame"));
    samples.push_back(At(p.left + 2, p.top + ph / 2, kPlain, kTolerance, "plain: margin"));

    // Shown at (400, 190) above the point, extending to its left and moved
    // by the shadow, so the tail's apex stays on the point; the tail hangs
    // from the body's bottom 16 to 28 pixels in from the tip's right side.
    auto& above = Tip(page, TRUE, kFrom, kTo);
    above.SetToolDirection(0);
    above.SetToolEffect(1, 2);
    const RECT a = ShowAt(page, above, 400, 190, "Gradient tip");
    const int aRight = a.right - a.left - 2 - 4;
    const int aMid = a.top + (a.bottom - a.top - 2 - 4 - 16) / 2;
    auto gradient = [&](int x) { return GradientAt(kFrom, kTo, x - a.left, aRight + 1); };
    samples.push_back(At(a.left + 3, aMid, gradient(a.left + 3), kTolerance, "gradient: begin at the left"));
    samples.push_back(At(a.left + aRight - 3, aMid, gradient(a.left + aRight - 3), kTolerance,
                         "gradient: end at the right"));
    samples.push_back(At(398, 178, gradient(398), kTolerance, "gradient: tail over the point"));
    samples.push_back(At(406, 178, kPage, kTolerance, "gradient: beside the tail"));
    samples.push_back(At(415, aMid, kTipBorder, kTolerance, "gradient: right border 15 right of the point"));
    return samples;
}

const bool g_tipsRegistered = RegisterFamily(Family{"tips", SIZE{460, 210}, &BuildTips, true});

} // namespace

} // namespace kel::gallery
