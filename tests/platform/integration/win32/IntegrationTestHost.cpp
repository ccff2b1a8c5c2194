/*
 * Defines the test program's single MFC application object and hands out a reference to it.
 */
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

} // namespace kel::test
