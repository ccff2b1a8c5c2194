// The configuration dialog's reading of the settings: its two checks say
// "off" (animation off, sound off), and a folder is taken only when it
// exists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct ConfigChoices
{
    bool bAnimationOff = false;  // check 1027
    bool bSoundOff = false;      // check 1028
    std::string szSnapshotPath;  // 1029
    std::string szRecordPath;    // 1030

    static constexpr std::size_t kPathBytes = 260;

    static ConfigChoices FromSettings(std::int32_t animationOn, std::int32_t soundOn, const char* snapshotPath,
                                      const char* recordPath);

    // Stores the choices into the settings' fields. A path is copied only
    // when folderExists says so and it fits the field; an empty, missing or
    // too long folder keeps the old path.
    void ToSettings(std::int32_t& animationOn, std::int32_t& soundOn, char (&snapshotPath)[kPathBytes],
                    char (&recordPath)[kPathBytes],
                    const std::function<bool(const std::string&)>& folderExists) const;
};
