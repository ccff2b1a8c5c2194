/*
 * Turns formatted messages into stamped, indented text entries and sends them to a file or a
 * memory queue. LogV formats into a fixed buffer, WriteEntry adds the stamp and splits the text
 * into pieces, and the virtual WriteLine settles where a piece goes. The object's recursive lock
 * is held for a whole entry, so entries of two threads do not mix within one object. Scopes raise
 * and lower one indent level shared by the process, so a scope on one thread also indents entries
 * from other threads.
 */
#include "platform/log/LogFile.h"

#include <atomic>
#include <cctype>
#include <cstring>

#include "base/GbkText.h"

namespace {

constexpr char kDefaultName[] = "Kelmora.log";
constexpr std::size_t kTextSize = 4096;
constexpr std::size_t kPieceSize = 1024;

std::atomic<std::int32_t> g_nIndentLevel{0};

const char* Blanks35()
{
    static const char blanks[] = "                                   ";
    static_assert(sizeof(blanks) == CLogFile::kPrefixWidth + 1, "prefix width");
    return blanks;
}

// The next '\n' of GBK text, never inside a double-byte character.
const char* FindNewline(const char* p)
{
    while (*p) {
        if (*p == '\n')
            return p;
        p += kel::GbkCharBytes(p);
    }
    return nullptr;
}

// Bytes of the next piece of a long line: the longest prefix of
// text[0..length) of at most limit bytes that does not split a double-byte
// character, and never none, so that the line always moves on.
std::size_t PieceLength(const char* text, std::size_t length, std::size_t limit)
{
    if (length <= limit)
        return length;
    const std::size_t n = kel::GbkPrefix(text, length, limit);
    return n == 0 ? 1 : n;
}

}  // namespace

CLogFile::CLogFile(const char* name) : m_szName{}, m_pFile(nullptr)
{
    const char* source = (name && *name) ? name : kDefaultName;
    std::strncpy(m_szName, source, sizeof(m_szName) - 1);
}

CLogFile::~CLogFile()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

int CLogFile::WriteLine(const char* text)
{
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!m_pFile) {
        m_pFile = std::fopen(m_szName, "a+");
        if (!m_pFile)
            return 0;
    }
    std::fprintf(m_pFile, "%s", text);
    // Flushed after each piece so that text already written survives a crash of the process.
    std::fflush(m_pFile);
    return 1;
}

std::int32_t CLogFile::GetIndentLevel()
{
    return g_nIndentLevel.load();
}

void CLogFile::AddIndentLevel(std::int32_t delta)
{
    g_nIndentLevel += delta;
}

void CLogFile::BuildIndent(char (&indent)[64])
{
    std::memset(indent, 0, sizeof(indent));
    std::int32_t level = GetIndentLevel();
    // 63 blanks and the terminator fill the 64-byte buffer exactly; a level of zero or below gives
    // an empty indent.
    if (level > kMaxIndent)
        level = kMaxIndent;
    if (level > 0)
        std::memset(indent, ' ', static_cast<std::size_t>(level));
}

int CLogFile::Log(CLogFile* pLog, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const int result = LogV(pLog, format, args);
    va_end(args);
    return result;
}

int CLogFile::LogV(CLogFile* pLog, const char* format, std::va_list args)
{
    char text[kTextSize] = {};
    // A longer message is cut at 4095 bytes.
    std::vsnprintf(text, sizeof(text), format ? format : "", args);
    return (pLog ? pLog : &MainLog())->WriteEntry(text);
}

int CLogFile::WriteEntry(const char* text)
{
    char indent[64];
    BuildIndent(indent);
    const std::size_t indentLength = std::strlen(indent);

    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    // The clock is read under the lock so that stamps follow the order of writing within one
    // object.
    ILogClock& clock = CurrentLogClock();
    const std::uint32_t processId = clock.ProcessId();
    const std::uint32_t threadId = clock.ThreadId();
    const LogTime t = clock.LocalTime();

    char piece[kPieceSize];
    // The stamp is 35 characters wide while both ids have at most four digits: 1 + 10 + 1 + 12 + 1
    // + 9 + 1.
    std::snprintf(piece, sizeof(piece), "[%04d-%02d-%02d %02d:%02d:%02d:%03d %04u:%04u]", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.milliseconds, processId, threadId);
    WriteLine(piece);

    const char* line = text;
    // Each pass writes one line; the tail puts the blanks for the next line right after the
    // newline. Without indent, "a\nb" gives the stamp, "a\n" plus 35 blanks, then "b\n". A text
    // ending in a newline gets one more, empty line.
    for (;;) {
        const char* newline = FindNewline(line);
        const std::size_t length = newline ? static_cast<std::size_t>(newline - line) : std::strlen(line);
        const char* tail = newline ? Blanks35() : "";
        // The strict comparison leaves a byte for the terminator: without indent, a line followed
        // by another fits up to 987 bytes, the last line up to 1022.
        if (indentLength + length + 1 + std::strlen(tail) < sizeof(piece)) {
            std::snprintf(piece, sizeof(piece), "%s%.*s\n%s", indent, static_cast<int>(length), line, tail);
            WriteLine(piece);
        } else {
            // Too long for one piece: the same bytes in several pieces.
            WriteLine(indent);
            std::size_t done = 0;
            while (done < length) {
                const std::size_t chunk = PieceLength(line + done, length - done, sizeof(piece) - 1);
                std::memcpy(piece, line + done, chunk);
                piece[chunk] = '\0';
                WriteLine(piece);
                done += chunk;
            }
            std::snprintf(piece, sizeof(piece), "\n%s", tail);
            WriteLine(piece);
        }
        if (!newline)
            break;
        line = newline + 1;
    }
    return 1;
}

int CLogFile::LogBuffer(const char* caption, const void* data, std::int32_t count)
{
    char indent[64];
    BuildIndent(indent);

    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    Log(this, "%s(%d):", caption ? caption : "", count);
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (!bytes)
        return 1;
    std::int32_t offset = 0;
    // Full rows first, the rest after the loop: 20 bytes give rows of 8, 8 and 4, while 16 give
    // two rows because HexDump ignores a count of zero.
    while (count - offset >= 8) {
        HexDump(bytes + offset, 8, indent);
        offset += 8;
    }
    HexDump(bytes + offset, count - offset, indent);
    return 1;
}

void CLogFile::HexDump(const void* data, std::int32_t count, const char* indent)
{
    if (!data || count <= 0)
        return;
    if (count > 8)
        count = 8;
    static const char kHex[] = "0123456789ABCDEF";
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    char row[36];
    // Hex pairs start at every third column and the characters at column 26: byte 0x41 at index 2
    // puts "41" at columns 6 and 7 and "A" at column 28.
    std::memset(row, ' ', 34);
    row[34] = row[35] = '\0';
    for (std::int32_t i = 0; i < count; ++i) {
        row[3 * i] = kHex[bytes[i] >> 4];
        row[3 * i + 1] = kHex[bytes[i] & 0xF];
        row[26 + i] = std::isprint(bytes[i]) ? static_cast<char>(bytes[i]) : '.';
    }
    char piece[kPieceSize];
    std::snprintf(piece, sizeof(piece), "%s%s%s\n", Blanks35(), indent ? indent : "", row);
    WriteLine(piece);
}

CLogScope::CLogScope(const char* format, ...) : CLogFile(nullptr), m_nStartTick(0)
{
    char text[kTextSize] = {};
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format ? format : "", args);
    va_end(args);
    Log(this, "%s", text);
    Log(this, "{");
    AddIndentLevel(4);
    m_nStartTick = CurrentLogClock().TickCount();
}

CLogScope::~CLogScope()
{
    // Lowered before the closing entry so that "}" lines up with its "{".
    AddIndentLevel(-4);
    // Unsigned subtraction stays right across a tick wrap: from 0xFFFFFFF0 to 0x00000010 gives 32.
    const std::uint32_t elapsed = CurrentLogClock().TickCount() - m_nStartTick;
    Log(this, "} // %d", static_cast<int>(elapsed));
}

CLogQueue::CLogQueue() : CLogFile(nullptr) {}

CLogQueue::~CLogQueue()
{
    Clear();
}

int CLogQueue::WriteLine(const char* text)
{
    std::lock_guard<std::mutex> guard(m_ListLock);
    m_Pieces.emplace_back(text ? text : "");
    return 1;
}

void CLogQueue::Clear()
{
    std::lock_guard<std::mutex> guard(m_ListLock);
    m_Pieces.clear();
}

// Counts pieces, not entries: a short one-line entry queues two, the stamp and the text.
std::size_t CLogQueue::GetCount()
{
    std::lock_guard<std::mutex> guard(m_ListLock);
    return m_Pieces.size();
}

int CLogQueue::LogAndWrite(const char* format, ...)
{
    char text[1024] = {};
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format ? format : "", args);
    va_end(args);
    Log(this, "%s", text);
    // File lock before list lock, the order that Log itself takes them in.
    std::lock_guard<std::recursive_mutex> fileGuard(m_Lock);
    std::lock_guard<std::mutex> guard(m_ListLock);
    // The qualified call goes to the file; the virtual one would queue again and block on
    // m_ListLock, which is already held. The pieces stay queued until Clear.
    for (const std::string& piece : m_Pieces)
        CLogFile::WriteLine(piece.c_str());
    return 1;
}

// The log objects live until the process ends, so late users during static
// destruction never see a destroyed object.
CLogFile& MainLog()
{
    static CLogFile* const pLog = new CLogFile(kDefaultName);
    return *pLog;
}

CLogFile& WinLog()
{
    static CLogFile* const pLog = new CLogFile("Kelmora_Win.txt");
    return *pLog;
}

CLogFile& LotteryLog()
{
    static CLogFile* const pLog = new CLogFile("Kelmora_Lottery.txt");
    return *pLog;
}

CLogQueue& QueueLog()
{
    static CLogQueue* const pLog = new CLogQueue();
    return *pLog;
}
