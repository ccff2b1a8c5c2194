// The caption's three buttons under the pointer: hover, press and release.
// A button acts only when it is released over itself after being pressed
// there, so a drag that ends over close does not close the dialog.
#pragma once

#include <cstdint>

#include "odctrls/dialog/ODCaptionLayout.h"

enum ODCaptionButtonState : std::uint32_t
{
    ODCaptionButtonNormal = 0,
    ODCaptionButtonHover = 1,
    ODCaptionButtonPressed = 2,
};

class ODCaptionButtons
{
public:
    // Index 0 close, 1 maximise, 2 minimise.
    static constexpr int kCount = 3;

    // The previous state; 0 and no change for a bad index.
    std::uint32_t SetState(int index, std::uint32_t state);
    std::uint32_t GetState(int index) const;

    // A press on a part: a button is pressed; whether a state changed.
    bool Press(ODCaptionPart part);
    // The pointer moved over the caption: the button under it goes from
    // normal to hover (a pressed one stays pressed), the others go back to
    // normal. Whether a state changed.
    bool Hover(ODCaptionPart part);
    // The release: every button goes back to normal; the button that acts,
    // or ODCaptionNone.
    ODCaptionPart Release(ODCaptionPart part);
    // The pointer is over the client area: all go back to normal.
    bool Leave() { return Hover(ODCaptionNone); }

private:
    static int IndexOf(ODCaptionPart part);

    std::uint32_t m_States[kCount] = {};
    ODCaptionPart m_Pressed = ODCaptionNone;
};
