// The settings store over the application's registry profile.
#pragma once

#include <afxwin.h>

#include "client/KelmoraSettings.h"

class CAppProfileStore : public IProfileStore
{
public:
    explicit CAppProfileStore(CWinApp& app) : m_App(app) {}

    int GetInt(const char* section, const char* key, int defaultValue) override
    {
        return int(m_App.GetProfileInt(section, key, defaultValue));
    }
    std::string GetString(const char* section, const char* key, const char* defaultValue) override
    {
        const CString value = m_App.GetProfileString(section, key, defaultValue);
        return std::string(static_cast<const char*>(value));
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
    CWinApp& m_App;
};
