#pragma once
// Splitting the mail client's open command into file and parameters.

#include <string>

namespace kel {

struct MailCommand {
    std::string file;
    std::string parameters;
};

// Splits at double quotes into up to three non-empty pieces: the file, the
// parameters and a rest; with a rest the parameters become "\"%s\"%s" of
// the second and third pieces. An unquoted command is the file, whole.
MailCommand SplitMailCommand(const std::string& command);

} // namespace kel
