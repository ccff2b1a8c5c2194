/*
 * Cuts the executable's path at its last backslash, and turns /a/b into Z:\a\b, while a/b only
 * becomes a\b and an empty path stays empty.
 */
#include "tests/support/win32/ProgramPaths.h"

#include <windows.h>

namespace kel::test {

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string s = path;
    return s.substr(0, s.rfind('\\'));
}

std::string HostPathOnWine(const std::string& path)
{
    std::string p = path;
    for (char& c : p) {
        if (c == '/')
            c = '\\';
    }
    return !p.empty() && p[0] == '\\' ? "Z:" + p : p;
}

} // namespace kel::test
