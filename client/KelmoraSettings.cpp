/*
 * Moves the settings between the record and a profile store, one key at a time. LoadSettings and
 * SaveSettings must agree on each key and its section, or a saved value is not found again. Mood
 * id, mood text and the HunTipCount value go to the user's section.
 */
#include "client/KelmoraSettings.h"

#include "base/GbkText.h"

void LoadSettings(IProfileStore& store, const char* programFolder, const char* userName, KelmoraSettings& out)
{
    // Clears whatever the caller's record held before, such as another user's text.
    out = KelmoraSettings();
    const char* s = kSettingsSection;
    // A null name becomes an empty section name, here and in SaveSettings alike.
    const char* user = userName ? userName : "";
    // The integer defaults repeat the initializers in KelmoraSettings; change both together.
    out.nWatchable = store.GetInt(s, "Watchable", 0);
    out.nSoundOn = store.GetInt(s, "EnableSound", 1);
    out.nAnimationOn = store.GetInt(s, "EnableAnimate", 1);
    out.nThemeSound = store.GetInt(s, "ThemeSound", 1);
    out.nLanguage = store.GetInt(s, "Language", 0);
    out.nListenMode = store.GetInt(s, "ListenMode", 1);
    out.nItemTips = store.GetInt(s, "ShowItemTip", 1);
    out.nFlashOn = store.GetInt(s, "ShowFlash", 1);
    out.nNoviceTipsLeft = store.GetInt(s, "NoviceTipCount", 30);
    out.nMoodId = store.GetInt(user, "MoodID", 2);
    out.nWildTipsLeft = store.GetInt(user, "HunTipCount", 3);
    kel::CopyGbkField(out.szMoodText, sizeof out.szMoodText,
                      store.GetString(user, "MoodDesp", kDefaultMoodText).c_str());
    const std::string folder = programFolder ? programFolder : "";
    // A folder of C:\A gives C:\A\snapshot as the default.
    kel::CopyGbkField(out.szSnapshotPath, sizeof out.szSnapshotPath,
                      store.GetString(s, "SnapshotPath", (folder + "\\snapshot").c_str()).c_str());
    kel::CopyGbkField(out.szRecordPath, sizeof out.szRecordPath,
                      store.GetString(s, "RecordPath", (folder + "\\Video").c_str()).c_str());
}

void SaveSettings(IProfileStore& store, const char* userName, const KelmoraSettings& in)
{
    const char* s = kSettingsSection;
    const char* user = userName ? userName : "";
    store.WriteInt(s, "Watchable", in.nWatchable);
    store.WriteInt(s, "EnableSound", in.nSoundOn);
    store.WriteInt(s, "EnableAnimate", in.nAnimationOn);
    // A path that came from the default is written like any other, so later loads find it stored
    // and no longer follow programFolder.
    store.WriteString(s, "SnapshotPath", in.szSnapshotPath);
    store.WriteString(s, "RecordPath", in.szRecordPath);
    store.WriteInt(s, "ThemeSound", in.nThemeSound);
    store.WriteInt(s, "Language", in.nLanguage);
    store.WriteInt(s, "ListenMode", in.nListenMode);
    store.WriteInt(s, "ShowItemTip", in.nItemTips);
    store.WriteInt(s, "ShowFlash", in.nFlashOn);
    store.WriteInt(s, "NoviceTipCount", in.nNoviceTipsLeft);
    store.WriteInt(user, "MoodID", in.nMoodId);
    store.WriteString(user, "MoodDesp", in.szMoodText);
    store.WriteInt(user, "HunTipCount", in.nWildTipsLeft);
}
