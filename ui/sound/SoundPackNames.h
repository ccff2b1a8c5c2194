// Names in the sound packs: the pack's ini file, the section and key of a
// request, the comma list of file names an entry holds, and the path of a
// chosen file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// At most this many names of one entry are considered.
constexpr int kMaxSoundNames = 12;
// Paths longer than this are refused (the Win32 path limit, terminator included).
constexpr std::size_t kMaxSoundPath = 260;

// ".\sound\sound01.ini" for pack 1: relative to the current folder.
std::string SoundPackIniPath(std::uint32_t pack);

// "02-120" for the tile code 0x123 of type 2 (one section per tile kind);
// "05-014" for type 5, id 14.
std::string SoundSectionName(std::uint32_t type, std::uint32_t id);

// "Sound3" for variant 3, "Sound" for variant -1.
std::string SoundKeyName(std::int32_t variant);

// Splits a comma list in place: every comma ends a name, spaces and tabs
// around a name are cut off, empty names are skipped. Stores at most
// maxNames pointers into text and returns how many it stored.
int SplitSoundList(char* text, char** names, int maxNames);

// "<folder>\sound\sound01\<name>"; false (and out untouched) when the
// folder or name is empty or the path would not fit kMaxSoundPath.
bool BuildSoundPath(const std::string& folder, std::uint32_t pack, const std::string& name, std::string* out);

// True for a name ending in "mp3", in any letter case: music, not a wave.
bool IsMusicFileName(const std::string& name);
