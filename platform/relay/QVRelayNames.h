// Names of the relay settings file ("RezaDediv.dat") as they are stored:
// with scrambling on, each byte XORed with a fixed key and written as two
// upper-case hexadecimal digits, so the file does not show server addresses
// in plain text.
#pragma once

#include <cstdint>
#include <string>

constexpr std::uint8_t kQVRelayNameKey = 0x5B;

// The stored form of a section or key name.
std::string QVRelayStoredName(const std::string& name, bool scramble);
// The name behind a scrambled form; false when the text is no such form.
bool QVRelayPlainName(const std::string& stored, std::string& name);
