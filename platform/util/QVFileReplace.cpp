#include "platform/util/QVFileReplace.h"

#include <cstdio>
#include <string>

namespace {

// Names of this program's own making, so no file of the user's is touched;
// a stale one left by an interrupted save is simply reused.
constexpr const char* kTempSuffix = ".kelsave";
constexpr const char* kAsideSuffix = ".kelold";

// A FILE* that closes itself.
class CStdFile
{
public:
    CStdFile(const char* path, const char* mode) : m_File(std::fopen(path, mode)) {}
    ~CStdFile()
    {
        if (m_File != nullptr)
            std::fclose(m_File);
    }
    CStdFile(const CStdFile&) = delete;
    CStdFile& operator=(const CStdFile&) = delete;

    std::FILE* Get() const { return m_File; }
    // Closes now and reports whether everything buffered reached the file.
    bool Close()
    {
        std::FILE* f = m_File;
        m_File = nullptr;
        return f != nullptr && std::fclose(f) == 0;
    }

private:
    std::FILE* m_File;
};

bool Exists(const char* path)
{
    CStdFile f(path, "rb");
    return f.Get() != nullptr;
}

} // namespace

int QVReadWholeFile(const char* path, std::vector<unsigned char>* out, bool create)
{
    if (path == nullptr || *path == '\0' || out == nullptr)
        return 0;
    CStdFile file(path, "rb");
    if (file.Get() == nullptr) {
        if (!create)
            return 0;
        CStdFile made(path, "ab");
        if (!made.Close())
            return 0;
        out->clear();
        return 1;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[8192];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.Get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    if (std::ferror(file.Get()))
        return 0;
    out->swap(bytes);
    return 1;
}

int QVReplaceFileContents(const char* path, const void* data, std::size_t length)
{
    if (path == nullptr || *path == '\0' || (data == nullptr && length > 0))
        return 0;
    const std::string temp = std::string(path) + kTempSuffix;
    {
        CStdFile file(temp.c_str(), "wb");
        if (file.Get() == nullptr)
            return 0;
        const bool written = length == 0 || std::fwrite(data, 1, length, file.Get()) == length;
        const bool flushed = std::fflush(file.Get()) == 0;
        if (!file.Close() || !written || !flushed) {
            std::remove(temp.c_str());
            return 0;
        }
    }
    if (std::rename(temp.c_str(), path) == 0)
        return 1;
    // The Windows runtime does not rename over an existing file: move the old
    // file aside first, so one complete copy exists at every moment.
    if (!Exists(path)) {
        std::remove(temp.c_str());
        return 0;
    }
    const std::string aside = std::string(path) + kAsideSuffix;
    std::remove(aside.c_str());
    if (std::rename(path, aside.c_str()) != 0) {
        std::remove(temp.c_str());
        return 0;
    }
    if (std::rename(temp.c_str(), path) != 0) {
        std::rename(aside.c_str(), path);
        std::remove(temp.c_str());
        return 0;
    }
    std::remove(aside.c_str());
    return 1;
}
