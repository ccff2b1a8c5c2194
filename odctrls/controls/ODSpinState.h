// The spin control's own copy of its range and position, and the rule by
// which it refuses a step that would not move the position: at the bounds
// a step goes nowhere, so the parent never hears of it. A wrapping spin
// lets every step through.
#pragma once

#include <cstdint>

class ODSpinState
{
public:
    // Takes the native control's state: a wrapping spin ends own handling;
    // otherwise the bounds are put in order and a position outside them
    // becomes the lower bound.
    void Init(std::int32_t lower, std::int32_t upper, std::int32_t position, bool wrap);
    // Follows a position the native control was given or read from its buddy.
    void SyncPosition(std::int32_t position);

    // Whether a step of delta from the native control's position is refused;
    // when it is not, the own position moves with it.
    bool RefuseStep(std::int32_t position, std::int32_t delta);

    bool OwnHandling() const { return m_bOwn; }
    // Returns the previous setting.
    bool SetOwnHandling(bool own);
    std::int32_t Lower() const { return m_nLower; }
    std::int32_t Upper() const { return m_nUpper; }
    std::int32_t Position() const { return m_nPos; }

private:
    std::int32_t Clamp(std::int64_t value) const;

    bool m_bOwn = true;
    std::int32_t m_nLower = 0;
    std::int32_t m_nUpper = 0;
    std::int32_t m_nPos = 0;
};
