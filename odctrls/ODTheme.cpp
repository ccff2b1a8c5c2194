/*
 * Loads a skin and answers lookups from it. Load picks the source by mode: an ini file plus a
 * resource module, or a package holding the ini. Either way the settings land in one ini object,
 * which the getters read. The module comes from the host and goes back through Free.
 */
#include "odctrls/ODTheme.h"

#include "odctrls/ODThemeValues.h"

#include <cstdio>
#include <cstdlib>

CODTheme::~CODTheme()
{
    Free();
}

void CODTheme::ShowStop(const char* text)
{
    if (m_pHost)
        m_pHost->ShowStopBox(text);
}

void CODTheme::Free()
{
    if (m_nMode != 0 && m_hModule != nullptr) {
        if (m_pHost)
            m_pHost->ReleaseModule(m_hModule);
        m_hModule = nullptr;
    }
    m_Ini.Clear();
}

int CODTheme::Load(const char* path, std::uint32_t mode)
{
    // A null path leaves before Free, so a skin already loaded stays usable.
    if (path == nullptr)
        return 0;
    // Must come before the mode changes: Free releases the module only while m_nMode is nonzero,
    // so a switch from 1 to 0 would otherwise leak it.
    Free();
    m_nMode = mode;
    if (mode != 0) {
        // A missing ini is not fatal: after the box, the cleared settings yield kDefaultResFile
        // and the module alone decides the result.
        if (!m_Ini.LoadFile(path, 0, nullptr, 0)) {
            m_Ini.Clear();
            ShowStop("无法找到配置文件，初始化自绘控件类库失败！");
        }
        char resFile[256] = {};
        m_Ini.GetString("Resource", "ResFile", kDefaultResFile, resFile, sizeof resFile);
        const std::string dll = ODResolveResFile(path, resFile);
        m_hModule = m_pHost ? m_pHost->AcquireModule(dll.c_str()) : nullptr;
        if (m_hModule != nullptr)
            return 1;
        ShowStop("无法找到资源文件，初始化自绘控件类库失败！");
        return 0;
    }
    if (!m_Package.Open(path, 0)) {
        char text[512];
        std::snprintf(text, sizeof text, "无法找到资源包%s，初始化自绘控件类库失败", path);
        ShowStop(text);
        return 0;
    }
    std::uint8_t* data = nullptr;
    std::int32_t length = 0;
    if (!m_Package.GetItem(kPackageIni, &data, &length)) {
        ShowStop("无法在资源包中找到配置文件，初始化自绘控件类库失败！");
        return 0;
    }
    const int loaded = m_Ini.LoadBuffer(data, length, 0, nullptr);
    // The item's buffer belongs to this method, so it is freed whether or not the ini parsed.
    std::free(data);
    return loaded ? 1 : 0;
}

int CODTheme::GetString(const char* section, const char* key, const char* defaultText, char* buffer,
                        std::int32_t size)
{
    return m_Ini.GetString(section, key, defaultText, buffer, size);
}

int CODTheme::GetInt(const char* section, const char* key, int defaultValue)
{
    return m_Ini.GetInt(section, key, defaultValue);
}

std::uint32_t CODTheme::GetColorValue(const char* section, const char* key, std::uint32_t defaultValue)
{
    char value[256] = {};
    // A missing key reads as empty text; the default goes to the parser instead.
    m_Ini.GetString(section, key, "", value, sizeof value);
    return ODParseColorValue(value, defaultValue);
}

int CODTheme::GetPoint(const char* section, const char* key, std::int32_t& x, std::int32_t& y)
{
    char value[256] = {};
    m_Ini.GetString(section, key, "", value, sizeof value);
    return ODParsePoint(value, x, y);
}

std::string CODTheme::GetResourceItemName(const char* kind, int id)
{
    char name[260] = {};
    m_Ini.GetString("Resource", ODResourceKey(kind, id).c_str(), "", name, sizeof name);
    return name;
}

bool CODTheme::GetPackageItem(const char* name, std::vector<std::uint8_t>& bytes)
{
    if (m_nMode != 0 || name == nullptr || *name == '\0')
        return false;
    return m_Package.GetItemBytes(name, bytes);
}
