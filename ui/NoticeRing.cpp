/*
 * Add and Take move separate indices round the same slots; the used flag of a slot, not a
 * comparison of the indices, tells full from empty, so all ten can be filled.
 */
#include "ui/NoticeRing.h"

namespace kel {

bool NoticeRing::Add(const std::string& text)
{
    const auto slot = static_cast<std::size_t>(m_Write);
    if (text.empty() || m_Used[slot])
        return false;
    m_Texts[slot] = text.substr(0, kMaxText);
    m_Used[slot] = true;
    m_Write = (m_Write + 1) % kSlots;
    return true;
}

bool NoticeRing::Take(std::string* text)
{
    const auto slot = static_cast<std::size_t>(m_Read);
    if (!m_Used[slot])
        return false;
    *text = m_Texts[slot];
    m_Texts[slot].clear();
    m_Used[slot] = false;
    m_Read = (m_Read + 1) % kSlots;
    return true;
}

} // namespace kel
