// Files and folders, and the folder package on disk, under Wine.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform/util/win32/QVCompressDll.h"
#include "platform/util/win32/QVFileUtil.h"
#include "platform/util/win32/QVFiles.h"
#include "platform/util/QVFolderPackage.h"
#include "base/win32/KernelHandles.h"
#include "platform/util/QVHash.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Asks the standard library rather than the functions under test, so a mistake in those cannot
// hide itself.
int Exists(const std::string& path) { return std::filesystem::exists(path) ? 1 : 0; }

TEST(Files, AppDirIsTheExecutableFolder)
{
    char dir[kQVMaxPath];
    ASSERT_EQ(QVGetAppDir(dir), 1);
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    // The extra character compared is the backslash, which proves that the folder comes back
    // without one at its end and is cut exactly before the file name.
    EXPECT_EQ(std::string(module).substr(0, std::strlen(dir) + 1), std::string(dir) + "\\");
    // The path is rewritten in place, so the buffer needs room for the full result and not just
    // for the short name.
    char relative[kQVMaxPath] = "x.ini";
    ASSERT_EQ(QVMakeAbsolutePath(relative), 1);
    EXPECT_EQ(std::string(relative), std::string(dir) + "\\x.ini");
}

TEST(Files, ReadFileRange)
{
    kel::test::ScratchFolder dir("range");
    const std::string path = dir.File("data.bin");
    kel::test::WriteBytes(path, "0123456789");
    std::uint32_t size = 0;
    // The 4 asks for four spare bytes in front of the content. They are not part of the reported
    // size, so the data starts at all + 4 and size is still 10.
    std::uint8_t* all = QVReadFileRange(path.c_str(), &size, 4, 0, 0, 0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(0, std::memcmp(all + 4, "0123456789", 11)); // with the zero behind
    std::free(all);

    // Offset 3 and length 4 select "3456". The string comparison below also relies on the zero
    // placed behind a partial read.
    std::uint8_t* part = QVReadFileRange(path.c_str(), &size, 0, 1, 3, 4);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(size, 4u);
    EXPECT_STREQ(reinterpret_cast<char*>(part), "3456");
    std::free(part);

    std::uint8_t* rest = QVReadFileRange(path.c_str(), &size, 0, 1, 8, 5); // fewer left than asked
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(size, 2u);
    std::free(rest);
    // A start at the very end leaves nothing to read and gives null, just like a start beyond the
    // end or a missing file; a caller cannot tell these apart from the result.
    EXPECT_EQ(QVReadFileRange(path.c_str(), &size, 0, 1, 10, 0), nullptr);
    EXPECT_EQ(QVReadFileRange(path.c_str(), &size, 0, 1, 11, 0), nullptr);
    EXPECT_EQ(QVReadFileRange(dir.File("none").c_str(), &size, 0, 1, 0, 0), nullptr);
    EXPECT_EQ(QVGetFileSize(path.c_str()), 10u);
    EXPECT_EQ(QVFileSize(path.c_str()), 10u);

    std::uint32_t sum = 0;
    ASSERT_EQ(QVFileChecksum(path.c_str(), &sum), 1);
    EXPECT_EQ(sum, QVHash32("0123456789", 10));
    // An empty file is reported as a failure instead of getting the checksum of zero bytes.
    kel::test::WriteBytes(dir.File("empty"), "");
    EXPECT_EQ(QVFileChecksum(dir.File("empty").c_str(), &sum), 0);
}

// A file another program is writing is still found, measured and read: the
// readers share it for writing, as the C runtime's read-only open does.
TEST(Files, AFileHeldOpenForWritingIsStillRead)
{
    kel::test::ScratchFolder dir("held");
    const std::string path = dir.File("growing.log");
    kel::test::WriteBytes(path, "0123456789");
    // While this handle with write access is open, Windows refuses another open whose share mode
    // lacks FILE_SHARE_WRITE. FILE_SHARE_READ here is what lets the readers in at all. The handle
    // has to live until the last check.
    kel::KernelHandle writer(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(QVCanOpenFile(path.c_str()), 1);
    EXPECT_EQ(QVGetFileSize(path.c_str()), 10u);
    EXPECT_EQ(QVFileSize(path.c_str()), 10u);
    std::uint32_t size = 0;
    // A length of 0 means everything from the offset to the end, here all ten bytes.
    std::uint8_t* bytes = QVReadFileRange(path.c_str(), &size, 0, 1, 0, 0);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 10u);
    std::free(bytes);
}

TEST(Files, MakeDirsDeleteTreeAndOpenOrCreate)
{
    kel::test::ScratchFolder dir("trees");
    const std::string nested = dir.File("a\\b\\c");
    // The parents a and a\b do not exist yet, so one call has to make all three levels.
    ASSERT_EQ(QVMakeDirs(nested.c_str()), 1);
    EXPECT_EQ(QVDirExists(nested.c_str()), 1);
    EXPECT_EQ(QVMakeDirs(nested.c_str()), 1); // existing
    EXPECT_EQ(QVDirExists(""), 0);

    HANDLE h = QVOpenOrCreateFile(dir.File("x\\y\\new.txt").c_str()); // folders made on the way
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_EQ(Exists(dir.File("x\\y\\new.txt").c_str()), 1);

    kel::test::WriteBytes(dir.File("a\\b\\file.txt"), "f");
    ASSERT_EQ(QVMakeDirs(dir.File("a\\keep\\.svn").c_str()), 1);
    EXPECT_EQ(QVDeleteTree(dir.File("a").c_str()), 0); // stops at the kept dot-folder's parent
    // A result of 0 does not mean that nothing was deleted: a\b and its file are gone, while
    // a\keep and a stay because the dot-folder is still inside.
    EXPECT_EQ(QVDirExists(dir.File("a\\b").c_str()), 0);
    EXPECT_EQ(QVDirExists(dir.File("a\\keep\\.svn").c_str()), 1);
    EXPECT_EQ(QVDeleteTree(dir.File("missing").c_str()), 0);
    EXPECT_EQ(QVDeleteTree(dir.File("x").c_str()), 1);
    EXPECT_EQ(Exists(dir.File("x").c_str()), 0);

    // A GBK folder name whose trail byte is 0x5C stays one folder.
    const std::string base = dir.Path() + "\\";
    // 0x5C is also the backslash. A split byte by byte would cut the character in two and make a
    // folder named by the lone byte 0x95.
    const std::string gbk = base + "\x95\x5C\\inner";
    ASSERT_EQ(QVMakeDirs(gbk.c_str()), 1);
    EXPECT_EQ(QVDirExists(gbk.c_str()), 1);
    // Here the 0x5C stands in the middle of the name. The z also ends the hex escape; a letter
    // from a to f in its place would be read as part of the number.
    ASSERT_EQ(QVCreatePath((base + "\x95\x5Cz\\y").c_str()), 1);
    EXPECT_EQ(QVDirExists((base + "\x95\x5Cz\\y").c_str()), 1);

    ASSERT_EQ(QVCreatePath(dir.File("p\\q").c_str()), 1);
    ASSERT_EQ(QVMakeDirs(dir.File("p\\q\\.hidden").c_str()), 1);
    EXPECT_EQ(QVRemoveTree(dir.File("p").c_str()), 1); // the utility library's delete goes everywhere
    EXPECT_EQ(Exists(dir.File("p").c_str()), 0);
}

TEST(Files, RenameAndRotate)
{
    kel::test::ScratchFolder dir("rename");
    kel::test::WriteBytes(dir.File("a.b.c"), "new");
    kel::test::WriteBytes(dir.File("a.bak"), "old");
    // The name is cut at its first dot, not its last: a.b.c becomes a.bak, not a.b.bak. The a.bak
    // already there is replaced.
    ASSERT_EQ(QVRenameWithExtension(dir.File("a.b.c").c_str(), ".bak", 0), 1);
    EXPECT_EQ(kel::test::ReadBytes(dir.File("a.bak")), "new");

    const std::string log = dir.File("app.log");
    kel::test::WriteBytes(log, "g0");
    // All nine numbered places are filled, so the rotation has to drop the oldest: g9 is lost, g8
    // moves to .9 and the live log becomes .1.
    for (int n = 1; n <= 9; ++n)
        kel::test::WriteBytes(log + "." + std::to_string(n), "g" + std::to_string(n));
    ASSERT_EQ(QVRotateFiles(log.c_str()), 1);
    // Rotation leaves no live log behind; the write further down creates it anew.
    EXPECT_EQ(Exists(log.c_str()), 0);
    EXPECT_EQ(kel::test::ReadBytes(log + ".1"), "g0");
    EXPECT_EQ(kel::test::ReadBytes(log + ".9"), "g8");

    ASSERT_EQ(QVWriteFile(log.c_str(), "ab", 2), 1);
    ASSERT_NE(QVAppendFile(log.c_str(), "cd", 2), nullptr);
    EXPECT_EQ(kel::test::ReadBytes(log), "abcd");
}

// Gathers what a search reports. Names are kept without their folder, so equal names in two
// folders would count once. stopAfter is the number of finds after which the callback ends the
// search; its default lies far above the files made here.
struct FindLog
{
    std::set<std::string> names;
    int stopAfter = 1000;
};

int CollectFound(const char*, const WIN32_FIND_DATAA* found, LPARAM user)
{
    auto* log = reinterpret_cast<FindLog*>(user);
    log->names.insert(found->cFileName);
    // The name is stored before the count drops, so stopAfter = 1 records one file and then
    // returns 0, which ends the search.
    return --log->stopAfter > 0 ? 1 : 0;
}

TEST(Files, FindFilesRecursesAndStops)
{
    kel::test::ScratchFolder dir("find");
    QVMakeDirs(dir.File("sub\\deeper").c_str());
    // hidden.txt matches the pattern, so its absence from the expected names shows that the search
    // does not enter dot-folders.
    QVMakeDirs(dir.File(".git").c_str());
    kel::test::WriteBytes(dir.File("top.txt"), "");
    kel::test::WriteBytes(dir.File("top.dat"), "");
    kel::test::WriteBytes(dir.File("sub\\mid.txt"), "");
    kel::test::WriteBytes(dir.File("sub\\deeper\\low.txt"), "");
    kel::test::WriteBytes(dir.File(".git\\hidden.txt"), "");

    FindLog all;
    const std::string root = dir.Path() + "\\";
    ASSERT_EQ(QVFindFiles(root.c_str(), CollectFound, "*.txt", LPARAM(&all), 1), 1);
    EXPECT_EQ(all.names, (std::set<std::string>{"top.txt", "mid.txt", "low.txt"}));

    FindLog flat;
    QVFindFiles(root.c_str(), CollectFound, "*.txt", LPARAM(&flat), 0);
    EXPECT_EQ(flat.names, (std::set<std::string>{"top.txt"}));

    FindLog first;
    first.stopAfter = 1;
    // A search ended by the callback still returns 1; 0 is what a missing folder gives.
    ASSERT_EQ(QVFindFiles(root.c_str(), CollectFound, "*.txt", LPARAM(&first), 1), 1);
    EXPECT_EQ(first.names.size(), 1u);
    // The user value may be 0 here only because nothing is found: CollectFound would use it as a
    // pointer.
    EXPECT_EQ(QVFindFiles(dir.File("nothing").c_str(), CollectFound, "*", 0, 0), 0);
}

// Turns a tree into one text so that two trees compare with a single check. Paths are relative, so
// the place does not matter; folders end in "/" and files show "=" and their content, so empty
// folders and empty files count too.
std::string Snapshot(const std::string& folder)
{
    // Every file below the folder with its content, in a stable order.
    std::set<std::string> lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string rel = std::filesystem::relative(entry.path(), folder).string();
        lines.insert(rel + (entry.is_directory() ? "/" : "=" + kel::test::ReadBytes(entry.path().string())));
    }
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

TEST(FolderPackage, RoundTripOnDisk)
{
    kel::test::ScratchFolder dir("package");
    const std::string src = dir.File("src");
    QVMakeDirs((src + "\\nested\\inner").c_str());
    QVMakeDirs((src + "\\.cache").c_str());
    kel::test::WriteBytes(src + "\\readme.txt", "hello");
    kel::test::WriteBytes(src + "\\empty.bin", "");
    kel::test::WriteBytes(src + "\\nested\\data.bin", std::string(3000, 'z'));
    kel::test::WriteBytes(src + "\\.cache\\skip.txt", "skipped");

    // The last argument 1 asks for the size alone. It has to agree with the real packing below, or
    // a buffer sized from it would not fit.
    QVPackOutput measure{};
    ASSERT_EQ(QVPackFolder(src.c_str(), &measure, 1), 1);
    QVPackOutput out{};
    ASSERT_EQ(QVPackFolder(src.c_str(), &out, 0), 1);
    EXPECT_EQ(measure.used, out.used);

    // An uncompressed package is this marker byte followed by the packed tree as it is.
    std::string blob(1, char(kQVPackRawBlob));
    blob.append(reinterpret_cast<char*>(out.data), std::size_t(out.used));
    const std::string raw = dir.File("raw");
    ASSERT_EQ(QVUnpackFolder(raw.c_str(), reinterpret_cast<const std::uint8_t*>(blob.data()),
                             std::uint32_t(blob.size())),
              1);
    // .cache is left out by the packer, while the empty file and the empty folder come through.
    EXPECT_EQ(Snapshot(raw), "empty.bin=\nnested/\nnested\\data.bin=" + std::string(3000, 'z') +
                                 "\nnested\\inner/\nreadme.txt=hello\n");

    // The same tree as a compressed block behind one marker byte.
    std::int32_t length = out.used;
    // length goes in as the plain size and comes back as the compressed size. The reserved byte in
    // front is not counted, so the whole blob is length + 1 bytes.
    std::uint8_t* block = DOVirurireBuffer(out.data, &length, -1, 1);
    ASSERT_NE(block, nullptr);
    block[0] = 0x01;
    const std::string packed = dir.File("packed");
    ASSERT_EQ(QVUnpackFolder(packed.c_str(), block, std::uint32_t(length + 1)), 1);
    EXPECT_EQ(Snapshot(packed), Snapshot(raw));
    std::free(block);
    std::free(out.data);

    QVMakeDirs(dir.File("empty").c_str());
    QVPackOutput none{};
    ASSERT_EQ(QVPackFolder(dir.File("empty").c_str(), &none, 0), 1);
    // An empty folder still packs to one byte, the end mark, so its package is never of zero
    // length.
    ASSERT_EQ(none.used, 1);
    EXPECT_EQ(none.data[0], kQVPackEnd);
    std::free(none.data);
}

TEST(FolderPackage, MaliciousNamesWriteNothingOutside)
{
    kel::test::ScratchFolder dir("evil");
    const std::string tree = std::string("\xFE\x01", 2) + "..\\escaped.txt" + std::string("\0\x01\0\0\0X\x02", 7);
    const std::string target = dir.File("target");
    EXPECT_EQ(QVUnpackFolder(target.c_str(), reinterpret_cast<const std::uint8_t*>(tree.data()),
                             std::uint32_t(tree.size())),
              0);
    EXPECT_EQ(Exists(dir.File("escaped.txt").c_str()), 0);

    // A blob cut in the middle of a file never reads past its length.
    const std::string cut = std::string("\xFE\x01", 2) + "f" + std::string("\0\x40\0\0\0ab", 7);
    EXPECT_EQ(QVUnpackFolder(target.c_str(), reinterpret_cast<const std::uint8_t*>(cut.data()),
                             std::uint32_t(cut.size())),
              0);
}

} // namespace
