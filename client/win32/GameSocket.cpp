#include "client/win32/GameSocket.h"

int CGameSocket::OnMessage(QVMsgFrame* pFrame)
{
    CGameSocketRouter::Socket socket;
    socket.platformOnMessage = [this](QVMsgFrame* f) { return CGameSocketBase::OnMessage(f); };
    socket.disableNotify = [this] { DisableNotify(); };
    socket.enableNotify = [this] { EnableNotify(); };
    return m_Router.Route(pFrame, socket);
}

void CGameSocket::OnClose(int nErrorCode)
{
    if (ReadPendingBeforeClose(nErrorCode))
        return;
    const std::uint32_t state = TakeCloseReason();
    CGameSocketBase::OnClose(nErrorCode);
    if (m_Router.m_OnClose)
        m_Router.m_OnClose(state);
}

void CGameSocket::OnUrlOpened(int flag)
{
    if (m_Router.m_OnUrlOpened)
        m_Router.m_OnUrlOpened(nullptr);
    else
        CGameSocketBase::OnUrlOpened(flag);
}

void CGameSocket::OnUserOffline(QVMsgFrame* pFrame)
{
    if (!m_Router.m_OnUserOffline) {
        CGameSocketBase::OnUserOffline(pFrame);
        return;
    }
    if (m_Router.m_bBaseOffline)
        CGameSocketBase::OnUserOffline(pFrame);
    m_Router.m_OnUserOffline(pFrame);
}

void CGameSocket::OnUserBack(QVMsgFrame* pFrame)
{
    if (!m_Router.m_OnUserBack) {
        CGameSocketBase::OnUserBack(pFrame);
        return;
    }
    if (m_Router.m_bBaseBack)
        CGameSocketBase::OnUserBack(pFrame);
    m_Router.m_OnUserBack(pFrame);
}

void CGameSocket::OnTrusteeNotice(QVMsgFrame* pFrame)
{
    if (m_Router.m_OnTrustee)
        m_Router.m_OnTrustee(pFrame);
}

void CGameSocket::OnTrusteeQuit(QVMsgFrame* pFrame)
{
    if (m_Router.m_OnTrusteeQuit)
        m_Router.m_OnTrusteeQuit(pFrame);
}
