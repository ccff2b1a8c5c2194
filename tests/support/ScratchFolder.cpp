/*
 * Gives each object its own folder under the system's temporary folder and deletes it in the
 * destructor. The other methods join relative names to that path and leave the file contents to
 * ReadBytes and WriteBytes.
 */
#include "tests/support/ScratchFolder.h"

#include <atomic>
#include <chrono>
#include <random>

#include "tests/support/FileBytes.h"

namespace kel::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& tag)
{
    // Tests of several programs may run at once: the clock and a random
    // number keep their folders apart, the serial those of one program.
    static std::atomic<unsigned> serial{0};
    static const unsigned long long salt =
        std::random_device{}() ^ static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string name =
        "kel_" + tag + "_" + std::to_string(salt % 1000000007ULL) + "_" + std::to_string(++serial);
    m_Path = fs::temp_directory_path() / name;
    std::error_code ignored;
    // Clearing old contents may fail unnoticed, but create_directories throws, so no object exists
    // without its folder.
    fs::remove_all(m_Path, ignored);
    fs::create_directories(m_Path);
    m_Text = m_Path.string();
}

ScratchFolder::~ScratchFolder()
{
    // A destructor must not throw, so a folder that cannot be removed is left behind.
    std::error_code ignored;
    fs::remove_all(m_Path, ignored);
}

std::string ScratchFolder::WithSeparator() const
{
    // Joining an empty name adds just the separator.
    return (m_Path / "").string();
}

std::string ScratchFolder::File(const std::string& relative) const
{
    return (m_Path / relative).string();
}

bool ScratchFolder::Write(const std::string& relative, const std::string& bytes) const
{
    const fs::path file = m_Path / relative;
    std::error_code ignored;
    // A failure here shows up as the failed write below.
    fs::create_directories(file.parent_path(), ignored);
    return WriteBytes(file.string(), bytes);
}

std::string ScratchFolder::Read(const std::string& relative) const
{
    return ReadBytes(File(relative));
}

} // namespace kel::test
