/*
 * Reads a string value of the current user into the caller's buffer and falls back to the caller's
 * default when the key, the value or its type does not serve.
 */
#include "ui/sound/win32/UserRegValue.h"

#include <cstring>
#include <string>

#include "base/win32/KernelHandles.h"

namespace {

void CopyDefault(char* buffer, DWORD size, const char* defaultValue)
{
    const char* text = defaultValue != nullptr ? defaultValue : "";
    // The caller has ruled out size 0, so size - 1 cannot wrap. With size 4, "abcdef" is stored as
    // "abc".
    const std::size_t n = std::strlen(text) < size - 1 ? std::strlen(text) : size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

} // namespace

int ReadUserRegValue(const char* subkey, const char* valueName, char* buffer, DWORD size, const char* defaultValue)
{
    if (buffer == nullptr || size == 0)
        return 0;
    const std::string path = std::string("Software\\Quorvane\\") + (subkey != nullptr ? subkey : "");
    kel::RegKey key;
    if (!key.Open(HKEY_CURRENT_USER, path.c_str(), KEY_QUERY_VALUE)) {
        CopyDefault(buffer, size, defaultValue);
        return 0;
    }
    DWORD got = size;
    DWORD type = 0;
    // A value too long for the buffer fails with ERROR_MORE_DATA, so it yields the default and not
    // a cut text.
    if (RegQueryValueExA(key.Get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &got) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        CopyDefault(buffer, size, defaultValue);
        return 0;
    }
    // A value that filled the buffer is not terminated by the registry.
    buffer[got < size ? got : size - 1] = '\0';
    return 1;
}
