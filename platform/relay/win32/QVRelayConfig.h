// The relay's settings files in the platform's share folder: the relay
// section of "langrsc.ini" and the switches and per-server marks of
// "RezaDediv.dat". Relay lines hold ';', so they are read with the profile
// functions, which know no inline comments. Without a share folder every
// value has its default and nothing is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/relay/QVSpeedParams.h"
#include "platform/util/QVProfileSection.h"

// Section "RezaDediv" of the language file.
struct QVRelayLangSettings {
    std::uint32_t port = 80;  // 1..65535; anything else stays 80
    std::string user;      // at most 63 characters
    std::string password;  // at most 63 characters
};

// The share folder with a trailing backslash, empty when it is not set.
std::string QVRelayShareFolder(const std::string& path);

// The relay section is read from the file once, when a value is first
// asked for: up to 499 relay lines are then one reading, not one each.
class QVRelayLangFile {
public:
    explicit QVRelayLangFile(const std::string& shareFolder);
    QVRelayLangSettings ReadSettings() const;
    // "80PortIP": the relay of the port-80 mode (at most 39 characters).
    std::string ReadP80RelayIp() const;
    // Keys "1", "2", ... up to "499", up to the first missing or empty one.
    std::vector<std::string> ReadRelayLines() const;

private:
    const QVProfileSection& Section() const;
    std::string Read(const char* key, std::size_t maxLen) const;
    std::string m_Path;
    mutable std::optional<QVProfileSection> m_Section;
};

// "RezaDediv.dat".
struct QVRelayDebug {
    bool log = false;
    bool scramble = true;
    QVSpeedOverrides overrides;
};

class QVRelayStore {
public:
    explicit QVRelayStore(const std::string& shareFolder);
    bool HasFile() const { return !m_Path.empty(); }
    QVRelayDebug ReadDebug() const;
    // "UseZidoDid": a missing or negative value is written as "1" and is on.
    bool ReadUseRelay(bool scramble) const;
    void WriteUseRelay(bool on, bool scramble) const;
    // The per-server mark: section = port, key = address, value "1".
    bool IsMarked(const std::string& host, std::uint32_t port, bool scramble) const;
    void SetMarked(const std::string& host, std::uint32_t port, bool marked, bool scramble) const;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};
