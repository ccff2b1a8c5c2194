// The plain records that arrive in server messages, read from a body field
// by field in their order on the wire.
#pragma once

#include <cstddef>

#include "base/QVBodyReader.h"
#include "rules/ClientRecords.h"
#include "rules/RuleRecords.h"

namespace kel {

// The fan result of 1124 bytes at offset: false, with out untouched, when it
// does not lie wholly inside the body.
bool ReadFanResult(const QVBodyReader& body, std::size_t offset, FanResult& out);
// The hand's result words from the body's start; words the body does not
// hold read 0.
HandResultRecord ReadHandResultRecord(const QVBodyReader& body);
// One seat's user information of 152 bytes at offset; false, with out
// untouched, when it does not lie wholly inside the body. Texts are taken as
// they came: the caller ends them inside their fields.
bool ReadPlayerInfoRecord(const QVBodyReader& body, std::size_t offset, PlayerInfoRecord& out);

} // namespace kel
