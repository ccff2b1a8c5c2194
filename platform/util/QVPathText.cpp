/*
 * Edits backslash paths in place or into a caller's buffer of kQVMaxPath bytes. Separators are
 * found by a GBK-aware search, because the second byte of a double-byte character can equal a
 * backslash. Functions that may lengthen a path build the result as a string and let Store copy it
 * out, except QVAddBackslash, which checks the room itself.
 */
#include "platform/util/QVPathText.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/GbkText.h"

namespace {

// On refusal out keeps its old contents. Since s is a separate string, out may be the very buffer
// it was built from.
bool Store(char* out, const std::string& s)
{
    if (s.size() >= kQVMaxPath)
        return false;
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

// The last single-byte character of the set in a GBK path, or null (a trail
// byte of 0x5C is never taken for a separator), where the path is cut.
char* LastOf(char* path, const char* set)
{
    return const_cast<char*>(kel::GbkFindLastOf(path, set));
}

// True when the path's last character is a single-byte backslash.
bool EndsInBackslash(const char* path)
{
    const std::size_t n = std::strlen(path);
    return n > 0 && kel::GbkFindLastOf(path, "\\") == path + n - 1;
}

} // namespace

int QVStripLastComponent(char* path)
{
    if (path == nullptr)
        return 0;
    char* last = LastOf(path, "\\");
    if (last == nullptr)
        return 0;
    *last = '\0';
    return 1;
}

const char* QVFileNamePart(const char* path)
{
    if (path == nullptr)
        return nullptr;
    const char* last = kel::GbkFindLastOf(path, "\\");
    return last != nullptr ? last + 1 : path;
}

int QVAddBackslash(char* path)
{
    if (path == nullptr)
        return 0;
    const std::size_t n = std::strlen(path);
    if (n == 0 || EndsInBackslash(path))
        return 1;
    // The longest path accepted here has 258 bytes; with the backslash and the terminator it fills
    // all 260.
    if (n + 1 >= kQVMaxPath)
        return 0;
    path[n] = '\\';
    path[n + 1] = '\0';
    return 1;
}

void QVRemoveBackslash(char* path)
{
    if (path == nullptr)
        return;
    if (EndsInBackslash(path))
        path[std::strlen(path) - 1] = '\0';
}

int QVStripFileName(char* path)
{
    if (path == nullptr)
        return 0;
    // The separator is cut off too: "C:a.txt" becomes "C".
    char* last = LastOf(path, "\\:");
    if (last == nullptr)
        return 0;
    *last = '\0';
    return 1;
}

int QVExtractFileName(char* path)
{
    if (path == nullptr)
        return 0;
    char* last = LastOf(path, "\\:");
    if (last == nullptr)
        return 0;
    // Source and target overlap in one buffer, which memcpy does not allow; the + 1 brings the
    // terminator along.
    std::memmove(path, last + 1, std::strlen(last + 1) + 1);
    return 1;
}

int QVGetAppDirFrom(const char* modulePath, char* out)
{
    if (modulePath == nullptr || out == nullptr)
        return 0;
    const char* last = kel::GbkFindLastOf(modulePath, "\\");
    if (last == nullptr)
        return 0;
    return Store(out, std::string(modulePath, std::size_t(last - modulePath))) ? 1 : 0;
}

int QVMakeAbsolutePathFrom(char* path, const char* folder)
{
    if (path == nullptr || folder == nullptr)
        return 0;
    // path[1] is read only when path[0] is not the terminator. A drive without a backslash, as in
    // "C:a.txt", also counts as absolute and stays as it is.
    if (path[0] == '\\' || (path[0] != '\0' && path[1] == ':'))
        return 1;
    return Store(path, std::string(folder) + "\\" + path) ? 1 : 0;
}

int QVInsertDateStamp(char* name, int year, int month, int day, bool withDay)
{
    if (name == nullptr)
        return 0;
    char stamp[16];
    if (withDay)
        std::snprintf(stamp, sizeof stamp, "%02d%02d%02d", year % 100, month % 100, day % 100);
    else
        std::snprintf(stamp, sizeof stamp, "%02d%02d", year % 100, month % 100);
    std::string s(name);
    // With year 2007, month 3 and day 9, "log.txt" becomes "log0703.txt", or "log070309.txt" when
    // withDay is set.
    const std::size_t dot = s.find('.');
    s.insert(dot == std::string::npos ? s.size() : dot, stamp);
    return Store(name, s) ? 1 : 0;
}

int QVRenamedPath(const char* path, const char* newPart, int append, char* out)
{
    if (path == nullptr || newPart == nullptr || out == nullptr)
        return 0;
    std::string s(path);
    if (!append) {
        // "a.b.txt" with ".bak" becomes "a.bak"; with append set it would be "a.b.txt.bak".
        const std::size_t dot = s.find('.');
        if (dot != std::string::npos)
            s.erase(dot);
    }
    s += newPart;
    return Store(out, s) ? 1 : 0;
}

int QVCompareDesc(const void* a, const void* b)
{
    const std::uint32_t x = *static_cast<const std::uint32_t*>(a);
    const std::uint32_t y = *static_cast<const std::uint32_t*>(b);
    // Compared, not subtracted, because the difference of two u32 values need not fit an int.
    return y > x ? 1 : (y < x ? -1 : 0);
}
