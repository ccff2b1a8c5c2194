/*
 * Cuts a command line at its double quotes and puts what follows the file back together as
 * parameters.
 */
#include "graphics/MailCommand.h"

#include <vector>

namespace kel {

MailCommand SplitMailCommand(const std::string& command)
{
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (pos <= command.size() && pieces.size() < 3) {
        // After two pieces the remainder is taken whole, with any quotes in it.
        const std::size_t q = pieces.size() == 2 ? std::string::npos : command.find('"', pos);
        const std::string piece = command.substr(pos, q == std::string::npos ? std::string::npos : q - pos);
        // Empty pieces (before a leading quote) and blanks between quoted
        // pieces carry nothing.
        if (piece.find_first_not_of(" \t") != std::string::npos) pieces.push_back(piece);
        if (q == std::string::npos) break;
        pos = q + 1;
    }
    MailCommand mc;
    if (pieces.empty()) return mc;
    mc.file = pieces[0];
    if (pieces.size() >= 2) mc.parameters = pieces[1];
    // For "a.exe" "%1" /x the pieces are a.exe, %1 and the rest, so the quotes lost around %1 are
    // put back.
    if (pieces.size() == 3) mc.parameters = "\"" + pieces[1] + "\"" + pieces[2];
    const std::size_t lead = mc.parameters.find_first_not_of(" \t");
    mc.parameters = lead == std::string::npos ? std::string() : mc.parameters.substr(lead);
    return mc;
}

} // namespace kel
