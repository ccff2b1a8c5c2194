// The Mopai window's count of repeats: an item action may be taken again
// up to a fixed number of times, and the use ends once, either with the
// uses made or given back when none was made.
#pragma once

#include <cstdint>

namespace kel {

class MopaiUses {
public:
    enum class End { None, Finished, GiveBack };

    void Start(std::int32_t uses)
    {
        m_nUses = uses > 0 ? uses : 0;
        m_nUsed = 0;
        m_bOpen = true;
    }
    bool IsOpen() const { return m_bOpen; }
    std::int32_t Left() const { return m_nUses - m_nUsed; }
    std::int32_t Used() const { return m_nUsed; }

    // "Again": true when a repeat may be sent; `end` says whether that one
    // was the last.
    bool Again(End& end)
    {
        end = End::None;
        if (!m_bOpen || m_nUsed >= m_nUses)
            return false;
        if (++m_nUsed >= m_nUses)
            end = Close();
        return true;
    }
    // "OK" or the countdown's end.
    End Stop() { return m_bOpen ? Close() : End::None; }

private:
    End Close()
    {
        m_bOpen = false;
        return m_nUsed > 0 ? End::Finished : End::GiveBack;
    }

    std::int32_t m_nUses = 0;
    std::int32_t m_nUsed = 0;
    bool m_bOpen = false;
};

}  // namespace kel
