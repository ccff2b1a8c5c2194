// Where the skinned dialogs find their look: the skin folder, the skin ini
// and the theme resource module, and the lookups of a dialog's keys with
// the common section "QVDLG" behind its own. The ini is read once, at the
// first lookup, and answered as the profile functions answer: a dialog asks
// for some dozens of keys, and each profile call reads the file again.
// Copies share what was read, and the current skin's ini is read once for
// the program (again when the paths name another file).
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace kel {

class ProfileIniText;

constexpr const char* kCommonSkinSection = "QVDLG";

class SkinIni {
public:
    // The program-wide skin set up at start-up.
    static SkinIni Current();
    SkinIni(std::string folder, std::string ini, bool dllMode, HMODULE dll);

    const std::string& Folder() const { return m_Folder; }
    const std::string& IniPath() const { return m_Ini; }
    bool DllMode() const { return m_DllMode; }
    HMODULE Dll() const { return m_Dll; }
    std::string PathOf(const std::string& file) const { return m_Folder + file; }

    // The key's text in `section`, else in "QVDLG" (when `fallback`), else
    // `def`.
    std::string Text(const char* section, const char* key, bool fallback, const char* def = "") const;
    // The key's number in `section`, else `def`.
    int Int(const char* section, const char* key, int def) const;
    // An int or colour whose default comes from "QVDLG" (then `def`).
    int IntCommonFirst(const char* section, const char* key, int def) const;
    COLORREF ColorCommonFirst(const char* section, const char* key, COLORREF def) const;
    // A "resource id, type" pair from `section`, else "QVDLG" (when
    // `fallback`); false when neither has one.
    bool Pair(const char* section, const char* key, bool fallback, int* id, int* type) const;
    // The theme module's picture the key's pair names in `section`, else the
    // one it names in "QVDLG": whichever loads first. `name` (optional) gets
    // "#id,type" of the loaded one. Null when neither loads.
    HBITMAP LoadPairImage(const char* section, const char* key, std::string* name = nullptr) const;

private:
    ProfileIniText& Values() const;

    std::string m_Folder;
    std::string m_Ini;
    bool m_DllMode = false;
    HMODULE m_Dll = nullptr;
    mutable std::shared_ptr<ProfileIniText> m_Values;
};

} // namespace kel
