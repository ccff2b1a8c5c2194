/*
 * Drives the package class against real files in a scratch folder. Most tests build a package, or
 * lay out its bytes by hand, then open it again and compare counts, item bytes and exact file
 * sizes. Those sizes rest on the layout: a 144-byte header, one byte, then for each entry a
 * 276-byte header followed by its data. The mode given to Open steers what follows, since changes
 * need a writable package of the current version. Helpers supply a small run-length codec and
 * files of the older version.
 */
#include <gtest/gtest.h>

#include "odctrls/QVPackage.h"
#include "base/LittleEndian.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <cstring>

namespace {

// A stand-in codec: [u32 raw length] then (count, byte) runs.
std::uint8_t* RleCompress(const void* source, std::int32_t* length)
{
    // Null tells the caller that there is no packed form; *length is then still the raw length.
    if (*length < 101)
        return nullptr;
    const auto* s = static_cast<const std::uint8_t*>(source);
    std::vector<std::uint8_t> out;
    // The raw length goes first so that RleUncompress can check its result against it.
    kel::AppendU32LE(out, std::uint32_t(*length));
    for (std::int32_t i = 0; i < *length;) {
        std::int32_t run = 1;
        // A run stops at 255 because its count is stored in one byte: 400 equal bytes become runs
        // of 255 and 145.
        while (i + run < *length && run < 255 && s[i + run] == s[i])
            ++run;
        out.push_back(std::uint8_t(run));
        out.push_back(s[i]);
        i += run;
    }
    // The result must outlive the local vector, so it is copied to malloc memory that passes to
    // the caller. Only now does *length change from the raw size to the packed size.
    auto* block = static_cast<std::uint8_t*>(std::malloc(out.size()));
    std::memcpy(block, out.data(), out.size());
    *length = std::int32_t(out.size());
    return block;
}

std::uint8_t* RleUncompress(const void* block, std::int32_t* length)
{
    const auto* b = static_cast<const std::uint8_t*>(block);
    // Anything shorter than the length prefix cannot be read at all.
    if (*length < 4)
        return nullptr;
    const std::uint32_t raw = kel::ReadU32LE(b);
    std::vector<std::uint8_t> out;
    // Reads whole pairs only, so a single byte left at the end is ignored.
    for (std::int32_t i = 4; i + 1 < *length; i += 2)
        out.insert(out.end(), b[i], b[i + 1]);
    // A damaged block unpacks to another size than the prefix states and is refused, with *length
    // unchanged.
    if (out.size() != raw)
        return nullptr;
    auto* data = static_cast<std::uint8_t*>(std::malloc(out.size()));
    std::memcpy(data, out.data(), out.size());
    *length = std::int32_t(out.size());
    return data;
}

QVPackageCodec RleCodec()
{
    QVPackageCodec c;
    c.compress = &RleCompress;
    c.uncompress = &RleUncompress;
    return c;
}

std::vector<std::uint8_t> Bytes(const std::string& s)
{
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

std::vector<std::uint8_t> Item(CQVPackage& pkg, const char* name)
{
    std::vector<std::uint8_t> out;
    // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void. After a
    // failure the caller still gets a vector to compare.
    EXPECT_TRUE(pkg.GetItemBytes(name, out)) << name;
    return out;
}

// A version-1 package as an older tool wrote it: 136-byte header, dirty
// byte, entries from 137.
std::vector<std::uint8_t> OldPackage(const std::vector<std::pair<std::string, std::string>>& items)
{
    std::vector<std::uint8_t> f(136, 0);
    // Four bytes are copied, so the signature includes its closing zero.
    std::memcpy(f.data(), "QVS", 4);
    std::memcpy(f.data() + 4, "old", 4);
    // The name field takes bytes 4 to 131, so the version starts at 132; the zeros after it
    // complete the value 1.
    f[132] = 1;
    f.push_back(0);
    for (const auto& it : items) {
        std::vector<std::uint8_t> h(276, 0);
        // The name starts at byte 1 of the entry header, and the zero fill ends it.
        std::memcpy(h.data() + 1, it.first.c_str(), it.first.size());
        // The data length stands at byte 264 in little-endian order; the fields not set here stay
        // zero.
        kel::WriteU32LE(h.data() + 264, std::uint32_t(it.second.size()));
        f.insert(f.end(), h.begin(), h.end());
        f.insert(f.end(), it.second.begin(), it.second.end());
    }
    return f;
}

} // namespace

TEST(Package, RoundTripThroughAReadOnlyReopen)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = dir.File("skin.pkg");
    // With the codec above these 400 bytes pack into 8: the 4-byte length and two runs. In the
    // noise, neighbours always differ, so its 300 bytes would grow to 604.
    const std::string runs(400, 'a');
    std::string noise;
    for (int i = 0; i < 300; ++i)
        noise.push_back(char(i * 37 + 11));
    {
        CQVPackage pkg(RleCodec());
        ASSERT_EQ(1, pkg.Open(path.c_str(), 1));
        EXPECT_EQ(0, pkg.GetCount());
        // A writable open of a new path writes the bare header at once.
        EXPECT_EQ(144, kel::test::FileSize(path));
        ASSERT_EQ(1, pkg.Add("QVTheme.ini", "[ODButton]\r\nColorBkIn=#255\r\n", 27, 0, nullptr, 0, 0));
        // The last argument asks for compression, but the packed form is kept only if it is
        // shorter.
        ASSERT_EQ(1, pkg.Add("runs.bin", runs.data(), std::int32_t(runs.size()), 0, nullptr, 0, 1));
        ASSERT_EQ(1, pkg.Add("noise.bin", noise.data(), std::int32_t(noise.size()), 0, nullptr, 0, 1));
        ASSERT_EQ(1, pkg.Add("pair.bin", "main", 4, 0, "second", 6, 0));
        EXPECT_EQ(1, pkg.SetName("skin one"));
    }
    CQVPackage pkg(RleCodec());
    ASSERT_EQ(1, pkg.Open(path.c_str(), 0));
    EXPECT_STREQ("skin one", pkg.GetName());
    EXPECT_EQ(0x101u, pkg.GetVersion());
    EXPECT_EQ(4, pkg.GetCount());
    // Item names match without regard to case.
    EXPECT_EQ(Bytes(runs), Item(pkg, "RUNS.BIN"));
    EXPECT_EQ(Bytes(noise), Item(pkg, "noise.bin"));
    EXPECT_EQ(1, pkg.Exists("qvtheme.INI"));
    EXPECT_EQ(0, pkg.Exists("missing"));

    std::uint8_t *data = nullptr, *second = nullptr;
    std::int32_t length = 0, secondLength = 0;
    // One entry can carry two blocks of data. Both come back as separate memory that the caller
    // must free.
    ASSERT_EQ(1, pkg.GetItem("pair.bin", &data, &length, &second, &secondLength));
    EXPECT_EQ(std::string("main"), std::string(reinterpret_cast<char*>(data), std::size_t(length)));
    EXPECT_EQ(std::string("second"), std::string(reinterpret_cast<char*>(second), std::size_t(secondLength)));
    std::free(data);
    std::free(second);

    // The walk gives every live item with its stored form: the run data is
    // kept compressed, the noise was not shorter and stays plain.
    std::vector<std::string> names;
    std::size_t pos = pkg.GetHeadPosition();
    // GetNextInfo moves pos on by itself, and an empty result ends the walk.
    while (auto info = pkg.GetNextInfo(pos)) {
        names.push_back(info->szName);
        if (names.back() == "runs.bin") {
            EXPECT_EQ(1u, info->nCompressed);
            // The length in the info is the stored one, so for packed data it is below the raw
            // 400.
            EXPECT_LT(info->nLength, 400);
        }
        if (names.back() == "noise.bin") {
            EXPECT_EQ(0u, info->nCompressed);
            EXPECT_EQ(300, info->nLength);
        }
        if (names.back() == "pair.bin") {
            EXPECT_EQ(6, info->nSecondLength);
        }
    }
    // The walk follows the order in which the items were added.
    EXPECT_EQ((std::vector<std::string>{"QVTheme.ini", "runs.bin", "noise.bin", "pair.bin"}), names);

    // Read-only: every change is refused, and says so.
    EXPECT_EQ(0, pkg.Add("x", "y", 1, 0, nullptr, 0, 0));
    EXPECT_EQ(0, pkg.Delete("runs.bin", 1));
    EXPECT_EQ(0, pkg.SetName("other"));
}

TEST(Package, ReplaceModesAndDelete)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = dir.File("p.pkg");
    CQVPackage pkg;
    ASSERT_EQ(1, pkg.Open(path.c_str(), 1));
    ASSERT_EQ(1, pkg.Add("a", "one", 3, 0, nullptr, 0, 0));
    // Mode 0 refuses a name that is already live, and "A" counts as the same name as "a".
    EXPECT_EQ(0, pkg.Add("A", "two", 3, 0, nullptr, 0, 0));
    // Modes outside 1..3 would leave two live entries of one name.
    EXPECT_EQ(0, pkg.Add("a", "two", 3, 4, nullptr, 0, 0));
    EXPECT_EQ(0, pkg.Add("a", "two", 3, -1, nullptr, 0, 0));
    EXPECT_EQ(1, pkg.GetCount());

    // Mode 1 replaces: the old entry is marked deleted and the new one is added, so the count
    // stays 1.
    ASSERT_EQ(1, pkg.Add("a", "two", 3, 1, nullptr, 0, 0));
    EXPECT_EQ(1, pkg.GetCount());
    EXPECT_EQ(Bytes("two"), Item(pkg, "a"));

    // Taken before the deletes to show that Delete only marks an entry; the file does not shrink
    // until Compact.
    const long long before = kel::test::FileSize(path);
    EXPECT_EQ(0, pkg.Delete("a", 0));
    EXPECT_EQ(0, pkg.Delete("a", 4));
    EXPECT_EQ(1, pkg.Delete("a", 2));
    // A deleted entry is no longer found, so a second delete fails.
    EXPECT_EQ(0, pkg.Delete("a", 2));
    EXPECT_EQ(before, kel::test::FileSize(path));
    EXPECT_EQ(0, pkg.GetCount());
    EXPECT_EQ(0, pkg.Exists("a"));

    // Both old entries are marked deleted on disk.
    CQVPackage again;
    ASSERT_EQ(1, again.Open(path.c_str(), 0));
    EXPECT_EQ(0, again.GetCount());
}

TEST(Package, CompactDropsDeletedEntriesAndLeavesNoCopy)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = dir.File("skin.pkg");
    CQVPackage pkg;
    ASSERT_EQ(1, pkg.Open(path.c_str(), 1));
    const std::string big(1000, 'x');
    ASSERT_EQ(1, pkg.Add("big", big.data(), 1000, 0, nullptr, 0, 0));
    ASSERT_EQ(1, pkg.Add("keep", "kept", 4, 0, "blob", 4, 0));
    ASSERT_EQ(1, pkg.Delete("big", 1));
    ASSERT_EQ(1, pkg.Compact());
    // Only the entry "keep" is left: header 144, one byte, entry header 276, then 4 bytes "kept"
    // and 4 bytes "blob", 429 in all.
    EXPECT_EQ(144 + 1 + 276 + 8, kel::test::FileSize(path));
    // FileSize gives -1 when there is no such file. Both forms of backup name are checked.
    EXPECT_EQ(-1, kel::test::FileSize(path + ".bak"));
    EXPECT_EQ(-1, kel::test::FileSize(dir.File("skin.bak")));
    EXPECT_EQ(1, pkg.GetCount());
    EXPECT_EQ(Bytes("kept"), Item(pkg, "keep"));
    // The package stays open and writable after the rewrite.
    EXPECT_EQ(0, pkg.IsReadOnly());
}

TEST(Package, TornLastEntryIsCutOnlyByAWritableOpen)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = dir.File("t.pkg");
    {
        CQVPackage pkg;
        ASSERT_EQ(1, pkg.Open(path.c_str(), 1));
        ASSERT_EQ(1, pkg.Add("first", "12345", 5, 0, nullptr, 0, 0));
        ASSERT_EQ(1, pkg.Add("second", "abcdefgh", 8, 0, nullptr, 0, 0));
    }
    const long long whole = kel::test::FileSize(path);
    auto bytes = kel::test::ReadByteVector(path);
    // The whole file is 145 + 281 + 284 = 710 bytes, so 707 remain and the second entry's header
    // promises more data than there is.
    bytes.resize(bytes.size() - 3); // header whole, data short
    kel::test::WriteByteVector(path, bytes);

    CQVPackage ro;
    ASSERT_EQ(1, ro.Open(path.c_str(), 0));
    EXPECT_EQ(1, ro.GetCount());
    EXPECT_EQ(0, ro.Exists("second"));
    ro.Reset();
    // The read-only open hides the torn entry but must leave the file as it was.
    EXPECT_EQ(whole - 3, kel::test::FileSize(path));

    CQVPackage rw;
    ASSERT_EQ(1, rw.Open(path.c_str(), 1));
    EXPECT_EQ(1, rw.GetCount());
    // The writable open cuts the file back to the end of the first entry, 426 bytes.
    EXPECT_EQ(144 + 1 + 276 + 5, kel::test::FileSize(path));
    // The cut matters here: without it the new entry would follow half an entry and could not be
    // found by stepping from header to header.
    ASSERT_EQ(1, rw.Add("third", "x", 1, 0, nullptr, 0, 0));
    EXPECT_EQ(Bytes("12345"), Item(rw, "first"));
    EXPECT_EQ(Bytes("x"), Item(rw, "third"));
}

TEST(Package, RecoveryCopyAndMissingFiles)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = dir.File("r.pkg");
    {
        CQVPackage pkg;
        ASSERT_EQ(1, pkg.Open(path.c_str(), 1));
        ASSERT_EQ(1, pkg.Add("item", "data", 4, 0, nullptr, 0, 0));
    }
    // Leaves only the copy on disk, with nothing under the package's own name.
    std::rename(path.c_str(), (path + ".bak").c_str());

    // A read request recovers the copy and opens it for writing.
    CQVPackage pkg;
    ASSERT_EQ(1, pkg.Open(path.c_str(), 0));
    EXPECT_EQ(0, pkg.IsReadOnly());
    EXPECT_EQ(Bytes("data"), Item(pkg, "item"));
    EXPECT_EQ(-1, kel::test::FileSize(path + ".bak"));
    pkg.Reset();

    const std::string none = dir.File("none.pkg");
    EXPECT_EQ(0, pkg.Open(none.c_str(), 0));
    EXPECT_EQ(0, pkg.IsOpen());
    // The failed read request still leaves an empty file behind, so the size is 0 and not -1.
    EXPECT_EQ(0, kel::test::FileSize(none));
    const std::string fresh = dir.File("fresh.pkg");
    EXPECT_EQ(1, pkg.Open(fresh.c_str(), 1));
    EXPECT_EQ(144, kel::test::FileSize(fresh));
    EXPECT_EQ(0, pkg.GetCount());
    pkg.Reset();
    // The bare header is a whole package for a reader too.
    ASSERT_EQ(1, pkg.Open(fresh.c_str(), 0));
    EXPECT_EQ(0, pkg.GetCount());
    // A package that was never named reports this default.
    EXPECT_STREQ("未命名", pkg.GetName());
}

TEST(Package, LongNamesAreCutBetweenCharacters)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = dir.File("n.pkg");
    std::string wide;
    for (int i = 0; i < 64; ++i)
        wide += "\xD6\xD0"; // 128 bytes of double-byte characters
    {
        CQVPackage pkg;
        ASSERT_EQ(1, pkg.Open(path.c_str(), 1));
        ASSERT_EQ(1, pkg.SetName(wide.c_str()));
    }
    CQVPackage pkg;
    ASSERT_EQ(1, pkg.Open(path.c_str(), 0));
    // The field holds 127 bytes and a closing zero. Byte 127 would be the first half of the 64th
    // character, so the cut falls at 126, after 63 whole characters.
    EXPECT_EQ(wide.substr(0, 126), pkg.GetName());

    // A field filled to the end without a zero reads as its first 127 bytes.
    auto bytes = kel::test::ReadByteVector(path);
    // Fills bytes 4 to 131 exactly, so the version behind the name stays valid and the file still
    // opens.
    std::memset(bytes.data() + 4, 'n', 128);
    kel::test::WriteByteVector(path, bytes);
    ASSERT_EQ(1, pkg.Open(path.c_str(), 0));
    EXPECT_EQ(std::string(127, 'n'), pkg.GetName());
}

TEST(Package, NotAPackageClosesAndFails)
{
    kel::test::ScratchFolder dir("odctrls");
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> badSig = OldPackage({});
    badSig[2] = 'X';
    std::vector<std::uint8_t> badVersion = OldPackage({});
    badVersion[132] = 2;
    // The signature is right, so only the length is at fault: 100 bytes cannot hold even the older
    // 136-byte header.
    std::vector<std::uint8_t> shortHead(100, 0);
    std::memcpy(shortHead.data(), "QVS", 4);
    const Case cases[] = {{"signature", badSig}, {"version", badVersion}, {"short header", shortHead}};
    for (const Case& c : cases) {
        const std::string path = dir.File(std::string(c.what) + ".pkg");
        kel::test::WriteByteVector(path, c.bytes);
        CQVPackage pkg;
        // Opened for writing on purpose: even then a file that is not a package must keep its
        // bytes, as the last check shows.
        EXPECT_EQ(0, pkg.Open(path.c_str(), 1)) << c.what;
        EXPECT_EQ(0, pkg.IsOpen()) << c.what;
        // A closed package counts -1, which sets it apart from an open one with no items.
        EXPECT_EQ(-1, pkg.GetCount()) << c.what;
        EXPECT_EQ(c.bytes, kel::test::ReadByteVector(path)) << c.what;
    }
}

TEST(Package, OldVersionReadsRefusesChangesAndUpgrades)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = dir.File("old.pkg");
    kel::test::WriteByteVector(path, OldPackage({{"QVTheme.ini", "[A]\r\nk=1\r\n"}, {"img", "BMxx"}}));

    CQVPackage pkg;
    ASSERT_EQ(1, pkg.Open(path.c_str(), 1));
    EXPECT_EQ(1, pkg.IsOldVersion());
    // Writing was asked for, but an old version stays read-only until Upgrade, so the three
    // changes below are refused.
    EXPECT_EQ(1, pkg.IsReadOnly());
    EXPECT_EQ(2, pkg.GetCount());
    EXPECT_EQ(Bytes("BMxx"), Item(pkg, "img"));
    EXPECT_EQ(0, pkg.Add("new", "n", 1, 0, nullptr, 0, 0));
    EXPECT_EQ(0, pkg.Delete("img", 1));
    EXPECT_EQ(0, pkg.SetName("renamed"));

    // The upgrade works on the open object, which can be used at once, now as a writable package.
    ASSERT_EQ(1, pkg.Upgrade());
    EXPECT_EQ(0, pkg.IsOldVersion());
    EXPECT_EQ(0, pkg.IsReadOnly());
    EXPECT_EQ(2, pkg.GetCount());
    EXPECT_EQ(Bytes("[A]\r\nk=1\r\n"), Item(pkg, "QVTheme.ini"));
    EXPECT_EQ(-1, kel::test::FileSize(path + ".bak"));
    const auto bytes = kel::test::ReadByteVector(path);
    // Guards the two byte reads below; 145 is the new header and the byte after it.
    ASSERT_GE(bytes.size(), 145u);
    // Version 0x101 in little-endian order is 01 01; an old file has 0 in the second place.
    EXPECT_EQ(0x01, bytes[132]);
    EXPECT_EQ(0x01, bytes[133]);
    EXPECT_EQ(1, pkg.Add("new", "n", 1, 0, nullptr, 0, 0));
    EXPECT_EQ(1, pkg.Upgrade()); // nothing left to do
}

#if !defined(_WIN32)
TEST(Package, UpgradeBlockedByTheIndexReportsFailureAndKeepsTheOldFile)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = dir.File("old.pkg");
    const auto old = OldPackage({{"a", "1"}});
    kel::test::WriteByteVector(path, old);
    // An index that cannot be deleted: a folder with something in it.
    std::filesystem::create_directories(path + ".idx");
    // The file inside is what blocks the delete, as an empty folder could simply be removed.
    kel::test::WriteByteVector(path + ".idx/keep", {1});

    CQVPackage pkg;
    ASSERT_EQ(1, pkg.Open(path.c_str(), 1));
    // A failed upgrade must cost nothing: the package stays open and readable as the old version,
    // and the file is unchanged byte for byte.
    EXPECT_EQ(0, pkg.Upgrade());
    EXPECT_EQ(1, pkg.IsOpen());
    EXPECT_EQ(1, pkg.IsOldVersion());
    EXPECT_EQ(old, kel::test::ReadByteVector(path));
    EXPECT_EQ(Bytes("1"), Item(pkg, "a"));
}
#endif

// MakeBakName swaps the extension, while RecoveryName adds to the full name. A dot in a folder
// name is no extension, so "C:\\a.b\\skin" keeps its folder. In the last case the byte 0x5C equals
// a backslash, so a search byte by byte would take it for the end of a folder.
TEST(Package, BakNames)
{
    EXPECT_EQ("skin.bak", CQVPackage::MakeBakName("skin.pkg"));
    EXPECT_EQ("C:\\a.b\\skin.bak", CQVPackage::MakeBakName("C:\\a.b\\skin"));
    EXPECT_EQ("skin.pkg.bak", CQVPackage::RecoveryName("skin.pkg"));
    // The second byte of a double-byte character is no folder separator.
    EXPECT_EQ("skin.bak", CQVPackage::MakeBakName("skin.\x95\x5C"));
}
