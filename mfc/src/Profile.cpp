// The application's profile: values under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>, or,
// without a registry key, in the ini file named by the profile name.
#include <afxwin.h>

#include "kelmfc/ProfileValues.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Owns an open registry key.
class RegKey {
public:
    RegKey() = default;
    // Takes over the handle; null is allowed and means that opening failed.
    explicit RegKey(HKEY h) : m_H(h) {}
    // A copy would close the same handle twice.
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey()
    {
        if (m_H != nullptr) ::RegCloseKey(m_H);
    }
    HKEY get() const { return m_H; }
    // Gives the handle up, so the destructor leaves it open and the caller must close it.
    HKEY release()
    {
        HKEY h = m_H;
        m_H = nullptr;
        return h;
    }

private:
    HKEY m_H = nullptr;
};

// Opens the key, or creates it if absent, with read and write access. Returns null on failure;
// otherwise the caller must close the handle.
HKEY CreateSubKey(HKEY hParent, LPCTSTR lpszName)
{
    HKEY h = nullptr;
    DWORD disposition = 0;
    if (::RegCreateKeyExA(hParent, lpszName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &h,
                          &disposition) != ERROR_SUCCESS)
        return nullptr;
    return h;
}

bool IsEmptyText(LPCTSTR s) { return s == nullptr || *s == 0; }

}  // namespace

// Walks down one level at a time. The parent keys close on return, which does not affect the
// returned key, since each handle stands on its own. Null means a name is not set or a key could
// not be opened.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr) return nullptr;
    RegKey software(CreateSubKey(HKEY_CURRENT_USER, "Software"));
    if (software.get() == nullptr) return nullptr;
    RegKey company(CreateSubKey(software.get(), m_pszRegistryKey));
    if (company.get() == nullptr) return nullptr;
    return CreateSubKey(company.get(), m_pszProfileName);
}

// An empty section name stands for the application key itself. As missing keys are created on the
// way, a mere read also leaves the section key behind.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    RegKey app(GetAppRegistryKey());
    if (app.get() == nullptr) return nullptr;
    if (IsEmptyText(lpszSection)) return app.release();
    return CreateSubKey(app.get(), lpszSection);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    RegKey section(GetSectionKey(lpszSection));
    if (section.get() == nullptr) return static_cast<UINT>(nDefault);
    return kelmfc::ReadProfileInt(section.get(), lpszEntry, nDefault);
}

// Falls back to the default unless the entry is a REG_DWORD of exactly four bytes. A negative
// default comes back as its unsigned equivalent, so the caller casts to int to recover it.
UINT kelmfc::ReadProfileInt(HKEY section, LPCTSTR lpszEntry, int nDefault)
{
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegQueryValueExA(section, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(nDefault);
    return value;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    // A null default becomes empty text.
    const CString fallback(lpszDefault);
    if (m_pszRegistryKey == nullptr) {
        std::vector<char> buffer(4096);
        for (;;) {
            const DWORD n = ::GetPrivateProfileStringA(lpszSection, lpszEntry, fallback, buffer.data(),
                                                       static_cast<DWORD>(buffer.size()), m_pszProfileName);
            // Truncated text is reported as size - 1, or size - 2 when a null section or entry
            // asks for a list of names. With 4096 bytes, 4095 and 4094 both fail this test and the
            // buffer doubles; 4093 passes. The explicit length keeps the NULs between listed
            // names.
            if (n + 2 < buffer.size()) return CString(buffer.data(), static_cast<int>(n));
            buffer.resize(buffer.size() * 2);
        }
    }
    RegKey section(GetSectionKey(lpszSection));
    if (section.get() == nullptr) return fallback;
    return kelmfc::ReadProfileString(section.get(), lpszEntry, lpszDefault);
}

CString kelmfc::ReadProfileString(HKEY section, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    const CString fallback(lpszDefault);
    DWORD type = 0;
    DWORD size = 0;
    // The first query fetches only type and size, to fit the buffer.
    if (::RegQueryValueExA(section, lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return fallback;
    // The stored text need not end with a NUL; the buffer always does.
    std::vector<char> buffer(size + 1, '\0');
    // The type is checked again because the value can change between the two queries; one that has
    // grown fails the call and gives the default. size still excludes the extra byte, so the final
    // NUL survives.
    if (::RegQueryValueExA(section, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return fallback;
    return CString(buffer.data());
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr) {
        // The longest int, -2147483648, needs 12 bytes with its NUL.
        char text[16];
        std::snprintf(text, sizeof text, "%d", nValue);
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, text, m_pszProfileName);
    }
    RegKey section(GetSectionKey(lpszSection));
    if (section.get() == nullptr) return FALSE;
    const DWORD value = static_cast<DWORD>(nValue);
    return ::RegSetValueExA(section.get(), lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof value) == ERROR_SUCCESS;
}

// A null entry removes the section and a null value removes the entry, in the registry as in the
// ini file. Removing something already absent counts as success.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == nullptr)
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    if (lpszEntry == nullptr) {
        // Remove the whole section.
        if (IsEmptyText(lpszSection)) return FALSE;
        // Starts from the application key because GetSectionKey would create the very section to
        // be removed.
        RegKey app(GetAppRegistryKey());
        if (app.get() == nullptr) return FALSE;
        const LONG rc = ::RegDeleteKeyA(app.get(), lpszSection);
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    RegKey section(GetSectionKey(lpszSection));
    if (section.get() == nullptr) return FALSE;
    if (lpszValue == nullptr) {
        const LONG rc = ::RegDeleteValueA(section.get(), lpszEntry);
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    // The stored size includes the NUL: "abc" takes 4 bytes.
    return ::RegSetValueExA(section.get(), lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                            static_cast<DWORD>(std::strlen(lpszValue) + 1)) == ERROR_SUCCESS;
}
