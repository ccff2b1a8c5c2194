// The button's drawing decisions apart from any device: which colour slot
// fills and writes it in each state, shading a colour, and where a picture
// and the text go for each alignment.
#pragma once

#include <cstdint>

#include "base/QVRect.h"

struct ODButtonState
{
    bool hovering = false;
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
};

// Colour slots.
enum ODButtonSlot : int
{
    kODBtnBkIn = 0, kODBtnFgIn, kODBtnBkOut, kODBtnFgOut, kODBtnBkFocus, kODBtnFgFocus, kODBtnSolidBorder,
    kODBtn3DTopLeft, kODBtn3DBottomRight, kODBtnCheckFgIn, kODBtnCheckFgOut, kODBtnCheckFgFocus,
    kODBtnRadioFgIn, kODBtnRadioFgOut, kODBtnRadioFgFocus, kODBtnSlotCount
};

constexpr std::uint32_t kODBtnDisabledText = 0x808080;

int ODButtonBackSlot(const ODButtonState& state);
// -1 when disabled (the caller uses kODBtnDisabledText).
int ODButtonTextSlot(const ODButtonState& state);

// Every channel moved by the same shade, held so that none leaves 0..255
// (the channel with the least room decides). The shade must lie in
// -255..255.
std::uint32_t ODShadeColor(std::uint32_t color, int shade);

// A picture's pixel (0x00RRGGBB as a 32-bit DIB holds it; the top byte is
// kept) at three quarters of each channel, or in its grey of 0.299 red +
// 0.587 green + 0.114 blue, truncated.
std::uint32_t ODDarkPixel(std::uint32_t pixel);
std::uint32_t ODGreyPixel(std::uint32_t pixel);

struct ODBtnLayout
{
    std::int32_t pictureX = 0, pictureY = 0;
    kel::QVRect text; // what is left for the text
};

// Alignment 0 picture left of the text, 1 above it, 2 right of it, 3 at
// the top-left corner (the picture is the whole face).
ODBtnLayout ODLayoutButtonPicture(const kel::QVRect& client, std::int32_t width, std::int32_t height, int alignment,
                                  bool hasText, std::int32_t marginX, std::int32_t marginY);
