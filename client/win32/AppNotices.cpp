// The application's header first: its sockets want winsock2.h before windows.h.
#include "client/win32/KelmoraApp.h"
#include "client/win32/AppNotices.h"

#include "client/FrameTimers.h"
#include "client/win32/MainFrame.h"
#include "platform/integration/win32/QVLangRsc.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#include "platform/log/LogFile.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "windows/PromptText.h"

namespace {

// The number of seats that allSeatsInTrustee goes through.
constexpr std::int32_t kSeats = 4;

// The callbacks look the frame up through this at each call instead of keeping a pointer, because
// the hosts may be made before the frame exists or used after its window is gone. Null covers both
// cases.
CMainFrame* Frame(CKelmoraApp& app)
{
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    return frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame : nullptr;
}

} // namespace

kel::SocketNoticeHost MakeSocketNoticeHost(CKelmoraApp& app)
{
    kel::SocketNoticeHost host;
    // The callbacks keep this pointer, so the application has to outlive the host.
    CKelmoraApp* a = &app;
    host.showPrompt = [a](const std::string& text, std::int32_t mode, std::int32_t type, std::int32_t id,
                          std::int32_t differentIndex) {
        // A fresh dialog host is built for each prompt, so its help address is read anew each
        // time.
        return RunPromptDialog(MakePromptDlgHost(*a), text.c_str(), mode, type, id, differentIndex);
    };
    host.disconnect = [a] {
        if (a->Socket().IsOpen())
            a->Socket().Disconnect();
    };
    host.closeFrame = [a] {
        // Posted rather than sent, so the frame handles the close from its message loop and not
        // inside the notice that asked for it.
        if (CMainFrame* frame = Frame(*a))
            frame->PostMessage(WM_KEL_CLOSEFRAME, 0, 0);
    };
    host.allSeatsInTrustee = [a] {
        CMainFrame* frame = Frame(*a);
        CMahJongObj* obj = frame != nullptr ? frame->CurrentGameObject() : nullptr;
        if (obj == nullptr)
            return false;
        // One missing player or one seat without the state is enough for false; true needs all
        // four seats.
        for (std::int32_t seat = 0; seat < kSeats; ++seat) {
            const CMahJongPlayer* p = obj->GetPlayer(seat);
            if (p == nullptr || !p->TestStateFlags())
                return false;
        }
        return true;
    };
    host.frameInTrustee = [a] {
        CMainFrame* frame = Frame(*a);
        return frame != nullptr && frame->GetTrusteeFlag();
    };
    host.clearFrameTrustee = [a] {
        if (CMainFrame* frame = Frame(*a))
            frame->SetTrusteeFlag(false);
    };
    host.setMembershipNotice = [a] {
        if (CMainFrame* frame = Frame(*a))
            frame->SetMembershipNotice(true);
    };
    host.ownSeat = [a] { return static_cast<std::int32_t>(a->m_nOwnSeat); };
    // Asked in the program's own message box, with its Yes and No.
    host.ask = [](const std::string& text, std::uint32_t type) {
        return QVMessageBox(text.c_str(), static_cast<UINT>(type), 0);
    };
    host.loadString = [](std::uint32_t id) {
        CString text;
        // An id without a string leaves the text empty, and the caller gets an empty string.
        text.LoadString(id);
        return std::string(static_cast<const char*>(text));
    };
    return host;
}

PromptDlgHost MakePromptDlgHost(CKelmoraApp& app)
{
    PromptDlgHost host;
    CKelmoraApp* a = &app;
    // Only the address is handed over; the theme stays with the application.
    host.theme = &app.Theme();
    host.helpAddress = kel::ShopHelpAddress(QVGetLangRscIni("Shop"));
    host.ownInTrustee = [a] {
        CMainFrame* frame = Frame(*a);
        return frame != nullptr && frame->OwnSeatInTrustee();
    };
    host.sendLift = [a] {
        CMainFrame* frame = Frame(*a);
        // Without a frame there is nothing to send through, and the request is dropped silently.
        if (frame == nullptr)
            return;
        const std::vector<std::uint8_t> body = BuildTrusteeRequestBody(0, a->UserName());
        QVMsgFramePtr msg = QVMsgFrame::Make(GameMsg::kTrusteeRequest, 0, body.data(), body.size());
        frame->SendGameMsg(msg.get());
    };
    host.onOk = [a] {
        // Takes back the notice flag that setMembershipNotice raised, before the socket's notices
        // are allowed to show again.
        if (CMainFrame* frame = Frame(*a))
            frame->SetMembershipNotice(false);
        a->SocketNotices().ShowAgain();
    };
    return host;
}
