// The server's tip pages (platform message 0x249): the tip window is made on
// first use, owned by the main window, and reopened at the size each tip
// asks for.
#pragma once

#include <afxwin.h>

#include <memory>

#include "platform/net/QVPlatformMsg.h"

class CQVTipWnd;

namespace kel {

class ServerTipHost {
public:
    ServerTipHost();
    ~ServerTipHost();
    ServerTipHost(const ServerTipHost&) = delete;
    ServerTipHost& operator=(const ServerTipHost&) = delete;

    // Nothing without an owner window.
    void Show(const QVTip& tip, CWnd* pOwner);
    void Close();
    CQVTipWnd* Window() const { return m_pTipWnd.get(); }

private:
    std::unique_ptr<CQVTipWnd> m_pTipWnd;
};

} // namespace kel
