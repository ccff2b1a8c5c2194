// The game's own platform socket: messages the platform does not take go
// through the router (per-id table, then the default handler), and the
// platform's notices go to the handlers the main frame registers.
#pragma once

#include "client/win32/GameSocketBase.h"
#include "client/GameSocketRouter.h"

class CGameSocket : public CGameSocketBase
{
public:
    CGameSocket() = default;
    ~CGameSocket() override = default;

    CGameSocketRouter& Router() { return m_Router; }

    int OnMessage(QVMsgFrame* pFrame) override;
    void OnClose(int nErrorCode) override;

protected:
    void OnUrlOpened(int flag) override;
    void OnUserOffline(QVMsgFrame* pFrame) override;
    void OnUserBack(QVMsgFrame* pFrame) override;
    void OnTrusteeNotice(QVMsgFrame* pFrame) override;
    void OnTrusteeQuit(QVMsgFrame* pFrame) override;

private:
    CGameSocketRouter m_Router;
};
