/*
 * A single table ties each page-visible name to its id and argument letters, and both lookups scan
 * it, so a new method needs an enumerator and one row here.
 */
#include "ui/ExternalNames.h"

namespace kel {

namespace {

struct Entry {
    const char* name;
    int id;
    const char* signature;
};

constexpr Entry kEntries[] = {
    {"CB_IsOurCustomBrowser", kExternalIsOurCustomBrowser, ""},
    {"CB_doneSend", kExternalDoneSend, "tiiii"},  // name, type, id, count, price
    {"CB_GetFloraHealth", kExternalGetFloraHealth, ""},
    {"CB_CustomFunction", kExternalCustomFunction, ""},
    {"CB_CustomFunctionWithParams", kExternalCustomFunctionWithParams, "ti"},
};

} // namespace

int LookUpExternalName(const std::string& name)
{
    for (const Entry& e : kEntries)
        if (name == e.name)
            return e.id;
    return kExternalUnknown;
}

const char* ExternalSignature(int id)
{
    for (const Entry& e : kEntries)
        if (e.id == id)
            return e.signature;
    // Never null, so a caller can walk the letters without a check.
    return "";
}

} // namespace kel
