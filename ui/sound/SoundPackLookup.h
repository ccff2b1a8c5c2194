// Finding the file of a sound request in the sound packs: which entries are
// tried in which order, and how one name of an entry's list is chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/sound/SoundRecord.h"

// What the lookup needs of its surroundings: the pack ini files, the file
// system and a random source.
class ISoundPackSource
{
public:
    virtual ~ISoundPackSource() = default;
    // The value of key in section of the pack's ini file; empty when the
    // file, section or key is missing.
    virtual std::string ReadEntry(std::uint32_t pack, const std::string& section, const std::string& key) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // 0..n-1.
    virtual std::uint32_t Random(std::int32_t n) = 0;
};

struct SoundLookupStep
{
    std::uint32_t pack;
    std::int32_t variant;
    bool operator==(const SoundLookupStep& o) const { return pack == o.pack && variant == o.variant; }
};

// The entries tried for a request, in order: the request's own, the same
// variant in pack 0, then variant 0 (only after variant 1) and the plain
// key of pack 0. A step that repeats the one before it is left out.
std::vector<SoundLookupStep> SoundLookupPlan(std::uint32_t pack, std::int32_t variant);

// Reads one entry; true when it is non-empty.
bool LookupSoundFile(ISoundPackSource& source, std::uint32_t pack, std::uint32_t type, std::uint32_t id,
                     std::int32_t variant, std::string* value);

// The file a record plays: the first non-empty entry of the plan, one of
// its names (at random when it lists several) under the pack the entry was
// found in. True when that file exists.
bool MakeSoundPath(ISoundPackSource& source, const std::string& programFolder, const SoundRecord& record,
                   std::string* path);

// The text of a spoken phrase (a type-1 sound): the "Text" key of its
// section in the pack, else in pack 0; empty when neither has one.
std::string LoadSoundPackText(ISoundPackSource& source, std::uint32_t pack, std::uint32_t id);
