// Path macros: expansion and the expansion that does not fit.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "platform/integration/QVPathMacro.h"

namespace {

// Stands in for the system and registry look-ups with fixed folders, so the expansions give the
// same text on any machine. The tests pass it to QVExpandPathMacroWith, which rewrites the
// caller's buffer in place and returns 1, or returns 0 and leaves the text as it was.
class FakeFolders : public IQVPathMacroSource {
public:
    bool SystemFolder(std::string* out) override { *out = "C:\\windows\\system32"; return true; }
    // 300 characters is over the length limit, which makes the %Windows% case below fail.
    bool WindowsFolder(std::string* out) override { *out = std::string(300, 'w'); return true; }
    std::string SharePath() override { return "C:\\QV\\Share"; }
    std::string GamePath() override { return "C:\\QV\\Kelmora"; }
    // Ini keys are read without regard to case.
    std::string WorldPath(const std::string& name) override
    {
        std::string lower = name;
        // The cast keeps a negative char from reaching tolower, where it would be undefined.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // An empty string means that the name has no folder.
        return lower == "lrcmusic" ? "E:\\music" : "";
    }
};

TEST(PathMacro, ExpandsTheFirstKindEverywhere)
{
    FakeFolders folders;
    struct Case { const char* in; int result; const char* out; };
    const Case cases[] = {
        {"%ROOM%\\a;%room%\\b", 1, "C:\\QV\\Share\\a;C:\\QV\\Share\\b"},
        {"%advert%\\x.gif", 1, "C:\\QV\\Share\\Advert\\x.gif"},
        {"%LRCMusic%\\song.mid", 1, "E:\\music\\song.mid"},
        {"%Lrcmusic%\\song.mid", 1, "E:\\music\\song.mid"}, // the macro in any case
        {"x%LRCMusic%", 0, "x%LRCMusic%"},                       // only at the start
        {"%Windows%\\x", 0, "%Windows%\\x"}, // a folder of 256 characters or more
        {"plain\\path", 0, "plain\\path"},
    };
    for (const Case& c : cases) {
        // The path is expanded in place, so each case needs a fresh writable copy.
        char path[260];
        std::strcpy(path, c.in);
        EXPECT_EQ(QVExpandPathMacroWith(path, sizeof path, folders), c.result) << c.in;
        EXPECT_STREQ(path, c.out);
    }
}

TEST(PathMacro, AnExpansionThatDoesNotFitFails)
{
    FakeFolders folders;
    // The expansion C:\windows\system32\x needs 21 characters and a terminator, 22 bytes against
    // 16 here.
    char path[16] = "%system%\\x";
    EXPECT_EQ(QVExpandPathMacroWith(path, sizeof path, folders), 0);
    EXPECT_STREQ(path, "%system%\\x");
}

} // namespace
