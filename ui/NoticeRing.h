// The pending texts of a floating notice: a ring of ten slots, each a text
// of at most 255 bytes, filled at the write index and taken at the read
// index. A full ring refuses new texts until one is taken.
#pragma once

#include <array>
#include <string>

namespace kel {

class NoticeRing {
public:
    static constexpr int kSlots = 10;
    static constexpr std::size_t kMaxText = 255;

    // False for an empty text or when all ten slots wait.
    bool Add(const std::string& text);
    // The oldest waiting text, removed; false when none waits.
    bool Take(std::string* text);
    bool Empty() const { return !m_Used[static_cast<std::size_t>(m_Read)]; }

private:
    std::array<std::string, kSlots> m_Texts{};
    std::array<bool, kSlots> m_Used{};
    int m_Write = 0;
    int m_Read = 0;
};

} // namespace kel
