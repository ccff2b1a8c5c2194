// What the frame does with emote, gift, prop and face-package traffic:
// which seat shows or flies what, which lines go to the chat, which face
// packages are still valid. Pure decisions over the parsed messages; the
// frame carries them out with its windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/ItemMessages.h"

namespace Items {

// The kinds of an item flight; the flight-done notice carries them.
constexpr std::uint32_t kFlyFacePackage = 0;
constexpr std::uint32_t kFlyProp = 1;
constexpr std::uint32_t kFlyGift = 2;

// The flight-done notice the give-way sprite posts to the frame: the
// target seat and the kind share wParam, and lParam carries the whole
// item id, so ids above 0xFFFF (and the no-change id) arrive intact.
std::pair<std::uintptr_t, std::intptr_t> PackFlightDone(std::uint32_t seat, std::uint32_t itemId,
                                                        std::uint32_t kind);
struct FlightDone {
    std::uint32_t seat = 0;
    std::uint32_t itemId = 0;
    std::uint32_t kind = 0;
};
FlightDone UnpackFlightDone(std::uintptr_t wParam, std::intptr_t lParam);

// One flight from seat to seat.
struct Flight {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::uint32_t itemId = 0;
    std::uint32_t kind = 0;
};

// The local effect of the player's own gift use.
struct GiftUseEffect {
    bool showOwn = false;  // ShowGiftFlash over the own seat with the id
    bool fly = false;
    std::uint32_t flyId = 0;  // the id, or kNoGiftChange
};
// target: the seat of the named player, or kNotSeated. shown: the target
// seat's gift record. A dearer gift replaces the one shown, an equal one
// flies without changing it, a cheaper one shows nothing.
GiftUseEffect GiftUseEffectFor(std::uint32_t target, std::uint32_t ownSeat, const SeatGiftRecord& shown,
                               std::uint32_t giftId, std::uint32_t price);

// What a gift broadcast does at this table.
struct GiftBroadcastPlan {
    bool hide = false;   // HideGiftFlash over the receiver
    bool store = false;  // the record goes into the receiver's slot
    bool show = false;   // ShowGiftFlash over the receiver with the record's gift
    bool fly = false;
    Flight flight;
    bool line = false;
    bool redraw = false;
};
GiftBroadcastPlan PlanGiftBroadcast(const GiftBroadcast& b, std::uint32_t ownSeat);

// What a prop broadcast does at this table.
struct PropBroadcastPlan {
    bool playOnTarget = false;  // the prop's flash over the target's seat
    bool fly = false;
    Flight flight;
};
PropBroadcastPlan PlanPropBroadcast(const PropBroadcast& b, std::uint32_t ownSeat);

// The chat lines. Names are the seats' names or the message's names; an
// unknown item is an empty name.
std::string GiftLine(const std::string& giver, const std::string& receiver, std::uint32_t count,
                     const std::string& giftName);
std::string PropLine(const std::string& user, const std::string& target, std::uint32_t count,
                     const std::string& propName);
std::string FacePackageLine(const std::string& giver, const std::string& receiver, std::uint32_t count,
                            const std::string& packageName);

// The packages whose expiry is later than `now`, in their order. False,
// with `out` empty, when `now` cannot be read; a record whose expiry
// cannot be read is kept (the server's next list decides).
bool FilterExpiredPackages(const std::vector<FacePackageRecord>& records, const std::string& now,
                           std::vector<FacePackageRecord>& out);

// The seat gift records: all empty at start, one slot per seat.
class SeatGifts {
public:
    const SeatGiftRecord& Of(std::uint32_t seat) const { return m_Records[seat % kSeats]; }
    void Store(std::uint32_t seat, const SeatGiftRecord& r)
    {
        if (seat < kSeats)
            m_Records[seat] = r;
    }
    void Clear(std::uint32_t seat)
    {
        if (seat < kSeats)
            m_Records[seat] = SeatGiftRecord{};
    }
    void ClearAll() { m_Records = {}; }
    // A gift window has opened over the seat: its record names the seat.
    void NoteShownSeat(std::uint32_t seat)
    {
        if (seat < kSeats)
            m_Records[seat].seat = seat;
    }

private:
    std::array<SeatGiftRecord, kSeats> m_Records{};
};

} // namespace Items
