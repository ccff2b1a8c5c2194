/*
 * Maps the relay's settings to INI sections and keys. An empty m_Path stands for a missing share
 * folder and is tested before file access, so reads fall back to defaults and writes do nothing.
 * The language file is read through one cached section, while the store goes to the file on each
 * call. Switches and marks have their section and key names passed through QVRelayStoredName, so
 * reader and writer must use the same scramble flag to meet at the same entry.
 */
#include "platform/relay/win32/QVRelayConfig.h"

#include <windows.h>

#include <cstdio>

#include "platform/relay/QVRelayNames.h"
#include "platform/util/win32/QVProfile.h"

namespace {

constexpr char kLangSection[] = "RezaDediv";
constexpr char kSettingSection[] = "Setting";
constexpr char kUseRelayKey[] = "UseZidoDid";
constexpr char kDebugSection[] = "Debug";

int ReadInt(const std::string& file, const char* section, const char* key, int fallback)
{
    // The profile function returns an unsigned value; the cast turns a fallback of -1 back into
    // -1, which ReadUseRelay relies on.
    return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, file.c_str()));
}

std::string PortName(std::uint32_t port)
{
    // The largest 32-bit value, 4294967295, has ten digits and fits with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(port));
    return text;
}

} // namespace

std::string QVRelayShareFolder(const std::string& path)
{
    // An empty path stays empty because the classes below take that as "no folder"; a lone
    // backslash would point at the root of the drive.
    if (path.empty() || path.back() == '\\')
        return path;
    return path + "\\";
}

QVRelayLangFile::QVRelayLangFile(const std::string& shareFolder)
    : m_Path(shareFolder.empty() ? std::string() : shareFolder + "langrsc.ini")
{
}

const QVProfileSection& QVRelayLangFile::Section() const
{
    // The optional is filled even when there is no path, so the lookup happens once per object.
    // Later edits to the file are seen only by a new object.
    if (!m_Section)
        m_Section = m_Path.empty() ? QVProfileSection() : QVIniReadSection(m_Path, kLangSection);
    return *m_Section;
}

std::string QVRelayLangFile::Read(const char* key, std::size_t maxLen) const
{
    return Section().Text(key, maxLen);
}

QVRelayLangSettings QVRelayLangFile::ReadSettings() const
{
    QVRelayLangSettings s;
    if (m_Path.empty())
        return s;
    const QVProfileSection& section = Section();
    // A port that no socket can use keeps the default.
    const int port = section.Int("Port", 80);
    s.port = port > 0 && port <= 65535 ? static_cast<std::uint32_t>(port) : 80;
    s.user = section.Text("WellUser", 63);
    s.password = section.Text("WellPwd", 63);
    return s;
}

std::string QVRelayLangFile::ReadP80RelayIp() const
{
    return Read("80PortIP", 39);
}

std::vector<std::string> QVRelayLangFile::ReadRelayLines() const
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 499 && !m_Path.empty(); ++i) {
        // A gap ends the list: with keys 1, 2 and 4 present, only the first two lines are
        // returned.
        std::string line = Read(std::to_string(i).c_str(), 1023);
        if (line.empty())
            break;
        lines.push_back(std::move(line));
    }
    return lines;
}

QVRelayStore::QVRelayStore(const std::string& shareFolder)
    : m_Path(shareFolder.empty() ? std::string() : shareFolder + "RezaDediv.dat")
{
}

QVRelayDebug QVRelayStore::ReadDebug() const
{
    QVRelayDebug d;
    if (m_Path.empty())
        return d;
    // This section is read under its plain names because it holds the switch that decides how the
    // other names are stored.
    const QVProfileSection debug = QVIniReadSection(m_Path, kDebugSection);
    d.log = debug.Int("log", 0) > 0;
    d.scramble = debug.Int("Encrypt", 1) != 0;
    d.overrides.valve = debug.Int("valve", 0);
    d.overrides.roomAvg = debug.Int("roomavg", 0);
    d.overrides.gsAvg = debug.Int("gsavg", 0);
    d.overrides.gsTick = debug.Int("gstick", 0);
    d.overrides.sendStat = debug.Int("sendstat", 0);
    return d;
}

bool QVRelayStore::ReadUseRelay(bool scramble) const
{
    if (m_Path.empty())
        return true;
    const std::string section = QVRelayStoredName(kSettingSection, scramble);
    const std::string key = QVRelayStoredName(kUseRelayKey, scramble);
    const int value = ReadInt(m_Path, section.c_str(), key.c_str(), -1);
    // The fallback of -1 tells a missing entry from a stored 0: missing is written as on, 0 means
    // off, and 2 counts as on.
    if (value < 0) {
        WritePrivateProfileStringA(section.c_str(), key.c_str(), "1", m_Path.c_str());
        return true;
    }
    return value != 0;
}

void QVRelayStore::WriteUseRelay(bool on, bool scramble) const
{
    if (m_Path.empty())
        return;
    WritePrivateProfileStringA(QVRelayStoredName(kSettingSection, scramble).c_str(),
                               QVRelayStoredName(kUseRelayKey, scramble).c_str(), on ? "1" : "0", m_Path.c_str());
}

bool QVRelayStore::IsMarked(const std::string& host, std::uint32_t port, bool scramble) const
{
    if (m_Path.empty() || host.empty())
        return false;
    // The port is the section and the address the key, so two ports of one host are marked
    // independently.
    const std::string section = QVRelayStoredName(PortName(port), scramble);
    const std::string key = QVRelayStoredName(host, scramble);
    return QVIniReadText(m_Path, section.c_str(), key.c_str(), 15) == "1";
}

void QVRelayStore::SetMarked(const std::string& host, std::uint32_t port, bool marked, bool scramble) const
{
    if (m_Path.empty() || host.empty())
        return;
    const std::string section = QVRelayStoredName(PortName(port), scramble);
    const std::string key = QVRelayStoredName(host, scramble);
    // A null value makes the profile function delete the key, so an unmarked server leaves no "0"
    // behind.
    WritePrivateProfileStringA(section.c_str(), key.c_str(), marked ? "1" : nullptr, m_Path.c_str());
}
