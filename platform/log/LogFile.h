// The program's plain-text diagnostic log.
//
// Every entry carries the local time to the millisecond and the process and
// thread ids: "[YYYY-MM-DD hh:mm:ss:mmm pppp:tttt]" followed by the text;
// further lines of the text start under the text, after 35 blanks.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <list>
#include <mutex>
#include <string>

#include "platform/log/LogClock.h"

class CLogFile {
public:
    static constexpr std::int32_t kPrefixWidth = 35;
    static constexpr std::int32_t kMaxIndent = 63;

    // A null or empty name means "Kelmora.log".
    explicit CLogFile(const char* name = nullptr);
    // Writes one piece of text, opening the file on first use; 0 when the
    // file cannot be opened (the piece is lost, the next one retries).
    virtual int WriteLine(const char* text);
    virtual ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Writes one entry to pLog (null = the program log). Always returns 1.
    static int Log(CLogFile* pLog, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    static int LogV(CLogFile* pLog, const char* format, std::va_list args);

    // A captioned hex dump: "caption(count):" then rows of 8 bytes.
    int LogBuffer(const char* caption, const void* data, std::int32_t count);
    // One row of at most 8 bytes; nothing for count <= 0.
    void HexDump(const void* data, std::int32_t count, const char* indent);

    const char* GetName() const { return m_szName; }

    // The process-wide indent level that scopes raise and lower.
    static std::int32_t GetIndentLevel();
    static void AddIndentLevel(std::int32_t delta);

protected:
    int WriteEntry(const char* text);
    static void BuildIndent(char (&indent)[64]);

    char m_szName[260];
    std::FILE* m_pFile;
    std::recursive_mutex m_Lock;
};

// Writes its text and "{" on construction and "} // <ms>" on destruction;
// entries in between are indented by 4 more blanks.
class CLogScope : public CLogFile {
public:
    explicit CLogScope(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    ~CLogScope() override;

private:
    std::uint32_t m_nStartTick;
};

// Queues the pieces of its entries in memory instead of writing them.
class CLogQueue : public CLogFile {
public:
    CLogQueue();
    int WriteLine(const char* text) override;
    ~CLogQueue() override;

    void Clear();
    int LogAndWrite(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    std::size_t GetCount();

private:
    std::list<std::string> m_Pieces;
    std::mutex m_ListLock;
};

// The program's log objects. Only the main log is written.
CLogFile& MainLog();
CLogFile& WinLog();
CLogFile& LotteryLog();
CLogQueue& QueueLog();
