// The frame's command buttons of a hand: ready for the next hand, pass and
// win. The result window's start button and its countdown come here as the
// ready command too.
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"

#include "platform/log/LogFile.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "client/win32/TableWindow.h"

#include <mutex>

namespace {

constexpr std::uint32_t kTrusteeState = 0x20;
constexpr const char* kTrusteeLeaveText = "由于托管了游戏,系统请您退出!";

} // namespace

bool CMainFrame::OwnSeatInTrustee() const
{
    CMahJongObj* obj = CurrentGameObject();
    if (obj == nullptr)
        return false;
    const CMahJongPlayer* own = obj->GetPlayer(static_cast<std::int32_t>(KelmoraApp()->m_nOwnSeat & 3u));
    return own != nullptr && (own->GetState() & kTrusteeState) != 0;
}

void CMainFrame::OnReadyCommand()
{
    // A seat the server played for may not sit down for another hand: the
    // player is asked to leave, and the frame closes once the box is gone.
    if (OwnSeatInTrustee()) {
        CLogFile::Log(nullptr, "【CMainFrame::OnReadyCommand】the own seat is in trustee: leaving");
        ShowPromptBox(kTrusteeLeaveText);
        KelmoraApp()->Socket().Disconnect();
        PostMessage(WM_KEL_CLOSEFRAME, 0, 0);
    }
    if (m_pTable != nullptr) {
        std::lock_guard<std::recursive_mutex> lock(m_pTable->View().Timeline().Mutex());
        m_pTable->Play().SendReady();
    }
    HandEndWindows()->ResetAward();
    if (!m_bSeatsRefreshedByReady) {
        m_bSeatsRefreshedByReady = true;
        RefreshSeats();
    }
}

void CMainFrame::OnPassCommand()
{
    if (m_pTable == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_pTable->View().Timeline().Mutex());
    m_pTable->Play().PassCommand();
}

void CMainFrame::OnWinCommand()
{
    if (m_pTable == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_pTable->View().Timeline().Mutex());
    m_pTable->Play().WinCommand();
}

int CMainFrame::ShowPromptBox(const char* text)
{
    return KelmoraApp()->SocketNotices().ShowNow(text, 0, 0, 0, 0);
}
