/*
 * Works out which skin folders apply now from an ini file under the platform's share folder. Init
 * fixes the game, the skin and the file paths, and loading or storing does nothing until it has
 * succeeded. HandleNetSkinData writes a received section to the file, and LoadActiveSkin reads the
 * lines back and points the four paths at package folders. Both walk the lines through
 * ForEachOwnLine, which also compares each line's version with the one on disk.
 */
#include "platform/integration/win32/QVNetSkin.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/util/QVIniFile.h"
#include "platform/util/QVIPv4.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/win32/QVRoomLink.h"
#include "platform/integration/QVVersionText.h"
#include "base/GbkText.h"

namespace {

void SetPath(char (&path)[260], const std::string& value)
{
    QVCopyField(path, sizeof path, value.c_str());
}

} // namespace

template <typename Fn>
bool QVNetSkin::ForEachOwnLine(Fn&& onLine) const
{
    CQVIniFile ini;
    if (!ini.LoadFile(m_szIniPath, 0, nullptr, 0))
        return false;
    // The names come back one after another, with an empty name as the end mark. For "a", "bc" the
    // walk below steps 2 bytes, then 3, and stops at the empty name.
    std::unique_ptr<char[]> keys(new char[1024]());
    if (ini.GetKeyNames(m_szGameName, keys.get(), 1024) <= 0 || keys[0] == '\0')
        return false;
    for (const char* key = keys.get(); *key != '\0'; key += std::strlen(key) + 1) {
        char value[1024] = {};
        ini.GetString(m_szGameName, key, "", value, sizeof value);
        QVNetSkinItem item;
        if (value[0] == '\0' || !QVParseNetSkinLine(value, &item))
            continue;
        // Lines that are off or belong to another skin never count.
        if (item.m_nNumber == 0 || !kel::GbkEqualNoCase(item.m_szSkinName, m_szSkinIdentify))
            continue;
        char installed[32] = {};
        InstalledVersion(item, installed);
        onLine(item, kel::GbkEqualNoCase(installed, item.m_szVersion));
    }
    return true;
}

int QVNetSkin::Init(const char* gameName, const char* skinIdentify)
{
    // A filled game name marks the object as initialised, so the names and paths stay fixed after
    // the first successful call.
    if (m_szGameName[0] != '\0')
        return 0;
    if (gameName == nullptr || *gameName == '\0' || skinIdentify == nullptr || *skinIdentify == '\0')
        return 0;
    kel::CopyGbkField(m_szGameName, sizeof m_szGameName, gameName);
    kel::CopyGbkField(m_szSkinIdentify, sizeof m_szSkinIdentify, skinIdentify);
    const std::string share = QVRegReadString("Software\\Quorvane\\Game\\share", "Path", "");
    std::snprintf(m_szSkinFolder, sizeof m_szSkinFolder, "%s\\skin", share.c_str());
    std::snprintf(m_szIniPath, sizeof m_szIniPath, "%s\\GameClientSkin.ini", m_szSkinFolder);
    return 1;
}

void QVNetSkin::InstalledVersion(const QVNetSkinItem& item, char (&out)[32]) const
{
    char file[MAX_PATH];
    std::snprintf(file, sizeof file, "%s\\%s\\%s\\version.ini", m_szSkinFolder, m_szGameName, item.m_szFolder);
    // A missing file or entry gives an empty text, which differs from any version a line names, so
    // the package counts as not installed.
    GetPrivateProfileStringA("Version", "Version", "", out, sizeof out, file);
}

int QVNetSkin::LoadActiveSkin()
{
    if (m_szGameName[0] == '\0')
        return 0;
    char own[MAX_PATH] = {};
    // The result can be ignored because QVGameRegRead clears the buffer first: a failed read
    // leaves all four paths empty.
    QVGameRegRead(m_szGameName, "Path", own, sizeof own, nullptr);
    SetPath(m_szPathA, own);
    SetPath(m_szPathB, own);
    SetPath(m_szPathC, own);
    SetPath(m_szPathD, own);

    int set = 0;
    // Later lines win path by path. If one line sets A and B and the next sets only B, A keeps the
    // first folder and B takes the second.
    ForEachOwnLine([&](const QVNetSkinItem& item, bool installed) {
        if (!installed || !item.m_Validity.Find(nullptr, nullptr))
            return;
        const std::string folder = std::string(m_szSkinFolder) + "\\" + m_szGameName + "\\" + item.m_szFolder;
        const QVNetSkinPathMask mask = QVNetSkinPaths(item.m_dwFlags);
        if (mask.a)
            SetPath(m_szPathA, folder);
        if (mask.b)
            SetPath(m_szPathB, folder);
        if (mask.c)
            SetPath(m_szPathC, folder);
        if (mask.d)
            SetPath(m_szPathD, folder);
        // A line without flags applies but sets no path.
        if (mask.a || mask.b || mask.c || mask.d)
            set = 1;
    });
    return set;
}

void QVNetSkin::HandleNetSkinData(const char* sectionText)
{
    if (m_szGameName[0] == '\0' || sectionText == nullptr)
        return;
    // This replaces the game's whole section and must come before the walk, which reads the file
    // again. The text has to be a run of null-terminated key=value strings closed by an empty one.
    WritePrivateProfileSectionA(m_szGameName, sectionText, m_szIniPath);
    // Packages that are due and not yet installed are fetched by the room client.
    ForEachOwnLine([](const QVNetSkinItem& item, bool installed) {
        if (!installed && !item.m_Validity.IsAllOver())
            QVRoomNotify(item.m_szPackage, QVParseIPv4(item.m_szVersion), 0);
    });
}
