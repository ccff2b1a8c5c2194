// The in-memory ini store: parsing, queries, changes, enciphered files and
// saving without losing data.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/util/QVCrypt.h"
#include "platform/util/QVIniFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Drives a CQVIniFile with texts and scratch files, then checks what its queries answer, what text
// it builds and which bytes reach the disk. Get asks without a default into a buffer that already
// holds "<untouched>", so that answer means the store wrote nothing, which an empty value would
// hide. Tests of parsing load from memory; tests of saving load a file, change the store and
// compare raw file bytes after a save, a reload or the end of the store's life. The expected
// enciphered bytes are made with CQVCrypt directly, not by the store under test.
std::string Get(CQVIniFile& ini, const char* section, const char* key)
{
    char buf[256] = "<untouched>";
    ini.GetString(section, key, nullptr, buf, sizeof buf);
    return buf;
}

// Passes the length explicitly, so a text with a zero byte in it reaches the loader whole instead
// of ending at the zero.
int LoadText(CQVIniFile& ini, const std::string& text, int encipher = 0)
{
    return ini.LoadBuffer(text.data(), std::int32_t(text.size()), encipher, nullptr);
}

TEST(IniFile, ParseRules)
{
    CQVIniFile ini;
    ASSERT_EQ(LoadText(ini, "a=1\r\n[S]\r\nb = 2 ; note\r\n[s]\r\nc=3\r\n"), 1);
    EXPECT_EQ(Get(ini, nullptr, "a"), "1");
    EXPECT_EQ(Get(ini, "S", "b"), "2");
    EXPECT_EQ(Get(ini, "s", "C"), "3");
    char names[64];
    // [S] and [s] are one section, listed under its first spelling: "S", its zero and the zero
    // that ends the list make 3 bytes.
    EXPECT_EQ(ini.GetSectionNames(names, sizeof names), 3);
    EXPECT_STREQ(names, "S");

    // An empty value or an empty key answers nothing, a later duplicate wins, and a comment ends
    // the value. Spaces are trimmed but tabs stay part of the key and the value. "[]" and an
    // unclosed "[open" start no section, so k remains among the keys before any section, where a
    // null section name finds it.
    struct { const char* line; const char* key; const char* value; } cases[] = {
        {"k=", "k", "<untouched>"},
        {"=v", "", "<untouched>"},
        {"k=;c", "k", "<untouched>"},
        {"k=v;rest", "k", "v"},
        {"   k   =  v w  ", "k", "v w"},
        {"\tk\t=\tv\t", "\tk\t", "\tv\t"},
        {"; k=v", "k", "<untouched>"},
        {"k=v1\nk=v2", "k", "v2"},
        {"[ Named ]tail\nk=v", "k", "<untouched>"},
        {"[]\nk=v", "k", "v"},
        {"[open\nk=v", "k", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CQVIniFile one;
        ASSERT_EQ(LoadText(one, c.line), 1);
        EXPECT_EQ(Get(one, nullptr, c.key), c.value);
    }
    // The same text as in the table, where k was not found without a section: the name is trimmed,
    // and the text after the bracket is ignored.
    CQVIniFile named;
    LoadText(named, "[ Named ]tail\nk=v");
    EXPECT_EQ(Get(named, "named", "k"), "v");
}

TEST(IniFile, LoadFailures)
{
    CQVIniFile ini;
    std::string withZero("a=1\n", 4);
    withZero.push_back('\0');
    withZero += "b=2\n";
    // One zero byte refuses the whole text: even a=1, which stands before it, cannot be read
    // afterwards.
    EXPECT_EQ(LoadText(ini, withZero), 0);
    EXPECT_FALSE(ini.IsLoaded());
    EXPECT_EQ(Get(ini, nullptr, "a"), "<untouched>");

    // "k=" and 8188 characters make 8190 bytes, which still load. One byte more fails the load as
    // a whole, although a=1 in front of the long line is well formed, and the store no longer
    // counts as loaded.
    const std::string okLine = "k=" + std::string(8188, 'v'); // 8190 bytes
    EXPECT_EQ(LoadText(ini, okLine), 1);
    const std::string longLine = "a=1\nk=" + std::string(8189, 'v'); // 8191 bytes
    EXPECT_EQ(LoadText(ini, longLine), 0);
    EXPECT_FALSE(ini.IsLoaded());
}

TEST(IniFile, GetStringContract)
{
    CQVIniFile ini;
    LoadText(ini, "[S]\nkey=value\n");
    char buf[8] = "xxxxxxx";
    EXPECT_EQ(ini.GetString("S", "missing", nullptr, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "xxxxxxx");
    EXPECT_EQ(ini.GetString("S", "missing", "dflt", buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "dflt");
    // A size of 4 leaves room for three characters and the terminator; the result counts the
    // characters without the zero.
    EXPECT_EQ(ini.GetString("S", "key", nullptr, buf, 4), 3);
    EXPECT_STREQ(buf, "val");
    EXPECT_EQ(ini.GetString("S", "key", nullptr, nullptr, 4), 0);
    EXPECT_EQ(ini.GetString("S", "key", nullptr, buf, 0), 0);

    // A value too long to keep leaves the key with no value.
    ini.SetString("S", "huge", std::string(9000, 'h').c_str());
    // Unlike the missing key above, this key exists, so "d" does not appear in the buffer. GetInt
    // does fall back to its default for the same key.
    EXPECT_EQ(ini.GetString("S", "huge", "d", buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(ini.GetInt("S", "huge", 5), 5);
    ini.SetInt("S", "n", -42);
    EXPECT_EQ(ini.GetInt("S", "n", 0), -42);
    EXPECT_EQ(ini.GetInt("S", nullptr, 9), 9);
}

TEST(IniFile, NameListsEndWithTwoZeros)
{
    CQVIniFile ini;
    LoadText(ini, "[One]\na=1\nbb=2\nccc=3\n[Two]\n");
    ini.SetString("Two", "x", "1");
    char buf[16];
    // The filler is not zero, so the zeros compared below must have been written by the call.
    std::memset(buf, 0x7F, sizeof buf);
    // Names take their length plus a zero: 2 for a, 3 for bb, 4 for ccc, and 1 for the zero that
    // ends the list, 10 in all.
    EXPECT_EQ(ini.GetKeyNames("one", buf, sizeof buf), 10);
    EXPECT_EQ(0, std::memcmp(buf, "a\0bb\0ccc\0\0", 10));
    std::memset(buf, 0x7F, sizeof buf);
    // Names are listed whole or left out: 2 + 3 + 1 for the final zero fills the 6 bytes exactly.
    EXPECT_EQ(ini.GetKeyNames("one", buf, 6), 6); // "ccc" does not fit
    EXPECT_EQ(0, std::memcmp(buf, "a\0bb\0\0", 6));
    std::memset(buf, 0x7F, sizeof buf);
    // "One" with its zero and the final zero needs 5 bytes, so 3 hold no name; the buffer still
    // gets the two zeros of an empty list.
    EXPECT_EQ(ini.GetSectionNames(buf, 3), 0);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[1], 0);
    EXPECT_EQ(ini.GetKeyNames("absent", buf, sizeof buf), 0);
    EXPECT_EQ(ini.GetSectionNames(buf, 1), 0);
}

TEST(IniFile, ChangesAndDeletes)
{
    CQVIniFile ini;
    LoadText(ini, "[S]\na=1\n");
    EXPECT_FALSE(ini.IsDirty());
    ini.SetString(nullptr, "top", "t");
    ini.SetString("New", "k", "v");
    EXPECT_TRUE(ini.IsDirty());
    // Keys outside any section come first without a heading, and a blank line stands before each
    // section.
    EXPECT_EQ(ini.BuildText(), "top=t\r\n\r\n[S]\r\na=1\r\n\r\n[New]\r\nk=v\r\n");
    EXPECT_EQ(ini.DeleteKey("S", "a"), 1);
    // A null key is refused and does not stand for the whole section: [S] is still in the text
    // built below.
    EXPECT_EQ(ini.DeleteKey("S", nullptr), 0);
    EXPECT_EQ(ini.DeleteSection("new"), 1);
    // Deleting a section that does not exist still reports success.
    EXPECT_EQ(ini.DeleteSection("absent"), 1);
    // A section that has lost its last key keeps its heading.
    EXPECT_EQ(ini.BuildText(), "top=t\r\n\r\n[S]\r\n");
}

// Gives the bytes expected on disk: four mark bytes in the clear, then the enciphered text. The
// key length goes to SetKey in bits, hence the factor 8. The default key has to equal the one the
// store uses when it is given none, or the comparisons fail.
std::string Enciphered(const std::string& text, const char* key = "TWKRPEMA")
{
    std::string body = text;
    CQVCrypt c;
    c.SetKey(key, std::uint32_t(std::strlen(key) * 8));
    c.Encrypt(&body[0], std::int32_t(body.size()));
    return std::string("\x01\xBE\x02\xED", 4) + body;
}

TEST(IniFile, PlainFileWantedEncipheredIsRewrittenWithTheMark)
{
    kel::test::ScratchFolder dir("ini_plain");
    const std::string path = dir.File("skin.ini");
    kel::test::WriteBytes(path, "; comment\r\n[Skin]\r\nname=绿色\r\n");
    {
        CQVIniFile ini;
        // The 1 asks for the enciphered form. A plain file is still read, but its form is not the
        // wanted one, so the store is dirty without any change to a key.
        ASSERT_EQ(ini.LoadFile(path.c_str(), 1, nullptr, 0), 1);
        EXPECT_TRUE(ini.IsDirty());
    } // destroying the store writes it
    const std::string stored = kel::test::ReadBytes(path);
    // The comment line is lost, because the file is rebuilt from sections and keys. The leading
    // line break is the blank line before a section.
    EXPECT_EQ(stored, Enciphered("\r\n[Skin]\r\nname=绿色\r\n"));

    CQVIniFile again;
    // The opposite case: the mark shows that the file is enciphered although plain is asked for,
    // so it is deciphered, counts as dirty and is saved as plain text.
    ASSERT_EQ(again.LoadFile(path.c_str(), 0, nullptr, 0), 1);
    EXPECT_TRUE(again.IsDirty());
    EXPECT_EQ(Get(again, "skin", "name"), "绿色");
    ASSERT_EQ(again.SaveFile(), 1);
    EXPECT_EQ(kel::test::ReadBytes(path), "\r\n[Skin]\r\nname=绿色\r\n");
}

TEST(IniFile, PlainTextBeginningWithTheMarkReadsBackAsSaved)
{
    kel::test::ScratchFolder dir("ini_mark");
    const std::string path = dir.File("m.ini");
    const std::string key = "\x01\xBE\x02\xEDkey";
    // The leading line break keeps the mark off the first byte of the file. A save that began
    // directly with this key would put the mark there, and the next load would take plain text for
    // enciphered.
    kel::test::WriteBytes(path, "\r\n" + key + "=v\r\n[S]\r\nk=1\r\n");
    {
        CQVIniFile ini;
        ASSERT_EQ(ini.LoadFile(path.c_str(), 0, nullptr, 0), 1);
        ASSERT_EQ(Get(ini, nullptr, key.c_str()), "v");
        ini.SetString("S", "k", "2");
        ASSERT_EQ(ini.SaveFile(), 1);
    }
    CQVIniFile again;
    ASSERT_EQ(again.LoadFile(path.c_str(), 0, nullptr, 0), 1);
    // Clean after loading means that the saved file was recognised as plain, the form asked for.
    EXPECT_FALSE(again.IsDirty());
    EXPECT_EQ(Get(again, nullptr, key.c_str()), "v");
    EXPECT_EQ(Get(again, "S", "k"), "2");
}

TEST(IniFile, EncipheredWithACallerKey)
{
    kel::test::ScratchFolder dir("ini_key");
    const std::string path = dir.File("k.ini");
    // The body is 5 + 24 = 29 bytes, one cipher block of 16 and a tail of 13, so both parts of the
    // cipher are needed to read the value back.
    kel::test::WriteBytes(path, Enciphered("[A]\r\nx=12345678901234567890\r\n", "k2"));
    CQVIniFile ini;
    ASSERT_EQ(ini.LoadFile(path.c_str(), 1, "k2", 0), 1);
    EXPECT_FALSE(ini.IsDirty());
    EXPECT_EQ(Get(ini, "A", "x"), "12345678901234567890");
}

TEST(IniFile, EncipherOverrideNeverWritesBytesWithoutTheMark)
{
    kel::test::ScratchFolder dir("ini_override");
    const std::string path = dir.File("o.ini");
    CQVIniFile ini;
    ASSERT_EQ(ini.LoadFile(path.c_str(), 0, nullptr, 1), 1); // created empty
    ini.SetString("S", "k", "v");
    const int on = 1;
    // The null path means the loaded file. The flag and the key given here override the plain form
    // chosen at load, and the mark is written with them; without it a later load could not tell
    // that the bytes are enciphered.
    ASSERT_EQ(ini.SaveFile(nullptr, &on, "other"), 1);
    EXPECT_EQ(kel::test::ReadBytes(path), Enciphered("\r\n[S]\r\nk=v\r\n", "other"));
}

TEST(IniFile, FailedWriteKeepsTheOldFileAndTheChanges)
{
    kel::test::ScratchFolder dir("ini_fail");
    const std::string path = dir.File("keep.ini");
    kel::test::WriteBytes(path, "[S]\r\nk=old\r\n");
    CQVIniFile ini;
    ASSERT_EQ(ini.LoadFile(path.c_str(), 0, nullptr, 0), 1);
    ini.SetString("S", "k", "new");
    // The temporary file cannot be created: a folder stands in its place.
    std::filesystem::create_directory(path + ".kelsave");
    // The new text goes to the temporary file first, so a failure there leaves the old file whole
    // and the store dirty, ready for another try.
    EXPECT_EQ(ini.SaveFile(), 0);
    EXPECT_TRUE(ini.IsDirty());
    EXPECT_EQ(kel::test::ReadBytes(path), "[S]\r\nk=old\r\n");
    EXPECT_EQ(ini.SaveFile(dir.File("missing/folder/x.ini").c_str()), 0);

    std::filesystem::remove(path + ".kelsave");
    // The change made before the failed save is still held, so this save writes it, clears the
    // dirty state and leaves neither side file behind.
    EXPECT_EQ(ini.SaveFile(), 1);
    EXPECT_FALSE(ini.IsDirty());
    EXPECT_EQ(kel::test::ReadBytes(path), "\r\n[S]\r\nk=new\r\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".kelsave"));
    EXPECT_FALSE(std::filesystem::exists(path + ".kelold"));
}

TEST(IniFile, NothingIsWrittenBeforeALoadOrAfterAFailedOne)
{
    kel::test::ScratchFolder dir("ini_unloaded");
    const std::string path = dir.File("z.ini");
    std::string withZero = "[S]\r\nk=v\r\n";
    withZero.push_back('\0');
    kel::test::WriteBytes(path, withZero);
    {
        CQVIniFile ini;
        EXPECT_EQ(ini.LoadFile(path.c_str(), 1, nullptr, 0), 0);
        ini.SetString("S", "k", "changed");
        // The load failed on the zero byte, so there is nothing to save: the call reports 1 yet
        // writes nothing, and the destructor writes nothing either.
        EXPECT_EQ(ini.SaveFile(path.c_str()), 1);
    }
    EXPECT_EQ(kel::test::ReadBytes(path), withZero);
    CQVIniFile none;
    // With the last argument 0 a missing file is an error; with 1, as in the override test, it is
    // created.
    EXPECT_EQ(none.LoadFile(dir.File("absent.ini").c_str(), 0, nullptr, 0), 0);
}

TEST(IniFile, ReloadingWritesThePendingChangesFirst)
{
    kel::test::ScratchFolder dir("ini_reload");
    const std::string a = dir.File("a.ini");
    const std::string b = dir.File("b.ini");
    kel::test::WriteBytes(a, "[S]\r\nk=old\r\n");
    kel::test::WriteBytes(b, "[T]\r\nj=b\r\n");
    CQVIniFile ini;
    ASSERT_EQ(ini.LoadFile(a.c_str(), 0, nullptr, 0), 1);
    ini.SetString("S", "k", "new");
    // Loading b replaces the contents, so the unsaved change to a has to be written before that;
    // otherwise it would be lost.
    ASSERT_EQ(ini.LoadFile(b.c_str(), 0, nullptr, 0), 1);
    EXPECT_EQ(kel::test::ReadBytes(a), "\r\n[S]\r\nk=new\r\n");
    EXPECT_EQ(Get(ini, "T", "j"), "b");
    EXPECT_EQ(Get(ini, "S", "k"), "<untouched>");

    // A text that fails to load still lets the previous one's changes out.
    ini.SetString("T", "j", "changed");
    // The count of 4 takes in the zero byte, which makes this load fail.
    const std::string withZero("[U]\0", 4);
    EXPECT_EQ(LoadText(ini, withZero), 0);
    EXPECT_EQ(kel::test::ReadBytes(b), "\r\n[T]\r\nj=changed\r\n");
    // The old contents are gone even though the new text was refused; the change survives in the
    // file alone.
    EXPECT_EQ(Get(ini, "T", "j"), "<untouched>");
}

TEST(IniFile, SharedBetweenThreads)
{
    CQVIniFile ini;
    LoadText(ini, "[S]\n");
    std::vector<std::thread> threads;
    // Each thread writes its own keys into one shared section, so no thread overwrites another's
    // value and a missing key would mean a lost insertion.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&ini, t] {
            char key[16];
            for (int i = 0; i < 200; ++i) {
                std::snprintf(key, sizeof key, "k%d_%d", t, i);
                ini.SetInt("S", key, i);
                char buf[16];
                ini.GetString("S", key, nullptr, buf, sizeof buf);
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(ini.GetInt("S", "k3_199", -1), 199);
}

} // namespace
