// The award popup's reading of the award message and its animations: which
// line a kind fills, and three frame counters that each stop after a fixed
// number of the animated image's rounds.
#pragma once

#include <cstddef>
#include <cstdint>

struct AwardNotice {
    static constexpr std::uint32_t kAwardItself = 0xFFFFFFFFu;
    static constexpr std::size_t kBodyBytes = 20;
    std::uint32_t seat = kAwardItself;
    std::uint32_t amount = 0;  // a seat's message: non-zero for a collected award
    std::int32_t kind = -1;    // 0 fan, 1 tile, 2..7 combinations
    std::uint32_t value = 0;

    // False when the body is shorter than its five words (kBodyBytes).
    static bool Read(const std::uint8_t* body, std::size_t length, AwardNotice& out);
};

enum class AwardLine { None, FanName, TileName, SetCount, TilePair };
// What a kind fills: 0 the fan's name, 1 a tile's name (both the first
// line), 2 and 3 a combination with a count, 4..7 a combination of two
// tiles (both the second line); other kinds nothing.
AwardLine AwardLineOf(std::int32_t kind);
inline bool AwardFirstLine(AwardLine line) { return line == AwardLine::FanName || line == AwardLine::TileName; }

class AwardAnimation {
public:
    static constexpr std::int32_t kStopped = -1;

    // The timer (1, 2 or 3) a kind's animation runs on; kind -1 is the third.
    static std::int32_t TimerOf(std::int32_t kind) { return kind < 0 ? 3 : (kind <= 1 ? 1 : 2); }
    void Start(std::int32_t timer);
    // One tick of a timer; true while it still runs. q1, q2: the first and
    // second image's frame-0 delays as their round lengths.
    bool Tick(std::int32_t timer, std::int32_t q1, std::int32_t q2);
    std::int32_t Counter(std::int32_t timer) const;
    // The frame to draw for a running counter, round length q.
    static std::int32_t Frame(std::int32_t counter, std::int32_t q) { return q > 0 ? counter % q : 0; }
    void StopAll();

private:
    std::int32_t m_nCounter[3] = {kStopped, kStopped, kStopped};
};
