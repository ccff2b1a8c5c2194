// Looking for a line in the log lines the relay's rules hand back.
#pragma once

#include <string>
#include <vector>

namespace kel::test {

// True when one of the lines holds `part`.
inline bool HasLine(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& l : lines) {
        if (l.find(part) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace kel::test
