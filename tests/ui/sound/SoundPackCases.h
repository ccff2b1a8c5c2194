// Sound packs for the lookup tests: the ini text of each pack, the files
// that exist, and requests with the file they must find.
#pragma once

#include <cstdint>

#include "ui/sound/SoundRecord.h"

struct PackFileText
{
    std::uint32_t pack;
    const char* text;
};

// Pack 3 has no file at all.
inline const PackFileText kPackFiles[] = {
    {0,
     "[02-120]\r\nSound=b2.wav\r\nSound0=b2_v0.wav\r\n"
     "[05-014]\r\nSound=deal.wav\r\n"
     "[06-037]\r\nSound =  start_a.wav ,   start_b.wav  \r\n"
     "[04-001]\r\nSound=chi.wav\r\nSound1=chi_v1.wav\r\n"
     "[05-099]\r\nSound=n01.wav,n02.wav,n03.wav,n04.wav,n05.wav,n06.wav,n07.wav,n08.wav,n09.wav,n10.wav,"
     "n11.wav,n12.wav,n13.wav,n14.wav\r\n"
     "[05-098]\r\nSound= , ,\r\n"
     "[05-097]\r\nSound=gone.wav\r\n"
     "[01-10001]\r\nSound=phrase.wav\r\nText=快点吧\r\n"
     "[01-10002]\r\nText=等一下\r\n"},
    {1,
     "[02-340]\r\nSound2=p1_dragon.wav\r\n"
     "[04-008]\r\nSound1=p1_ting.wav\r\n"
     "[01-10002]\r\nText=稍等\r\n"},
};

// Relative to the program folder.
inline const char* const kExistingFiles[] = {
    "sound\\sound00\\b2.wav",      "sound\\sound00\\b2_v0.wav",    "sound\\sound00\\deal.wav",
    "sound\\sound00\\start_a.wav", "sound\\sound00\\start_b.wav",  "sound\\sound00\\chi.wav",
    "sound\\sound00\\chi_v1.wav",  "sound\\sound00\\n01.wav",      "sound\\sound00\\n12.wav",
    "sound\\sound00\\n13.wav",     "sound\\sound01\\p1_dragon.wav", "sound\\sound01\\p1_ting.wav",
};

struct LookupCase
{
    const char* name;
    SoundRecord record;   // type, id, variant, pack, option
    std::uint32_t pick;   // what the random source answers (cut to the count)
    const char* expected; // relative to the program folder; null: nothing plays
};

inline const LookupCase kLookupCases[] = {
    {"tile 0x123 reads the kind's section", {2, 0x123, -1, 0, 0}, 0, "sound\\sound00\\b2.wav"},
    {"copy bits and other copies map alike", {2, 0x12F, 0, 0, 0}, 0, "sound\\sound00\\b2_v0.wav"},
    {"tile variant of a numbered pack", {2, 0x342, 2, 1, 0}, 0, "sound\\sound01\\p1_dragon.wav"},
    {"tile kind missing in both packs", {2, 0x343, 3, 1, 0}, 0, nullptr},
    {"plain key of a table sound", {5, 14, -1, 0, 0}, 0, "sound\\sound00\\deal.wav"},
    {"missing pack falls back to the plain key", {5, 14, 1, 3, 0}, 0, "sound\\sound00\\deal.wav"},
    {"variant 1 falls back to pack 0's variant", {4, 1, 1, 1, 0}, 0, "sound\\sound00\\chi_v1.wav"},
    {"variant 7 falls back to pack 0's plain key", {4, 1, 7, 1, 0}, 0, "sound\\sound00\\chi.wav"},
    {"entry of the numbered pack", {4, 8, 1, 1, 0}, 0, "sound\\sound01\\p1_ting.wav"},
    {"other variant of it has no fallback", {4, 8, 2, 1, 0}, 0, nullptr},
    {"missing section", {7, 1, -1, 0, 0}, 0, nullptr},
    {"first of two names, spaces cut", {6, 37, -1, 0, 0}, 0, "sound\\sound00\\start_a.wav"},
    {"second of two names, spaces cut", {6, 37, -1, 0, 0}, 1, "sound\\sound00\\start_b.wav"},
    {"the first of a long list", {5, 99, -1, 0, 0}, 0, "sound\\sound00\\n01.wav"},
    {"a long list ends at twelve names", {5, 99, -1, 0, 0}, 99, "sound\\sound00\\n12.wav"},
    {"separators only", {5, 98, -1, 0, 0}, 0, nullptr},
    {"listed file missing on disk", {5, 97, -1, 0, 0}, 0, nullptr},
};
