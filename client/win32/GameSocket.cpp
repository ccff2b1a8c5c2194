/*
 * Puts the frame's hooks on top of the platform socket's events. A message goes to the platform
 * first and reaches the default handler only if it was not taken there. Notices go to a hook when
 * one is set.
 */
#include "client/win32/GameSocket.h"

int CGameSocket::OnMessage(QVMsgFrame* pFrame)
{
    if (pFrame == nullptr)
        return 0;
    if (CGameSocketBase::OnMessage(pFrame))
        return 1;
    if (!m_OnDefault)
        return 0;
    m_OnDefault(pFrame);
    return 1;
}

void CGameSocket::OnClose(int nErrorCode)
{
    if (ReadPendingBeforeClose(nErrorCode))
        return;
    // Taken before the base class closes, so the hook, which runs last, gets the value from before
    // that call.
    const std::uint32_t state = TakeCloseReason();
    CGameSocketBase::OnClose(nErrorCode);
    if (m_OnClose)
        m_OnClose(state);
}

void CGameSocket::OnUrlOpened(int flag)
{
    // The hook gets a null frame and not the flag, so it must not dereference its argument.
    if (m_OnUrlOpened)
        m_OnUrlOpened(nullptr);
    else
        CGameSocketBase::OnUrlOpened(flag);
}

void CGameSocket::OnUserOffline(QVMsgFrame* pFrame)
{
    if (!m_OnUserOffline) {
        CGameSocketBase::OnUserOffline(pFrame);
        return;
    }
    if (m_bBaseOffline)
        CGameSocketBase::OnUserOffline(pFrame);
    m_OnUserOffline(pFrame);
}

void CGameSocket::OnUserBack(QVMsgFrame* pFrame)
{
    if (!m_OnUserBack) {
        CGameSocketBase::OnUserBack(pFrame);
        return;
    }
    if (m_bBaseBack)
        CGameSocketBase::OnUserBack(pFrame);
    m_OnUserBack(pFrame);
}

void CGameSocket::OnTrusteeNotice(QVMsgFrame* pFrame)
{
    if (m_OnTrustee)
        m_OnTrustee(pFrame);
}

void CGameSocket::OnTrusteeQuit(QVMsgFrame* pFrame)
{
    if (m_OnTrusteeQuit)
        m_OnTrusteeQuit(pFrame);
}
