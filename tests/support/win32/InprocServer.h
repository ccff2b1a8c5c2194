// One of our stand-in COM servers, loaded from the test program's folder and
// registered for this process only, so CoCreateInstance finds it without
// the prefix's registry.
#pragma once

#include <windows.h>

#include <string>

namespace kel::test {

class InprocServer {
public:
    // dllName lies in the test program's folder.
    InprocServer(const std::string& dllName, REFCLSID clsid);
    ~InprocServer();
    InprocServer(const InprocServer&) = delete;
    InprocServer& operator=(const InprocServer&) = delete;

    bool Registered() const { return m_nCookie != 0; }

private:
    HMODULE m_hModule = nullptr;
    DWORD m_nCookie = 0;
};

} // namespace kel::test
