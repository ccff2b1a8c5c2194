// The language-resource data: the shared folder above the program, the relay
// port of "P80Port" and the walk over the register servers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/LangRscData.h"

namespace {

TEST(LangRscData, ShareFolderIsTwoLevelsAboveTheProgram)
{
    EXPECT_EQ("C:\\Quorvane\\Share", ShareFolderAbove("C:\\Quorvane\\Game\\Kelmora"));
    EXPECT_EQ("C:\\Share", ShareFolderAbove("C:\\Game\\Kelmora"));
    EXPECT_EQ("", ShareFolderAbove("C:\\Kelmora"));
}

TEST(LangRscData, RelayPortIsTheLastLinesKey)
{
    struct Case
    {
        std::string block;
        int port;
    } cases[] = {
        {std::string("8000=1\0" "9000=2\0", 15), 9000},
        {std::string("443=x\0", 6), 443},
        {std::string("\0", 1), kDefaultRelayPort},
        {std::string(), kDefaultRelayPort},
        // A last line that the block cuts off before its NUL.
        {std::string("80=a\0" "81", 7), 81},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.port, RelayPortFromSection(c.block.data(), c.block.size())) << c.block;
    EXPECT_EQ(kDefaultRelayPort, RelayPortFromSection(nullptr, 10));
}

TEST(LangRscData, RegisterServersAreAskedInTurnUntilOneAnswers)
{
    std::vector<std::string> asked;
    auto silent = [&](const std::string& a) {
        asked.push_back(a);
        return std::string();
    };
    EXPECT_EQ("", FirstRegisteredAddress(" 10.0.0.1, ,10.0.0.2 ", silent));
    EXPECT_EQ((std::vector<std::string>{"10.0.0.1", "10.0.0.2"}), asked);

    asked.clear();
    auto second = [&](const std::string& a) {
        asked.push_back(a);
        return asked.size() == 2 ? a + ":ok" : std::string();
    };
    EXPECT_EQ("b:ok", FirstRegisteredAddress("a,b,c", second));
    EXPECT_EQ(2u, asked.size());
}

} // namespace
