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

std::string TempFolder(const char* name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

} // namespace kel::test
