// Pieces, the compressed block around the library's entry points, and the
// folder package records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/util/QVCompressBlock.h"
#include "platform/util/QVFolderPackage.h"
#include "platform/util/QVPieces.h"

namespace {

TEST(Pieces, JoinCopyAndAppend)
{
    const QVPiece pieces[] = {{-1, "abc"}, {2, "xy"}, {0, nullptr}};
    std::uint32_t total = 0;
    void* joined = QVJoinPieces(&total, pieces);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(total, 6u);
    EXPECT_EQ(0, std::memcmp(joined, "abc\0xy", 6));
    std::free(joined);

    char dest[8];
    EXPECT_EQ(QVCopyPieces(dest, pieces), 6);
    EXPECT_EQ(0, std::memcmp(dest, "abc\0xy", 6));

    std::uint8_t* buf = nullptr;
    std::int32_t used = 0, cap = 0;
    ASSERT_EQ(QVBufAppend(&buf, &used, &cap, "abc", -1, 16), 1);
    EXPECT_EQ(used, 4);
    EXPECT_EQ(cap, 20);
    ASSERT_EQ(QVBufAppend(&buf, &used, &cap, nullptr, 0, 16), 1);
    ASSERT_EQ(QVBufAppend3(&buf, &used, &cap, "d", 1, "e", 1, "fg", -1, 16), 1);
    EXPECT_EQ(used, 9);
    EXPECT_EQ(cap, 20);
    EXPECT_EQ(0, std::memcmp(buf, "abc\0defg\0", 9));
    EXPECT_EQ(QVBufAppend(&buf, &used, &cap, nullptr, 5, 16), 0);
    std::free(buf);
}

TEST(Pieces, FieldReaders)
{
    const char packed[] = "abcdef\0"
                          "42\0"
                          "\x01\x02\x03\x04";
    char out[8] = "zzzzzzz";
    const char* next = QVReadTextField(packed, out, 5);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(next, packed + 7);
    std::int32_t n = 0;
    next = QVReadIntField(next, &n);
    EXPECT_EQ(n, 42);
    std::uint32_t u = 0;
    EXPECT_EQ(QVReadU32Field(next, &u), packed + 14);
    EXPECT_EQ(u, 0x04030201u);

    char one[1] = {'z'};
    EXPECT_EQ(QVReadTextField(packed, one, 1), packed + 7);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(QVReadTextField(packed, one, 0), nullptr);
}

// A stand-in "compression": the bytes reversed, so the round trip is checked.
int ReverseCompress(unsigned char* dst, int cap, const unsigned char* src, int n, int)
{
    if (n > cap)
        return 0;
    for (int i = 0; i < n; ++i)
        dst[i] = src[n - 1 - i];
    return n;
}

int ReverseUncompress(unsigned char* dst, int cap, const unsigned char* src, int n)
{
    return ReverseCompress(dst, cap, src, n, 0);
}

int FailingCompress(unsigned char*, int, const unsigned char*, int, int) { return 0; }

TEST(CompressBlock, SizeRuleHeadRoomAndRoundTrip)
{
    std::vector<std::uint8_t> data(101);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(i);
    std::int32_t length = 100;
    EXPECT_EQ(QVCompressBlockWith(ReverseCompress, data.data(), &length, 0, 0), nullptr);
    length = 101;
    EXPECT_EQ(QVCompressBlockWith(ReverseCompress, data.data(), &length, -2, 0), nullptr);
    EXPECT_EQ(QVCompressBlockWith(ReverseCompress, nullptr, &length, 0, 0), nullptr);
    EXPECT_EQ(QVCompressBlockWith(FailingCompress, data.data(), &length, 0, 0), nullptr);

    std::uint8_t* block = QVCompressBlockWith(ReverseCompress, data.data(), &length, 5, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(length, 105);
    EXPECT_EQ(block[8], 101); // the size word sits behind the head room
    EXPECT_EQ(block[12], 100);
    std::int32_t back = length;
    std::uint8_t* plain = QVUncompressBlockWith(ReverseUncompress, block + 8, &back);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(back, 101);
    EXPECT_EQ(0, std::memcmp(plain, data.data(), 101));
    std::free(plain);
    std::free(block);
}

TEST(CompressBlock, UntrustedBlocksAreRefused)
{
    const std::uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
    std::int32_t length = sizeof huge;
    EXPECT_EQ(QVUncompressBlockWith(ReverseUncompress, huge, &length), nullptr);
    const std::uint8_t shortBody[] = {10, 0, 0};
    length = sizeof shortBody;
    EXPECT_EQ(QVUncompressBlockWith(ReverseUncompress, shortBody, &length), nullptr);
    const std::uint8_t onlySize[] = {10, 0, 0, 0};
    length = 4;
    EXPECT_EQ(QVUncompressBlockWith(ReverseUncompress, onlySize, &length), nullptr);
    const std::uint8_t zero[] = {0, 0, 0, 0, 1};
    length = 5;
    EXPECT_EQ(QVUncompressBlockWith(ReverseUncompress, zero, &length), nullptr);
}

// Records what a walk hands over, as one line per record.
class RecordingSink : public IQVPackageSink
{
public:
    bool OpenFolder(const char* name) override
    {
        log += "open " + std::string(name) + "\n";
        return true;
    }
    bool AddFile(const char* name, const std::uint8_t* data, std::uint32_t size) override
    {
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
    std::uint8_t* buf = nullptr;
    std::int32_t used = 0, cap = 0;
    CQVPackageWriter w(&buf, &used, &cap, measure);
    EXPECT_TRUE(w.File("a.txt", "hello", 5));
    EXPECT_TRUE(w.File("empty", nullptr, 0));
    EXPECT_TRUE(w.Folder("sub"));
    EXPECT_TRUE(w.File("b.bin", "xy", 2));
    EXPECT_TRUE(w.End());
    EXPECT_TRUE(w.End());
    *measured = used;
    std::vector<std::uint8_t> out(buf, buf + (measure ? 0 : used));
    std::free(buf);
    return out;
}

TEST(FolderPackage, WriteMeasureAndWalk)
{
    std::int32_t measured = 0, written = 0;
    Build(true, &measured);
    const auto tree = Build(false, &written);
    EXPECT_EQ(measured, written);
    EXPECT_EQ(written, std::int32_t(tree.size()));
    RecordingSink sink;
    ASSERT_EQ(QVWalkPackage(tree.data(), tree.size(), sink), 1);
    EXPECT_EQ(sink.log, "file a.txt hello\nfile empty \nopen sub\nfile b.bin xy\nclose\n");

    const std::uint8_t emptyFolder[] = {kQVPackEnd};
    RecordingSink none;
    EXPECT_EQ(QVWalkPackage(emptyFolder, 1, none), 1);
    EXPECT_EQ(none.log, "");
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

TEST(FolderPackage, MalformedAndMaliciousTreesAreRefused)
{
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
    for (int i = 0; i <= kQVPackMaxDepth; ++i)
        deep += std::string("\x00", 1) + "d" + std::string("\0", 1);
    RecordingSink sink;
    const auto tree = Bytes(deep);
    EXPECT_EQ(QVWalkPackage(tree.data(), tree.size(), sink), 0);
}

} // namespace
