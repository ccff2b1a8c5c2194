// The program log: entry layout, hex dumps, scopes, failures and threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/LogFile.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Pins down the exact text the log writes. A fixed clock takes the place of the real one, so the
// time, process and thread in an entry's prefix are known and whole files can be compared. The
// fixture installs that clock before a test and removes it afterwards, and its scratch folder
// holds the log files. The clock and the indent level are process-wide, so a test that changes
// them has to put them back. The test with several threads uses the real clock and matches a
// pattern instead.
class CFixedClock : public ILogClock {
public:
    std::uint32_t ProcessId() override { return 1234; }
    std::uint32_t ThreadId() override { return 88; }
    LogTime LocalTime() override { return LogTime{2024, 5, 6, 7, 8, 9, 10}; }
    std::uint32_t TickCount() override { return m_nTick; }
    // A test moves this tick by hand to give a scope a known duration.
    std::atomic<std::uint32_t> m_nTick{100};
};

// The fixed clock's values with their padding: month 5 becomes 05, millisecond 10 becomes 010 and
// thread 88 becomes 0088.
const std::string kPrefix = "[2024-05-06 07:08:09:010 1234:0088]";
// The prefix is 35 characters long, so later lines of an entry line up under the text of the
// first.
const std::string kBlanks(35, ' ');

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLogClock(&m_Clock);
    }

    void TearDown() override
    {
        // Null brings the real clock back. This must happen before the fixture goes, as the log
        // holds a pointer to its m_Clock member.
        SetLogClock(nullptr);
    }

    std::string Path(const char* name) const { return m_Folder.File(name); }

    // Read in text mode, so line ends compare as '\n' on every system.
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    kel::test::ScratchFolder m_Folder{"log"};
    CFixedClock m_Clock;
};

// Keeps the process-wide indent level for the length of a test.
class CIndent {
public:
    // The level is added to the current one and the destructor takes the same amount off, so these
    // objects can be nested.
    explicit CIndent(std::int32_t level) : m_nLevel(level) { CLogFile::AddIndentLevel(level); }
    ~CIndent() { CLogFile::AddIndentLevel(-m_nLevel); }

private:
    std::int32_t m_nLevel;
};

}  // namespace

TEST_F(LogFileTest, EntryLayout)
{
    // An entry gets one prefix, however many lines it has. A line break at the end of the text
    // opens one more line, which holds the 35 blanks alone.
    const struct {
        const char* text;
        std::string expected;
    } cases[] = {
        {"first\nsecond", kPrefix + "first\n" + kBlanks + "second\n"},
        {"", kPrefix + "\n"},
        {"ends\n", kPrefix + "ends\n" + kBlanks + "\n"},
        {"中文\n第二", kPrefix + "中文\n" + kBlanks + "第二\n"},
    };
    for (const auto& c : cases) {
        const std::string path = Path("entry.log");
        // Entries are appended, so the file of the case before has to go first.
        std::remove(path.c_str());
        {
            CLogFile log(path.c_str());
            EXPECT_EQ(CLogFile::Log(&log, "%s", c.text), 1);
        }
        EXPECT_EQ(Read(path), c.expected) << c.text;
    }
}

TEST_F(LogFileTest, EntriesAppendToTheFile)
{
    const std::string path = Path("append.log");
    {
        CLogFile log(path.c_str());
        CLogFile::Log(&log, "one %d", 1);
    }
    // A second object on the same path writes behind the first one's entry. The file is read while
    // this object still exists, so an entry must have reached the file when Log returns.
    CLogFile log(path.c_str());
    CLogFile::Log(&log, "two %s", "2");
    EXPECT_EQ(Read(path), kPrefix + "one 1\n" + kPrefix + "two 2\n");
}

TEST_F(LogFileTest, IndentStartsEveryLine)
{
    const std::string path = Path("indent.log");
    CLogFile log(path.c_str());
    {
        // The four blanks follow the prefix on the first line and the 35 blanks on the second.
        CIndent indent(4);
        CLogFile::Log(&log, "a\nb");
    }
    {
        CIndent indent(200);  // capped at 63 blanks
        CLogFile::Log(&log, "c");
    }
    EXPECT_EQ(Read(path), kPrefix + "    a\n" + kBlanks + "    b\n" + kPrefix + std::string(63, ' ') + "c\n");
}

TEST_F(LogFileTest, LongTextIsKeptWholeUpTo4095Bytes)
{
    const std::string path = Path("long.log");
    CLogFile log(path.c_str());
    const std::string line(3000, 'x');
    CLogFile::Log(&log, "%s\nend", line.c_str());
    EXPECT_EQ(Read(path), kPrefix + line + "\n" + kBlanks + "end\n");

    const std::string huge(5000, 'y');
    const std::string path2 = Path("huge.log");
    CLogFile log2(path2.c_str());
    // The limit counts the text without its prefix: of 5000 characters the first 4095 stay, the
    // rest is dropped, and the entry still ends with a line break.
    CLogFile::Log(&log2, "%s", huge.c_str());
    EXPECT_EQ(Read(path2), kPrefix + std::string(4095, 'y') + "\n");
}

TEST_F(LogFileTest, HexDumpRows)
{
    const std::string path = Path("hex.log");
    CLogFile log(path.c_str());
    unsigned char bytes[20];
    for (int i = 0; i < 20; ++i)
        bytes[i] = static_cast<unsigned char>('A' + i);
    // A control byte and a byte above ASCII, which the text column must both show as dots.
    bytes[1] = 0x07;
    bytes[2] = 0xD6;
    EXPECT_EQ(log.LogBuffer("frame", bytes, 20), 1);
    log.LogBuffer("two rows", bytes, 16);
    // A dump of no bytes adds no line.
    log.HexDump(bytes, 0, "");

    std::istringstream lines(Read(path));
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    // Rows hold 8 bytes: 20 bytes make a heading and 3 rows, 16 make a heading and 2 rows, 7 lines
    // together.
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0], kPrefix + "frame(20):");
    EXPECT_EQ(got[1], kBlanks + "41 07 D6 44 45 46 47 48   A..DEFGH");
    EXPECT_EQ(got[2], kBlanks + "49 4A 4B 4C 4D 4E 4F 50   IJKLMNOP");
    // The short row is filled with blanks so that its text column starts where the others do.
    EXPECT_EQ(got[3], kBlanks + "51 52 53 54               QRST    ");
    EXPECT_EQ(got[4], kPrefix + "two rows(16):");
    EXPECT_EQ(got[6], kBlanks + "49 4A 4B 4C 4D 4E 4F 50   IJKLMNOP");
}

TEST_F(LogFileTest, ScopeIndentsItsEntriesAndTimesItself)
{
    // Scopes write to the program log's file name in the working directory.
    std::remove("Kelmora.log");
    const std::string path = Path("inner.log");
    CLogFile inner(path.c_str());
    {
        CLogScope scope("deal %d", 3);
        CLogFile::Log(&inner, "inside");
        // The scope began at tick 100, so closing it at 220 gives the 120 written after the brace.
        m_Clock.m_nTick = 220;
    }
    CLogFile::Log(&inner, "after");
    EXPECT_EQ(Read("Kelmora.log"), kPrefix + "deal 3\n" + kPrefix + "{\n" + kPrefix + "} // 120\n");
    // The scope indents entries of other log files too, because the level is shared; after it ends
    // the level is back to 0.
    EXPECT_EQ(Read(path), kPrefix + "    inside\n" + kPrefix + "after\n");
    EXPECT_EQ(CLogFile::GetIndentLevel(), 0);
    std::remove("Kelmora.log");
}

TEST_F(LogFileTest, UnopenableFileLosesEntriesAndRetries)
{
    const std::string path = m_Folder.File("later/retry.log");
    CLogFile log(path.c_str());
    // The folder does not exist yet, so the file cannot be opened. WriteLine reports this with 0,
    // while Log returns 1 all the same.
    EXPECT_EQ(log.WriteLine("lost"), 0);
    EXPECT_EQ(CLogFile::Log(&log, "lost too"), 1);
    fs::create_directories(m_Folder.File("later"));
    // The same object tries to open the file again for this entry; the two lost ones are not
    // written later.
    CLogFile::Log(&log, "kept");
    EXPECT_EQ(Read(path), kPrefix + "kept\n");
}

TEST_F(LogFileTest, DefaultNames)
{
    // Null and an empty name both fall back to the program log's name.
    CLogFile unnamed(nullptr);
    CLogFile empty("");
    EXPECT_STREQ(unnamed.GetName(), "Kelmora.log");
    EXPECT_STREQ(empty.GetName(), "Kelmora.log");
    EXPECT_STREQ(MainLog().GetName(), "Kelmora.log");
    EXPECT_STREQ(WinLog().GetName(), "Kelmora_Win.txt");
    EXPECT_STREQ(LotteryLog().GetName(), "Kelmora_Lottery.txt");
}

TEST_F(LogFileTest, QueueKeepsPiecesUntilCleared)
{
    CLogQueue queue;
    CLogFile::Log(&queue, "a\nb");
    EXPECT_EQ(queue.GetCount(), 3u);  // prefix and two lines
    queue.Clear();
    EXPECT_EQ(queue.GetCount(), 0u);
}

TEST_F(LogFileTest, ConcurrentWritersNeverShareALine)
{
    SetLogClock(nullptr);  // real time and thread ids
    const std::string path = Path("threads.log");
    {
        CLogFile log(path.c_str());
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // The writer number is captured by value, since t changes while the threads run.
            threads.emplace_back([&log, t] {
                for (int i = 0; i < 150; ++i)
                    CLogFile::Log(&log, "writer %d entry %d\nwriter %d more %d", t, i, t, i);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    std::istringstream lines(Read(path));
    // Real process and thread ids may have more than four digits, so the pattern sets just a
    // minimum.
    const std::regex first(R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}:\d{3} \d{4,}:\d{4,}\]writer (\d) entry (\d+))");
    std::string head;
    std::string tail;
    int entries = 0;
    while (std::getline(lines, head)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(head, match, first)) << head;
        ASSERT_TRUE(static_cast<bool>(std::getline(lines, tail)));
        // The second line must name the same writer and number as the first, which proves that no
        // other thread wrote between them.
        EXPECT_EQ(tail, kBlanks + "writer " + match[1].str() + " more " + match[2].str());
        ++entries;
    }
    // Four writers with 150 entries each.
    EXPECT_EQ(entries, 600);
}
