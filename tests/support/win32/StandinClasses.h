// Serves a stand-in control DLL of the build's program folder to this
// process, as its registration would, for as long as the object lives; and
// reads back the calls a hosted stand-in was given.
#pragma once

#include <afxdisp.h>

#include <string>

namespace kel::test {

class StandinClassServer
{
public:
    StandinClassServer(const char* dllName, const CLSID& clsid);
    ~StandinClassServer();
    StandinClassServer(const StandinClassServer&) = delete;
    StandinClassServer& operator=(const StandinClassServer&) = delete;
    bool IsServing() const { return m_dwCookie != 0; }

private:
    HMODULE m_hModule = nullptr;
    DWORD m_dwCookie = 0;
};

// The stand-in's call log ("id(args)" lines), and forgetting it.
std::string StandinCalls(CWnd& control);
void ClearStandinCalls(CWnd& control);
// Makes the stand-in's calls of `dispid` fail with a dispatch exception.
void FailStandinCalls(CWnd& control, DISPID dispid);

} // namespace kel::test
