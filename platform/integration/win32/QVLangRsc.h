// The platform's shared language file "LangRsc.ini": web addresses, texts by
// id, and the port-80 table of the relay.
#pragma once

#include <string>

// Section "URL" of "<share Path>\LangRsc.ini" (at most 255 characters).
std::string QVGetLangRscIni(const char* key);
// Section "String", key the id in decimal (at most 1023 characters).
std::string QVLangString(int id);
// Section "P80Port", key the server id; 0 when absent or no file is found.
int QVGetP80Port(int serverId);
// Where QVGetP80Port found the file; empty when none exists.
std::string QVFindLangRscForP80();
