// The platform's notices to the game window, read from their bodies with
// every offset checked: seats going offline and coming back, trustee on and
// off, wealth results and changes, the state query and its answer. Each
// reader returns false for a body too short to hold what it needs; the
// frame then logs the refusal and changes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "table/GameMessageList.h"

constexpr std::size_t kNoticeNameBytes = 20;
constexpr std::size_t kSharedStateBytes = 628;

// A user name at offset 0 (at most 20 bytes, cut at the body's end).
bool ReadNoticeName(const std::uint8_t* body, std::size_t length, std::string& name);

// 0x8000021B: code word non-zero; u16 mode at 0; name at 4.
struct TrusteeSwitch
{
    std::uint16_t mode = 0;
    std::string name;
};
bool ReadTrusteeSwitch(std::uint32_t code, const std::uint8_t* body, std::size_t length, TrusteeSwitch& out);

// What trustee on or off does to a seat and, for the own seat, to the
// trustee button.
struct TrusteeEffects
{
    bool on = false;
    std::uint32_t stateBit = 0x20;
    std::int32_t soundId = 0;          // with sound type 6
    bool updateButton = false;         // own seat, no spectator
    std::int32_t firstImage = 0;       // the button's state images first..first+3
    std::uint32_t tooltipId = 0;
    bool setFrameTrusteeFlag = false;  // own seat: the flag follows "on"
};
TrusteeEffects DecideTrustee(std::uint16_t mode, bool ownSeat, bool spectator);

// 0x8000023C.
struct WealthResult
{
    std::uint32_t code = 0;
    std::string name;
    std::uint32_t wealth = 0;   // offset 20
    std::uint32_t second = 0;   // offset 24
};
bool ReadWealthResult(std::uint32_t code, const std::uint8_t* body, std::size_t length, WealthResult& out);

// 0x23E.
struct WealthChange
{
    std::string name;
    std::uint32_t wealth = 0;
};
bool ReadWealthChange(const std::uint8_t* body, std::size_t length, WealthChange& out);

// 0x80000242.
struct WealthTransfer
{
    std::uint32_t code = 0;
    std::string name;
    std::uint16_t at28 = 0;
    std::uint16_t at30 = 0;
    std::uint32_t wealth = 0;  // offset 32
    std::uint32_t at36 = 0;
    std::uint16_t at40 = 0;
    std::uint16_t at42 = 0;
};
bool ReadWealthTransfer(std::uint32_t code, const std::uint8_t* body, std::size_t length, WealthTransfer& out);

// The box of a failed wealth result: string id, and whether the text takes
// a number. Id 0 means success (no box).
struct WealthBox
{
    std::uint32_t stringId = 0;
    bool withNumber = false;
};
WealthBox WealthResultBox(std::uint32_t code);
WealthBox WealthTransferBox(std::uint32_t code);

// 0x23D: a value and, when the body is longer than 4 bytes, a text.
struct ValueText
{
    std::uint32_t value = 0;
    std::string text;
};
bool ReadValueText(const std::uint8_t* body, std::size_t length, ValueText& out);

// The program's version packed one byte each, major highest, from the
// file version's high and low words.
std::uint32_t PackProgramVersion(std::uint32_t versionHigh, std::uint32_t versionLow);

// The body of the answer 0x8000023A: u32 628, the packed version, the
// frame's 628-byte shared state.
std::vector<std::uint8_t> BuildStateAnswerBody(std::uint32_t packedVersion,
                                               const std::array<std::uint8_t, kSharedStateBytes>& shared);

// What the frame keeps of the platform's notices.
struct FramePlatformState
{
    struct SeatWealth
    {
        std::int32_t wealth = 0;
        std::int32_t second = 0;
    };
    static constexpr int kSeats = 4;

    bool trustee = false;  // the own seat is in trustee (read by the removal notice)
    bool membershipNotice = false;  // the membership notice was shown
    std::array<SeatWealth, kSeats> seats{};
    ValueText valueText;
    std::array<std::uint8_t, kSharedStateBytes> shared{};
};
