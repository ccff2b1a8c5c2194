/*
 * Reads turn messages into event records: each public reader chooses the parser and the handler
 * name for the log, and Read does the shared work.
 */
#include "table/TurnEventReader.h"

#include <vector>

#include "platform/log/LogFile.h"
#include "rules/RuleRecords.h"
#include "table/GameMessages.h"

namespace kel {

namespace {

// The template makes the parser and the record agree on one event type at compile time. The words
// are held in a local vector because the parser gets only a raw pointer and a count.
template <class Event>
bool Read(const QVMsgFrame* frame, bool (*read)(const std::int32_t*, std::int32_t, Event*), Event* event,
          const char* operation)
{
    const std::vector<std::int32_t> words = MessageWords(frame);
    const auto count = static_cast<std::int32_t>(words.size());
    if (read(words.data(), count, event))
        return true;
    CLogFile::Log(nullptr, "【CMahJongObj::%s】message of %d words refused", operation, count);
    return false;
}

}  // namespace

bool ReadTurnEvent(const QVMsgFrame* frame, FlowerEvent* event)
{
    return Read(frame, &ReadFlowerEvent, event, "OnFlower");
}

bool ReadTurnEvent(const QVMsgFrame* frame, DrawEvent* event)
{
    return Read(frame, &ReadDrawEvent, event, "OnDrawTile");
}

bool ReadTurnEvent(const QVMsgFrame* frame, DiscardEvent* event)
{
    return Read(frame, &ReadDiscardEvent, event, "OnDiscard");
}

bool ReadClaimEvent(const QVMsgFrame* frame, std::int32_t meldType, ClaimEvent* event)
{
    switch (meldType) {
    case kMeldChow:
        return Read(frame, &ReadMeldEvent, event, "OnChi");
    case kMeldPung:
        return Read(frame, &ReadMeldEvent, event, "OnPeng");
    // Every meld type other than chow and pung is read as a kong; those two share a parser and
    // differ only in the logged name.
    default:
        return Read(frame, &ReadKongEvent, event, "OnGang");
    }
}

}  // namespace kel
