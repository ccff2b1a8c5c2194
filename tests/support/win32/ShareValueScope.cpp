/*
 * Swaps one registry text for the length of a scope: the constructor reads the old value before it
 * writes the new one, and the destructor writes the old text back, or deletes the value if no old
 * text was read.
 */
#include "tests/support/win32/ShareValueScope.h"

#include <windows.h>

namespace kel::test {

const char* const kShareKey = "Software\\Quorvane\\Game\\Share";

namespace {

void WriteText(HKEY key, const char* name, const std::string& text)
{
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

} // namespace

CShareValueScope::CShareValueScope(const char* value, const std::string& text) : m_Name(value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kShareKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    char old[1024] = {};
    DWORD type = 0;
    // One byte is kept back from the size, so the zeroed buffer still ends the text when the
    // stored value has no terminator.
    DWORD size = sizeof old - 1;
    if (RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        m_HadOld = true;
        m_Old = old;
    }
    WriteText(key, value, text);
    RegCloseKey(key);
}

CShareValueScope::~CShareValueScope()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kShareKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    if (m_HadOld)
        WriteText(key, m_Name.c_str(), m_Old);
    else
        RegDeleteValueA(key, m_Name.c_str());
    RegCloseKey(key);
}

} // namespace kel::test
