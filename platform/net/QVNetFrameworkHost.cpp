// The socket layer's host record over the framework's application object.
#include "QVNetHost.h"

#include <afxwin.h>

// Fills the host record with callbacks that capture nothing and ask the framework anew at each
// call, so a main window created later is still found.
QVNetHost QVNetFrameworkHost()
{
    QVNetHost host;
    host.mainWindow = [] {
        CWnd* pMain = AfxGetMainWnd();
        return pMain != nullptr ? pMain->GetSafeHwnd() : static_cast<HWND>(nullptr);
    };
    host.preTranslate = [](MSG* pMsg) {
        CWinThread* pThread = AfxGetThread();
        return pThread != nullptr && pThread->PreTranslateMessage(pMsg) != FALSE;
    };
    host.resourceString = [](std::uint32_t id) {
        char text[1024] = {};
        // A missing id gives 0 and so an empty string; a text over 1023 bytes is cut.
        const int n = LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
        return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
    };
    return host;
}
