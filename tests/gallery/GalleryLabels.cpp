// The labels: a gradient label, links in markup and in plain text, a link
// under the pointer, rows of markup and a label over its parent's
// background.
#include "odctrls/controls/win32/ODStatic.h"
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

// The gradient's colour at its left end; further right the background moves away from it.
constexpr COLORREF kBkStart = RGB(70, 110, 170);
constexpr COLORREF kLink = RGB(0, 0, 255);
constexpr COLORREF kLinkHot = RGB(255, 0, 0);
constexpr COLORREF kText = RGB(0, 0, 0);

// Labels with markup are created with an empty text and get their content afterwards through
// MovingText().
CODStatic& Label(GalleryPage& page, const CRect& rect, const char* text)
{
    auto& label = page.Add<CODStatic>();
    label.Create(text, WS_CHILD | WS_VISIBLE, rect, &page, page.NextId());
    return label;
}

std::vector<Sample> BuildLabels(GalleryPage& page)
{
    std::vector<Sample> samples;
    Label(page, CRect(10, 10, 250, 40), "Kelmora label");
    // Two pixels in from the left edge the gradient has already moved a little, hence the
    // tolerance of 12. The row at y = 35 keeps low in the label, near its bottom edge at 40.
    samples.push_back(At(12, 35, kBkStart, 12, "gradient start"));
    samples.push_back(Somewhere(RECT{11, 11, 120, 39}, kText, "label text"));

    auto& markup = Label(page, CRect(10, 50, 250, 80), "");
    markup.MovingText().SetMarkup("<TR Pos=4><TD Pos=4>Rules:</TD><TD Pos=6 href=http://example.com "
                                  "ToolTip=Rules>example.com</TD></TR>");
    samples.push_back(Somewhere(RECT{60, 51, 249, 79}, kLink, "markup link"));

    auto& plain = Label(page, CRect(10, 90, 250, 120), "");
    // There are no tags here, so the link colour can only come from the address being recognised
    // within the sentence.
    plain.MovingText().SetMarkup("See www.example.com, then play");
    samples.push_back(Somewhere(RECT{30, 91, 170, 119}, kLink, "link found in plain text"));

    auto& hot = Label(page, CRect(10, 130, 250, 160), "");
    hot.MovingText().SetMarkup("<TR><TD href=http://example.com>example.com under the pointer</TD></TR>");
    // Puts the pointer on the link without a real mouse: the next sample expects the hot colour,
    // not the ordinary blue. The point has to fall on the link's text, so moving or shortening
    // that text may call for another point.
    hot.MovingText().HitTest(1, POINT{20, 8});
    samples.push_back(Somewhere(RECT{11, 131, 249, 159}, kLinkHot, "link under the pointer"));

    auto& rows = Label(page, CRect(270, 10, 450, 100), "");
    // Only the second row is red and it is aligned right, so the sample searches from x = 330, 60
    // pixels into the label, and from y = 30 down.
    rows.MovingText().SetMarkup("<TR Align=CENTER><TD>centred row</TD></TR><TR Pos=6 Align=RIGHT>"
                                "<TD TextColor=200,0,0>red, right</TD></TR>");
    samples.push_back(Somewhere(RECT{330, 30, 449, 99}, RGB(200, 0, 0), "row in its own colour"));

    auto& see = Label(page, CRect(270, 110, 450, 160), "over the page");
    // The sample below sits ten pixels in from the label's lower right corner, clear of the text.
    // 236 cut to five bits is 232, just within its tolerance of 4.
    see.SetBkMode(2);
    // The capture is kept at 5 bits a channel.
    samples.push_back(At(440, 150, RGB(236, 236, 236), 4, "parent background"));
    return samples;
}

const bool g_labelsRegistered = RegisterFamily(Family{"labels", SIZE{460, 170}, &BuildLabels});

} // namespace

} // namespace kel::gallery
