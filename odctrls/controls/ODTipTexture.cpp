/*
 * Fills an 8-bit image with computed palette indices and lets the palette turn them into colours.
 * Each pixel is first worked out as an int in a buffer, from a ramp or curve chosen by the effect
 * plus noise. Effects 14 and 15 then go over the buffer again, for side bands and for diagonal
 * streaks under a ramp. The values are cut to bytes only when they are stored at the end.
 */
#include "odctrls/controls/ODTipTexture.h"

#include <algorithm>
#include <vector>

namespace {

int Channel(std::uint32_t color, int shift)
{
    return static_cast<int>((color >> shift) & 0xFF);
}

void BuildPalette(ODPaletteDib& dib, const ODTipTextureColors& c)
{
    auto set = [&dib](int index, int r, int g, int b) {
        dib.SetPaletteEntry(static_cast<std::uint32_t>(index), static_cast<std::uint8_t>(r),
                            static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
    };
    for (int i = 0; i <= 128; ++i) {
        auto ramp = [i](int end, int middle) { return (end * 128 + i * (middle - end)) / 128; };
        set(i, ramp(Channel(c.end, 0), Channel(c.middle, 0)), ramp(Channel(c.end, 8), Channel(c.middle, 8)),
            ramp(Channel(c.end, 16), Channel(c.middle, 16)));
    }
    // Entry 128 is written by both loops and this later one wins: it lies one step from middle
    // towards begin, while k = 128 puts begin itself at entry 255.
    for (int k = 1; k <= 128; ++k) {
        auto ramp = [k](int middle, int begin) { return (middle * (128 - k) + begin * k) / 128; };
        set(127 + k, ramp(Channel(c.middle, 0), Channel(c.begin, 0)),
            ramp(Channel(c.middle, 8), Channel(c.begin, 8)), ramp(Channel(c.middle, 16), Channel(c.begin, 16)));
    }
    dib.Tint(c.tint, std::min(c.percent, 100));
}

// The cube of v divided by 128 twice, each division truncating.
int Cube(int v)
{
    return v * v * v / 128 / 128;
}

} // namespace

bool ODBuildTipTexture(ODPaletteDib& dib, std::int32_t w, std::int32_t h, std::uint32_t effect,
                       std::uint32_t granularity, const ODTipTextureColors& colors,
                       const std::function<int()>& random)
{
    dib.Free();
    if (effect < kODTipFirstTexture || effect > kODTipLastTexture || w <= 0 || h <= 0 || !random)
        return false;
    if (dib.Create(w, h, 8) == nullptr)
        return false;
    BuildPalette(dib, colors);

    // A granularity is a byte; past 127 the ramps run backwards, and the
    // bytes wrap as they do for any other value.
    const int g = static_cast<int>(granularity & 0xFF);
    // Splits the random range into 2g steps: for g = 10, q is 1638, random() / q gives 0 to 20 and
    // noise() gives -10 to 10. The case for 0 avoids a division by zero.
    const int q = g == 0 ? kODTipRandMax : kODTipRandMax / (2 * g);
    auto noise = [&]() { return random() / q - g; };
    // What is left of 0 to 255 once noise of up to g is allowed for at both ends; g = 10 leaves
    // 235.
    const int span = 255 - 2 * g;
    std::vector<int> value(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    auto at = [&value, w](int x, int y) -> int& { return value[static_cast<std::size_t>(y) * w + x]; };

    for (int y = 0; y < h; ++y) {
        const int r = h - 1 - y; // rows counted from the bottom
        for (int x = 0; x < w; ++x) {
            // The cube flattens the middle and steepens the edges: 128 stays 128, but 64 falls to
            // 16.
            const int tx = Cube(255 * (w - x) / w - 127);
            const int ty = Cube(255 * r / h - 127);
            int v = 0;
            switch (effect) {
            case 7:
                v = 128 + noise();
                break;
            case 8:
                v = g + (span / 2) * (w - x) / w + (span / 2) * r / h + noise();
                break;
            case 9:
                v = g + span * r / h + noise();
                break;
            case 10:
                v = g + span * (w - x) / w + noise();
                break;
            case 11:
                v = 128 + ty * (128 - g) / 128 + noise();
                break;
            case 12:
                v = 128 + tx * (128 - g) / 128 + noise();
                break;
            case 13:
                // Held at g from below, then at 255 - g from above: limits
                // that cross (g past 127) leave 255 - g.
                v = std::min(std::max(128 + (tx + ty) * (128 - g) / 128, g), 255 - g) + noise();
                break;
            case 14:
                v = 128 + ty * (64 - g) * 2 / 128 + noise();
                break;
            default:
                v = 0;
                break;
            }
            at(x, y) = v;
        }
    }

    if (effect == 14) {
        const int s = std::min(16, w / 6);
        const int m = h / 2;
        const std::int64_t quarter = static_cast<std::int64_t>(h) * h / 4;
        // Too small a tip has no room for the edges.
        if (s > 0 && quarter > 0) {
            for (int y = 0; y < h; ++y) {
                const int r = h - 1 - y;
                const std::int64_t d = r - m;
                // Half the width of the middle that keeps its value, a parabola over the rows:
                // with w = 96 and h = 40, s is 16 and e grows from 32 at r = 20 to 48 at r = 0,
                // where no band is left.
                const int e = static_cast<int>(s * d * d / quarter) - s + w / 2;
                for (int x = 0; x < w; ++x) {
                    const int dx = x - w / 2;
                    if (dx > e)
                        at(x, y) = 128 * (w - x) / s + g;
                    if (e + dx < 0)
                        at(x, y) = (255 - g) - 128 * x / s;
                    at(x, y) += noise();
                }
            }
        }
    } else if (effect == 15) {
        const int stepX = std::max(1, kODTipRandMax / w);
        const int stepY = std::max(1, kODTipRandMax / h);
        const int stepLength = std::max(1, kODTipRandMax / std::min(w, h));
        for (int streak = 0; streak < 200; ++streak) {
            // Can come out as w itself: w = 100 gives a step of 327, and 32767 / 327 is 100. Each
            // point is therefore checked against the bounds before it is written.
            const int x0 = random() / stepX;
            const int y0 = random() / stepY;
            const int length = random() / stepLength / 2;
            const int v = random() / 0x333;
            for (int k = 0; k < length; ++k) {
                if (x0 - k > 0 && y0 + k < h && x0 - k < w && y0 + k >= 0)
                    at(x0 - k, y0 + k) = v;
                const int x2 = w - x0 + k;
                if (x0 + k < w && y0 - k > 0 && x2 >= 0 && x2 < w && y0 - k < h)
                    at(x2, y0 - k) = v;
            }
        }
        // Streak values reach 40, so that much is kept free. For g = 10, d is 97, and streak, two
        // ramps and noise stay within 40 + 97 + 97 + 20 = 254; the noise added below is not
        // shifted down by g.
        const int d = (span - 40) / 2;
        for (int y = 0; y < h; ++y) {
            const int r = h - 1 - y;
            for (int x = 0; x < w; ++x)
                at(x, y) += d * (w - x) / w + d * r / h + random() / q;
        }
    }

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dib.SetPixel(x, y, static_cast<std::uint8_t>(at(x, y) & 0xFF)); // values wrap as bytes
    return true;
}
