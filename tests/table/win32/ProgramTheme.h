// The generated table theme that lies beside a test program.
#pragma once

#include <windows.h>

#include <string>

#include "graphics/win32/ThemeResource.h"
#include "tests/support/win32/ProgramPaths.h"

namespace kel::test {

// Makes the program's folder the current one (the theme names its files
// relative to it), keeping the former one in `oldDir` to go back to, and
// loads the theme for a 1024 x 740 table without logging.
inline bool LoadProgramTheme(CThemeResource& theme, char (&oldDir)[MAX_PATH])
{
    ::GetCurrentDirectoryA(MAX_PATH, oldDir);
    if (!::SetCurrentDirectoryA(ProgramFolder().c_str()))
        return false;
    theme.SetLogSink([](const std::string&) {});
    return theme.Init(nullptr, 1024, 740) != FALSE;
}

// The program's theme, loaded with the program's folder current for as long
// as it lives; the former current folder comes back with it.
class ProgramTheme {
public:
    ProgramTheme() : m_bLoaded(LoadProgramTheme(m_Theme, m_OldDir)) {}
    ~ProgramTheme() { ::SetCurrentDirectoryA(m_OldDir); }
    ProgramTheme(const ProgramTheme&) = delete;
    ProgramTheme& operator=(const ProgramTheme&) = delete;

    bool Loaded() const { return m_bLoaded; }
    CThemeResource& Get() { return m_Theme; }

private:
    char m_OldDir[MAX_PATH] = {};
    CThemeResource m_Theme;
    bool m_bLoaded;
};

} // namespace kel::test
