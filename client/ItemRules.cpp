/*
 * Decides from parsed messages and the player's own seat what should be shown, flown or written to
 * the chat, and returns the decision as a plan with every unset flag false. It also packs flight
 * notices into two message parameters and filters face packages by expiry. Nothing here keeps
 * state between calls.
 */
#include "client/ItemRules.h"

#include <cstdio>
#include <ctime>

#include "platform/util/QVDateTime.h"

namespace Items {

std::pair<std::uintptr_t, std::intptr_t> PackFlightDone(std::uint32_t seat, std::uint32_t itemId,
                                                        std::uint32_t kind)
{
    // Seat 3 with kind 2 gives 0x00020003. Only 16 bits of each survive, so both must be below
    // 0x10000 to come back unchanged.
    const std::uintptr_t w = (seat & 0xFFFFu) | (std::uintptr_t(kind & 0xFFFFu) << 16);
    // lParam is 32 bits on a 32-bit build: the id travels as its bit pattern.
    const std::intptr_t l = static_cast<std::intptr_t>(static_cast<std::int32_t>(itemId));
    return {w, l};
}

FlightDone UnpackFlightDone(std::uintptr_t wParam, std::intptr_t lParam)
{
    FlightDone d;
    d.seat = std::uint32_t(wParam & 0xFFFFu);
    d.kind = std::uint32_t((wParam >> 16) & 0xFFFFu);
    // The narrowing undoes the sign extension of a 64-bit build: kNoGiftChange travels as -1 and
    // returns as 0xFFFFFFFF.
    d.itemId = static_cast<std::uint32_t>(lParam);
    return d;
}

GiftUseEffect GiftUseEffectFor(std::uint32_t target, std::uint32_t ownSeat, const SeatGiftRecord& shown,
                               std::uint32_t giftId, std::uint32_t price)
{
    GiftUseEffect e;
    // Covers kNotSeated too, and keeps the shown record from being used for a target without a
    // seat.
    if (target >= kSeats)
        return e;
    if (target == ownSeat) {
        e.showOwn = true;
        return e;
    }
    // With a shown price of 10, a gift of 20 flies with its id, one of 10 flies with
    // kNoGiftChange, and one of 5 leaves the effect empty.
    if (shown.giftId == 0 || shown.price < price) {
        e.fly = true;
        e.flyId = giftId;
    } else if (shown.price == price) {
        e.fly = true;
        e.flyId = kNoGiftChange;
    }
    return e;
}

GiftBroadcastPlan PlanGiftBroadcast(const GiftBroadcast& b, std::uint32_t ownSeat)
{
    GiftBroadcastPlan p;
    // There is no seat to draw over, so at most a chat line comes of it.
    if (b.receiver == kNotSeated) {
        p.line = b.record.giftId != 0;
        return p;
    }
    p.redraw = true;
    const bool fromOwn = b.giver == ownSeat;
    if (b.record.giftId == 0) {
        p.hide = true;
    } else if (b.giftId == b.record.giftId) {
        // The own use already showed and flew it.
        if (!fromOwn) {
            p.store = true;
            if (b.giver != b.receiver) {
                p.fly = true;
                p.flight = {b.giver, b.receiver, b.record.giftId, kFlyGift};
            } else {
                p.show = true;
            }
        }
        // Set outside the test above, so the player's own gift still gets its chat line.
        p.line = true;
    } else if (b.flyOnly != 0) {
        if (!fromOwn) {
            p.fly = true;
            p.flight = {b.giver, b.receiver, kNoGiftChange, kFlyGift};
        }
        p.line = true;
    } else {
        p.hide = true;
    }
    return p;
}

PropBroadcastPlan PlanPropBroadcast(const PropBroadcast& b, std::uint32_t ownSeat)
{
    PropBroadcastPlan p;
    // The user's own prop gives an empty plan, as does a target with no seat here.
    if (b.target == kNotSeated || b.user == ownSeat)
        return p;
    if (b.user == b.target) {
        p.playOnTarget = true;
    } else {
        p.fly = true;
        p.flight = {b.user, b.target, b.propId, kFlyProp};
    }
    return p;
}

namespace {

std::string Format(const char* format, const std::string& a, const std::string& b, std::uint32_t count,
                   const std::string& name)
{
    char line[512];
    // The format must take two strings, an int and a string, in that order. A line over 511 bytes
    // is cut.
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str(), int(count), name.c_str());
    return line;
}

} // namespace

std::string GiftLine(const std::string& giver, const std::string& receiver, std::uint32_t count,
                     const std::string& giftName)
{
    return Format("%s 给 %s 赠送了 %d 个 %s, 更多欢乐请关注青檀麻将商城！", giver, receiver, count, giftName);
}

std::string PropLine(const std::string& user, const std::string& target, std::uint32_t count,
                     const std::string& propName)
{
    return Format("%s 对 %s 使用了 %d个%s，更多欢乐请关注青檀麻将商城！", user, target, count, propName);
}

std::string FacePackageLine(const std::string& giver, const std::string& receiver, std::uint32_t count,
                            const std::string& packageName)
{
    return Format("%s 给 %s 赠送了 %d个%s表情包，更多欢乐请关注青檀麻将商城！", giver, receiver, count,
                  packageName);
}

namespace {

bool ReadTime(const char* text, std::time_t& out)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    out = QVParseDateTime(text);
    return out != std::time_t(-1);
}

} // namespace

bool FilterExpiredPackages(const std::vector<FacePackageRecord>& records, const std::string& now,
                           std::vector<FacePackageRecord>& out)
{
    // Cleared before records is read, so the two must not be the same vector.
    out.clear();
    std::time_t limit = 0;
    if (!ReadTime(now.c_str(), limit))
        return false;
    for (const FacePackageRecord& r : records) {
        std::time_t expiry = 0;
        // An expiry equal to now is dropped. The comparison runs only when the expiry was read.
        if (!ReadTime(r.expiry, expiry) || expiry > limit)
            out.push_back(r);
    }
    return true;
}

} // namespace Items
