#include "ui/sound/win32/UserRegValue.h"

#include <cstring>
#include <string>

namespace {

class RegKeyHandle
{
public:
    RegKeyHandle() = default;
    ~RegKeyHandle()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    RegKeyHandle(const RegKeyHandle&) = delete;
    RegKeyHandle& operator=(const RegKeyHandle&) = delete;
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

void CopyDefault(char* buffer, DWORD size, const char* defaultValue)
{
    const char* text = defaultValue != nullptr ? defaultValue : "";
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
    RegKeyHandle key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, key.Out()) != ERROR_SUCCESS) {
        CopyDefault(buffer, size, defaultValue);
        return 0;
    }
    DWORD got = size;
    DWORD type = 0;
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
