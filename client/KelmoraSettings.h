// The user's settings as one record, read from and written to the registry
// profile through a small store interface. Three values are kept per user,
// in a section named after the user.
#pragma once

#include <cstdint>
#include <string>

struct KelmoraSettings
{
    std::int32_t nWatchable = 0;
    std::int32_t nSoundOn = 1;
    std::int32_t nAnimationOn = 1;
    char szSnapshotPath[260] = {};
    char szRecordPath[260] = {};
    std::int32_t nThemeSound = 1;
    std::int32_t nLanguage = 0;
    std::int32_t nListenMode = 1;
    std::int32_t nItemTips = 1;
    std::int32_t nFlashOn = 1;
    std::int32_t nNoviceTipsLeft = 30;
    std::int32_t nMoodId = 2;
    char szMoodText[64] = {};
    std::int32_t nWildTipsLeft = 3;
};

class IProfileStore
{
public:
    virtual ~IProfileStore() = default;
    virtual int GetInt(const char* section, const char* key, int defaultValue) = 0;
    virtual std::string GetString(const char* section, const char* key, const char* defaultValue) = 0;
    virtual void WriteInt(const char* section, const char* key, int value) = 0;
    virtual void WriteString(const char* section, const char* key, const char* value) = 0;
};

constexpr const char* kSettingsSection = "Settings";
constexpr const char* kDefaultMoodText = "我就喜欢玩青檀麻将!";

// programFolder has no trailing backslash; userName names the user section.
void LoadSettings(IProfileStore& store, const char* programFolder, const char* userName, KelmoraSettings& out);
void SaveSettings(IProfileStore& store, const char* userName, const KelmoraSettings& settings);
