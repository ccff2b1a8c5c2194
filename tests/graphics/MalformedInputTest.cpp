// Seeded random corruption of GIF and BMP data: the decoders must refuse or
// decode, never crash, and (under the sanitizers) never touch memory outside
// their buffers.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/BmpBytes.h"
#include "graphics/BmpImage.h"
#include "graphics/GifAnimation.h"
#include "tests/graphics/GifBuilder.h"
#include "graphics/GifReader.h"
#include "graphics/IcoFile.h"

using namespace kel;

namespace {

// Works on its own copy, so the caller's seed stays whole for the next round. One to six edits are
// made, and a later edit may hit bytes an earlier one moved or changed.
std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> v, std::mt19937& rng)
{
    std::uniform_int_distribution<int> kind(0, 5);
    const int edits = 1 + static_cast<int>(rng() % 6);
    // Truncation can leave nothing, and rng() % 0 would be undefined, so the loop also ends on an
    // empty vector.
    for (int e = 0; e < edits && !v.empty(); ++e) {
        const std::size_t at = rng() % v.size();
        switch (kind(rng)) {
        case 0: v[at] = static_cast<std::uint8_t>(rng()); break;
        case 1: v[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
        // Cuts the data at the chosen place; at 0 it removes everything.
        case 2: v.resize(at); break;
        case 3: v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng())); break;
        case 4: v[at] = 0xFF; break;
        default: v[at] = 0; break;
        }
    }
    return v;
}

// Two valid files that reach different paths: the first has a global palette of four colours and
// two frames, the second of them smaller, offset and with its own palette; the other has no global
// palette, a comment block and a single frame.
std::vector<std::vector<std::uint8_t>> GifSeeds()
{
    const std::vector<std::uint8_t> pal = {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255};
    std::vector<std::uint8_t> px(12 * 10);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i % 4);
    test::GifBuilder a, b;
    a.Header(12, 10, pal)
        .Application()
        .Control(2, true, 0, 5)
        .Image(0, 0, 12, 10, px, 2, true)
        .Control(3, false, 0, 1)
        .Image(2, 2, 6, 5, std::vector<std::uint8_t>(30, 1), 3, false, pal)
        .Trailer();
    b.Header(8, 8).Comment("x").Image(0, 0, 8, 8, std::vector<std::uint8_t>(64, 3), 2, false, pal).Trailer();
    return {a.bytes, b.bytes};
}

} // namespace

TEST(MalformedInput, RandomGifCorruption)
{
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(20261212);
    const std::vector<std::uint16_t> fallback(16, 0x1234);
    for (const auto& seed : GifSeeds()) {
        for (int i = 0; i < 3000; ++i) {
            const std::vector<std::uint8_t> data = Mutate(seed, rng);
            GifReader reader;
            if (!reader.Open(data.data(), data.size(), true)) continue;
            // Odd rounds pass a fallback palette of 16 entries, even rounds an empty one, so
            // frames that lost their palette meet both cases.
            std::unique_ptr<GifAnimation> anim = LoadAnimation(reader, i % 2 ? fallback : std::vector<std::uint16_t>{});
            if (!anim || anim->FrameCount() == 0) continue;
            CQVMemImage out;
            if (!out.Create(anim->width, anim->height)) continue;
            // Three frame numbers are rendered whatever FrameCount says, so a number past the last
            // frame is tried too.
            for (int n = 0; n < 3; ++n) RenderAnimationFrame(anim.get(), n, TargetOf(out), true);
        }
    }
}

TEST(MalformedInput, RandomBmpCorruption)
{
    std::mt19937 rng(5);
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        const std::vector<std::uint8_t> seed = test::MakeBmp(7, 5, bits);
        for (int i = 0; i < 2000; ++i) {
            const std::vector<std::uint8_t> data = Mutate(seed, rng);
            BmpImage img;
            if (ParseBmpImage(data.data(), data.size(), &img) != BmpError::kNone) continue;
            // What the parser accepts lies inside the data: touch every byte.
            ASSERT_LE(std::uint64_t{img.pixelOffset} + std::uint64_t{img.rowBytes} * img.rows, data.size());
            // The sum has no use of its own; it makes the loop read each accepted byte, so that
            // the sanitizers can report a read outside data.
            unsigned sum = 0;
            for (std::size_t k = img.pixelOffset; k < img.pixelOffset + std::size_t{img.rowBytes} * img.rows; ++k)
                sum += data[k];
            (void)sum;
        }
    }
}

TEST(MalformedInput, RandomIcoCorruption)
{
    std::mt19937 rng(11);
    IcoImage a, b;
    a.entry.width = 16;
    a.entry.bitCount = 32;
    a.bytes.assign(300, 0x11);
    b.entry.width = 32;
    b.bytes.assign(120, 0x22);
    const std::vector<std::uint8_t> seed = BuildIcoFile({a, b});
    std::vector<IcoEntry> entries;
    ASSERT_TRUE(ParseIcoDirectory(seed.data(), seed.size(), &entries));
    ASSERT_EQ(entries.size(), 2u);
    // The second image follows the 6-byte header, two 16-byte directory entries and the 300 bytes
    // of the first image: 338.
    EXPECT_EQ(entries[1].offset, 6u + 32u + 300u);
    for (int i = 0; i < 3000; ++i) {
        const std::vector<std::uint8_t> data = Mutate(seed, rng);
        if (!ParseIcoDirectory(data.data(), data.size(), &entries)) continue;
        // Widened to 64 bits first, since a corrupt offset plus size could wrap in 32 bits and
        // pass the check.
        for (const IcoEntry& e : entries) ASSERT_LE(std::uint64_t{e.offset} + e.bytes, data.size());
    }
}
