// Reads the functions a page's script text declares: each "function"
// word's name and parameter names. Words are separated by blanks, CR, LF
// and tabs; "/* ... */" comments are skipped.
#pragma once

#include <string>
#include <vector>

namespace kel {

struct ScriptFunction {
    std::string name;
    std::vector<std::string> params;
};

// The named functions in declaration order. A declaration without its
// closing ")" ends the walk; a nameless one is passed over.
std::vector<ScriptFunction> ParseScriptFunctions(const std::string& script);

} // namespace kel
