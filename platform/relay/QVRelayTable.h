// The relay table of the shared language file: numbered lines, each the
// relay's address followed by the game-server ports it serves, separated by
// ';' ("10.1.2.3;7000;7001").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The fields of one line, split at every ';' (empty fields kept).
std::vector<std::string> QVSplitRelayLine(const std::string& line);

// True when a field after the address holds the decimal value `port`.
bool QVRelayLineServes(const std::string& line, std::uint32_t port);

// The address of the first line that serves `port`, empty when none does.
std::string QVFindRelayAddress(const std::vector<std::string>& lines, std::uint32_t port);
