// Private-profile (ini file) shortcuts and registry helpers of the utility
// library.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/util/QVIPv4.h"
#include "platform/util/QVProfileSection.h"

DWORD QVIniGetString(const char* section, const char* key, const char* defaultText, char* out, DWORD size,
                     const char* file);
// The value as text, cut to at most maxLen characters; "" when it is missing.
std::string QVIniReadText(const std::string& file, const char* section, const char* key, std::size_t maxLen);
// The whole section from one reading of the file; empty when it is missing.
QVProfileSection QVIniReadSection(const std::string& file, const char* section);
int QVIniGetInt(const char* section, const char* key, int defaultValue, const char* file);
int QVIniWriteString(const char* section, const char* key, const char* value, const char* file);
// The default for an empty value, else its 64-bit decimal value.
std::int64_t QVIniGetInt64(const char* section, const char* key, std::int64_t defaultValue, const char* file);
// The default for an empty value, else QVParseIntAuto of it.
std::int32_t QVIniGetIntAuto(const char* section, const char* key, std::int32_t defaultValue, const char* file);
int QVIniWriteInt(const char* section, const char* key, int value, const char* file);
int QVIniWriteInt64(const char* section, const char* key, std::int64_t value, const char* file);
std::uint32_t QVIniGetIPv4(const char* section, const char* key, std::uint32_t defaultValue, const char* file);
// QVParseHostPort of the value; 0 when it does not parse.
int QVIniGetHostPort(const char* section, const char* key, QVHostPort* out, const char* file);

// Creates the key and writes a REG_DWORD; 1 on success.
int QVRegSetDword(HKEY root, const char* subKey, const char* valueName, DWORD value);
