// The relay policy's own log file, "RezaDediv.log" in the share folder,
// written only when the settings file switches it on. Lines are flushed at
// once; the background test writes from its own thread.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

class CQVRelayLog {
public:
    CQVRelayLog() = default;
    ~CQVRelayLog();
    CQVRelayLog(const CQVRelayLog&) = delete;
    CQVRelayLog& operator=(const CQVRelayLog&) = delete;

    // Opens for appending and writes a separator line; false on failure.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_File != nullptr; }
    // One line with the local time and the process id.
    void Write(const std::string& text);

private:
    std::mutex m_Lock;
    std::FILE* m_File = nullptr;
};
