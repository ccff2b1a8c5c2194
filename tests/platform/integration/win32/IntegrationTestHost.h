// What the integration tests under Wine share: the application object
// (the registry key and profile name come from it), the platform's share
// key, scratch folders under the temporary folder and a closer for the
// message boxes the checks show.
#pragma once

#include <afxwin.h>

#include <atomic>
#include <string>
#include <thread>

#include "tests/support/win32/ShareValueScope.h"

namespace kel::test {

// The test program's application object.
CWinApp& IntegrationApp();


// Closes the next message box that appears and keeps its text.
class CBoxCloser
{
public:
    CBoxCloser()
        : m_Thread([this] {
              // The first box of a process can take seconds to appear under Wine.
              for (int i = 0; i < 600 && !m_Stop; ++i) {
                  HWND box = OwnDialog();
                  if (box != nullptr) {
                      std::string text;
                      EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&text));
                      if (!text.empty()) {
                          m_Text = text;
                          PostMessageA(box, WM_COMMAND, IDOK, 0);
                          return;
                      }
                  }
                  Sleep(25);
              }
          })
    {
    }
    ~CBoxCloser()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
    }
    std::string Text()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        return m_Text;
    }

private:
    // A visible dialog of this process: other programs under test may show
    // boxes of their own at the same time.
    static HWND OwnDialog()
    {
        HWND found = nullptr;
        EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    static BOOL CALLBACK FindOwnDialog(HWND wnd, LPARAM out)
    {
        char cls[16] = {};
        DWORD pid = 0;
        GetWindowThreadProcessId(wnd, &pid);
        GetClassNameA(wnd, cls, sizeof cls);
        if (pid == GetCurrentProcessId() && lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(wnd)) {
            *reinterpret_cast<HWND*>(out) = wnd;
            return FALSE;
        }
        return TRUE;
    }

    // The message of a box is its one static control with text.
    static BOOL CALLBACK CollectStaticText(HWND child, LPARAM out)
    {
        char cls[16] = {};
        char text[256] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0)
            *reinterpret_cast<std::string*>(out) = text;
        return TRUE;
    }

    std::atomic<bool> m_Stop{false};
    std::string m_Text;
    std::thread m_Thread;
};

} // namespace kel::test
