/*
 * Appends lines to one text file under a mutex, so lines from different threads don't mix. The
 * mutex isn't recursive: none of the locking methods may call another.
 */
#include "platform/relay/win32/QVRelayLog.h"

#include <windows.h>

#include <ctime>

#include "platform/relay/QVRelayWire.h"

CQVRelayLog::~CQVRelayLog()
{
    Close();
}

bool CQVRelayLog::Open(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    // A second Open keeps the current file and ignores the new path; call Close first to change
    // files.
    if (m_File != nullptr)
        return true;
    m_File = std::fopen(path.c_str(), "at+");
    if (m_File == nullptr)
        return false;
    std::fputs((std::string(85, '-') + "\n").c_str(), m_File);
    std::fflush(m_File);
    return true;
}

void CQVRelayLog::Close()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_File != nullptr) {
        std::fclose(m_File);
        m_File = nullptr;
    }
}

void CQVRelayLog::Write(const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    // Writing to a closed log does nothing, so callers needn't test it first.
    if (m_File == nullptr)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    const std::string line = QVRelayLogLine(local, static_cast<std::uint32_t>(GetCurrentProcessId()), text);
    std::fputs(line.c_str(), m_File);
    std::fflush(m_File);
}
