// The sound packs as installed: ".\sound\soundNN.ini" read with the
// private-profile functions, files tested on disk, names chosen with the
// platform's random generator.
#pragma once

#include <cstdint>
#include <string>

#include "platform/util/QVRandom.h"
#include "ui/sound/SoundPackLookup.h"

class CSoundPackFiles : public ISoundPackSource
{
public:
    // The longest entry read from a pack.
    static constexpr std::uint32_t kMaxEntry = 1024;

    std::string ReadEntry(std::uint32_t pack, const std::string& section, const std::string& key) override;
    bool FileExists(const std::string& path) override;
    std::uint32_t Random(std::int32_t n) override;

private:
    CQVRandom m_Random;
};
