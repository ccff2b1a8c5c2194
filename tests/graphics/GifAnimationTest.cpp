#include <gtest/gtest.h>

#include <tuple>

#include "graphics/GifAnimation.h"
#include "tests/graphics/GifBuilder.h"
#include "graphics/GifReader.h"

using namespace kel;

namespace {

constexpr std::uint16_t kB = 0x0001;  // background
constexpr std::uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kKey = 0xF81F;

GifAnimFrame Frame(int l, int t, int w, int h, std::uint8_t index, int disposal)
{
    GifAnimFrame f;
    f.left = l;
    f.top = t;
    f.width = w;
    f.height = h;
    f.bytesPerRow = (w + 3) & ~3;
    f.indices.assign(static_cast<std::size_t>(f.bytesPerRow * h), index);
    f.disposal = disposal;
    f.delayMs = 100;
    return f;
}

// A 4 × 1 animation with palette {B, red, green, blue, key}.
std::unique_ptr<GifAnimation> Anim(std::vector<GifAnimFrame> frames)
{
    auto a = std::make_unique<GifAnimation>();
    a->width = 4;
    a->height = 1;
    a->backgroundColor = kB;
    a->palette = {kB, kRed, kGreen, kBlue, kKey};
    a->frames = std::move(frames);
    EXPECT_EQ(a->image.Create(4, 1), 1);
    return a;
}

std::vector<std::uint16_t> Pixels(CQVMemImage& img)
{
    std::vector<std::uint16_t> v;
    for (int x = 0; x < img.GetWidth(); ++x) v.push_back(img.GetPixel(x, 0));
    return v;
}

std::vector<std::uint16_t> Render(GifAnimation* a, int n, bool firstOfList = true)
{
    CQVMemImage out;
    EXPECT_EQ(out.Create(a->width, a->height), 1);
    out.FillRect(0, 0, a->width, a->height, 0x7777);
    EXPECT_TRUE(RenderAnimationFrame(a, n, TargetOf(out), firstOfList));
    return Pixels(out);
}

} // namespace

TEST(GifAnimation, DisposalMethods)
{
    // Frame 0 paints everything red; frame 1 paints x 1..2 green with the
    // given disposal; frame 2 paints x 3 blue.
    for (int disposal : {0, 1, 2, 3}) {
        auto a = Anim({Frame(0, 0, 4, 1, 1, 0), Frame(1, 0, 2, 1, 2, disposal), Frame(3, 0, 1, 1, 3, 0)});
        EXPECT_EQ(Render(a.get(), 1), std::vector<std::uint16_t>({kRed, kGreen, kGreen, kRed})) << disposal;
        const std::vector<std::uint16_t> third = Render(a.get(), 2);
        if (disposal == 2)
            EXPECT_EQ(third, std::vector<std::uint16_t>({kRed, kB, kB, kBlue})); // restored to background
        else if (disposal == 3)
            EXPECT_EQ(third, std::vector<std::uint16_t>({kRed, kRed, kRed, kBlue})); // image untouched
        else
            EXPECT_EQ(third, std::vector<std::uint16_t>({kRed, kGreen, kGreen, kBlue})); // accumulated
    }
    // Keyed (the key is not the background): the disposed rectangle shows
    // the background, not what the destination held before.
    auto keyed = Anim({Frame(0, 0, 4, 1, 1, 0), Frame(1, 0, 2, 1, 2, 2), Frame(3, 0, 1, 1, 3, 0)});
    keyed->frames[0].transparent = true;
    keyed->frames[0].transparentIndex = 4;
    EXPECT_EQ(Render(keyed.get(), 2), std::vector<std::uint16_t>({kRed, kB, kB, kBlue}));
}

TEST(GifAnimation, RenderFrameWrapsAndCountsFrames)
{
    auto a = Anim({Frame(0, 0, 4, 1, 1, 0), Frame(0, 0, 4, 1, 2, 0), Frame(0, 0, 4, 1, 3, 0)});
    EXPECT_EQ(Render(a.get(), 0)[0], kRed);
    EXPECT_EQ(Render(a.get(), 1)[0], kGreen);
    EXPECT_EQ(Render(a.get(), 3)[0], kRed);
    CQVMemImage out;
    out.Create(4, 1);
    EXPECT_FALSE(RenderAnimationFrame(a.get(), -1, TargetOf(out), true));

    // No frames: nothing to advance, nothing divides by the count.
    auto empty = Anim({});
    EXPECT_EQ(AdvanceAnimation(empty.get(), 1000, true), -1);
    EXPECT_FALSE(RenderAnimationFrame(empty.get(), 0, TargetOf(out), true));
    EXPECT_EQ(ComposeAnimation(empty.get(), true, TargetOf(out), 0, 0, 1000, false), -1);
}

TEST(GifAnimation, AdvanceFollowsTheDelay)
{
    auto a = Anim({Frame(0, 0, 4, 1, 1, 0), Frame(0, 0, 4, 1, 2, 0)});
    a->currentFrame = 0;
    a->lastTick = 1000;
    EXPECT_EQ(AdvanceAnimation(a.get(), 1100, false), 0); // exactly the delay: not more
    EXPECT_EQ(AdvanceAnimation(a.get(), 1101, false), 1);
    EXPECT_EQ(AdvanceAnimation(a.get(), 1300, false), 0);
    a->currentFrame = 9; // out of range: taken as the last frame
    EXPECT_EQ(AdvanceAnimation(a.get(), 1300, false), 1);
}

TEST(GifAnimation, KeyingAgainstTheBackground)
{
    // First frame transparent with index 0, whose colour equals B: for the
    // first animation of a list keying is off, so every pixel is copied.
    auto a = Anim({Frame(0, 0, 4, 1, 0, 0)});
    a->frames[0].transparent = true;
    a->frames[0].transparentIndex = 0;
    CQVMemImage out;
    out.Create(4, 1);
    out.FillRect(0, 0, 4, 1, 0x7777);
    ComposeAnimation(a.get(), true, TargetOf(out), 0, 0, 0, true);
    EXPECT_EQ(Pixels(out), std::vector<std::uint16_t>(4, kB));
    // Not the first animation: key pixels leave the destination alone.
    out.FillRect(0, 0, 4, 1, 0x7777);
    ComposeAnimation(a.get(), false, TargetOf(out), 0, 0, 0, true);
    EXPECT_EQ(Pixels(out), std::vector<std::uint16_t>(4, 0x7777));

    // Rendering one frame keys alike: off only for the first animation.
    EXPECT_EQ(Render(a.get(), 0, true), std::vector<std::uint16_t>(4, kB));
    EXPECT_EQ(Render(a.get(), 0, false), std::vector<std::uint16_t>(4, 0x7777));

    // Transparent index 4 (magenta) differs from B: keyed even when first.
    auto k = Anim({Frame(0, 0, 4, 1, 4, 0)});
    k->frames[0].transparent = true;
    k->frames[0].transparentIndex = 4;
    k->frames[0].indices = {4, 1, 4, 1};
    out.FillRect(0, 0, 4, 1, 0x7777);
    ComposeAnimation(k.get(), true, TargetOf(out), 0, 0, 0, true);
    EXPECT_EQ(Pixels(out), std::vector<std::uint16_t>({0x7777, kRed, 0x7777, kRed}));
}

TEST(GifAnimation, FramesAndIndicesStayInBounds)
{
    // A frame hanging past the logical screen, and indices beyond the
    // palette: clipped and skipped, never written or read out of bounds.
    auto a = Anim({Frame(2, 0, 40, 30, 1, 0), Frame(60000, 60000, 3, 3, 2, 2)});
    a->frames[0].indices[1] = 200;
    a->frames[0].transparent = true;
    a->frames[0].transparentIndex = 250; // no such palette entry: no keying
    EXPECT_EQ(Render(a.get(), 0), std::vector<std::uint16_t>({kB, kB, kRed, kB}));
    EXPECT_EQ(Render(a.get(), 1), std::vector<std::uint16_t>({kB, kB, kRed, kB}));
    // A short index block is not read.
    auto s = Anim({Frame(0, 0, 4, 1, 1, 0)});
    s->frames[0].indices.resize(2);
    EXPECT_EQ(Render(s.get(), 0), std::vector<std::uint16_t>(4, kB));
}

TEST(GifAnimation, LoadsFromTheReader)
{
    test::GifBuilder b;
    b.Header(4, 1, {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}, 0)
        .Control(0, false, 0, 0)
        .Image(0, 0, 4, 1, {1, 1, 1, 1})
        .Control(0, false, 0, 20)
        .Image(0, 0, 2, 1, {2, 3}, 2, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF})
        .Trailer();
    GifReader r;
    ASSERT_TRUE(r.Open(b.bytes.data(), b.bytes.size(), true));
    auto a = LoadAnimation(r, {});
    ASSERT_TRUE(a);
    ASSERT_EQ(a->FrameCount(), 2);
    EXPECT_EQ(a->frames[0].delayMs, 0); // kept as given
    EXPECT_EQ(a->frames[1].delayMs, 200);
    EXPECT_EQ(Render(a.get(), 1), std::vector<std::uint16_t>({0x0000, 0xFFFF, kRed, kRed}));
}

// Frames come from the GIF library as records whose sizes it states: the
// index block is taken only when they agree.
TEST(GifAnimation, FrameRecordsKeepOnlyAConsistentIndexBlock)
{
    EXPECT_EQ(NewAnimation(0, 1, kB, 0, {}), nullptr);
    EXPECT_EQ(NewAnimation(4097, 4096, kB, 0, {}), nullptr);
    auto a = NewAnimation(4, 1, kB, 0, {kB, kRed, kGreen});
    ASSERT_TRUE(a);
    const std::uint8_t block[8] = {1, 1, 1, 1, 2, 2, 2, 2};
    struct Case { int width, height, bytesPerRow; std::int64_t blockBytes; bool kept; };
    const Case cases[] = {
        {4, 1, 4, 4, true},
        {4, 2, 4, 8, true},
        {4, 2, 4, 4, false},  // stated block shorter than its rows
        {4, 1, 3, 3, false},  // rows narrower than the frame
        {0, 1, 4, 4, false},
        {4, -1, 4, -4, false},
    };
    for (const Case& c : cases) {
        GifFrameRecord f;
        f.frame.width = c.width;
        f.frame.height = c.height;
        f.frame.bytesPerRow = c.bytesPerRow;
        f.frame.delayMs = 0;
        f.frame.disposal = 2;
        f.indices = block;
        f.blockBytes = c.blockBytes;
        ASSERT_TRUE(AppendAnimationFrame(*a, f));
        const GifAnimFrame& kept = a->frames.back();
        EXPECT_EQ(kept.indices.size(), c.kept ? static_cast<std::size_t>(c.blockBytes) : 0u) << c.width << " " << c.height;
        EXPECT_EQ(kept.delayMs, 0);
        EXPECT_EQ(kept.disposal, 2);
    }
    // A frame without its block draws nothing.
    a->frames.erase(a->frames.begin(), a->frames.begin() + 2);
    EXPECT_EQ(Render(a.get(), 0), std::vector<std::uint16_t>(4, kB));
}

// A GIF of a few bytes may state a 16384 × 16384 screen around a 1 × 1
// image: the animation is refused rather than sized at 512 MiB.
TEST(GifAnimation, RefusesAScreenLargerThanAnyImage)
{
    for (const auto& [w, h, fits] : std::vector<std::tuple<int, int, bool>>{
             {4096, 4096, true}, {4097, 4096, false}, {16384, 16384, false}, {16384, 1, true}}) {
        test::GifBuilder b;
        b.Header(w, h, {0, 0, 0, 255, 255, 255}, 0).Image(0, 0, 1, 1, {1}).Trailer();
        GifReader r;
        ASSERT_TRUE(r.Open(b.bytes.data(), b.bytes.size(), true));
        EXPECT_EQ(LoadAnimation(r, {}) != nullptr, fits) << w << " x " << h;
        EXPECT_EQ(GifScreenFits(w, h), fits);
    }
}
