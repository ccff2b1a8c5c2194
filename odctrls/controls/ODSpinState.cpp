#include "odctrls/controls/ODSpinState.h"

#include <utility>

void ODSpinState::Init(std::int32_t lower, std::int32_t upper, std::int32_t position, bool wrap)
{
    if (wrap)
        m_bOwn = false;
    if (!m_bOwn)
        return;
    if (lower >= upper)
        std::swap(lower, upper);
    m_nLower = lower;
    m_nUpper = upper;
    m_nPos = position < lower || position > upper ? lower : position;
}

void ODSpinState::SyncPosition(std::int32_t position)
{
    m_nPos = Clamp(position);
}

std::int32_t ODSpinState::Clamp(std::int64_t value) const
{
    return static_cast<std::int32_t>(value < m_nLower ? m_nLower : value > m_nUpper ? m_nUpper : value);
}

bool ODSpinState::RefuseStep(std::int32_t position, std::int32_t delta)
{
    if (!m_bOwn)
        return false;
    // The native control's own position is the truth: a position set
    // directly or typed into the buddy has reached it, not this copy.
    SyncPosition(position);
    const std::int32_t next = Clamp(static_cast<std::int64_t>(position) + delta);
    if (next == m_nPos)
        return true;
    m_nPos = next;
    return false;
}

bool ODSpinState::SetOwnHandling(bool own)
{
    return std::exchange(m_bOwn, own);
}
