// Where each button state finds its pictures in a horizontal strip of
// equal frames, and which frame a state shows at a given animation step.
#pragma once

#include <cstdint>

namespace kel {

// Button states in strip order.
enum SkinState : int { kSkinNormal = 0, kSkinHover = 1, kSkinPressed = 2, kSkinDisabled = 3, kSkinStateCount = 4 };

// The state a button shows: disabled wins over pressed, pressed over hover.
int SkinStateFor(bool disabled, bool pressed, bool hover);

class SkinStrip {
public:
    // Cuts a strip of stripWidth x stripHeight into `frames` frames. Four
    // frames give one frame per state; any other count shows the first
    // frame for every state. Returns false (and holds no frames) below one
    // frame or without a size.
    bool Assign(int stripWidth, int stripHeight, int frames);
    void Clear();

    // Puts a state's frames at [first, first + count); refused (false,
    // nothing changed) unless the range lies within the strip.
    bool SetStateOffset(int state, int first, int count);

    // The frame to draw for a state at the animation step *counter; a step
    // past the state's frames starts over at 0 (and is written back).
    int FrameFor(int state, int* counter) const;

    bool Empty() const { return m_Frames < 1; }
    int Frames() const { return m_Frames; }
    int FrameWidth() const { return m_FrameWidth; }
    int FrameHeight() const { return m_FrameHeight; }

private:
    int m_Frames = 0;
    int m_FrameWidth = 0;
    int m_FrameHeight = 0;
    int m_First[kSkinStateCount] = {};
    int m_Count[kSkinStateCount] = {};
};

// What a mouse event does to a button's hover mark.
enum class HoverChange { None, On, Off };

// A move inside the button turns hover on only when the button does not
// already hold the capture and no left button is down; a move outside
// always turns it off.
HoverChange HoverOnMouseMove(bool inside, bool holdsCapture, bool leftDown);
// A press turns hover on when it is off.
HoverChange HoverOnButtonDown(bool hover);

} // namespace kel
