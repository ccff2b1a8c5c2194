// The two package forms: the folder package tree (every record read within
// its bytes, names kept to one safe path component) and the skin's
// single-file package (its header and directory, then every live item).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "odctrls/QVPackage.h"
#include "platform/util/QVFolderPackage.h"

namespace {
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Receives the package walk and checks each name and the nesting depth. Its methods return true,
// so the sink itself does not refuse a folder or file.
class CheckingSink : public IQVPackageSink
{
public:
    bool OpenFolder(const char* name) override
    {
        Check(QVIsSafePackageName(name));
        ++m_nDepth;
        // Checked after the increment, so at most kQVPackMaxDepth + 1 folders may be open at once.
        Check(m_nDepth <= kQVPackMaxDepth + 1);
        return true;
    }
    bool AddFile(const char* name, const std::uint8_t* data, std::uint32_t size) override
    {
        Check(QVIsSafePackageName(name));
        std::uint32_t sum = 0;
        // Touching each byte exposes a size that reaches past the input when memory checking is
        // on.
        for (std::uint32_t i = 0; i < size; ++i)
            sum += data[i];
        m_nSum += sum;
        return true;
    }
    bool CloseFolder() override
    {
        --m_nDepth;
        return true;
    }

private:
    int m_nDepth = 0;
    std::uint32_t m_nSum = 0;
};

void ReadSkinPackage(const std::uint8_t* data, std::size_t size)
{
    // Built once per process; the process id keeps parallel runs from sharing a file.
    static const std::string path = "/tmp/kel_fuzz_pkg_" + std::to_string(getpid()) + ".pkg";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return;
    const bool written = std::fwrite(data, 1, size, f) == size;
    // Closing flushes the buffered bytes, so the package opened below finds them on disk.
    std::fclose(f);
    if (written) {
        CQVPackage package{QVPackageCodec{}};
        if (package.Open(path.c_str(), 0)) {
            Check(package.GetCount() >= 0);
            std::size_t position = package.GetHeadPosition();
            int steps = 0;
            while (auto info = package.GetNextInfo(position)) {
                // The name must end inside its array before GetItemBytes uses it as a C string.
                Check(std::memchr(info->szName, 0, sizeof info->szName) != nullptr);
                std::vector<std::uint8_t> bytes;
                package.GetItemBytes(info->szName, bytes);
                // A directory that leads back to itself would never end; the limit of 1048576
                // steps turns that into a failure.
                Check(++steps <= 1 << 20);
            }
        }
    }
    std::remove(path.c_str());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // An odd first byte picks the single-file package, an even one the folder tree.
    if (data[0] & 1) {
        ReadSkinPackage(data + 1, size - 1);
    } else {
        CheckingSink sink;
        QVWalkPackage(data + 1, size - 1, sink);
    }
    return 0;
}
