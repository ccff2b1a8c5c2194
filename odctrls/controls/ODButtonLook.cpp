/*
 * Picks a button's colour slots from its state, shades colours and picture pixels, and places the
 * picture and the text. The functions share no state and each result depends on the arguments
 * alone. ODShadeColor takes red from the low byte, while the two pixel functions take blue from
 * it, so their colours are not interchangeable.
 */
#include "odctrls/controls/ODButtonLook.h"

#include <algorithm>

int ODButtonBackSlot(const ODButtonState& state)
{
    // The order of the tests is the priority: hovering or pressing hides the focus colour.
    if (state.hovering || state.pressed)
        return kODBtnBkIn;
    if (state.focused)
        return kODBtnBkFocus;
    return kODBtnBkOut;
}

int ODButtonTextSlot(const ODButtonState& state)
{
    if (state.disabled)
        return -1;
    if (state.hovering)
        return kODBtnFgIn;
    if (state.focused)
        return kODBtnFgFocus;
    return kODBtnFgOut;
}

std::uint32_t ODShadeColor(std::uint32_t color, int shade)
{
    const int r = static_cast<int>(color & 0xFF);
    const int g = static_cast<int>((color >> 8) & 0xFF);
    const int b = static_cast<int>((color >> 16) & 0xFF);
    // The channel nearest the limit caps the shade, so the differences between channels survive.
    // For 200, 100, 50 a shade of 80 is cut to 55 and gives 255, 155, 105; a shade of -80 is cut
    // to -50 and gives 150, 50, 0.
    if (shade > 0)
        shade = std::min(shade, 255 - std::max({r, g, b}));
    else
        shade = std::max(shade, -std::min({r, g, b}));
    return static_cast<std::uint32_t>(r + shade) | (static_cast<std::uint32_t>(g + shade) << 8) |
           (static_cast<std::uint32_t>(b + shade) << 16);
}

ODBtnLayout ODLayoutButtonPicture(const kel::QVRect& client, std::int32_t width, std::int32_t height, int alignment,
                                  bool hasText, std::int32_t marginX, std::int32_t marginY)
{
    ODBtnLayout out;
    out.text = client;
    const std::int32_t cw = client.right - client.left;
    const std::int32_t ch = client.bottom - client.top;
    const std::int32_t centreX = client.left + (cw - width) / 2;
    const std::int32_t centreY = client.top + (ch - height) / 2;
    switch (alignment) {
    case 0:
        out.pictureY = centreY;
        if (hasText) {
            out.pictureX = client.left + marginX;
            out.text.left = out.pictureX + width;
        } else {
            out.pictureX = centreX;
        }
        break;
    case 1:
        out.pictureX = centreX;
        if (hasText) {
            out.pictureY = client.top + marginY;
            out.text.top = out.pictureY + height;
        } else {
            out.pictureY = centreY;
        }
        break;
    case 2:
        out.pictureY = centreY;
        if (hasText) {
            // In a client 100 wide from 0, with a margin of 4 and a picture of 16, the picture
            // starts at 80 and the text runs from 4 to 80.
            out.pictureX = client.left + cw - marginX - width;
            out.text.left = client.left + marginX;
            out.text.right = out.pictureX;
        } else {
            out.pictureX = centreX;
        }
        break;
    default:
        out.pictureX = client.left;
        out.pictureY = client.top;
        break;
    }
    return out;
}

std::uint32_t ODDarkPixel(std::uint32_t pixel)
{
    const std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return (pixel & 0xFF000000u) | ((r * 3 / 4) << 16) | ((g * 3 / 4) << 8) | (b * 3 / 4);
}

std::uint32_t ODGreyPixel(std::uint32_t pixel)
{
    const std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // The weights add up to 1000, so white stays 255; pure red gives 76.
    const std::uint32_t grey = (299 * r + 587 * g + 114 * b) / 1000;
    return (pixel & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
}
