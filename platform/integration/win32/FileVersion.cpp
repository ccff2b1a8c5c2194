/*
 * Reads a file's fixed version and keeps it as four words, as text and as the open version block
 * for later string lookups. Opening by registry folder builds a path and hands it to the plain
 * open. State is cleared first and filled only once the block proves valid, so a failed call
 * leaves nothing of the previous file.
 */
#include "platform/integration/win32/FileVersion.h"

#include <cstdio>
#include <cstring>

#include "platform/integration/win32/QVFileVersion.h"
#include "platform/integration/win32/QVRegistry.h"

namespace {

std::string OwnModulePath()
{
    MEMORY_BASIC_INFORMATION info{};
    // An object inside this module's image: the allocation base of its address is the module
    // handle, in a DLL as well as in an executable.
    static const int anchor = 0;
    if (VirtualQuery(&anchor, &info, sizeof info) == 0)
        return std::string();
    char path[MAX_PATH] = {};
    GetModuleFileNameA(static_cast<HMODULE>(info.AllocationBase), path, MAX_PATH - 1);
    return path;
}

} // namespace

// Defined here, where CQVFileVersion is complete, since the unique_ptr member must be able to
// destroy it.
CFileVersion::CFileVersion() = default;
CFileVersion::~CFileVersion() = default;

void CFileVersion::Clear()
{
    m_pData.reset();
    m_Version = kel::VersionQuad();
    m_szPath[0] = '\0';
    std::snprintf(m_szText, sizeof m_szText, "%s", m_Version.Text().c_str());
}

bool CFileVersion::Open(const char* path)
{
    Clear();
    const std::string file = path == nullptr || *path == '\0' ? OwnModulePath() : std::string(path);
    if (file.empty())
        return false;
    auto data = std::make_unique<CQVFileVersion>(file);
    if (!data->IsValid())
        return false;
    const VS_FIXEDFILEINFO* fixed = data->Fixed();
    // The high word comes first: 0x00020005 gives major 2 and minor 5.
    m_Version.m_wMajor = HIWORD(fixed->dwFileVersionMS);
    m_Version.m_wMinor = LOWORD(fixed->dwFileVersionMS);
    m_Version.m_wBuild = HIWORD(fixed->dwFileVersionLS);
    m_Version.m_wRevision = LOWORD(fixed->dwFileVersionLS);
    std::snprintf(m_szText, sizeof m_szText, "%s", m_Version.Text().c_str());
    std::snprintf(m_szPath, sizeof m_szPath, "%s", file.c_str());
    m_pData = std::move(data);
    return true;
}

bool CFileVersion::OpenShared(const char* file, const char* key)
{
    Clear();
    const std::string game = key == nullptr || *key == '\0' ? std::string("Share") : std::string(key);
    char folder[260] = {};
    DWORD type = 0;
    if (QVGameRegRead(game.c_str(), "path", folder, sizeof folder - 1, &type) == 0 || folder[0] == '\0')
        return false;
    const std::string path = std::string(folder) + "\\" + (file != nullptr ? file : "");
    return Open(path.c_str());
}

std::string CFileVersion::GetString(const char* name, std::uint16_t language, std::uint16_t codePage) const
{
    if (!m_pData || name == nullptr)
        return std::string();
    std::uint32_t translation = std::uint32_t(language) | (std::uint32_t(codePage) << 16);
    // One 0xFFFF replaces the whole pair, so a language given without a code page is dropped.
    if (language == 0xFFFF || codePage == 0xFFFF)
        translation = m_pData->Translation();
    return m_pData->Value(name, translation);
}
