// The version of a file, usually one of the platform's components in its
// shared folder, for calls that only newer releases of a component know.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/util/VersionQuad.h"

class CQVFileVersion;

class CFileVersion
{
public:
    CFileVersion();
    ~CFileVersion();
    CFileVersion(const CFileVersion&) = delete;
    CFileVersion& operator=(const CFileVersion&) = delete;

    // Reads the version of `path`; null or empty reads the module holding
    // this code. False, with the version 0.0.0.0, when the file has no
    // readable version.
    bool Open(const char* path);
    // Reads "<folder>\<file>" where the folder is the "path" value of
    // HKCU\Software\Quorvane\Game\<key> (key null or empty: "Share").
    bool OpenShared(const char* file, const char* key = nullptr);

    bool AtLeast(const char* text) const { return m_Version.AtLeast(text); }
    bool Equals(const char* text) const { return m_Version.Equals(text); }
    // A string of the version resource; language or code page 0xFFFF take
    // the file's first translation. Empty when missing.
    std::string GetString(const char* name, std::uint16_t language = 0xFFFF, std::uint16_t codePage = 0xFFFF) const;

    const kel::VersionQuad& Version() const { return m_Version; }
    const char* Text() const { return m_szText; }
    const char* Path() const { return m_szPath; }

private:
    void Clear();

    char m_szPath[MAX_PATH] = {};
    std::unique_ptr<CQVFileVersion> m_pData;
    kel::VersionQuad m_Version;
    char m_szText[64] = {};
};
