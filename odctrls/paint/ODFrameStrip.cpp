/*
 * Cuts a bitmap into equal frames, and steps and times their animation. ODMakeStripLayout fills
 * the layout that ODFrameSourceRect reads; ODNextFrame and ODTickDelay work on plain numbers, and
 * nothing is stored between calls.
 */
#include "odctrls/paint/ODFrameStrip.h"

bool ODMakeStripLayout(std::int32_t width, std::int32_t height, std::int32_t stripFrames, std::int32_t states,
                       std::int32_t framesPerState, bool grid, ODStripLayout* layout)
{
    if (layout == nullptr || width < 1 || height < 1 || states < 1 || framesPerState < 1)
        return false;
    ODStripLayout out;
    out.states = states;
    out.framesPerState = framesPerState;
    out.grid = grid;
    if (grid) {
        // The division drops the remainder: 100 pixels in 3 frames give 33 each, and the last
        // pixel column is unused.
        out.frameWidth = width / framesPerState;
        out.frameHeight = height / states;
    } else {
        if (stripFrames < 1)
            return false;
        out.frameWidth = width / stripFrames;
        out.frameHeight = height;
    }
    if (out.frameWidth < 1 || out.frameHeight < 1)
        return false;
    *layout = out;
    return true;
}

kel::QVRect ODFrameSourceRect(const ODStripLayout& layout, std::int32_t state, std::int32_t frame)
{
    if (state < 0 || state >= layout.states)
        state = 0;
    kel::QVRect r;
    if (layout.grid) {
        r.left = layout.frameWidth * frame;
        r.top = layout.frameHeight * state;
    } else {
        // With 4 frames per state and width 16, state 2, frame 1 is strip frame 9, at x = 144.
        r.left = layout.frameWidth * (layout.framesPerState * state + frame);
        r.top = 0;
    }
    r.right = r.left + layout.frameWidth;
    r.bottom = r.top + layout.frameHeight;
    return r;
}

std::int32_t ODNextFrame(std::int32_t current, std::int32_t count)
{
    if (count <= 0)
        return 0;
    const std::int32_t next = current + 1;
    // With 4 frames, 3 is followed by 0.
    return next >= count || next < 0 ? 0 : next;
}

std::int32_t ODTickDelay(std::int32_t frameDelay, std::int32_t imageDelay)
{
    const std::int32_t delay = frameDelay > 0 ? frameDelay : imageDelay;
    return delay < kODMinFrameDelay ? kODMinFrameDelay : delay;
}
