// The progress bar drawn as a row of blocks: plain rectangles (one marking
// the position, or all up to it with the next one partly filled) or copies
// of a skin picture, laid from the start of travel of the bar.
#pragma once

#include <cstdint>
#include <vector>

#include "odctrls/controls/ODProgressGeometry.h"
#include "odctrls/paint/ODSize.h"
#include "base/QVRect.h"

struct ODBlockSettings
{
    std::int32_t count = 20; // below 1 counts as 1
    std::int32_t space = 1;
    bool fill = false; // highlight every block up to the position
};

struct ODBlock
{
    kel::QVRect rect;
    bool highlighted = false;
    kel::QVRect partial; // the part filled in the face colour of a highlighted block; empty for none
};

// The rectangle blocks of a bar at fraction f. No blocks when the bar is
// too short for blocks of a pixel.
std::vector<ODBlock> ODRectBlocks(const kel::QVRect& rect, const ODBlockSettings& settings, double f,
                                  const ODBarAxis& axis);

struct ODImageBlock
{
    kel::QVRect rect;
    int state = 0; // 1 for the block that marks the position
};

// Copies of a picture of the given size, as many as fit; none when the
// picture and the space together are not a pixel long.
std::vector<ODImageBlock> ODImageBlocks(const kel::QVRect& rect, ODSize image, std::int32_t space, double f,
                                        const ODBarAxis& axis);

// The size the blocks need along the bar (the bar's own size across it):
// with a picture, whole pictures and spaces; without, whole blocks.
ODSize ODIdealBlockSize(const kel::QVRect& rect, const ODBlockSettings& settings, const ODSize* image,
                        const ODBarAxis& axis);
