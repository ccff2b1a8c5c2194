#include "tests/platform/integration/win32/IntegrationTestHost.h"

namespace kel::test {

namespace {

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("KelmoraIntegrationTest") {}
};
CTestApp theApp;

} // namespace

CWinApp& IntegrationApp()
{
    return theApp;
}

const char* const kShareKey = "Software\\Quorvane\\Game\\Share";

std::string TempFolder(const char* name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void SetShareValue(const char* value, const std::string& text)
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kShareKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExA(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

} // namespace kel::test
