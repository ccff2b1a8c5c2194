/*
 * Converts between the settings' "on" values and the dialog's "off" checks, and carries the two
 * folder paths both ways, with null paths read as empty.
 */
#include "windows/ConfigChoices.h"

#include "base/GbkText.h"

ConfigChoices ConfigChoices::FromSettings(std::int32_t animationOn, std::int32_t soundOn, const char* snapshotPath,
                                          const char* recordPath)
{
    ConfigChoices c;
    c.bAnimationOff = animationOn == 0;
    c.bSoundOff = soundOn == 0;
    c.szSnapshotPath = snapshotPath ? snapshotPath : "";
    c.szRecordPath = recordPath ? recordPath : "";
    return c;
}

void ConfigChoices::ToSettings(std::int32_t& animationOn, std::int32_t& soundOn, char (&snapshotPath)[kPathBytes],
                               char (&recordPath)[kPathBytes],
                               const std::function<bool(const std::string&)>& folderExists) const
{
    animationOn = bAnimationOff ? 0 : 1;
    soundOn = bSoundOff ? 0 : 1;
    const auto take = [&folderExists](const std::string& path, char (&field)[kPathBytes]) {
        // The strict size test leaves room for the terminator in the 260 bytes. folderExists is
        // itself tested first, because calling an empty std::function throws.
        if (!path.empty() && path.size() < kPathBytes && folderExists && folderExists(path))
            kel::CopyGbkField(field, kPathBytes, path.c_str());
    };
    take(szSnapshotPath, snapshotPath);
    take(szRecordPath, recordPath);
}
