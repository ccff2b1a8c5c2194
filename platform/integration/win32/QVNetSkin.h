// Time-limited skins (net skins) of the platform: the lines of
// "GameClientSkin.ini" that apply now choose up to four skin folders.
#pragma once

#include <cstdint>

#include "platform/integration/QVNetSkinItem.h"

class QVNetSkin
{
public:
    // 0 on a second call or with an empty text.
    int Init(const char* gameName, const char* skinIdentify);
    // 1 when a line set at least one path.
    int LoadActiveSkin();
    int ParseIniLine(const char* text, QVNetSkinItem* item) const { return QVParseNetSkinLine(text, item); }
    // Stores a received section and asks the room client for due packages.
    void HandleNetSkinData(const char* sectionText);

    const char* PathA() const { return m_szPathA; }
    const char* PathB() const { return m_szPathB; }
    const char* PathC() const { return m_szPathC; }
    const char* PathD() const { return m_szPathD; }
    const char* SkinFolder() const { return m_szSkinFolder; }
    const char* IniPath() const { return m_szIniPath; }

private:
    // Calls onLine(item, installed) for each line of this game and skin that
    // is on; false when the file or the game's section cannot be read.
    template <typename Fn>
    bool ForEachOwnLine(Fn&& onLine) const;
    // The installed version of a package folder ("version.ini").
    void InstalledVersion(const QVNetSkinItem& item, char (&out)[32]) const;

    char m_szGameName[32] = {};
    char m_szSkinIdentify[32] = {};
    char m_szSkinFolder[260] = {};
    char m_szIniPath[260] = {};
    char m_szPathA[260] = {};
    char m_szPathB[260] = {};
    char m_szPathC[260] = {};
    char m_szPathD[260] = {};
};
