// The script-text reader: declarations split over words and lines,
// comments, and text that is no declaration.
#include <gtest/gtest.h>

#include "ui/ScriptFunctionParser.h"

#include <string>
#include <vector>

namespace {

// Writes each function as name(a,b) and a newline, so that one string comparison checks names,
// parameters, their order and their count. No functions give an empty string.
std::string Describe(const std::vector<kel::ScriptFunction>& functions)
{
    std::string text;
    for (const auto& f : functions) {
        text += f.name + "(";
        for (std::size_t i = 0; i < f.params.size(); ++i)
            text += (i > 0 ? "," : "") + f.params[i];
        text += ")\n";
    }
    return text;
}

TEST(ScriptFunctionParser, ReadsNamesAndParameters)
{
    // The word function must stand alone and be followed by a name, so myfunction, functions and
    // an anonymous function give no entry. A parameter list that never closes drops its
    // declaration, while an unclosed comment hides what follows it but keeps what was found
    // before.
    const struct {
        const char* script;
        const char* found;
    } cases[] = {
        {"function SendFloraHealth(text) { show(text); }", "SendFloraHealth(text)\n"},
        {"function Show(a, b)\r\n{}\n\tfunction\tPing () {}", "Show(a,b)\nPing()\n"},
        {"function Wide ( first ,\n second ,third ) {}", "Wide(first,second,third)\n"},
        {"/* function Hidden(x) */ function Seen(y) {}", "Seen(y)\n"},
        {"function /* name: */ Late(/* none */) {}", "Late()\n"},
        {"var f = function (a) {}; function Named(a) {}", "Named(a)\n"},
        {"myfunction Not(a) {} functions Nor(b) {}", ""},
        {"function Open(a, b", ""},
        {"function Before(a) {} /* open comment function After(b) {}", "Before(a)\n"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.found, Describe(kel::ParseScriptFunctions(c.script))) << c.script;
}

} // namespace
