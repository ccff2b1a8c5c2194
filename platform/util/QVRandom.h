// The linear congruential generator of the client framework.
#pragma once

#include <cstdint>

class CQVRandom
{
public:
    CQVRandom();                     // seeded from the clocks
    virtual ~CQVRandom() = default;

    void SetSeed(std::uint32_t value) { m_State = value; }
    std::uint32_t NextRaw();         // 0..32767
    // 0..n-1; a count below 1 gives 0.
    std::uint32_t Next(std::int32_t n);

private:
    std::uint32_t m_State;
};
