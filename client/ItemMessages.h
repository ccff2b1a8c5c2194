// The table's emote, gift, prop and face-package messages: what the server
// sends about them and the requests the client sends. Parsing and building
// only; every length, count and seat is checked here, and every text is
// ended inside its field on a character boundary, so the frame acts only
// on whole, in-range data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "table/GameMessageList.h"

namespace Items {

constexpr std::uint32_t kSeats = 4;
constexpr std::uint32_t kNotSeated = 0xFFFFFFFF;  // a target who is not at this table
constexpr std::uint32_t kNoGiftChange = 0xFFFFFFFF;  // a flight that changes no seat's gift
constexpr std::size_t kNameBytes = 20;

// Kinds of the shop's item report.
constexpr std::uint32_t kReportGift = 1;
constexpr std::uint32_t kReportProp = 2;
constexpr std::uint32_t kReportFacePackage = 3;

// The gift shown over a seat (44 bytes on the wire, 0x3516D and 0x80035170).
struct SeatGiftRecord {
    std::uint32_t seat = 0;
    std::uint32_t giftId = 0;  // 0: none
    std::uint32_t price = 0;
    std::array<std::uint8_t, 32> extra{};  // kept as received
};
constexpr std::size_t kSeatGiftBytes = 44;

// A face package the user owns (36 bytes on the wire, 0x8003516E).
struct FacePackageRecord {
    std::uint32_t packageId = 0;
    char expiry[32] = {};  // date and time, always ended inside the field
};
constexpr std::size_t kFacePackageBytes = 36;

// 0x3516C: the emote to show over a seat. Kind 0 small picture, 1 big
// picture, 2 and above the flash emote of the file's package kind - 2.
struct FaceNotice {
    std::uint32_t emoteId = 0;
    std::uint32_t seat = 0;
    std::uint32_t kind = 0;
};
bool ParseFaceNotice(const std::uint8_t* body, std::size_t length, FaceNotice& out);

// 0x3516D: the gifts over the seats. False when the body is short or names
// more records than it holds; records of a seat outside the table are
// dropped (and counted in `dropped`).
bool ParseSeatGifts(const std::uint8_t* body, std::size_t length, std::vector<SeatGiftRecord>& out,
                    std::size_t* dropped = nullptr);

// 0x8003516E: the user's face packages.
bool ParseFacePackages(const std::uint8_t* body, std::size_t length, std::uint32_t& seat,
                       std::vector<FacePackageRecord>& out);

// 0x8003516F: the time the packages are checked against.
bool ParseFacePackagesExpire(const std::uint8_t* body, std::size_t length, std::uint32_t& seat, std::string& now);

// 0x80035170.
struct GiftBroadcast {
    std::uint32_t giver = 0;
    std::uint32_t receiver = 0;  // kNotSeated or a seat
    std::string receiverName;
    std::uint32_t giftId = 0;
    SeatGiftRecord record;       // the receiver's record after the gift
    std::uint32_t flyOnly = 0;
    std::uint32_t count = 0;
};
constexpr std::size_t kGiftBroadcastBody = 84;
bool ParseGiftBroadcast(const std::uint8_t* body, std::size_t length, GiftBroadcast& out);

// 0x80035171.
struct PropBroadcast {
    std::uint32_t user = 0;
    std::uint32_t target = 0;  // kNotSeated or a seat
    std::string targetName;
    std::uint32_t propId = 0;
    std::uint32_t count = 0;
};
constexpr std::size_t kPropBroadcastBody = 36;
bool ParsePropBroadcast(const std::uint8_t* body, std::size_t length, PropBroadcast& out);

// 0x80035172.
struct FacePackageBroadcast {
    std::uint32_t giver = 0;
    std::uint32_t receiver = 0;  // kNotSeated or a seat
    std::string receiverName;
    std::uint32_t packageId = 0;
    std::array<char, 30> expiry{};  // as sent
    std::uint32_t count = 0;
};
constexpr std::size_t kFacePackageBroadcastBody = 68;
bool ParseFacePackageBroadcast(const std::uint8_t* body, std::size_t length, FacePackageBroadcast& out);
// The package record the broadcast gives its receiver: the 30 text bytes
// and two zero bytes.
FacePackageRecord PackageRecordOf(const FacePackageBroadcast& b);

// Bodies the client sends.
std::vector<std::uint8_t> BuildReqFace(std::uint32_t emoteId, std::uint32_t ownSeat, std::uint32_t kind);
std::vector<std::uint8_t> BuildSeatWord(std::uint32_t ownSeat);
// The 36-byte item use of 0x35170, 0x35171 and 0x35172: the name is cut
// on a character boundary to fit its 20-byte field.
constexpr std::size_t kItemUseBody = 36;
std::vector<std::uint8_t> BuildItemUse(std::uint32_t ownSeat, std::uint32_t targetSeat, const char* targetName,
                                       std::uint32_t itemId, std::uint32_t count);

} // namespace Items
