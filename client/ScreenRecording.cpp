/*
 * Runs a recorder through hooks as a machine with two states, idle and recording. OnRecord moves
 * between them; StopRecord, a failed start and the completion report all return to idle through
 * Ended. The report may come after the state has already ended, so the file name is kept for its
 * chat line.
 */
#include "client/ScreenRecording.h"

#include <cstdio>

namespace kel {

namespace {

// The shortest name that can hold a folder, the date and the number.
constexpr std::size_t kShortestRecordName = 19;
constexpr int kRecordNumbers = 999;

} // namespace

std::string FormatRecordLine(const char* pattern, const std::string& text)
{
    const std::string p = pattern;
    const std::size_t at = p.find("%s");
    // Only the first "%s" is replaced, and the text is inserted as it is, so percent signs in a
    // path are not read as formats.
    return at == std::string::npos ? p : p.substr(0, at) + text + p.substr(at + 2);
}

std::string NextRecordFileName(const std::string& folder, int year, int month, int day,
                               const std::function<bool(const std::string&)>& fileExists)
{
    for (int n = 1; n <= kRecordNumbers; ++n) {
        char leaf[32];
        std::snprintf(leaf, sizeof leaf, "\\%04d%02d%02d%04d.avi", year, month, day, n);
        std::string name = folder + leaf;
        // Without an existence check the first number is taken.
        if (!fileExists || !fileExists(name))
            return name;
    }
    return std::string();
}

void ScreenRecording::Chat(const std::string& line)
{
    if (m_Hooks.chat)
        m_Hooks.chat(line);
}

void ScreenRecording::ShowTip()
{
    if (m_Hooks.setTip)
        m_Hooks.setTip(m_bRecording ? kRecordTipStop : kRecordTipStart);
}

void ScreenRecording::Ended()
{
    // The flag falls before ShowTip, which picks the tip from it.
    m_bRecording = false;
    if (m_Hooks.setTopMost)
        m_Hooks.setTopMost(false);
    ShowTip();
}

void ScreenRecording::OnRecord()
{
    if (!m_Hooks.recorderLoaded || !m_Hooks.recorderLoaded()) {
        Chat(kRecordNoRecorderLine);
        ShowTip();
        return;
    }
    if (m_bRecording) {
        StopRecord(kRecordStopNormal);
        return;
    }
    if (!m_Hooks.hasStartEntry || !m_Hooks.hasStartEntry() || !m_Hooks.start) {
        Chat(kRecordNoStartLine);
        ShowTip();
        return;
    }
    const std::string file = m_Hooks.makeFileName ? m_Hooks.makeFileName() : std::string();
    // The part behind the folder takes 17 characters, so 19 leaves room for a folder such as "D:".
    // An empty name, meaning no free number, ends here too.
    if (file.size() < kShortestRecordName) {
        ShowTip();
        return;
    }
    // Set ahead of the start; when the start fails, Ended takes it back.
    if (m_Hooks.setTopMost)
        m_Hooks.setTopMost(true);
    if (!m_Hooks.start(file)) {
        Ended();
        return;
    }
    m_bRecording = true;
    m_szFile = file;
    m_szLastFile = file;
    if (m_Hooks.sendStarted)
        m_Hooks.sendStarted();
    ShowTip();
}

void ScreenRecording::StopRecord(int mode)
{
    if (!m_bRecording)
        return;
    // The state ends before the recorder is told, so a completion report made from within the stop
    // call finds no recording and does not run Ended again.
    Ended();
    if (m_Hooks.stop)
        m_Hooks.stop(mode);
}

void ScreenRecording::OnRecordDone(int errorCode)
{
    if (errorCode != 0) {
        char line[160];
        std::snprintf(line, sizeof line, kRecordFailedLine, errorCode);
        Chat(line);
    } else {
        Chat(FormatRecordLine(kRecordDoneLine, m_szFile));
    }
    // True when the recorder finished without StopRecord.
    if (m_bRecording)
        Ended();
}

} // namespace kel
