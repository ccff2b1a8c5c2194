// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace kel::test {

class ScratchFolder {
public:
    // The tag names the folder, so that a folder left by a crash shows whose it was.
    explicit ScratchFolder(const std::string& tag = "scratch");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, without a separator at its end.
    const std::string& Path() const { return m_Text; }
    // The folder with the separator at its end, to add a name to.
    std::string WithSeparator() const;
    // The full name of an entry; `relative` may name subfolders.
    std::string File(const std::string& relative) const;
    // Writes a file, making the subfolders on its way; false when it cannot.
    bool Write(const std::string& relative, const std::string& bytes) const;
    // The bytes of a file, empty when there is none.
    std::string Read(const std::string& relative) const;

private:
    std::filesystem::path m_Path;
    std::string m_Text;
};

} // namespace kel::test
