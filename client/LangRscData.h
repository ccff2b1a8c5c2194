// What the application can take from the platform's "LangRsc.ini" beside
// the room client: the relay port of section "P80Port" and the address of
// the first register server in section "RegisterIP" that answers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

constexpr int kDefaultRelayPort = 2000;

// The shared folder of an installation whose program folder is given (no
// trailing backslash): two levels up, then "\Share". Empty when the folder
// has fewer than two levels to go up.
std::string ShareFolderAbove(const std::string& programFolder);

// A section as the system hands it over: "key=value" lines, each ended by a
// NUL, the list by an empty line, within size bytes. The number before "="
// of the last line; 2000 when the section holds no line.
int RelayPortFromSection(const char* block, std::size_t size);

// Asks each of the comma-separated addresses in turn; the first non-empty
// answer, or empty when none answers.
std::string FirstRegisteredAddress(const std::string& addresses,
                                   const std::function<std::string(const std::string& address)>& registerAt);
