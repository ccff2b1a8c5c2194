// The settings store over the application's registry profile.
#pragma once

#include <afxwin.h>

#include "client/KelmoraSettings.h"

class CAppProfileStore : public IProfileStore
{
public:
    explicit CAppProfileStore(CWinApp& app) : m_app(app) {}

    int GetInt(const char* section, const char* key, int defaultValue) override
    {
        return int(m_app.GetProfileInt(section, key, defaultValue));
    }
    std::string GetString(const char* section, const char* key, const char* defaultValue) override
    {
        const CString value = m_app.GetProfileString(section, key, defaultValue);
        return std::string(static_cast<const char*>(value));
    }
    void WriteInt(const char* section, const char* key, int value) override
    {
        m_app.WriteProfileInt(section, key, value);
    }
    void WriteString(const char* section, const char* key, const char* value) override
    {
        m_app.WriteProfileString(section, key, value);
    }

private:
    CWinApp& m_app;
};
