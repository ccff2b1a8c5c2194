// The seat buttons: over each view of the table a group of three for an
// empty seat (the theme's no-avatar rectangles) and one for a taken seat
// (its avatar rectangles), each kick, sit and watch, 37 x 21 pixels, one
// under the other. They share their command ids across the views, so a
// click first makes its view the seat the command acts on.
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"

#include <cstdio>

#include "client/win32/TableWindow.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/log/LogFile.h"

namespace {

constexpr int kSeatButtonWidth = 37;
constexpr int kSeatButtonHeight = 21;
constexpr int kSeatButtonLeft = 4;
constexpr int kSeatButtonGap = 3;
constexpr int kSeatButtonFrames = 4;
constexpr UINT kSeatButtonBlinkMs = 250;
constexpr UINT kSeatButtonIds[3] = {kCmdKickSeat, kCmdSitSeat, kCmdWatchSeat};
constexpr int kEmptySeatGroup = 0;
constexpr int kPlayerGroup = 1;

}  // namespace

void CMainFrame::CreateSeatButtons()
{
    CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr;
    if (theme == nullptr)
        return;
    // The seat records the connection left: never more views than the table has.
    const int seats = KelmoraApp()->m_nSeatCount < 4 ? KelmoraApp()->m_nSeatCount : 4;
    const auto& avatars = theme->Layout().m_SAvatarPosInfo;
    for (int g = 0; g < 2; ++g) {
        for (int v = 0; v < seats; ++v) {
            const kel::QVRect& r = g == kEmptySeatGroup ? avatars.rcNoWnd[v] : avatars.rcHasWnd[v];
            for (int i = 0; i < 3; ++i) {
                const int top = r.top + kSeatButtonGap + i * (kSeatButtonHeight + kSeatButtonGap);
                const RECT rect{r.left + kSeatButtonLeft, top, r.left + kSeatButtonLeft + kSeatButtonWidth,
                                top + kSeatButtonHeight};
                CSkinButton& button = SeatButton(g, v, i);
                if (!button.Create("", WS_CHILD | BS_OWNERDRAW, rect, this, kSeatButtonIds[i])) {
                    CLogFile::Log(nullptr, "【CMainFrame::CreateSeatButtons】seat button %d of view %d could not be created",
                                  i, v);
                    continue;
                }
                char name[32];
                std::snprintf(name, sizeof name, "seatbutton%d.bmp", i);
                if (HBITMAP strip = theme->GetBitmap(name))
                    button.SetSkin(strip, kSeatButtonFrames, 0, kSeatButtonBlinkMs);
            }
        }
    }
}

void CMainFrame::ApplySeatButtons()
{
    for (int v = 0; v < 4; ++v) {
        const Seats::ViewButtons& shown = m_Seats.buttons[std::size_t(v)];
        for (int g = 0; g < 2; ++g) {
            const bool on = (g == kEmptySeatGroup && shown.group == Seats::SeatGroup::EmptySeat) ||
                            (g == kPlayerGroup && shown.group == Seats::SeatGroup::Player);
            for (int i = 0; i < 3; ++i) {
                CSkinButton& button = SeatButton(g, v, i);
                if (button.GetSafeHwnd() == nullptr)
                    continue;
                button.EnableWindow(on && shown.enabled[std::size_t(i)] ? TRUE : FALSE);
                button.ShowWindow(on ? SW_SHOW : SW_HIDE);
            }
        }
    }
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<short>(LOWORD(wParam)) == kCmdRefreshChatUsers) {
        RefreshChatUsers();
        return TRUE;
    }
    TakeSeatButtonClick(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
    return CFrameWnd::OnCommand(wParam, lParam);
}

bool CMainFrame::TakeSeatButtonClick(UINT id, HWND wnd)
{
    if ((id != kCmdKickSeat && id != kCmdSitSeat && id != kCmdWatchSeat) || wnd == nullptr)
        return false;
    for (int g = 0; g < 2; ++g) {
        for (int v = 0; v < 4; ++v) {
            for (int i = 0; i < 3; ++i) {
                if (SeatButton(g, v, i).GetSafeHwnd() == wnd) {
                    m_Seats.contextSeat = v;
                    return true;
                }
            }
        }
    }
    return false;
}
