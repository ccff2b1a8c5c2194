/*
 * Ini file access through the Win32 private-profile calls, plus one registry write. The typed
 * readers fetch the value as text into a stack buffer and convert it; the integer writers format
 * text and pass it to QVIniWriteString. Nothing is cached between calls. Windows looks for a file
 * name without a path in its own folder, so pass a full path.
 */
#include "platform/util/win32/QVProfile.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/win32/KernelHandles.h"
#include "platform/util/QVText.h"

DWORD QVIniGetString(const char* section, const char* key, const char* defaultText, char* out, DWORD size,
                     const char* file)
{
    if (out == nullptr || size == 0)
        return 0;
    return GetPrivateProfileStringA(section, key, defaultText != nullptr ? defaultText : "", out, size, file);
}

// The buffer has one character more than maxLen for the terminator, and resize drops the unused
// tail: with maxLen 5 the value "abcdefg" comes back as "abcde".
std::string QVIniReadText(const std::string& file, const char* section, const char* key, std::size_t maxLen)
{
    std::string value(maxLen + 1, '\0');
    const DWORD n = GetPrivateProfileStringA(section, key, "", &value[0], static_cast<DWORD>(maxLen + 1), file.c_str());
    value.resize(n);
    return value;
}

QVProfileSection QVIniReadSection(const std::string& file, const char* section)
{
    // A list that fills the buffer may have been cut: read it again into a
    // larger one.
    std::vector<char> list(4096);
    for (;;) {
        const DWORD n = GetPrivateProfileSectionA(section, list.data(), static_cast<DWORD>(list.size()), file.c_str());
        // Windows returns size - 2 for a cut list, so only a smaller count proves it complete. The
        // sizes run 4096, 16384, 65536, 262144, 1048576; the last is accepted even if cut. The
        // count leaves out the final zero, hence n + 1.
        if (n + 2 < list.size() || list.size() >= (1u << 20))
            return QVProfileSection::FromList(list.data(), n < list.size() ? n + 1 : list.size());
        list.assign(list.size() * 4, '\0');
    }
}

int QVIniGetInt(const char* section, const char* key, int defaultValue, const char* file)
{
    return int(GetPrivateProfileIntA(section, key, defaultValue, file));
}

// A null value deletes the key, and a null key deletes the whole section.
int QVIniWriteString(const char* section, const char* key, const char* value, const char* file)
{
    return WritePrivateProfileStringA(section, key, value, file) ? 1 : 0;
}

std::int64_t QVIniGetInt64(const char* section, const char* key, std::int64_t defaultValue, const char* file)
{
    char text[32];
    // Zero length means missing or empty; text that is no number passes this test and converts to
    // 0, not to the default.
    if (GetPrivateProfileStringA(section, key, "", text, sizeof text, file) == 0)
        return defaultValue;
    return std::strtoll(text, nullptr, 10);
}

std::int32_t QVIniGetIntAuto(const char* section, const char* key, std::int32_t defaultValue, const char* file)
{
    char text[64];
    if (GetPrivateProfileStringA(section, key, "", text, sizeof text, file) == 0)
        return defaultValue;
    return QVParseIntAuto(text);
}

int QVIniWriteInt(const char* section, const char* key, int value, const char* file)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return QVIniWriteString(section, key, text, file);
}

int QVIniWriteInt64(const char* section, const char* key, std::int64_t value, const char* file)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return QVIniWriteString(section, key, text, file);
}

std::uint32_t QVIniGetIPv4(const char* section, const char* key, std::uint32_t defaultValue, const char* file)
{
    char text[32];
    if (GetPrivateProfileStringA(section, key, "", text, sizeof text, file) == 0)
        return defaultValue;
    return QVParseIPv4(text);
}

int QVIniGetHostPort(const char* section, const char* key, QVHostPort* out, const char* file)
{
    char text[80];
    GetPrivateProfileStringA(section, key, "", text, sizeof text, file);
    return QVParseHostPort(text, out);
}

int QVRegSetDword(HKEY root, const char* subKey, const char* valueName, DWORD value)
{
    kel::RegKey key;
    if (!key.Create(root, subKey, KEY_SET_VALUE))
        return 0;
    const LONG result =
        RegSetValueExA(key.Get(), valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    return result == ERROR_SUCCESS ? 1 : 0;
}
