// The progress bars: gradient, caption, reversed, upright, blocks, filled
// blocks, blocks of the skin's picture, marquee and a range of no width.
#include "odctrls/controls/win32/ODProgressCtrl.h"
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

constexpr COLORREF kBarStart = RGB(240, 160, 40);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlockFace = RGB(160, 190, 220);
constexpr COLORREF kBlockFaceHi = RGB(190, 220, 255);
constexpr COLORREF kBlockPicture = RGB(160, 160, 160);
constexpr COLORREF kBlockPictureMarked = RGB(240, 160, 40);

CODProgressCtrl& Bar(GalleryPage& page, const CRect& rect, DWORD style = 0)
{
    auto& bar = page.Add<CODProgressCtrl>();
    bar.Create(WS_CHILD | WS_VISIBLE | style, rect, &page, page.NextId());
    bar.ModifyProgressStyle(kODPrgNumberMask, 0);
    bar.SetRange32(0, 100);
    return bar;
}

std::vector<Sample> BuildProgress(GalleryPage& page)
{
    std::vector<Sample> samples;
    // Each bar 202 x 22: a frame of 1 and 200 x 20 inside.
    Bar(page, CRect(10, 10, 212, 32));
    samples.push_back(At(110, 21, kWhite, 0, "empty bar"));

    auto& caption = Bar(page, CRect(10, 42, 212, 64));
    caption.SetPos(45);
    caption.SetText("Load");
    caption.ModifyProgressStyle(0, kODPrgPercent);
    samples.push_back(At(14, 45, kBarStart, 12, "gradient start"));
    samples.push_back(At(205, 45, kWhite, 0, "empty part"));
    samples.push_back(Somewhere(RECT{60, 43, 160, 63}, kWhite, "caption over the bar"));

    auto& reversed = Bar(page, CRect(10, 74, 212, 96));
    reversed.ModifyProgressStyle(0, kODPrgReversed);
    reversed.SetPos(30);
    samples.push_back(At(20, 85, kWhite, 0, "reversed: empty start"));
    samples.push_back(At(208, 77, kBarStart, 12, "reversed: filled from the right"));

    auto& blocks = Bar(page, CRect(10, 106, 212, 128));
    blocks.SetPrgMode(2);
    blocks.SetPos(50);
    // 20 blocks of 9 pixels and spaces of 1 from x = 11: block 9 at 101..109.
    samples.push_back(At(105, 117, kBlockFaceHi, 0, "block marking the position"));
    samples.push_back(At(45, 117, kBlockFace, 0, "plain block"));

    auto& filled = Bar(page, CRect(10, 138, 212, 160));
    filled.SetPrgMode(2);
    filled.SetFill(1);
    filled.SetPos(52);
    samples.push_back(At(35, 149, kBlockFaceHi, 0, "filled block"));
    samples.push_back(At(175, 149, kBlockFace, 0, "block past the position"));
    // 20 x 0.52 = 10.4: block 10 (111..119) is filled 3 of 9 pixels inside
    // its edge, from 112.
    samples.push_back(At(113, 149, kBlockFaceHi, 0, "partly filled block: filled part"));
    samples.push_back(At(117, 149, kBlockFace, 0, "partly filled block: the rest"));

    auto& marquee = Bar(page, CRect(10, 170, 212, 192));
    marquee.ModifyProgressStyle(0, kODPrgMarquee);
    marquee.SetStep(10);
    for (int i = 0; i < 6; ++i)
        marquee.StepIt();
    samples.push_back(At(20, 181, kWhite, 0, "marquee: before the segment"));
    samples.push_back(At(190, 181, kWhite, 0, "marquee: after the segment"));

    auto& empty = Bar(page, CRect(10, 202, 212, 224));
    empty.SetRange(5, 5);
    samples.push_back(At(110, 213, kWhite, 0, "range of no width"));

    // Copies of the skin's 8 x 12 block picture: (200 + 1) / 9 = 22 of them
    // from x = 11, the one marking the position (22 x 0.5 - 1 = 10, at
    // 101..108) in the picture's second state; the pictures are 16-bit.
    auto& pictures = Bar(page, CRect(10, 234, 212, 256));
    pictures.SetPrgMode(2);
    pictures.SetBlockMode(1);
    pictures.SetPos(50);
    samples.push_back(At(15, 245, kBlockPicture, 8, "block picture"));
    samples.push_back(At(104, 245, kBlockPictureMarked, 8, "block picture marking the position"));
    samples.push_back(At(113, 245, kBlockPicture, 8, "block picture past the position"));

    auto& upright = Bar(page, CRect(240, 10, 262, 212), PBS_VERTICAL);
    upright.SetPos(25);
    samples.push_back(At(251, 30, kWhite, 0, "upright: empty top"));
    samples.push_back(Somewhere(RECT{242, 160, 260, 210}, kBarStart, "upright: filled from the bottom"));
    return samples;
}

const bool g_progressRegistered = RegisterFamily(Family{"progress", SIZE{280, 268}, &BuildProgress});

} // namespace

} // namespace kel::gallery
