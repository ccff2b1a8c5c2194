/*
 * Steps a 32-bit linear congruential state and hands out bits 16 to 30 of it; three clocks
 * multiplied together seed the state, and a caller's range is met by taking a remainder.
 */
#include "platform/util/QVRandom.h"

#include <chrono>
#include <ctime>

#if defined(__i386__) || defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace {

std::uint32_t CycleCounter()
{
#if defined(__i386__) || defined(__x86_64__)
    return std::uint32_t(__rdtsc());
#else
    return std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
#endif
}

std::uint32_t TickCount()
{
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

CQVRandom::CQVRandom()
    : m_State(std::uint32_t(std::time(nullptr)) * TickCount() * CycleCounter())
{
}

std::uint32_t CQVRandom::NextRaw()
{
    m_State = m_State * 22695477u + 1u;
    return (m_State >> 16) & 0x7FFFu;
}

std::uint32_t CQVRandom::Next(std::int32_t n)
{
    // The state advances before n is looked at, so the sequence moves on by one even when the
    // answer is 0.
    const std::uint32_t raw = NextRaw();
    return n >= 1 ? raw % std::uint32_t(n) : 0;
}
