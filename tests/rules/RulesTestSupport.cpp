#include "tests/rules/RulesTestSupport.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

CTempFolder::CTempFolder()
{
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path path = fs::temp_directory_path() /
                    ("kelmora_rules_" + std::to_string(stamp) + "_" + std::to_string(serial++));
    fs::create_directories(path);
    m_strPath = path.generic_string();
}

CTempFolder::~CTempFolder()
{
    std::error_code ignored;
    fs::remove_all(m_strPath, ignored);
}

void CTempFolder::Write(const char* name, const std::string& bytes) const
{
    std::ofstream file(File(name), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string CTempFolder::Read(const char* name) const
{
    std::ifstream file(File(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string TestFansText()
{
    std::ifstream file("data/fans.dat", std::ios::binary);
    if (!file)
        throw std::runtime_error("data/fans.dat is missing next to the test");
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
