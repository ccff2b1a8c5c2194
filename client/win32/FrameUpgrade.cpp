/*
 * Builds the levels window for the frame and lets the frame drive it through a plain CWnd pointer.
 * The factory returns it hidden; after that the server's list fills it, a seat is set on it, and
 * showing it runs its levels command first. The functions that take the pointer cast it back, so
 * null or another kind of window is ignored.
 */
#include "client/win32/FrameUpgrade.h"
// The application's header first: its sockets want winsock2.h before windows.h.
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"

#include "client/win32/TableWindow.h"
#include "platform/log/LogFile.h"
#include "platform/net/QVMsgFrame.h"
#include "windows/win32/UpgradeWnd.h"

CWnd* MakeFrameUpgrade(CMainFrame* frame)
{
    CTableWindow* table = frame != nullptr ? frame->Table() : nullptr;
    if (table == nullptr || table->Theme() == nullptr)
        return nullptr;
    HandEndHost host;
    host.frame = frame->GetSafeHwnd();
    host.theme = table->Theme();
    // The mask keeps the seat within 0..3, so a stored 6 would become 2.
    host.ownSeat = std::int32_t(KelmoraApp()->m_nOwnSeat & 3u);
    // The window keeps this raw frame pointer through the callback, so it must not send once the
    // frame is gone.
    host.send = [frame](std::uint32_t id, const std::vector<std::uint8_t>& body) {
        if (QVMsgFramePtr msg = QVMsgFrame::Make(id, 0, body.data(), body.size()))
            frame->SendGameMsg(msg.get());
    };
    auto* wnd = new (std::nothrow) CUpgradeWnd(host);
    if (wnd != nullptr && !wnd->CreateHidden()) {
        delete wnd;
        return nullptr;
    }
    return wnd;
}

void FillFrameUpgrade(const QVMsgFrame* msg, CWnd* wnd)
{
    auto* upgrade = dynamic_cast<CUpgradeWnd*>(wnd);
    if (msg == nullptr || upgrade == nullptr || msg->Code() != 1)
        return;
    UpgradeList list;
    // The body is read into a local list, so a refused one leaves the window's present list alone.
    if (!UpgradeTable::ReadList(msg->Body(), msg->BodyLength(), list)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnHighFanList】body of %u bytes refused", unsigned(msg->BodyLength()));
        return;
    }
    upgrade->SetList(list);
    upgrade->Refresh();
}

bool AimFrameUpgradeAtOwnSeat(CWnd* wnd)
{
    auto* upgrade = dynamic_cast<CUpgradeWnd*>(wnd);
    if (upgrade == nullptr || upgrade->GetSafeHwnd() == nullptr)
        return false;
    upgrade->SetSeat(KelmoraApp()->m_nOwnSeat & 3u);
    return true;
}

void ShowFrameUpgrade(CWnd* wnd)
{
    auto* upgrade = dynamic_cast<CUpgradeWnd*>(wnd);
    if (upgrade == nullptr || upgrade->GetSafeHwnd() == nullptr)
        return;
    // SendMessage returns only after the window has handled the command, so its handler has
    // finished before ShowAt runs.
    upgrade->SendMessage(WM_COMMAND, kCmdUpgradeLevels, 0);
    upgrade->ShowAt();
}

void ReskinFrameUpgrade(CWnd* wnd)
{
    auto* upgrade = dynamic_cast<CUpgradeWnd*>(wnd);
    if (upgrade != nullptr && upgrade->GetSafeHwnd() != nullptr)
        upgrade->UpdateButtons();
}
