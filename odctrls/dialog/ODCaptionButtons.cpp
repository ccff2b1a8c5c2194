/*
 * Keeps one state per caption button and the part last pressed. IndexOf maps parts to array slots,
 * with -1 for parts that are not buttons, and Release compares its part with the one Press stored.
 */
#include "odctrls/dialog/ODCaptionButtons.h"

int ODCaptionButtons::IndexOf(ODCaptionPart part)
{
    switch (part) {
    case ODCaptionClose: return 0;
    case ODCaptionMaximize: return 1;
    case ODCaptionMinimize: return 2;
    default: return -1;
    }
}

std::uint32_t ODCaptionButtons::SetState(int index, std::uint32_t state)
{
    if (index < 0 || index >= kCount) return 0;
    const std::uint32_t old = m_States[index];
    m_States[index] = state;
    return old;
}

std::uint32_t ODCaptionButtons::GetState(int index) const
{
    return index < 0 || index >= kCount ? 0 : m_States[index];
}

bool ODCaptionButtons::Press(ODCaptionPart part)
{
    const int index = IndexOf(part);
    // A press outside the buttons clears the stored part, so a later release cannot act for an
    // older press.
    m_Pressed = index < 0 ? ODCaptionNone : part;
    if (index < 0 || m_States[index] == ODCaptionButtonPressed) return false;
    m_States[index] = ODCaptionButtonPressed;
    return true;
}

bool ODCaptionButtons::Hover(ODCaptionPart part)
{
    const int under = IndexOf(part);
    bool changed = false;
    for (int i = 0; i < kCount; ++i) {
        std::uint32_t want = m_States[i];
        if (i == under) {
            if (want == ODCaptionButtonNormal) want = ODCaptionButtonHover;
        } else {
            // Dragging off a pressed button resets its look but not m_Pressed; coming back shows
            // hover, and a release there still acts.
            want = ODCaptionButtonNormal;
        }
        changed |= want != m_States[i];
        m_States[i] = want;
    }
    return changed;
}

ODCaptionPart ODCaptionButtons::Release(ODCaptionPart part)
{
    const ODCaptionPart pressed = m_Pressed;
    m_Pressed = ODCaptionNone;
    for (std::uint32_t& state : m_States) state = ODCaptionButtonNormal;
    return IndexOf(part) >= 0 && part == pressed ? part : ODCaptionNone;
}
