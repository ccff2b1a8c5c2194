#include "client/win32/GameSocket.h"

int CGameSocket::OnMessage(QVMsgFrame* pFrame)
{
    CGameSocketRouter::Socket socket;
    socket.platformOnMessage = [this](QVMsgFrame* f) { return CGameSocketBase::OnMessage(f); };
    socket.disableNotify = [this] { DisableNotify(); };
    socket.enableNotify = [this] { EnableNotify(); };
    return m_router.Route(pFrame, socket);
}

void CGameSocket::OnClose(int nErrorCode)
{
    if (ReadPendingBeforeClose(nErrorCode))
        return;
    const std::uint32_t state = GetCloseReason();
    CGameSocketBase::OnClose(nErrorCode);
    if (m_router.m_onClose)
        m_router.m_onClose(state);
}

void CGameSocket::OnUrlOpened(int flag)
{
    if (m_router.m_onUrlOpened)
        m_router.m_onUrlOpened(nullptr);
    else
        CGameSocketBase::OnUrlOpened(flag);
}

void CGameSocket::OnUserOffline(QVMsgFrame* pFrame)
{
    if (!m_router.m_onUserOffline) {
        CGameSocketBase::OnUserOffline(pFrame);
        return;
    }
    if (m_router.m_bBaseOffline)
        CGameSocketBase::OnUserOffline(pFrame);
    m_router.m_onUserOffline(pFrame);
}

void CGameSocket::OnUserBack(QVMsgFrame* pFrame)
{
    if (!m_router.m_onUserBack) {
        CGameSocketBase::OnUserBack(pFrame);
        return;
    }
    if (m_router.m_bBaseBack)
        CGameSocketBase::OnUserBack(pFrame);
    m_router.m_onUserBack(pFrame);
}

void CGameSocket::OnTrusteeNotice(QVMsgFrame* pFrame)
{
    if (m_router.m_onTrustee)
        m_router.m_onTrustee(pFrame);
}

void CGameSocket::OnTrusteeQuit(QVMsgFrame* pFrame)
{
    if (m_router.m_onTrusteeQuit)
        m_router.m_onTrusteeQuit(pFrame);
}
