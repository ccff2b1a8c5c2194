// The theme's in-memory ini reader answers as the system's private-profile
// functions do: every value of the generated themes, and the corners of the
// format (case, blanks, quotes, repeated names, long values, numbers).
#include <gtest/gtest.h>

#include <windows.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graphics/ProfileIniText.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/ProgramPaths.h"

namespace {

using kel::test::ProgramFolder;
using kel::test::ReadBytes;
using kel::test::ScratchFolder;

using Query = std::pair<std::string, std::string>;

// Every section and key the text names, as the profile functions are asked.
std::vector<Query> NamedKeys(const std::string& text)
{
    std::vector<Query> out;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        // A header needs its bracket in column 0. For "[Main]" close is 5, so substr(1, 4) gives
        // "Main"; an unclosed "[Broken" is no header and leaves the section as it was.
        const std::size_t open = line.find('['), close = line.find(']');
        if (open == 0 && close != std::string::npos) {
            section = line.substr(1, close - 1);
            continue;
        }
        const std::size_t eq = line.find('=');
        // A line that starts with "=" has no name to ask for. Names are kept untrimmed and
        // repeated ones stay in the list; the value is dropped, and with it the carriage return
        // that getline leaves at the end.
        if (eq != std::string::npos && eq > 0)
            out.emplace_back(section, line.substr(0, eq));
    }
    return out;
}

// Both readers asked the same questions of one file.
void ExpectSameAnswers(const std::string& path, const std::vector<Query>& queries)
{
    // Parsed once from the bytes, while the system functions open the file by path at each
    // question, so the file must stay unchanged until the loop ends.
    kel::ProfileIniText ini = kel::ProfileIniText::FromText(ReadBytes(path));
    for (const Query& q : queries) {
        // The system cuts a value to 63 characters and a terminating zero here. GetString has no
        // size argument, so a match on a longer value means that it cuts at the same length.
        char buf[64] = {};
        // The path must include its folder: the profile functions look for a bare file name in the
        // Windows directory.
        GetPrivateProfileStringA(q.first.c_str(), q.second.c_str(), "", buf, sizeof buf, path.c_str());
        EXPECT_EQ(ini.GetString(q.first.c_str(), q.second.c_str()), std::string(buf))
            << "[" << q.first << "] " << q.second;
        // The default -77 tells a missing key apart from a value that reads as 0. The system
        // returns an unsigned number, hence the cast before negative values are compared.
        const int system = static_cast<int>(GetPrivateProfileIntA(q.first.c_str(), q.second.c_str(), -77, path.c_str()));
        EXPECT_EQ(ini.GetInt(q.first.c_str(), q.second.c_str(), -77), system) << "[" << q.first << "] " << q.second;
    }
}

TEST(ProfileIniText, AnswersEveryValueOfTheGeneratedThemesAsTheSystemDoes)
{
    for (const char* name : {"Kelmora.thm", "default.thm"}) {
        const std::string path = ProgramFolder() + "\\" + name;
        const std::string text = ReadBytes(path);
        ASSERT_FALSE(text.empty()) << path;
        const std::vector<Query> keys = NamedKeys(text);
        // Without a lower bound, a text from which no keys were parsed would pass with nothing
        // compared.
        ASSERT_GT(keys.size(), 10u) << path;
        ExpectSameAnswers(path, keys);
    }
}

TEST(ProfileIniText, AnswersTheFormatsCornersAsTheSystemDoes)
{
    // 70 characters exceed the 63 that fit in the comparison buffer.
    const std::string long70(70, 'x');
    // 65 characters with the quotes but 63 without, so the answer shows whether the quotes come
    // off before or after the cut.
    const std::string quoted63 = "\"" + std::string(63, 'q') + "\"";
    const std::string text =
        "stray=before any section\r\n"
        "[Main]\r\n"
        "  Spaced  =  1, 2 ,3  \r\n"
        "UPPER=Up\r\n"
        "upper=second of the same name\r\n"
        "Quoted=\"a b\"\r\n"
        "Single='c'\r\n"
        "Half=\"open\r\n"
        "Lone=\"\r\n"
        "Empty=\r\n"
        "NoEquals\r\n"
        "Long=" + long70 + "\r\n"
        "Quoted63=" + quoted63 + "\r\n"
        "Neg=-12px\r\n"
        "Plus=+7\r\n"
        "Word=abc\r\n"
        "Big=4294967295\r\n"
        "Eq=a=b\r\n"
        ";Comment=1\r\n"
        "[ Padded ]\r\n"
        "k=padded section\r\n"
        "[main]\r\n"
        "Later=in the second section of the name\r\n"
        "[Broken\r\n"
        "b=after a broken header\r\n"
        "[Last]\n"
        "unix=no carriage return\n";
    ScratchFolder folder("profileini");
    ASSERT_TRUE(folder.Write("corners.ini", text));
    std::vector<Query> queries;
    // Some of these names stand outside the first [Main]: "stray" comes before any header, "Later"
    // under the second [main] and "b" after the unclosed one. The system's answer decides what is
    // right for each.
    for (const char* key : {"Spaced", "spaced", " Spaced ", "UPPER", "upper", "Quoted", "Single", "Half", "Lone", "Empty",
                            "NoEquals", "Long", "Quoted63", "Neg", "Plus", "Word", "Big", "Eq", ";Comment",
                            "Later", "b", "Missing", "stray"})
        queries.emplace_back("Main", key);
    for (const char* section : {"MAIN", "Padded", " Padded ", "main", "Broken", "Last", "", "None"})
        for (const char* key : {"k", "Later", "b", "unix", "stray", "Spaced"})
            queries.emplace_back(section, key);
    ExpectSameAnswers(folder.File("corners.ini"), queries);
}

} // namespace
