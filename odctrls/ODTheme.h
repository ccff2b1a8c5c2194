// The skin of the owner-draw library: the ini settings and where images,
// cursors and dialog templates come from. Mode 1 reads a plain ini file and
// a resource DLL named by [Resource] ResFile; mode 0 reads the item
// "QVTheme.ini" of a resource package and further items of that package.
// What touches the system (boxes, loading the DLL) goes through a host.
#pragma once

#include "platform/util/QVIniFile.h"
#include "odctrls/QVPackage.h"

#include <cstdint>
#include <string>
#include <vector>

class ODThemeHost
{
public:
    virtual ~ODThemeHost() = default;
    // A stop box with the text (GBK).
    virtual void ShowStopBox(const char* text) = 0;
    // The module handle, or null.
    virtual void* AcquireModule(const char* path) = 0;
    virtual void ReleaseModule(void* module) = 0;
};

class CODTheme
{
public:
    static constexpr const char* kDefaultResFile = "ODCtrlRes.dll";
    static constexpr const char* kPackageIni = "QVTheme.ini";

    CODTheme() = default;
    virtual ~CODTheme();
    CODTheme(const CODTheme&) = delete;
    CODTheme& operator=(const CODTheme&) = delete;

    void SetHost(ODThemeHost* host) { m_pHost = host; }
    void SetPackageCodec(const QVPackageCodec& codec) { m_Package.SetCodec(codec); }

    int Load(const char* path, std::uint32_t mode);
    void Free();

    int GetString(const char* section, const char* key, const char* defaultText, char* buffer, std::int32_t size);
    int GetInt(const char* section, const char* key, int defaultValue);
    int GetSectionNames(char* buffer, std::int32_t size) { return m_Ini.GetSectionNames(buffer, size); }
    int GetKeyNames(const char* section, char* buffer, std::int32_t size)
    {
        return m_Ini.GetKeyNames(section, buffer, size);
    }
    std::uint32_t GetColorValue(const char* section, const char* key, std::uint32_t defaultValue);
    int GetPoint(const char* section, const char* key, std::int32_t& x, std::int32_t& y);

    // Mode 0: the package item named by [Resource] <kind><id>; empty when
    // the key is missing.
    std::string GetResourceItemName(const char* kind, int id);
    // Mode 0: the bytes of a package item; false in mode 1 or when missing.
    bool GetPackageItem(const char* name, std::vector<std::uint8_t>& bytes);

    std::uint32_t GetMode() const { return m_nMode; }
    void* GetModule() const { return m_hModule; }
    CQVPackage& GetPackage() { return m_Package; }

private:
    void ShowStop(const char* text);

    CQVPackage m_Package;
    CQVIniFile m_Ini;
    std::uint32_t m_nMode = 1;
    void* m_hModule = nullptr;
    ODThemeHost* m_pHost = nullptr;
};
