/*
 * Reads the fan table from the data folder under the working directory, throwing if it is absent,
 * and sets a game object up on a copy in a scratch folder.
 */
#include "tests/rules/RulesTestSupport.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

std::string TestFansText()
{
    std::ifstream file("data/fans.dat", std::ios::binary);
    if (!file)
        throw std::runtime_error("data/fans.dat is missing next to the test");
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void UseTestFans(CMahJongObj& obj, const kel::test::ScratchFolder& folder, CLogFile& log)
{
    folder.Write("fans.dat", TestFansText());
    obj.SetDataFolder(folder.Path());
    obj.SetLog(&log);
    obj.SetSaveRetryDelay(0);
}
