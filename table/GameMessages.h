// The bodies of the game messages the table sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/net/QVMsgFrame.h"
#include "table/GameMessageList.h"
#include "rules/RuleRecords.h"

namespace GameMsg {

constexpr std::size_t kWinBodySize = 508;

// Option flags of a hand update.
constexpr std::uint32_t kOptChi = 0x01;
constexpr std::uint32_t kOptPeng = 0x02;
constexpr std::uint32_t kOptKong = 0x04;
constexpr std::uint32_t kOptListen = 0x08;
constexpr std::uint32_t kOptWin = 0x10;
constexpr std::uint32_t kOptOwnTurn = 0x20;
constexpr std::uint32_t kOptFlower = 0x40;
// A hand that may end with two winners: the result switches between them
// and the player word re-sets the own claim mask.
constexpr std::uint32_t kOptDoubleWin = 0x200;

QVMsgFramePtr Words(std::uint32_t id, std::uint32_t code, const std::vector<std::uint32_t>& words);

QVMsgFramePtr Discard(std::int32_t seat, std::uint32_t state, std::uint32_t code);
QVMsgFramePtr Flower(std::int32_t seat, std::uint32_t state, std::uint32_t code);
QVMsgFramePtr Pass(std::int32_t seat, std::uint32_t state);
QVMsgFramePtr DealAck(std::int32_t seat);
// Chi (meld type 1) or peng (2): the claimed tile and the group's three codes.
QVMsgFramePtr ChiPeng(std::int32_t type, std::int32_t seat, std::uint32_t state, std::uint32_t claimed,
                      const std::uint32_t codes[3]);
// Kong of a group of type 4 or 5; the mode follows the type and the turn.
QVMsgFramePtr Gang(std::int32_t type, std::int32_t seat, std::uint32_t state, const std::uint32_t codes[4]);
std::uint32_t GangMode(std::int32_t type, std::uint32_t state);
// The 508-byte win declaration. With result 0 the body carries the fan
// result's decomposition; otherwise shape -1 and zeros.
QVMsgFramePtr Win(std::int32_t seat, std::uint32_t state, std::int32_t source, std::uint32_t code,
                  std::int32_t result, const FanResult& fans);
// The listen declaration: seat, state, the discard, the two setup choices.
QVMsgFramePtr Listen(std::int32_t seat, std::uint32_t state, std::uint32_t discardCode, std::uint32_t choiceA,
                     std::uint32_t choiceB);

}  // namespace GameMsg

// The message as the rules core's event operations take it: the header's id
// and length words, then the whole body words (the rules core refuses an
// event that is too short).
std::vector<std::int32_t> MessageWords(const QVMsgFrame* frame);

