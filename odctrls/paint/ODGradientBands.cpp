/*
 * Turns a list of colours into bands of solid colour along one axis, for a painter to fill one
 * after the other. Each pair of neighbouring colours forms a segment, and its weight is its share
 * of the length in percent. BuildBands rotates and clips, BuildSegmentBands divides the length
 * among the segments, and InterpolateSegment cuts a segment into colour steps. BandRect then
 * places a band in the target rectangle.
 */
#include "odctrls/paint/ODGradientBands.h"

#include <algorithm>
#include <cstdlib>

namespace {

int Channel(std::uint32_t color, int shift)
{
    return static_cast<int>((color >> shift) & 0xFF);
}

// Callers may pass the length of an empty or inverted range; dropping it here saves each of them
// the test.
void AppendBand(std::vector<ODBand>* out, std::uint32_t color, std::int64_t length)
{
    if (length > 0)
        out->push_back({color, static_cast<std::int32_t>(length)});
}

} // namespace

void ODGradientModel::SetColors(std::uint32_t first, std::uint32_t second)
{
    const std::uint32_t stops[] = {first, second};
    SetStops(stops, 2);
}

void ODGradientModel::SetStops(const std::uint32_t* colors, int count)
{
    m_Colors.clear();
    m_Weights.clear();
    if (colors == nullptr || count <= 0)
        return;
    m_Colors.assign(colors, colors + count);
    // One weight fewer than colours, all equal: five colours give four weights of 25.
    if (count > 1)
        m_Weights.assign(static_cast<std::size_t>(count - 1), 100.0f / static_cast<float>(count - 1));
}

void ODGradientModel::AddColor(std::uint32_t color)
{
    m_Colors.push_back(color);
    if (m_Colors.size() < 2)
        return;
    const std::size_t held = m_Weights.size();
    // Gives the new segment an average share before rescaling. Weights 50 and 50 gain a third 50,
    // and Rescale makes each about 33.3. The first segment takes all 100.
    m_Weights.push_back(held == 0 ? 100.0f : 100.0f / static_cast<float>(held));
    Rescale();
}

// Takes all the weights or none: a wrong count, a negative value or a zero sum leaves the old ones
// in place. Only the proportions matter, so 1 and 3 become 25 and 75.
void ODGradientModel::SetWeights(const float* weights, int count)
{
    if (m_Colors.size() < 2 || weights == nullptr || count != static_cast<int>(m_Colors.size()) - 1)
        return;
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Written as a negation so that NaN is refused too.
        if (!(weights[i] >= 0.0f))
            return;
        sum += weights[i];
    }
    if (!(sum > 0.0f))
        return;
    m_Weights.assign(weights, weights + count);
    Rescale();
}

void ODGradientModel::Rescale()
{
    float sum = 0.0f;
    for (float w : m_Weights)
        sum += w;
    if (!(sum > 0.0f))
        return;
    for (float& w : m_Weights)
        w = w * 100.0f / sum;
}

void ODGradientModel::GetFirstColors(std::uint32_t* first, std::uint32_t* second) const
{
    // No colours give 0xFFFFFFFF for both results, and a single colour is returned twice.
    const std::uint32_t a = m_Colors.empty() ? 0xFFFFFFFFu : m_Colors[0];
    const std::uint32_t b = m_Colors.size() > 1 ? m_Colors[1] : a;
    if (first)
        *first = a;
    if (second)
        *second = b;
}

std::int32_t ODGradientModel::TotalLength(std::int32_t extent) const
{
    if (extent <= 0)
        return 0;
    const double total = static_cast<double>(extent) * m_fScale;
    // Capped before the cast, since converting a double beyond the 32-bit range is undefined.
    return total >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(total);
}

std::vector<ODBand> ODGradientModel::BuildBands(std::int32_t total, std::int32_t from, std::int32_t to,
                                                std::int32_t phase) const
{
    // The test of total comes first because it also protects the modulo from zero. A phase of
    // whole turns, or fewer than two colours, needs no rotation.
    if (total <= 0 || phase % total == 0 || m_Colors.size() < 2)
        return BuildSegmentBands(total, from, to);
    if (to < 0 || to > total)
        to = total;
    from = std::max<std::int32_t>(from, 0);
    std::int32_t start = phase % total;
    // The remainder of a negative phase is negative: -10 in a total of 100 becomes 90.
    if (start < 0)
        start += total;

    // The whole gradient, rotated to begin at the phase.
    const std::vector<ODBand> whole = BuildSegmentBands(total, 0, total);
    std::vector<ODBand> rotated;
    std::vector<ODBand> head;
    std::int32_t pos = 0;
    for (const ODBand& band : whole) {
        const std::int32_t end = pos + band.length;
        if (end <= start)
            head.push_back(band);
        else if (pos >= start)
            rotated.push_back(band);
        else {
            // The band across the cut is split: for a band from 20 to 40 and a start of 30, its
            // last 10 open the result and its first 10 close it.
            rotated.push_back({band.color, end - start});
            head.push_back({band.color, start - pos});
        }
        pos = end;
    }
    rotated.insert(rotated.end(), head.begin(), head.end());

    // Keep [from, to).
    std::vector<ODBand> out;
    pos = 0;
    for (const ODBand& band : rotated) {
        const std::int32_t end = pos + band.length;
        const std::int32_t a = std::max(pos, from);
        const std::int32_t b = std::min(end, to);
        // A band wholly outside the range gives a length of zero or less, which AppendBand drops.
        AppendBand(&out, band.color, static_cast<std::int64_t>(b) - a);
        pos = end;
        if (pos >= to)
            break;
    }
    return out;
}

std::vector<ODBand> ODGradientModel::BuildSegmentBands(std::int32_t total, std::int32_t from, std::int32_t to) const
{
    std::vector<ODBand> out;
    if (to < 0 || to > total)
        to = total;
    from = std::max<std::int32_t>(from, 0);
    if (m_Colors.empty() || from >= to)
        return out;
    if (m_Colors.size() == 1) {
        AppendBand(&out, m_Colors[0], static_cast<std::int64_t>(to) - from);
        return out;
    }
    float sum = 0.0f;
    std::int32_t start = 0;
    const std::size_t segments = m_Colors.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        sum += i < m_Weights.size() ? m_Weights[i] : 0.0f;
        // With a total of 200 and weights 25 and 75 the first segment ends at 50. The last one
        // ends at the total itself, so rounding of the float sum leaves no gap.
        std::int32_t end = i + 1 == segments ? total : static_cast<std::int32_t>(total * sum * 0.01f);
        end = std::min(std::max(end, start), total);
        if (end > from) {
            // InterpolateSegment counts from the start of its own segment, so the range is shifted
            // by it.
            const std::int32_t partFrom = std::max(from, start) - start;
            const std::int32_t partTo = std::min(to, end) - start;
            InterpolateSegment(m_Colors[i], m_Colors[i + 1], end - start, partFrom, partTo, &out);
        }
        if (end >= to)
            break;
        start = end;
    }
    return out;
}

void ODGradientModel::InterpolateSegment(std::uint32_t a, std::uint32_t b, std::int32_t length, std::int32_t from,
                                         std::int32_t to, std::vector<ODBand>* out) const
{
    if (out == nullptr || length <= 0)
        return;
    if (to < 0 || to > length)
        to = length;
    const int dr = Channel(b, 0) - Channel(a, 0);
    const int dg = Channel(b, 8) - Channel(a, 8);
    const int db = Channel(b, 16) - Channel(a, 16);
    std::int32_t steps = std::max(std::abs(dr), std::max(std::abs(dg), std::abs(db)));
    // More steps than the largest channel difference would only repeat colours, and more than the
    // length would be empty. A difference of 200 over 400 pixels gives 200 steps of 2 pixels; over
    // 80 pixels, 80 steps.
    steps = std::max<std::int32_t>(1, std::min(steps, length));
    for (std::int32_t i = 0; i < steps; ++i) {
        // Multiplied in 64 bits, as length times i can exceed 32. Each step ends where the next
        // begins: length 10 in 3 steps gives 0-3, 3-6 and 6-10.
        const std::int64_t s = static_cast<std::int64_t>(length) * i / steps;
        const std::int64_t e = i + 1 == steps ? length : static_cast<std::int64_t>(length) * (i + 1) / steps;
        if (e <= from)
            continue;
        // i stays below steps, so b itself is not reached here; the next segment, if there is one,
        // starts with it.
        const std::uint32_t color = static_cast<std::uint32_t>(Channel(a, 0) + dr * i / steps) |
                                    static_cast<std::uint32_t>(Channel(a, 8) + dg * i / steps) << 8 |
                                    static_cast<std::uint32_t>(Channel(a, 16) + db * i / steps) << 16;
        AppendBand(out, color, std::min<std::int64_t>(e, to) - std::max<std::int64_t>(s, from));
        if (e >= to)
            break;
    }
}

// Changes only the gradient's axis; the band spans the rectangle on the other. From the far edge
// the position counts backwards: with bottom 100, position 10 and length 5 the band runs from 85
// to 90.
kel::QVRect ODGradientModel::BandRect(const kel::QVRect& rect, std::int32_t position, std::int32_t length) const
{
    kel::QVRect r = rect;
    if (IsVertical()) {
        if (StartsAtFarEdge()) {
            r.bottom = rect.bottom - position;
            r.top = r.bottom - length;
        } else {
            r.top = rect.top + position;
            r.bottom = r.top + length;
        }
    } else if (StartsAtFarEdge()) {
        r.right = rect.right - position;
        r.left = r.right - length;
    } else {
        r.left = rect.left + position;
        r.right = r.left + length;
    }
    return r;
}
