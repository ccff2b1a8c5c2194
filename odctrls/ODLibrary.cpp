#include "odctrls/ODLibrary.h"

#include "odctrls/ODThemeLoaders.h"

int CODLibrary::Init(const char* path, std::uint32_t mode)
{
    if (m_bInitialised)
        return 1;
    m_path = path ? path : "";
    m_nMode = mode;
    CreateThemeWindow();
    return LoadAllThemes();
}

int CODLibrary::LoadAllThemes()
{
    if (!m_theme.Load(m_path.empty() ? nullptr : m_path.c_str(), m_nMode))
        return 0;
    ODRunThemeLoaders();
    m_bInitialised = 1;
    return 1;
}

int CODLibrary::Exit()
{
    if (!m_bInitialised)
        return 0;
    m_bInitialised = 0;
    DestroyThemeWindow();
    m_theme.Free();
    return 1;
}
