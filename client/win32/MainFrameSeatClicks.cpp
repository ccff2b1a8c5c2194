// Clicks on the seats' plates: the seat's user name for the shop, the gift
// page from a player's name, the gift and prop menu from a right click on
// an occupied seat, and the hand cursor over the players' names.
#include "client/win32/MainFrame.h"
#include "client/win32/FrameGifts.h"

#include "client/win32/KelmoraApp.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/log/LogFile.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "windows/win32/GiftPropPopup.h"

namespace {

constexpr const char* kGiftPage = "/gift.html";

}  // namespace

// Collects the click areas by view and fills seatOfView with the table seat behind each view, or
// -1 where no player sits. Without a table or game object the caller still gets usable values: no
// view is occupied and the seats stay -1.
kel::SeatClickAreas CMainFrame::SeatClickAreasNow(std::int32_t seatOfView[4]) const
{
    kel::SeatClickAreas areas;
    // Filled before the first return, since callers index the array even when there is no table.
    for (int v = 0; v < 4; ++v)
        seatOfView[v] = -1;
    if (m_pTable == nullptr)
        return areas;
    for (int v = 0; v < 4; ++v) {
        // The table's plates stand in for a theme that gives no areas.
        areas.seat[v] = m_pTable->Layout().namePlate[v];
        areas.name[v] = areas.seat[v];
    }
    if (CThemeResource* theme = m_pTable->Theme()) {
        for (int v = 0; v < 4; ++v) {
            areas.seat[v] = theme->Layout().rcSeatArea[v];
            areas.name[v] = theme->Layout().rcNameArea[v];
        }
    }
    CMahjongClientObj* obj = m_pTable->GameObject();
    if (obj == nullptr)
        return areas;
    for (std::int32_t s = 0; s < obj->GetPlayerCount() && s < 4; ++s) {
        const CMahjongClientPlayer* p = obj->GetClientPlayer(s);
        if (p == nullptr)
            continue;
        // Areas are indexed by view while players are indexed by seat; the mask keeps the view
        // within the four entries.
        const std::int32_t v = p->GetOrientation() & 3;
        seatOfView[v] = s;
        areas.occupied[v] = true;
        areas.named[v] = p->HasInfo() && p->GetUserName()[0] != '\0';
    }
    return areas;
}

// The areas are worked out afresh for each message, while m_SeatClicks lives on between them so
// that a release can be judged together with its press.
void CMainFrame::OnSeatMouse(UINT message, int x, int y)
{
    std::int32_t seatOfView[4];
    const kel::SeatClickAreas areas = SeatClickAreasNow(seatOfView);
    switch (message) {
    case WM_LBUTTONDOWN:
        m_SeatClicks.LeftDown(areas, x, y);
        HideItemWnd();
        break;
    case WM_LBUTTONUP: {
        const kel::SeatRelease release = m_SeatClicks.LeftUp(areas, x, y);
        // The two results are tested separately, so one release can both pass a name to the shop
        // and open the gift page.
        if (release.seatView >= 0 && seatOfView[release.seatView] >= 0)
            PassNameToShop(seatOfView[release.seatView]);
        if (release.nameView >= 0) {
            CLogFile::Log(nullptr, "【CMainFrame】the name of view %d clicked", int(release.nameView));
            if (KelmoraApp()->m_bWatcher != 0)
                PromptShopInGame();
            else
                OpenShop(kGiftPage);
        }
        break;
    }
    case WM_RBUTTONDOWN:
        // A right press that the tracker does not take closes the menu; one that it takes leaves
        // the menu for the release to place.
        if (!m_SeatClicks.RightDown(areas, x, y))
            HideItemWnd();
        break;
    case WM_RBUTTONUP:
        if (m_SeatClicks.RightUp(areas, x, y) >= 0)
            ShowItemWnd(x, y);
        break;
    default:
        break;
    }
}

// Returns true when the hand cursor has been set, so the caller can leave the default cursor
// alone.
bool CMainFrame::SetNameCursor()
{
    POINT at{};
    ::GetCursorPos(&at);
    ::ScreenToClient(GetSafeHwnd(), &at);
    std::int32_t seatOfView[4];
    // The seats are not needed here; the array is there because SeatClickAreasNow fills it.
    const std::int32_t view = kel::SeatClickTracker::NameAt(SeatClickAreasNow(seatOfView), at.x, at.y);
    // Remembering the last view limits the log to changes, as this can run with every mouse move.
    if (view != m_nHandNameView) {
        m_nHandNameView = view;
        if (view >= 0)
            CLogFile::Log(nullptr, "【CMainFrame】the hand cursor over the name of view %d", int(view));
    }
    if (view < 0)
        return false;
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return true;
}

void CMainFrame::HideItemWnd()
{
    Gifts().HideItemWnd();
}
