// window.external's names: exact names only, and what each reads.
#include <gtest/gtest.h>

#include "ui/ExternalNames.h"

#include <string>

namespace {

// A change of case, even of one letter as in CB_DoneSend, or a trailing blank makes a name
// unknown, which is reported as -1.
TEST(ExternalNames, ExactNamesOnly)
{
    const struct {
        const char* name;
        int id;
    } cases[] = {
        {"CB_IsOurCustomBrowser", 1},       {"CB_doneSend", 2},
        {"CB_GetFloraHealth", 3},           {"CB_CustomFunction", 4},
        {"CB_CustomFunctionWithParams", 5}, {"CB_DoneSend", -1},
        {"cb_isourcustombrowser", -1},      {"CB_CustomFunction ", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id, kel::LookUpExternalName(c.name)) << '"' << c.name << '"';
}

// An unknown id gives the same empty signature as a known function without parameters, so a caller
// can't use the signature to tell whether an id exists.
TEST(ExternalNames, Signatures)
{
    EXPECT_EQ(std::string("tiiii"), kel::ExternalSignature(kel::kExternalDoneSend));
    EXPECT_EQ(std::string("ti"), kel::ExternalSignature(kel::kExternalCustomFunctionWithParams));
    EXPECT_EQ(std::string(""), kel::ExternalSignature(kel::kExternalGetFloraHealth));
    EXPECT_EQ(std::string(""), kel::ExternalSignature(99));
}

} // namespace
