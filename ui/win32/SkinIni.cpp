// The framework header first: it brings WinSock 2 before windows.h.
#include "ui/win32/QVBitmap.h"
#include "ui/win32/SkinIni.h"

#include "platform/integration/QVIniValues.h"
#include "platform/integration/win32/QVThemePaths.h"

#include <cstdint>

namespace kel {

SkinIni SkinIni::Current()
{
    const QVThemePathRecord& record = QVGetThemePaths();
    return SkinIni(record.themeFolder, record.themeFile, record.themeDllMode != 0 && record.themeDll != nullptr,
                   record.themeDll);
}

SkinIni::SkinIni(std::string folder, std::string ini, bool dllMode, HMODULE dll)
    : m_Folder(std::move(folder)), m_Ini(std::move(ini)), m_DllMode(dllMode), m_Dll(dll)
{
}

std::string SkinIni::Text(const char* section, const char* key, bool fallback, const char* def) const
{
    char value[260] = {};
    ::GetPrivateProfileStringA(section, key, "", value, sizeof value, m_Ini.c_str());
    if (value[0] == '\0' && fallback)
        ::GetPrivateProfileStringA(kCommonSkinSection, key, "", value, sizeof value, m_Ini.c_str());
    return value[0] != '\0' ? std::string(value) : std::string(def);
}

int SkinIni::IntCommonFirst(const char* section, const char* key, int def) const
{
    const int common = static_cast<int>(::GetPrivateProfileIntA(kCommonSkinSection, key, def, m_Ini.c_str()));
    return static_cast<int>(::GetPrivateProfileIntA(section, key, common, m_Ini.c_str()));
}

COLORREF SkinIni::ColorCommonFirst(const char* section, const char* key, COLORREF def) const
{
    const COLORREF common = QVIniReadColor(kCommonSkinSection, key, def, m_Ini.c_str());
    return QVIniReadColor(section, key, common, m_Ini.c_str());
}

bool SkinIni::Pair(const char* section, const char* key, bool fallback, int* id, int* type) const
{
    std::int32_t a = 0;
    std::int32_t b = 0;
    if (QVParsePointText(Text(section, key, fallback).c_str(), &a, &b) == 0)
        return false;
    *id = a;
    *type = b;
    return true;
}

HBITMAP SkinIni::LoadPairImage(const char* section, const char* key, std::string* name) const
{
    for (const char* from : {section, kCommonSkinSection}) {
        int id = 0;
        int type = 0;
        if (from == nullptr || !Pair(from, key, false, &id, &type))
            continue;
        if (HBITMAP image = QVLoadTypedImage(m_Dll, static_cast<UINT>(id), type)) {
            if (name != nullptr)
                *name = "#" + std::to_string(id) + "," + std::to_string(type);
            return image;
        }
    }
    return nullptr;
}

} // namespace kel
