/*
 * Works out where the blocks of a bar lie, as plain rectangles or as copies of a picture, and
 * which of them marks position f. Block i starts i steps along the bar, a step being one block and
 * one space, and ODBarAxis turns that distance into a rectangle. ODIdealBlockSize repeats the same
 * sums without building blocks, so they must change together.
 */
#include "odctrls/controls/ODBlockGeometry.h"

#include <algorithm>

namespace {

std::int32_t CountOf(const ODBlockSettings& settings)
{
    // At least 1, because BlockLength divides by this.
    return settings.count < 1 ? 1 : settings.count;
}

std::int32_t BlockLength(std::int32_t length, const ODBlockSettings& settings)
{
    const std::int32_t count = CountOf(settings);
    // Spaces lie between blocks only, hence count - 1. A length of 100 with 20 blocks and a space
    // of 1 gives (100 - 19) / 20 = 4, which uses 99 pixels.
    return (length - settings.space * (count - 1)) / count;
}

// A rectangle of the given size centred across the bar at `from` along it.
kel::QVRect Centred(const kel::QVRect& rect, std::int32_t from, ODSize size, const ODBarAxis& axis)
{
    const std::int32_t along = axis.vertical ? size.cy : size.cx;
    kel::QVRect placed = axis.Place(rect, from, from + along);
    if (axis.vertical) {
        placed.left = rect.left + (rect.Width() - size.cx) / 2;
        placed.right = placed.left + size.cx;
    } else {
        placed.top = rect.top + (rect.Height() - size.cy) / 2;
        placed.bottom = placed.top + size.cy;
    }
    return placed;
}

} // namespace

std::vector<ODBlock> ODRectBlocks(const kel::QVRect& rect, const ODBlockSettings& settings, double f,
                                  const ODBarAxis& axis)
{
    std::vector<ODBlock> blocks;
    const std::int32_t count = CountOf(settings);
    const std::int32_t length = BlockLength(axis.Length(rect), settings);
    if (length < 1)
        return blocks;
    const double x = count * f;
    const std::int32_t full = static_cast<std::int32_t>(x);
    // At f = 0.52 with 20 blocks of 4, x is 10.4: full is 10, the marker is block 9 and partial is
    // 1 pixel of block 10. At f = 0 the marker is -1, so no block is highlighted.
    const std::int32_t marker = full - 1;
    const std::int32_t partial = static_cast<std::int32_t>((x - full) * length);
    const std::int32_t step = length + settings.space;
    for (std::int32_t i = 0; i < count; ++i) {
        ODBlock block;
        block.rect = axis.Place(rect, i * step, i * step + length);
        block.highlighted = settings.fill ? i <= marker : i == marker;
        if (settings.fill && i == full && partial != 0) {
            // Inside the block's edge, from its start of travel.
            const kel::QVRect inner{block.rect.left + 1, block.rect.top + 1, block.rect.right - 1,
                                    block.rect.bottom - 1};
            // The inner rectangle is shorter than the block, so partial could otherwise run past
            // it.
            const std::int32_t cut = std::min(partial, axis.Length(inner));
            block.partial = axis.Place(inner, 0, cut);
        }
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<ODImageBlock> ODImageBlocks(const kel::QVRect& rect, ODSize image, std::int32_t space, double f,
                                        const ODBarAxis& axis)
{
    std::vector<ODImageBlock> blocks;
    const std::int32_t length = axis.vertical ? image.cy : image.cx;
    const std::int32_t step = length + space;
    if (step < 1)
        return blocks;
    // The added space makes up for the last picture needing none after it: 100 pixels, pictures of
    // 10 and a space of 2 give 102 / 12 = 8.
    const std::int32_t count = (axis.Length(rect) + space) / step;
    const std::int32_t marker = static_cast<std::int32_t>(count * f) - 1;
    for (std::int32_t i = 0; i < count; ++i) {
        ODImageBlock block;
        block.rect = Centred(rect, i * step, image, axis);
        block.state = i == marker ? 1 : 0;
        blocks.push_back(block);
    }
    return blocks;
}

ODSize ODIdealBlockSize(const kel::QVRect& rect, const ODBlockSettings& settings, const ODSize* image,
                        const ODBarAxis& axis)
{
    std::int32_t along;
    if (image != nullptr) {
        const std::int32_t step = (axis.vertical ? image->cy : image->cx) + settings.space;
        along = step < 1 ? axis.Length(rect) : step * ((axis.Length(rect) + settings.space) / step) - settings.space;
    } else {
        const std::int32_t count = CountOf(settings);
        along = (settings.space + BlockLength(axis.Length(rect), settings)) * count - settings.space;
    }
    return axis.vertical ? ODSize{rect.Width(), along} : ODSize{along, rect.Height()};
}
