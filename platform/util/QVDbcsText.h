// Text checks and cuts that never split a double-byte (GBK) character.
#pragma once

#include <cstddef>
#include <cstdint>

// In place: control bytes become spaces; a "'" gives 0; a lone lead byte at
// the end is removed; the character that makes the count reach max is cut
// off whole. 1 when the count reached at least min.
int QVCutText(char* text, int minBytes, int maxBytes);
// No control byte, no "'", no lone lead byte at the end, fewer than 20 bytes.
int QVIsValidName(const char* text);
// Every byte 32..127, no "'", fewer than 16 bytes.
int QVIsPlainName(const char* text);
// 1 at once when the first byte is 128 or above, else QVIsPlainName.
int QVIsNameOrDbcs(const char* text);
// Byte length stepping two bytes at every byte of 128 or above; a lone byte
// of 128 or above before the terminator counts 1.
std::size_t QVDbcsLength(const char* text);
