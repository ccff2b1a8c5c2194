/*
 * Puts the own player's info panel on the main frame as a child window and repaints it only on a
 * change. Create makes the window and takes a first snapshot of the own record; Refresh takes
 * another, compares the two and invalidates on a difference. Clicks and rests of the mouse go the
 * other way, as screen points handed to the frame's seat tips.
 */
#include "client/win32/FrameMyInfo.h"

#include "client/win32/MainFrame.h"
#include "client/win32/FrameSeatTips.h"
#include "platform/log/LogFile.h"
#include "rules/MahJongPlayer.h"

namespace kel {

FrameMyInfo::FrameMyInfo(CMainFrame& frame) : m_Frame(frame)
{
}

FrameMyInfo::~FrameMyInfo()
{
    if (m_pWnd && m_pWnd->GetSafeHwnd() != nullptr)
        m_pWnd->DestroyWindow();
}

bool FrameMyInfo::Create(CThemeResource* pTheme)
{
    m_pWnd = std::make_unique<CMyInfoWnd>(pTheme, *this);
    const RECT at{CMyInfoWnd::kLeft, CMyInfoWnd::kTop, CMyInfoWnd::kLeft + CMyInfoWnd::kWidth,
                  CMyInfoWnd::kTop + CMyInfoWnd::kHeight};
    if (!m_pWnd->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW)), "", WS_CHILD | WS_VISIBLE,
                          at, &m_Frame, 0)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】the own info window could not be made");
        // Dropping the object whose window failed makes Window() give null and Refresh return
        // early.
        m_pWnd.reset();
        return false;
    }
    // Over the table, which is drawn on the frame itself.
    m_pWnd->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    m_Shown = Current();
    return true;
}

FrameMyInfo::Shown FrameMyInfo::Current()
{
    Shown now;
    if (const CMahJongPlayer* own = OwnPlayer()) {
        now.player = true;
        now.moodId = own->GetMoodId();
        // The cast makes the top bit the sign, so a state of 0x80000000 counts as negative.
        now.negativeState = static_cast<std::int32_t>(own->GetState()) < 0;
    }
    return now;
}

void FrameMyInfo::Refresh()
{
    if (!m_pWnd || m_pWnd->GetSafeHwnd() == nullptr)
        return;
    const Shown now = Current();
    if (now != m_Shown) {
        m_Shown = now;
        m_pWnd->Invalidate(FALSE);
    }
}

const CMahJongPlayer* FrameMyInfo::OwnPlayer()
{
    return m_Frame.CurrentOwnPlayer();
}

void FrameMyInfo::ClickMoodAtScreen(int x, int y)
{
    m_Frame.SeatTips().ClickMoodAtScreen(x, y);
    // The mood dialog has closed by now and a new mood is already in the own record, so the panel
    // follows at once.
    Refresh();
}

void FrameMyInfo::ShowUserTipAtScreen(int x, int y)
{
    m_Frame.SeatTips().ShowUserTipAtScreen(x, y);
}

} // namespace kel
