/*
 * Checks the calculations that painting rests on: parsing image specs and hex text, placing
 * frames, tiles and gradient bands, and laying out palette bitmaps in memory. Each test builds its
 * own objects, so tests don't depend on each other, but inside a test the gradient model and the
 * bitmap carry their state from one step to the next, so the order of steps matters. Rectangles
 * are left, top, right, bottom, with right and bottom exclusive. ASSERT guards results that later
 * lines index or rely on, while EXPECT lets the test go on.
 */
#include <gtest/gtest.h>

#include "odctrls/paint/ODFrameStrip.h"
#include "odctrls/paint/ODGradientBands.h"
#include "odctrls/paint/ODHexText.h"
#include "odctrls/paint/ODImageSpec.h"
#include "odctrls/paint/ODPaletteDib.h"
#include "odctrls/paint/ODTileLayout.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Adds up the lengths so a test can compare them with the segment. The unnamed namespace keeps the
// helper local to this translation unit.
std::int32_t TotalLength(const std::vector<ODBand>& bands)
{
    std::int32_t sum = 0;
    for (const ODBand& b : bands)
        sum += b.length;
    return sum;
}

} // namespace

TEST(ODImageSpecParse, GoodAndBadStrings)
{
    // Holds one input with its expected status and fields. The fields count only for kOk.
    struct Case
    {
        const char* text;
        ODImageSpecStatus status;
        std::int32_t type, id, key, frames, states, perState, delay;
    };
    // One character over the limit of 511, used both as a field that is read and as one that
    // isn't.
    const std::string longField(512, 'x');
    const std::string longButIgnored = "0,12,-1,1,1,1,0," + longField;
    // The rows separate fields left out, which get defaults, from fields that are empty or not
    // numeric, which become 0. Blanks around numbers are skipped, and fields after the seventh are
    // ignored.
    const Case cases[] = {
        {"0,12", ODImageSpecStatus::kOk, 0, 12, -1, 1, 1, 1, 0},
        {"0,12,0,4,1,4,100", ODImageSpecStatus::kOk, 0, 12, 0, 4, 1, 4, 100},
        {" 0, 12 ,16711935,2", ODImageSpecStatus::kOk, 0, 12, 16711935, 2, 1, 1, 0},
        {"0,12,3,1,2,3,50,99,98", ODImageSpecStatus::kOk, 0, 12, 3, 1, 2, 3, 50},
        {"2,7", ODImageSpecStatus::kOk, 2, 7, -1, 1, 1, 1, 0},
        {"abc,x,y", ODImageSpecStatus::kOk, 0, 0, 0, 1, 1, 1, 0},
        {"0,12,,", ODImageSpecStatus::kOk, 0, 12, 0, 0, 1, 1, 0},
        {"", ODImageSpecStatus::kEmpty, 0, 0, 0, 0, 0, 0, 0},
        {"0", ODImageSpecStatus::kTooFewFields, 0, 0, 0, 0, 0, 0, 0},
        {longButIgnored.c_str(), ODImageSpecStatus::kOk, 0, 12, -1, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // Adds the input string to any failure message, since all rows share the same checks.
        SCOPED_TRACE(c.text);
        ODImageSpec spec;
        ASSERT_EQ(c.status, ODParseImageSpec(c.text, &spec));
        if (c.status != ODImageSpecStatus::kOk)
            continue;
        EXPECT_EQ(c.type, spec.type);
        EXPECT_EQ(c.id, spec.imageId);
        EXPECT_EQ(c.key, spec.key);
        EXPECT_EQ(c.frames, spec.stripFrames);
        EXPECT_EQ(c.states, spec.states);
        EXPECT_EQ(c.perState, spec.framesPerState);
        EXPECT_EQ(c.delay, spec.delay);
    }
    ODImageSpec spec;
    // Here the long text is the second field, which is read, so the whole spec is refused.
    EXPECT_EQ(ODImageSpecStatus::kFieldTooLong, ODParseImageSpec(("1," + longField).c_str(), &spec));
    EXPECT_EQ(ODImageSpecStatus::kOk, ODParseImageSpec(("1," + std::string(511, 'y')).c_str(), &spec));
    EXPECT_EQ(ODImageSpecStatus::kEmpty, ODParseImageSpec(nullptr, &spec));
    ASSERT_EQ(ODImageSpecStatus::kOk, ODParseImageSpec("1,  C:\\skin\\anim.gif \t", &spec));
    EXPECT_EQ("C:\\skin\\anim.gif", ODTrimBlanks(spec.source));
}

TEST(ODFrameStrip, LayoutSourceRectsAndTiming)
{
    ODStripLayout row;
    ASSERT_TRUE(ODMakeStripLayout(80, 10, 4, 2, 2, false, &row));
    EXPECT_EQ(20, row.frameWidth);
    EXPECT_EQ(10, row.frameHeight);
    // Frame number 1 * 2 + 1 = 3, times the width of 20, gives 60.
    EXPECT_EQ((kel::QVRect{60, 0, 80, 10}), ODFrameSourceRect(row, 1, 1));
    // A state out of range draws state 0.
    EXPECT_EQ((kel::QVRect{20, 0, 40, 10}), ODFrameSourceRect(row, 5, 1));
    EXPECT_EQ((kel::QVRect{20, 0, 40, 10}), ODFrameSourceRect(row, -1, 1));

    ODStripLayout grid;
    ASSERT_TRUE(ODMakeStripLayout(60, 40, 99, 2, 3, true, &grid));
    // Frame 2 picks the column at 2 * 20 = 40 and state 1 the row at 1 * 20 = 20.
    EXPECT_EQ((kel::QVRect{40, 20, 60, 40}), ODFrameSourceRect(grid, 1, 2));

    // Counts that would divide by zero or give empty frames are refused.
    ODStripLayout untouched = row;
    EXPECT_FALSE(ODMakeStripLayout(80, 10, 0, 1, 1, false, &untouched));
    EXPECT_FALSE(ODMakeStripLayout(80, 10, 1, 0, 1, false, &untouched));
    EXPECT_FALSE(ODMakeStripLayout(80, 10, 1, 1, 0, true, &untouched));
    EXPECT_FALSE(ODMakeStripLayout(3, 10, 4, 1, 1, false, &untouched));
    EXPECT_FALSE(ODMakeStripLayout(0, 10, 1, 1, 1, false, &untouched));
    // The five refusals above wrote nothing to the layout.
    EXPECT_EQ(20, untouched.frameWidth);

    EXPECT_EQ(1, ODNextFrame(0, 4));
    // The last frame wraps to the first. A count of 0 also gives 0 instead of dividing by it.
    EXPECT_EQ(0, ODNextFrame(3, 4));
    EXPECT_EQ(0, ODNextFrame(0, 0));
    EXPECT_EQ(70, ODTickDelay(70, 100));
    EXPECT_EQ(100, ODTickDelay(0, 100));
    EXPECT_EQ(kODMinFrameDelay, ODTickDelay(0, 0));
}

TEST(ODTileLayout, TilesAndFrameSkinPlaces)
{
    // A tile larger than the rectangle is blitted exactly once.
    EXPECT_EQ((std::vector<ODPoint>{{5, 5}}), ODTileOrigins({5, 5, 15, 12}, 40, 40));
    // Origins run row by row at x = 0, 4, 8 and y = 0, 3. The last column ends at 12 and the last
    // row at 6, past the 10 by 5 area, so the caller has to clip.
    EXPECT_EQ((std::vector<ODPoint>{{0, 0}, {4, 0}, {8, 0}, {0, 3}, {4, 3}, {8, 3}}),
              ODTileOrigins({0, 0, 10, 5}, 4, 3));
    // A tile side of zero or less gives no origins, as stepping by it would never reach the far
    // edge.
    EXPECT_TRUE(ODTileOrigins({0, 0, 10, 5}, 0, 3).empty());
    EXPECT_TRUE(ODTileOrigins({0, 0, 10, 5}, 3, -1).empty());
    // The count rounds up: 10 / 4 needs a third, partly used tile, while 8 / 4 fits exactly and
    // gets no extra one.
    EXPECT_EQ(3, ODTilesToCover(10, 4));
    EXPECT_EQ(2, ODTilesToCover(8, 4));
    EXPECT_EQ(0, ODTilesToCover(8, 0));

    const kel::QVRect r{10, 20, 110, 70};
    kel::QVRect strips[4];
    // The widths go in as left, top, right, bottom, but the strips come out as left, right, top,
    // bottom. So the 4 sets the right strip, 110 - 4 = 106, and the 3 the top one. Each strip
    // spans the full side, so they overlap in the corners.
    ODFrameColorStrips(r, {2, 3, 4, 5}, strips);
    EXPECT_EQ((kel::QVRect{10, 20, 12, 70}), strips[0]);
    EXPECT_EQ((kel::QVRect{106, 20, 110, 70}), strips[1]);
    EXPECT_EQ((kel::QVRect{10, 20, 110, 23}), strips[2]);
    EXPECT_EQ((kel::QVRect{10, 65, 110, 70}), strips[3]);
    // Left and right slots take the image width and the full height, top and bottom slots the
    // reverse.
    EXPECT_EQ((kel::QVRect{10, 20, 16, 70}), ODFrameSlotRect(ODFrameSlot::kLeft, r, 6, 7));
    EXPECT_EQ((kel::QVRect{10, 63, 110, 70}), ODFrameSlotRect(ODFrameSlot::kBottom, r, 6, 7));
    // Corners use both image sizes, measured from their own edges: 110 - 6 = 104 and 20 + 7 = 27.
    EXPECT_EQ((kel::QVRect{104, 20, 110, 27}), ODFrameSlotRect(ODFrameSlot::kTopRight, r, 6, 7));
    EXPECT_EQ((kel::QVRect{104, 63, 110, 70}), ODFrameSlotRect(ODFrameSlot::kBottomRight, r, 6, 7));
}

TEST(ODHexText, DigitsByPlaceAndUpperCasing)
{
    // The text must be a writable array, because the conversion upper-cases it in place.
    char ff[] = "ff";
    EXPECT_EQ(255u, ODHexToInt(ff));
    EXPECT_STREQ("FF", ff);
    // A character that isn't a hex digit is worth 0 but still takes a place, so the 1 counts 16.
    char oneG[] = "1G";
    EXPECT_EQ(16u, ODHexToInt(oneG));
    // No prefix is recognised: 0 and x are just two places worth nothing before 1 * 16 + 10.
    char prefixed[] = "0x1a";
    EXPECT_EQ(26u, ODHexToInt(prefixed));
    char empty[] = "";
    EXPECT_EQ(0u, ODHexToInt(empty));
    EXPECT_EQ(0u, ODHexToInt(nullptr));
}

TEST(ODGradient, BandsOfStopsWeightsAndPhase)
{
    ODGradientModel g;
    g.SetColors(0x000000, 0xFFFFFF);
    std::vector<ODBand> bands = g.BuildBands(100, 0, -1, 0);
    ASSERT_EQ(100u, bands.size());
    EXPECT_EQ(1, bands[0].length);
    EXPECT_EQ(0x000000u, bands[0].color);
    EXPECT_EQ(0xFCFCFCu, bands[99].color); // 255 * 99 / 100 = 252
    // At most one band per colour step: 255 steps over 1000 pixels, so lengths vary but must still
    // add up.
    bands = g.BuildBands(1000, 0, -1, 0);
    ASSERT_EQ(255u, bands.size());
    EXPECT_EQ(1000, TotalLength(bands));

    // Equal colours: one band over the whole segment; one colour paints all.
    g.SetColors(0x123456, 0x123456);
    EXPECT_EQ((std::vector<ODBand>{{0x123456, 80}}), g.BuildBands(80, 0, -1, 0));
    const std::uint32_t one = 0x00FF00;
    g.SetStops(&one, 1);
    EXPECT_EQ((std::vector<ODBand>{{0x00FF00, 30}}), g.BuildBands(50, 20, -1, 7));
    // No colour paints nothing.
    g.SetStops(nullptr, 0);
    EXPECT_TRUE(g.BuildBands(50, 0, -1, 0).empty());

    // Three stops at 50/50, then weights 1:3 put the middle at a quarter.
    const std::uint32_t stops[] = {0x000000, 0x0000FF, 0x0000FF};
    g.SetStops(stops, 3);
    ASSERT_EQ(2u, g.GetWeights().size());
    EXPECT_FLOAT_EQ(50.0f, g.GetWeights()[0]);
    const float weights[] = {1.0f, 3.0f};
    // Weights are scaled to a sum of 100, so 1 and 3 become 25 and 75.
    g.SetWeights(weights, 2);
    EXPECT_FLOAT_EQ(25.0f, g.GetWeights()[0]);
    bands = g.BuildBands(200, 0, -1, 0);
    EXPECT_EQ(200, TotalLength(bands));
    EXPECT_EQ((ODBand{0x0000FF, 150}), bands.back());
    g.SetWeights(weights, 1); // wrong count: ignored
    EXPECT_FLOAT_EQ(25.0f, g.GetWeights()[0]);

    // A range cuts the bands; a phase rotates them.
    g.SetColors(0x000000, 0x000004); // four steps of 25 over 100
    // Band 0 covers 0 to 25 and band 1 covers 25 to 50. The cut from 10 to 30 leaves 15 and 5.
    EXPECT_EQ((std::vector<ODBand>{{0x000000, 15}, {0x000001, 5}}), g.BuildBands(100, 10, 30, 0));
    // A phase of 50 starts the drawing halfway, at colour 2, and wraps round to colours 0 and 1.
    EXPECT_EQ((std::vector<ODBand>{{0x000002, 25}, {0x000003, 25}, {0x000000, 25}, {0x000001, 25}}),
              g.BuildBands(100, 0, -1, 50));
    EXPECT_EQ((std::vector<ODBand>{{0x000003, 10}, {0x000000, 25}, {0x000001, 15}}),
              g.BuildBands(100, 0, 50, 90 - 200));

    // AddColor keeps the weights at 100 in all.
    ODGradientModel added;
    added.AddColor(0);
    EXPECT_TRUE(added.GetWeights().empty());
    added.AddColor(0xFF);
    added.AddColor(0xFF00);
    ASSERT_EQ(2u, added.GetWeights().size());
    EXPECT_FLOAT_EQ(100.0f, added.GetWeights()[0] + added.GetWeights()[1]);

    std::uint32_t a = 0, b = 0;
    ODGradientModel none;
    none.GetFirstColors(&a, &b);
    EXPECT_EQ(0xFFFFFFFFu, a);
    EXPECT_EQ(0xFFFFFFFFu, b);
    none.SetScale(0.5f);
    EXPECT_FLOAT_EQ(1.0f, none.GetScale());
    none.SetScale(2.5f);
    // The scale stretches the gradient: 100 * 2.5 = 250.
    EXPECT_EQ(250, none.TotalLength(100));
}

TEST(ODGradient, BandPlacesFollowTheDirection)
{
    ODGradientModel g;
    const kel::QVRect r{10, 20, 110, 70};
    // For a band at offset 5 and 3 thick, direction 3 measures up from the bottom: 70 - 5 = 65
    // down there and 62 on top. Direction 9 isn't known and falls back to 0.
    const struct
    {
        std::uint32_t direction;
        kel::QVRect expected;
    } cases[] = {
        {0, {15, 20, 18, 70}}, {1, {102, 20, 105, 70}}, {2, {10, 25, 110, 28}}, {3, {10, 62, 110, 65}},
        {9, {15, 20, 18, 70}},
    };
    for (const auto& c : cases) {
        g.SetDirection(c.direction);
        EXPECT_EQ(c.expected, g.BandRect(r, 5, 3)) << c.direction;
    }
}

TEST(ODPaletteDib, LayoutPaletteAndFile)
{
    ODPaletteDib dib;
    ASSERT_NE(nullptr, dib.Create(2, 2, 8));
    // Rows are padded to a multiple of 4 bytes, so 2 one-byte pixels still take 4.
    EXPECT_EQ(4, dib.GetStride());
    EXPECT_EQ(256, dib.GetPaletteCount());
    // One block holds the 40-byte header, 256 palette entries of 4 bytes, and 2 rows of 4 bytes.
    EXPECT_EQ(40u + 1024u + 8u, dib.GetTotalSize());
    dib.SetGrayPalette();
    // Palette bytes lie in the order blue, green, red, unused, and gray entry i has i in the first
    // three.
    EXPECT_EQ(0, dib.GetPalette()[4 * 0]);
    EXPECT_EQ(0x80, dib.GetPalette()[4 * 128 + 2]);
    EXPECT_EQ(255, dib.GetPalette()[4 * 255 + 1]);

    // A strength of 0 leaves the gray palette as it is.
    dib.Tint(0x0000FF, 0);
    EXPECT_EQ(0x80, dib.GetPalette()[4 * 128]);
    // The tint colour has red in its low byte, as a COLORREF does, while the palette starts with
    // blue. So 0x3020FF is stored as 0x30, 0x20, 0xFF.
    dib.Tint(0x3020FF, 150); // counts as 100: every entry becomes the colour
    for (int i : {0, 128, 255}) {
        EXPECT_EQ(0x30, dib.GetPalette()[4 * i + 0]);
        EXPECT_EQ(0x20, dib.GetPalette()[4 * i + 1]);
        EXPECT_EQ(0xFF, dib.GetPalette()[4 * i + 2]);
    }
    dib.Fill(7);
    dib.SetPixel(1, 0, 9); // top row is the last row in memory
    dib.SetPixel(2, 0, 9); // outside: ignored
    // Row 0 starts one stride, 4 bytes, into the pixels, and x = 1 adds one more.
    EXPECT_EQ(9, dib.GetPixels()[4 + 1]);
    EXPECT_EQ(7, dib.GetPixelIndex(0, 1));

    const std::vector<std::uint8_t> file = dib.FileBytes();
    // The file is the memory block with a 14-byte file header in front.
    ASSERT_EQ(14u + 40u + 1024u + 8u, file.size());
    EXPECT_EQ('B', file[0]);
    EXPECT_EQ('M', file[1]);
    // The size is stored low byte first. The top byte is widened to unsigned before the shift so
    // that it can't run into the sign bit of an int.
    EXPECT_EQ(file.size(), file[2] | file[3] << 8 | file[4] << 16 | std::uint32_t(file[5]) << 24);
    // The offset of the pixels in the file: 14 + 40 + 1024 = 1078.
    EXPECT_EQ(1078u, file[10] | file[11] << 8 | file[12] << 16 | std::uint32_t(file[13]) << 24);

    ODPaletteDib copy;
    EXPECT_EQ(dib.GetTotalSize(), copy.CopyFrom(dib));
    // Header, palette and pixels are contiguous, so a single compare covers the whole image.
    EXPECT_EQ(0, std::memcmp(copy.GetBlock(), dib.GetBlock(), dib.GetTotalSize()));
}

TEST(ODPaletteDib, SmallDepthsAndRefusedSizes)
{
    ODPaletteDib dib;
    // One bit per pixel: a write at the last column of the top row stays in
    // its own row's bits.
    ASSERT_NE(nullptr, dib.Create(8, 2, 1));
    EXPECT_EQ(2, dib.GetPaletteCount());
    dib.SetPixel(7, 0, 1);
    dib.SetPixel(0, 1, 1);
    // The leftmost pixel is the highest bit of its byte, so x = 7 sets 0x01 and x = 0 sets 0x80.
    // The one byte per row is padded to 4, which puts the top row at offset 4.
    EXPECT_EQ(0x01, dib.GetPixels()[4]);
    EXPECT_EQ(0x80, dib.GetPixels()[0]);
    EXPECT_EQ(1, dib.GetPixelIndex(7, 0));
    EXPECT_EQ(0, dib.GetPixelIndex(6, 0));

    ASSERT_NE(nullptr, dib.Create(3, 1, 4));
    dib.SetPixel(1, 0, 0xA);
    // Two pixels share a byte with the left one in the high half, so x = 1 lands in the low half.
    EXPECT_EQ(0x0A, dib.GetPixels()[0]);
    EXPECT_EQ(0xA, dib.GetPixelIndex(1, 0));

    ASSERT_NE(nullptr, dib.Create(3, 1, 24));
    EXPECT_EQ(0, dib.GetPaletteCount());
    dib.SetPixel(0, 0, 5); // no palette: ignored
    EXPECT_EQ(0, dib.GetPixels()[0]);
    // There are no palette entries to tint at 24 bits, and the call must simply return.
    dib.Tint(0xFFFFFF, 50);

    // A side of zero or less, a depth of 7 and a side above kMaxSide are each refused with a null
    // pointer.
    EXPECT_EQ(nullptr, dib.Create(0, 5, 8));
    EXPECT_EQ(nullptr, dib.Create(5, -1, 8));
    EXPECT_EQ(nullptr, dib.Create(5, 5, 7));
    EXPECT_EQ(nullptr, dib.Create(ODPaletteDib::kMaxSide + 1, 1, 8));
    // The 24-bit image made earlier is gone too: after a refused Create the object is empty, not
    // left with its old contents.
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_TRUE(dib.FileBytes().empty());
    ODPaletteDib other;
    // Copying from an empty bitmap reports 0 bytes.
    EXPECT_EQ(0u, other.CopyFrom(dib));
}
