// The start and exit of the owner-draw library: the theme object, the path
// and mode given at start, the initialised flag and the hidden theme window
// (created and destroyed through the two virtual hooks).
#pragma once

#include "odctrls/ODTheme.h"

#include <cstdint>
#include <memory>
#include <string>

class CODLibrary
{
public:
    CODLibrary() = default;
    // The library keeps the host: it serves the theme to the end, so a
    // library that goes while started still releases its resource module.
    explicit CODLibrary(std::unique_ptr<ODThemeHost> host);
    virtual ~CODLibrary() = default;
    CODLibrary(const CODLibrary&) = delete;
    CODLibrary& operator=(const CODLibrary&) = delete;

    // 1 on success or when already initialised; 0 when the skin did not load.
    int Init(const char* path, std::uint32_t mode);
    // 1 when it shut the library down; 0 when it was not initialised.
    int Exit();
    // Loads the skin and runs every class loader; 0 when the skin failed.
    int LoadAllThemes();

    bool IsInitialised() const { return m_bInitialised != 0; }
    CODTheme& Theme() { return m_Theme; }
    const std::string& Path() const { return m_Path; }
    std::uint32_t Mode() const { return m_nMode; }

protected:
    virtual void CreateThemeWindow() {}
    virtual void DestroyThemeWindow() {}

private:
    std::unique_ptr<ODThemeHost> m_pHost; // before the theme: outlives it
    CODTheme m_Theme;
    std::string m_Path;
    bool m_bHasPath = false;
    std::uint32_t m_nMode = 1;
    int m_bInitialised = 0;
};
