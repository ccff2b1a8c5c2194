// The table's turn events read once from their messages into the rules
// core's records. A message too short for its event is refused with the
// game object's log line and changes nothing.
#pragma once

#include <cstdint>

#include "platform/net/QVMsgFrame.h"
#include "rules/TableEvents.h"

namespace kel {

bool ReadTurnEvent(const QVMsgFrame* frame, FlowerEvent* event);
bool ReadTurnEvent(const QVMsgFrame* frame, DrawEvent* event);
bool ReadTurnEvent(const QVMsgFrame* frame, DiscardEvent* event);
// A chi or peng (the meld type says which) or any kong.
bool ReadClaimEvent(const QVMsgFrame* frame, std::int32_t meldType, ClaimEvent* event);

}  // namespace kel
