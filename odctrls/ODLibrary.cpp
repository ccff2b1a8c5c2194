/*
 * Starts and stops the skin. Init keeps the path and mode, then loads through LoadAllThemes. Only
 * a successful load sets the flag that Exit checks.
 */
#include "odctrls/ODLibrary.h"

#include "odctrls/ODThemeLoaders.h"

#include <utility>

CODLibrary::CODLibrary(std::unique_ptr<ODThemeHost> host) : m_pHost(std::move(host))
{
    m_Theme.SetHost(m_pHost.get());
}

int CODLibrary::Init(const char* path, std::uint32_t mode)
{
    if (m_bInitialised)
        return 1;
    // An empty path is still a path: its load fails with the usual box.
    m_bHasPath = path != nullptr;
    m_Path = path ? path : "";
    m_nMode = mode;
    CreateThemeWindow();
    return LoadAllThemes();
}

int CODLibrary::LoadAllThemes()
{
    if (!m_Theme.Load(m_bHasPath ? m_Path.c_str() : nullptr, m_nMode))
        return 0;
    // Runs only once the skin has loaded, so the loaders can read its settings.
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
    m_Theme.Free();
    return 1;
}
