// The settings store over the application's registry profile. Reads keep
// each section's key open for the store's life, so a pass over many values
// opens every key once; writes go through the application.
#pragma once

#include <afxwin.h>

#include <map>
#include <string>

#include "base/win32/KernelHandles.h"
#include "client/KelmoraSettings.h"
#include "kelmfc/ProfileValues.h"

class CAppProfileStore : public IProfileStore
{
public:
    explicit CAppProfileStore(CWinApp& app) : m_App(app) {}

    int GetInt(const char* section, const char* key, int defaultValue) override
    {
        if (m_App.m_pszRegistryKey == nullptr)
            return int(m_App.GetProfileInt(section, key, defaultValue));
        HKEY open = SectionKey(section);
        return open != nullptr ? int(kelmfc::ReadProfileInt(open, key, defaultValue)) : defaultValue;
    }
    std::string GetString(const char* section, const char* key, const char* defaultValue) override
    {
        if (m_App.m_pszRegistryKey == nullptr)
            return std::string(static_cast<const char*>(m_App.GetProfileString(section, key, defaultValue)));
        HKEY open = SectionKey(section);
        if (open == nullptr)
            return defaultValue != nullptr ? defaultValue : "";
        return std::string(static_cast<const char*>(kelmfc::ReadProfileString(open, key, defaultValue)));
    }
    void WriteInt(const char* section, const char* key, int value) override
    {
        m_App.WriteProfileInt(section, key, value);
    }
    void WriteString(const char* section, const char* key, const char* value) override
    {
        m_App.WriteProfileString(section, key, value);
    }

private:
    // The section's key, opened (and made when missing) on first use; null
    // when it cannot be, and then tried again next time.
    HKEY SectionKey(const char* section)
    {
        kel::RegKey& key = m_Sections[section != nullptr ? section : ""];
        if (!key)
            key.Reset(m_App.GetSectionKey(section));
        return key.Get();
    }

    CWinApp& m_App;
    std::map<std::string, kel::RegKey> m_Sections;
};
