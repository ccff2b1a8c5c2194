/*
 * Shows tips in one window that is kept between tips: Show makes or reuses it, opens it at the
 * tip's size and then fills in title and message, and Close, which the destructor also calls, ends
 * it.
 */
#include "client/win32/ServerTipHost.h"

#include "platform/log/LogFile.h"
#include "ui/win32/QVTipWnd.h"

namespace kel {

ServerTipHost::ServerTipHost() = default;

ServerTipHost::~ServerTipHost()
{
    Close();
}

void ServerTipHost::Show(const QVTip& tip, CWnd* pOwner)
{
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return;
    // The owner of the first tip stays the window's owner until Close; later calls only check
    // theirs.
    if (!m_pTipWnd)
        m_pTipWnd = std::make_unique<CQVTipWnd>(pOwner);
    if (!m_pTipWnd->Open(static_cast<long>(tip.value1), static_cast<long>(tip.value2))) {
        CLogFile::Log(nullptr, "[ServerTipHost] the tip window could not be made");
        return;
    }
    m_pTipWnd->SetTitle(tip.caption.c_str());
    m_pTipWnd->Show(tip.message.c_str());
}

void ServerTipHost::Close()
{
    if (m_pTipWnd && m_pTipWnd->GetSafeHwnd() != nullptr)
        m_pTipWnd->DestroyWindow();
    m_pTipWnd.reset();
}

} // namespace kel
