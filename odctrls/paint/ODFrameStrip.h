// Geometry and timing of a picture cut into frames: either all frames in
// one row (state s, frame f is frame number framesPerState * s + f), or a
// grid with one row per state.
#pragma once

#include <cstdint>

#include "base/QVRect.h"

struct ODStripLayout
{
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    std::int32_t states = 1;
    std::int32_t framesPerState = 1;
    bool grid = false;
};

// Cuts a bitmap of width x height: a grid into framesPerState columns and
// `states` rows, otherwise into stripFrames columns of full height. False
// (layout untouched) for counts below 1 or a bitmap too small to give every
// frame at least one pixel each way.
bool ODMakeStripLayout(std::int32_t width, std::int32_t height, std::int32_t stripFrames, std::int32_t states,
                       std::int32_t framesPerState, bool grid, ODStripLayout* layout);

// The source rectangle of frame `frame` of state `state`; a state outside
// [0, states) counts as state 0.
kel::QVRect ODFrameSourceRect(const ODStripLayout& layout, std::int32_t state, std::int32_t frame);

// The frame after `current`, wrapping to 0 at `count` (0 for no frames).
std::int32_t ODNextFrame(std::int32_t current, std::int32_t count);

// Shortest wait between two animation ticks, in milliseconds.
constexpr std::int32_t kODMinFrameDelay = 10;

// The wait after a tick: a frame's own delay when above 0, else the
// picture's delay; never below kODMinFrameDelay, so an animation never
// spins.
std::int32_t ODTickDelay(std::int32_t frameDelay, std::int32_t imageDelay);
