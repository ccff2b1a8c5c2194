// The socket layer's host record over the framework's application object and
// the platform integration services (language file, relay port table, code
// pages). Linked through kel_net_host by the application.
#include "platform/net/win32/QVNetHost.h"

#include <afxwin.h>

#include <cstring>
#include <vector>

#if defined(KEL_NET_HAVE_INTEGRATION)
#include "platform/integration/win32/QVCodePage.h"
#include "platform/integration/win32/QVLangRsc.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#endif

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
        const int n = LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
        return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
    };
    host.waitCursor = [](bool on) {
        if (CWinApp* app = AfxGetApp())
            app->DoWaitCursor(on ? 1 : -1);
    };
#if defined(KEL_NET_HAVE_INTEGRATION)
    host.langString = [](std::uint32_t id) { return QVLangString(static_cast<int>(id)); };
    host.p80Port = [](int port) { return QVGetP80Port(port); };
    host.localCodePage = [] { return QVGetCodePage(); };
    host.convertCodePage = [](const char* src, char* dst, std::size_t dstSize, std::uint32_t fromCp,
                              std::uint32_t toCp) {
        // The converter takes no destination size: give it ample room of its
        // own and keep what fits.
        std::vector<char> room(std::strlen(src) * 4 + 64, 0);
        if (!QVConvertString(room.data(), src, static_cast<int>(toCp), static_cast<int>(fromCp), 0x5F5F))
            return false;
        room.back() = 0;
        std::strncpy(dst, room.data(), dstSize);
        dst[dstSize - 1] = 0;
        return true;
    };
    // The server's questions use the dialog kit's box: skinned, its own
    // button captions, and a hidden-text field for a password.
    host.askBox = [](const char* text, std::uint32_t type, int countdown, bool wantsInput, std::string* input) {
        char* entered = nullptr;
        const int button = QVMessageBoxEx(text, static_cast<UINT>(type), countdown, wantsInput ? &entered : nullptr);
        if (entered != nullptr) {
            if (input != nullptr)
                *input = entered;
            delete[] entered;
        }
        return button;
    };
    // The socket's own boxes too: the socket has cancelled the modes of the
    // main window's children already.
    host.textBox = [](const char* text, std::uint32_t type, int countdown) {
        return QVMsgBoxTextNoCancel(text, static_cast<UINT>(type), countdown);
    };
    host.idBox = [](std::uint32_t stringId, std::uint32_t type, int countdown) {
        return QVMsgBoxResIdNoCancel(static_cast<UINT>(stringId), static_cast<UINT>(type), countdown);
    };
#endif
    return host;
}
