#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "graphics/BlitPlan.h"
#include "graphics/FloatTextMotion.h"
#include "graphics/MailCommand.h"
#include "graphics/PathNames.h"
#include "graphics/PercentBlend.h"
#include "graphics/RegionRuns.h"
#include "graphics/SlideMotion.h"
#include "graphics/TextLayout.h"

using namespace kel;

namespace {

// Every destination pixel covered exactly once, nothing outside, and every
// source read inside the source rectangle.
void ExpectExactCover(const std::vector<BlitStep>& plan, const QVRect& dst, const QVRect& src, const char* what)
{
    std::map<std::pair<int, int>, int> hits;
    for (const BlitStep& s : plan) {
        EXPECT_FALSE(s.Stretched()) << what;
        EXPECT_GE(s.srcX, src.left) << what;
        EXPECT_GE(s.srcY, src.top) << what;
        EXPECT_LE(s.srcX + s.srcW, src.right) << what;
        EXPECT_LE(s.srcY + s.srcH, src.bottom) << what;
        for (int y = s.dstY; y < s.dstY + s.dstH; ++y)
            for (int x = s.dstX; x < s.dstX + s.dstW; ++x) {
                EXPECT_TRUE(dst.Contains(x, y)) << what << " " << x << "," << y;
                ++hits[{x, y}];
            }
    }
    EXPECT_EQ(hits.size(), static_cast<std::size_t>(dst.Width() * dst.Height())) << what;
    for (const auto& h : hits) EXPECT_EQ(h.second, 1) << what;
}

} // namespace

TEST(BlitPlan, NineCellsAndColumnsCoverExactly)
{
    const QVRect src{0, 0, 30, 30};
    for (int mode : {3, 4, 5})
        for (int w : {1, 5, 10, 15, 20, 29, 30, 31, 47, 60, 61})
            for (int h : {1, 9, 10, 15, 20, 30, 45, 61}) {
                const QVRect dst{3, 4, 3 + w, 4 + h};
                const std::string what = std::to_string(mode) + " " + std::to_string(w) + "x" + std::to_string(h);
                ExpectExactCover(PlanBitmapToRect(mode, dst, src), dst, src, what.c_str());
            }
    // A source width not divisible by three.
    const QVRect odd{2, 2, 13, 13};
    ExpectExactCover(PlanBitmapToRect(5, QVRect{0, 0, 40, 40}, odd), QVRect{0, 0, 40, 40}, odd, "odd source");
}

TEST(BlitPlan, NineCellsPicksTheRightThirds)
{
    const QVRect src{0, 0, 30, 30};
    // Shorter than two cells: top third, then the bottom end of the bottom third.
    std::vector<BlitStep> plan = PlanBitmapToRect(5, QVRect{0, 0, 30, 15}, src);
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.front().srcY, 0);
    EXPECT_EQ(plan.back().srcY, 25);
    EXPECT_EQ(plan.back().dstH, 5);
    // Narrower than one cell: only the left cell, clipped.
    plan = PlanBitmapToRect(5, QVRect{0, 0, 6, 10}, src);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].srcX, 0);
    EXPECT_EQ(plan[0].dstW, 6);
    // Between one and two cells wide: the right piece shows the right end.
    plan = PlanBitmapToRect(4, QVRect{0, 0, 15, 30}, src);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[1].srcX, 25);
    EXPECT_EQ(plan[1].dstW, 5);
    // A source too small to cut, and the stretch of other modes.
    EXPECT_TRUE(PlanBitmapToRect(5, QVRect{0, 0, 10, 10}, QVRect{0, 0, 2, 2}).empty());
    plan = PlanBitmapToRect(0, QVRect{0, 0, 60, 10}, src);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_TRUE(plan[0].Stretched());
}

TEST(RegionRuns, RunsAndBatches)
{
    const std::uint16_t key = 0xF81F;
    std::uint16_t two[2] = {0x1234, key};
    std::vector<QVRect> runs = FindOpaqueRuns(two, 2, 1, 4, key);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (QVRect{0, 0, 1, 1}));
    // A run reaching the right edge is closed there.
    std::uint16_t edge[4] = {key, 1, 1, 0};
    runs = FindOpaqueRuns(edge, 3, 1, 8, key);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (QVRect{1, 0, 3, 1}));
    std::uint16_t all[2] = {key, key};
    EXPECT_TRUE(FindOpaqueRuns(all, 2, 1, 4, key).empty());
    EXPECT_TRUE(BatchRegionRects({}).empty());

    for (std::size_t n : {799u, 800u, 801u, 1600u}) {
        std::vector<QVRect> rects;
        for (std::size_t i = 0; i < n; ++i) rects.push_back(QVRect{0, static_cast<int>(i), 1, static_cast<int>(i) + 1});
        const std::vector<RegionBatch> batches = BatchRegionRects(rects);
        EXPECT_EQ(batches.size(), (n + 799) / 800) << n;
        std::size_t total = 0;
        for (const RegionBatch& b : batches) {
            EXPECT_LE(b.rects.size(), 800u);
            EXPECT_FALSE(b.rects.empty());
            EXPECT_EQ(b.bound.top, b.rects.front().top);
            EXPECT_EQ(b.bound.bottom, b.rects.back().bottom);
            total += b.rects.size();
        }
        EXPECT_EQ(total, n);
        if (n >= 800) {
            EXPECT_EQ(batches.front().DataBytes(), kRegionBufferBytes);
        }
    }
}

TEST(PercentBlend, WeightsAndKey)
{
    EXPECT_EQ(PercentWeight(100), 256);
    EXPECT_EQ(PercentWeight(0), 0);
    EXPECT_EQ(PercentWeight(50), 128);
    EXPECT_EQ(PercentWeight(250), 256); // clamped: no wrap
    EXPECT_EQ(PercentWeight(-20), 0);
    std::uint8_t dst[8] = {10, 20, 30, 0, 10, 20, 30, 0};
    const std::uint8_t src[8] = {200, 100, 50, 0, 0xFF, 0, 0xFF, 0};
    BlendPercentPixels(dst, src, 2, PercentWeight(100), true, 0x00FF00FF);
    EXPECT_EQ(dst[0], 200);
    EXPECT_EQ(dst[2], 50);
    EXPECT_EQ(dst[4], 10); // key pixel skipped
    BlendPercentPixels(dst, src, 1, PercentWeight(0), false, 0);
    EXPECT_EQ(dst[0], 200);
    std::uint8_t half[4] = {0, 0, 0, 0};
    const std::uint8_t white[4] = {255, 255, 255, 255};
    BlendPercentPixels(half, white, 1, PercentWeight(50), false, 0);
    EXPECT_EQ(half[1], 127);
}

TEST(TextLayout, WrapsByMeasurer)
{
    // Every byte is 10 pixels wide.
    const FitMeasurer fixed = [](const char*, int len, int maxWidth, int* fit) {
        *fit = std::min(len, maxWidth / 10);
        return true;
    };
    std::vector<TextLine> lines;
    ASSERT_TRUE(WrapText("a\nb", 100, fixed, &lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].length, 1u);
    EXPECT_EQ(lines[1].start, 2u);
    ASSERT_TRUE(WrapText("abcdefg", 30, fixed, &lines));
    EXPECT_EQ(lines.size(), 3u);
    // Nothing fits: one character per line, and the loop ends.
    ASSERT_TRUE(WrapText("abc", 5, fixed, &lines));
    EXPECT_EQ(lines.size(), 3u);
    // A double-byte character is never split.
    ASSERT_TRUE(WrapText("中文", 30, fixed, &lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].length, 2u);
    EXPECT_EQ(LineForDrawing("a\rb", TextLine{0, 3}), "a b");
    const FitMeasurer broken = [](const char*, int, int, int*) { return false; };
    EXPECT_FALSE(WrapText("x", 10, broken, &lines));
}

TEST(TextLayout, FontFit)
{
    // Wide, low area: the height ratio decides; tall, narrow: the width.
    EXPECT_EQ(FitFontHeight(20, 400, 10, 100, 20), 20 * 10 / 20 - 1);
    EXPECT_EQ(FitFontHeight(20, 50, 400, 100, 20), 20 * 50 / 100 - 1);
    EXPECT_EQ(FitFontHeight(-20, 50, 400, 100, 20), -9); // sign kept, made smaller
    EXPECT_EQ(FitFontHeight(20, 50, 400, 0, 0), 20);     // empty text
    EXPECT_EQ(FitFontHeight(20, 1, 1, 1000, 1000), 1);
    EXPECT_EQ(MulDivRound(7, 3, 2), 11);
    EXPECT_EQ(MulDivRound(7, 3, 0), -1);
}

TEST(FloatTextMotion, DefaultsAndClearance)
{
    const FloatTextMotion m = FloatTextMotion::Make(400, 0, 0, 0);
    EXPECT_EQ(m.frames, 31);
    EXPECT_EQ(m.StartTop(400), 280);
    const QVRect start{0, 280, 50, 300};
    EXPECT_NEAR(m.AtFrame(start, m.frames).top, 80, 1); // 20 % of 400
    EXPECT_EQ(m.AlphaAt(0), 128);
    EXPECT_EQ(m.AlphaAt(m.frames), 0);
    EXPECT_FALSE(IsClearOfStart(start, QVRect{0, 255, 50, 275}));
    EXPECT_TRUE(IsClearOfStart(start, QVRect{0, 254, 50, 274}));
    EXPECT_EQ(FloatTextMotion::Make(400, 0, 0, -500).frames, 1); // never 0 frames
}

TEST(PathNames, StripAndExtract)
{
    struct Case { const char* path; const char* stripped; const char* name; };
    const Case cases[] = {
        {"C:\\a\\b.txt", "C:\\a", "b.txt"}, {"b.txt", "", "b.txt"}, {"C:b", "C", "b"},
        {"\\\\srv\\sh\\x", "\\\\srv\\sh", "x"}, {"C:\\a\\", "C:\\a", ""},
        {"C:\\\xB1\\\\x", "C:\\\xB1\\", "x"}, // 0x5C as the second byte of a character
    };
    for (const Case& c : cases) {
        char a[64], b[64];
        std::strcpy(a, c.path);
        std::strcpy(b, c.path);
        StripFileName(a);
        ExtractFileName(b);
        EXPECT_STREQ(a, c.stripped) << c.path;
        EXPECT_STREQ(b, c.name) << c.path;
    }
    char x[] = "abc";
    XorBuffer(x, 0, 0x20);
    EXPECT_STREQ(x, "ABC");
    XorBuffer(x, 1, 0x20);
    EXPECT_STREQ(x, "aBC");
}

TEST(MailCommand, Splitting)
{
    MailCommand m = SplitMailCommand("\"C:\\Program Files\\mail.exe\" /mailurl:%1");
    EXPECT_EQ(m.file, "C:\\Program Files\\mail.exe");
    EXPECT_EQ(m.parameters, "/mailurl:%1");
    m = SplitMailCommand("C:\\mail.exe -compose");
    EXPECT_EQ(m.file, "C:\\mail.exe -compose");
    EXPECT_EQ(m.parameters, "");
    m = SplitMailCommand("\"C:\\m.exe\" -a \"%1\" -b");
    EXPECT_EQ(m.file, "C:\\m.exe");
    EXPECT_EQ(m.parameters, "\" -a \"%1\" -b"); // "\"%s\"%s" of the second piece and the rest
}

TEST(SlideMotion, Positions)
{
    const QVRect r{100, 50, 300, 250};
    EXPECT_EQ(SlideOutPosition(1, r, 800, 600, 500, 1000).x, 100 - 150);
    EXPECT_EQ(SlideOutPosition(7, r, 800, 600, 1000, 1000).y, 600); // any other value slides down
    EXPECT_EQ(SlideOutPosition(2, r, 800, 600, 5, 0).x, 100 + 5 * 700); // duration below 1 counts as 1
    EXPECT_EQ(SlideInStart(3, r, 800, 600).y, -200);
    EXPECT_EQ(SlideInPosition(4, r, 800, 600, 1000, 1000).y, 400);
}
