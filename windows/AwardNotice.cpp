/*
 * Decodes the award message and counts animation ticks. Read turns the body into fields,
 * AwardLineOf maps the kind to a line, and AwardAnimation keeps one counter per timer, numbered 1
 * to 3 and stored at timer - 1.
 */
#include "windows/AwardNotice.h"

#include "base/LittleEndian.h"

bool AwardNotice::Read(const std::uint8_t* body, std::size_t length, AwardNotice& out)
{
    out = AwardNotice{};
    if (body == nullptr || length < kBodyBytes)
        return false;
    out.seat = kel::ReadU32LE(body);
    out.amount = kel::ReadU32LE(body + 8);
    const std::uint32_t kind = kel::ReadU32LE(body + 12);
    // Values above 0x7FFFFFFF do not fit the signed field and become -1, which AwardLineOf maps to
    // None.
    out.kind = kind <= 0x7FFFFFFFu ? std::int32_t(kind) : -1;
    out.value = kel::ReadU32LE(body + 16);
    return true;
}

AwardLine AwardLineOf(std::int32_t kind)
{
    switch (kind) {
    case 0: return AwardLine::FanName;
    case 1: return AwardLine::TileName;
    case 2:
    case 3: return AwardLine::SetCount;
    case 4:
    case 5:
    case 6:
    case 7: return AwardLine::TilePair;
    default: return AwardLine::None;
    }
}

void AwardAnimation::Start(std::int32_t timer)
{
    if (timer >= 1 && timer <= 3)
        m_nCounter[timer - 1] = 0;
}

bool AwardAnimation::Tick(std::int32_t timer, std::int32_t q1, std::int32_t q2)
{
    if (timer < 1 || timer > 3 || m_nCounter[timer - 1] == kStopped)
        return false;
    std::int32_t& c = m_nCounter[timer - 1];
    ++c;
    // With q1 = 10, timer 1 runs through counts 1 to 20, and the 21st tick after Start stops it.
    const std::int32_t limit = timer == 3 ? 3 * q2 : 2 * q1;
    if (c > limit)
        c = kStopped;
    return c != kStopped;
}

std::int32_t AwardAnimation::Counter(std::int32_t timer) const
{
    return timer >= 1 && timer <= 3 ? m_nCounter[timer - 1] : kStopped;
}

void AwardAnimation::StopAll()
{
    for (auto& c : m_nCounter)
        c = kStopped;
}
