// The skinned dialog's frame arithmetic: with a caption the frame is the
// left, right and bottom borders and the caption bar; with only a border it
// is the four borders; otherwise there is none.
#pragma once

#include <cstdint>

#include "odctrls/paint/ODSize.h"
#include "base/QVRect.h"

struct ODDialogFrame
{
    std::uint32_t nStyle = 0;
    std::int32_t nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    std::int32_t nCaptionHeight = 25;

    bool HasCaption() const;
    bool HasBorderOnly() const;
    // The client rectangle inside a window rectangle.
    kel::QVRect ClientRect(const kel::QVRect& window) const;
    // The window size around a client of the given size.
    ODSize WindowSize(const ODSize& client) const;
};
