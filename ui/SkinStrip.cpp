/*
 * Maps button states to frames of a picture strip. Assign comes first and discards earlier ranges;
 * SetStateOffset can then replace single ones, and FrameFor reads them. The hover functions and
 * SkinStateFor work on flags alone and do not touch a strip.
 */
#include "ui/SkinStrip.h"

namespace kel {

int SkinStateFor(bool disabled, bool pressed, bool hover)
{
    if (disabled)
        return kSkinDisabled;
    if (pressed)
        return kSkinPressed;
    return hover ? kSkinHover : kSkinNormal;
}

void SkinStrip::Clear()
{
    *this = SkinStrip();
}

bool SkinStrip::Assign(int stripWidth, int stripHeight, int frames)
{
    Clear();
    if (frames < 1 || stripWidth <= 0 || stripHeight <= 0)
        return false;
    m_Frames = frames;
    m_FrameWidth = stripWidth / frames;
    m_FrameHeight = stripHeight;
    // With another count the ranges stay 0 long, so FrameFor resets the step and gives frame 0.
    if (frames == kSkinStateCount) {
        for (int s = 0; s < kSkinStateCount; ++s) {
            m_First[s] = s;
            m_Count[s] = 1;
        }
    }
    return true;
}

bool SkinStrip::SetStateOffset(int state, int first, int count)
{
    if (Empty() || state < 0 || state >= kSkinStateCount)
        return false;
    // Compared by subtraction because first + count could overflow.
    if (first < 0 || count < 1 || count > m_Frames - first)
        return false;
    m_First[state] = first;
    m_Count[state] = count;
    return true;
}

int SkinStrip::FrameFor(int state, int* counter) const
{
    if (state < 0 || state >= kSkinStateCount)
        state = kSkinNormal;
    // Only the reset happens here; advancing the step is left to the caller.
    if (*counter < 0 || *counter >= m_Count[state])
        *counter = 0;
    const int frame = m_First[state] + *counter;
    return frame < m_Frames ? frame : 0;
}

HoverChange HoverOnMouseMove(bool inside, bool holdsCapture, bool leftDown)
{
    if (!inside)
        return HoverChange::Off;
    if (holdsCapture || leftDown)
        return HoverChange::None;
    return HoverChange::On;
}

HoverChange HoverOnButtonDown(bool hover)
{
    return hover ? HoverChange::None : HoverChange::On;
}

} // namespace kel
