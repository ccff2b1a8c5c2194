// The framework header first: it brings WinSock 2 before windows.h.
#include "ui/win32/QVBitmap.h"
#include "ui/win32/SkinIni.h"

#include "graphics/ProfileIniText.h"
#include "graphics/win32/ProfileIniFile.h"
#include "graphics/win32/ImageUtil.h"
#include "platform/integration/QVIniValues.h"
#include "platform/integration/win32/QVThemePaths.h"

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace kel {

namespace {

std::shared_ptr<ProfileIniText> ReadSkinIni(const std::string& path)
{
    return std::make_shared<ProfileIniText>(ReadProfileIniFile(path));
}

// Which state of a file was read: its time of writing and size, or none.
struct FileStamp {
    bool exists = false;
    ULONGLONG written = 0;
    ULONGLONG size = 0;

    // A file that cannot be queried keeps exists false and zeros, so two stamps of a missing file
    // compare equal and the ini is not read again on each request until it appears.
    static FileStamp Of(const std::string& path)
    {
        FileStamp stamp;
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
            stamp.exists = true;
            // Each half is widened before the shift, since shifting a 32-bit value by 32 is
            // undefined: high 1 and low 5 give 4294967301.
            stamp.written = (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
            stamp.size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        }
        return stamp;
    }
    bool operator==(const FileStamp& o) const { return exists == o.exists && written == o.written && size == o.size; }
};

// The program's skin ini, read once for all the dialogs that ask: each
// dialog, box and control made from the skin takes the current skin anew.
// The file is read again when the paths name another one or it changed, as
// the profile functions would see the change.
std::shared_ptr<ProfileIniText> SharedSkinIni(const std::string& path)
{
    static std::mutex lock;
    static std::string readPath;
    static FileStamp readStamp;
    static std::shared_ptr<ProfileIniText> read;
    // The stamp is taken before the read. A write that falls between the two leaves an older stamp
    // beside newer text, which only costs another read; the other order could keep old text under
    // a new stamp.
    const FileStamp stamp = FileStamp::Of(path);
    const std::lock_guard<std::mutex> guard(lock);
    if (!read || readPath != path || !(readStamp == stamp)) {
        // A new object replaces the pointer, so skins made earlier keep the text they were made
        // with.
        read = ReadSkinIni(path);
        readPath = path;
        readStamp = stamp;
    }
    return read;
}

} // namespace

SkinIni SkinIni::Current()
{
    const QVThemePathRecord& record = QVGetThemePaths();
    SkinIni skin(record.themeFolder, record.themeFile, record.themeDllMode != 0 && record.themeDll != nullptr,
                 record.themeDll);
    skin.m_Values = SharedSkinIni(skin.m_Ini);
    return skin;
}

SkinIni::SkinIni(std::string folder, std::string ini, bool dllMode, HMODULE dll)
    : m_Folder(std::move(folder)), m_Ini(std::move(ini)), m_DllMode(dllMode), m_Dll(dll)
{
}

ProfileIniText& SkinIni::Values() const
{
    // A skin built by the public constructor reads its file here, past the shared copy, and then
    // keeps it: later changes to the file go unseen. Current() fills m_Values beforehand.
    if (!m_Values)
        m_Values = ReadSkinIni(m_Ini);
    return *m_Values;
}

std::string SkinIni::Text(const char* section, const char* key, bool fallback, const char* def) const
{
    std::string value = Values().GetString(section, key);
    // An empty value counts as missing, so "key=" in the section falls through too. `def` must not
    // be null.
    if (value.empty() && fallback)
        value = Values().GetString(kCommonSkinSection, key);
    return !value.empty() ? value : std::string(def);
}

int SkinIni::Int(const char* section, const char* key, int def) const
{
    return Values().GetInt(section, key, def);
}

int SkinIni::IntCommonFirst(const char* section, const char* key, int def) const
{
    // The inner lookup supplies the outer default: with 5 in the common section and none in the
    // dialog's own, the result is 5; an own value of 7 wins.
    return Int(section, key, Int(kCommonSkinSection, key, def));
}

COLORREF SkinIni::ColorCommonFirst(const char* section, const char* key, COLORREF def) const
{
    const COLORREF common = QVParseColorText(Values().GetString(kCommonSkinSection, key).c_str(), def);
    return QVParseColorText(Values().GetString(section, key).c_str(), common);
}

bool SkinIni::Pair(const char* section, const char* key, bool fallback, int* id, int* type) const
{
    std::int32_t a = 0;
    std::int32_t b = 0;
    // Text settles on one string before parsing, so a malformed pair in the section is not
    // replaced by the common one. The outputs are written only on success.
    if (QVParsePointText(Text(section, key, fallback).c_str(), &a, &b) == 0)
        return false;
    *id = a;
    *type = b;
    return true;
}

HBITMAP SkinIni::LoadPairImage(const char* section, const char* key, std::string* name) const
{
    // Pair is asked without fallback, so a picture that fails to load, not just a missing key,
    // leads on to the common section. Id 120 with type 2 is named "#120,2"; on failure `name`
    // stays untouched.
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
