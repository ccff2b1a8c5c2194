// The methods a hosted page finds on window.external: their names, dispatch
// ids and the arguments each takes, in the page's order.
#pragma once

#include <string>

namespace kel {

enum ExternalId : int {
    kExternalUnknown = -1,
    kExternalIsOurCustomBrowser = 1,
    kExternalDoneSend = 2,
    kExternalGetFloraHealth = 3,
    kExternalCustomFunction = 4,
    kExternalCustomFunctionWithParams = 5,
};

// The id of a name compared byte for byte (letter case counts);
// kExternalUnknown for any other.
int LookUpExternalName(const std::string& name);

// The arguments an id reads, one letter each in the page's order: 't' text,
// 'i' a 32-bit integer. Empty for ids without arguments or unknown ids.
const char* ExternalSignature(int id);

} // namespace kel
