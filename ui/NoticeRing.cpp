#include "ui/NoticeRing.h"

namespace kel {

bool NoticeRing::Add(const std::string& text)
{
    const auto slot = static_cast<std::size_t>(m_write);
    if (text.empty() || m_used[slot])
        return false;
    m_texts[slot] = text.substr(0, kMaxText);
    m_used[slot] = true;
    m_write = (m_write + 1) % kSlots;
    return true;
}

bool NoticeRing::Take(std::string* text)
{
    const auto slot = static_cast<std::size_t>(m_read);
    if (!m_used[slot])
        return false;
    *text = m_texts[slot];
    m_texts[slot].clear();
    m_used[slot] = false;
    m_read = (m_read + 1) % kSlots;
    return true;
}

} // namespace kel
