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
