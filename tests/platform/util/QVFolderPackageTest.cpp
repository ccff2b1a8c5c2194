// The folder package records: writing, measuring, walking and refusing
// malformed trees.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/util/QVFolderPackage.h"

namespace {

// Records what a walk hands over, as one line per record.
class RecordingSink : public IQVPackageSink
{
public:
    // Every callback returns true, so a walk that fails in these tests was refused by the walk
    // itself and not by the sink.
    bool OpenFolder(const char* name) override
    {
        log += "open " + std::string(name) + "\n";
        return true;
    }
    bool AddFile(const char* name, const std::uint8_t* data, std::uint32_t size) override
    {
        // File data carries no terminator, so the text is built from the explicit size; an empty
        // file logs an empty text after its name.
        log += "file " + std::string(name) + " " + std::string(reinterpret_cast<const char*>(data), size) + "\n";
        return true;
    }
    bool CloseFolder() override
    {
        log += "close\n";
        return true;
    }
    std::string log;
};

std::vector<std::uint8_t> Build(bool measure, std::int32_t* measured)
{
    // The writer works through pointers to these three variables, so the block it allocates and
    // the byte count end up here, and this function frees the block.
    std::uint8_t* buf = nullptr;
    std::int32_t used = 0, cap = 0;
    CQVPackageWriter w(&buf, &used, &cap, measure);
    EXPECT_TRUE(w.File("a.txt", "hello", 5));
    EXPECT_TRUE(w.File("empty", nullptr, 0));
    EXPECT_TRUE(w.Folder("sub"));
    EXPECT_TRUE(w.File("b.bin", "xy", 2));
    // The first End closes "sub", the second closes the root.
    EXPECT_TRUE(w.End());
    EXPECT_TRUE(w.End());
    *measured = used;
    // When measuring, used still counts bytes but there are none to copy, so the range is left
    // empty.
    std::vector<std::uint8_t> out(buf, buf + (measure ? 0 : used));
    std::free(buf);
    return out;
}

TEST(FolderPackage, WriteMeasureAndWalk)
{
    std::int32_t measured = 0, written = 0;
    // Both passes make the same calls, so the measured size has to match the bytes really written.
    Build(true, &measured);
    const auto tree = Build(false, &written);
    EXPECT_EQ(measured, written);
    EXPECT_EQ(written, std::int32_t(tree.size()));
    RecordingSink sink;
    ASSERT_EQ(QVWalkPackage(tree.data(), tree.size(), sink), 1);
    // Two End records were written but only one close is logged: the root's end finishes the walk
    // without calling the sink.
    EXPECT_EQ(sink.log, "file a.txt hello\nfile empty \nopen sub\nfile b.bin xy\nclose\n");

    // A lone end record is the smallest valid tree, an empty root.
    const std::uint8_t emptyFolder[] = {kQVPackEnd};
    RecordingSink none;
    EXPECT_EQ(QVWalkPackage(emptyFolder, 1, none), 1);
    EXPECT_EQ(none.log, "");
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

TEST(FolderPackage, MalformedAndMaliciousTreesAreRefused)
{
    // A file record is the byte 1, the name with its terminator, a 4-byte little-endian size and
    // the data. The literal is split before "f" because f is a hex digit and would join the \x01
    // escape. Explicit lengths keep the embedded zeros.
    const std::string fileRecord = std::string("\x01", 1) + "f" + std::string("\0\x02\0\0\0ab", 7);
    struct { const char* what; std::string tree; } cases[] = {
        {"unknown record", std::string("\x05", 1)},
        {"no final end", fileRecord},
        {"size beyond the blob", std::string("\x01", 1) + "f" + std::string("\0\x09\0\0\0ab\x02", 8)},
        {"cut size word", std::string("\x01", 1) + "f" + std::string("\0\x02\0", 3)},
        {"unterminated name", std::string("\x01", 1) + "name"},
        {"parent folder", std::string("\x00", 1) + ".." + std::string("\0\x02\x02", 3)},
        {"parent in a file name", std::string("\x01", 1) + "..\\evil" + std::string("\0\0\0\0\0\x02", 6)},
        {"absolute name", std::string("\x01", 1) + "\\evil" + std::string("\0\0\0\0\0\x02", 6)},
        {"drive name", std::string("\x01", 1) + "C:evil" + std::string("\0\0\0\0\0\x02", 6)},
        {"slash name", std::string("\x00", 1) + "a/b" + std::string("\0\x02\x02", 3)},
        {"empty name", std::string("\x01\x00\x00\x00\x00\x00\x02", 7)},
        {"bytes after the end", std::string("\x02\x02", 2)},
        {"end of an unopened folder", std::string("\x02\x02", 2)},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        const auto tree = Bytes(c.tree);
        EXPECT_EQ(QVWalkPackage(tree.data(), tree.size(), sink), 0) << c.what;
    }
    std::string deep;
    // The bound is inclusive, so this nests one folder more than kQVPackMaxDepth, at three bytes a
    // folder.
    for (int i = 0; i <= kQVPackMaxDepth; ++i)
        deep += std::string("\x00", 1) + "d" + std::string("\0", 1);
    RecordingSink sink;
    const auto tree = Bytes(deep);
    EXPECT_EQ(QVWalkPackage(tree.data(), tree.size(), sink), 0);
}

} // namespace
