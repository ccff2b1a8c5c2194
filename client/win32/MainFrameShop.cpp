// The frame's shop: window.external's calls from the shop pages reach the
// frame's shop host while the frame exists.
#include "client/win32/MainFrame.h"

#include "client/SeatTips.h"
#include "platform/integration/win32/QVLangRsc.h"
#include "platform/log/LogFile.h"
#include "platform/util/QVStartParams.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "ui/win32/ExternalDispatch.h"
#include "windows/win32/GiftPropPopup.h"

#include <cstring>

namespace {

// The gift and prop menu's size; it opens with its corner at the point.
constexpr int kItemWndWidth = 64;
constexpr int kItemWndHeight = 50;

}  // namespace

void CMainFrame::OpenShop(const char* url)
{
    m_ShopHost.OpenShop(url);
}

// The callbacks are set before the host becomes the dispatch's handler, so a page's first call
// finds them in place. They capture this, so DestroyShopHost must run while the frame still
// exists.
void CMainFrame::CreateShopHost()
{
    m_ShopHost.SetFloraQuery([this](int& value, std::string& name) { return OwnFloraHealth(value, name); });
    // The shop page's report of a gift, prop or emote package used.
    m_ShopHost.SetItemReport([this](const char* name, int type, int id, int count, int price) {
        OnShopItemReport(name, std::uint32_t(type), std::uint32_t(id), std::uint32_t(count), std::uint32_t(price));
    });
    TheExternalDispatch().SetHandler(&m_ShopHost);
}

// On false, when there is no game or no player, value and name are left untouched, so callers must
// test the result before using them.
bool CMainFrame::OwnFloraHealth(int& value, std::string& name) const
{
    const CMahJongPlayer* player = ShopPlayer();
    if (player == nullptr)
        return false;
    value = player->GetFlowerHealth();
    name = GetPropName(player->GetFlowerKind());
    return true;
}

// Uses the seat in the start parameters, which OnSeatChanged keeps current: 6, a spectator of seat
// 2, gives player 2.
CMahJongPlayer* CMainFrame::ShopPlayer() const
{
    CMahJongObj* obj = CurrentGameObject();
    // A spectator of seat s has the seat value s + 4.
    return obj != nullptr ? obj->GetPlayer(QVGetStartParams().m_nSeat % 4) : nullptr;
}

void CMainFrame::TellShopOfFlora(int value, const char* name)
{
    CDlgShop* shop = m_ShopHost.Shop();
    if (shop != nullptr && shop->GetSafeHwnd() != nullptr)
        shop->SendFloraHealth(value, name);
}

// With no own player the page is told nothing, rather than a health of 0.
void CMainFrame::TellShopOfOwnFlora()
{
    int value = 0;
    std::string name;
    if (OwnFloraHealth(value, name))
        TellShopOfFlora(value, name.c_str());
}

void CMainFrame::DestroyShopHost()
{
    // The handler is removed only if it is still this frame's host, so another one set since then
    // stays. It goes before Close, so page calls made during closing no longer reach the host.
    if (TheExternalDispatch().GetHandler() == &m_ShopHost)
        TheExternalDispatch().SetHandler(nullptr);
    m_ShopHost.Close();
}

void CMainFrame::LoadBuyUrls()
{
    m_strBuyUrl = QVGetLangRscIni("ShopHost").c_str();
    m_strBuyCfUrl = kel::ShopHost::PageAddress("/getcf.html").c_str();
    // A missing host is logged and not treated as an error; the purchase address simply stays
    // empty.
    if (m_strBuyCfUrl.IsEmpty())
        CLogFile::Log(nullptr, "【CMainFrame::LoadBuyUrls】no shop host is configured: no purchase page");
}

// Takes a table seat, not a view; OnSeatMouse has already translated it. The name goes out only
// while the shop window is visible, so a click on a plate otherwise has no effect here.
void CMainFrame::PassNameToShop(std::int32_t seat)
{
    CDlgShop* shop = m_ShopHost.Shop();
    if (shop == nullptr || shop->GetSafeHwnd() == nullptr || !shop->IsWindowVisible())
        return;
    CMahJongObj* obj = CurrentGameObject();
    const CMahJongPlayer* player = obj != nullptr ? obj->GetPlayer(seat) : nullptr;
    if (player == nullptr)
        return;
    // The length is capped at 20 bytes because the name may fill its field without a terminator.
    const std::string name(player->GetUserName(), ::strnlen(player->GetUserName(), 20));
    if (!name.empty())
        shop->OnPlayerName(name.c_str());
}

void CMainFrame::ShowItemWnd(int x, int y)
{
    // The menu is kept between uses and built again if its window has been destroyed while the
    // object remained.
    if (!m_pItemWnd || m_pItemWnd->GetSafeHwnd() == nullptr) {
        m_pItemWnd = std::make_unique<CGiftPropPopup>();
        if (!m_pItemWnd->Create(this, 0, 0, kItemWndWidth, kItemWndHeight)) {
            CLogFile::Log(nullptr, "【CMainFrame::ShowItemWnd】the gift and prop menu could not be created");
            // Dropping the object after a failed creation lets the next right click start afresh.
            m_pItemWnd.reset();
            return;
        }
    }
    // Mouse messages give client coordinates, while the menu is placed in screen coordinates.
    POINT at{x, y};
    ::ClientToScreen(GetSafeHwnd(), &at);
    // SWP_NOACTIVATE shows the menu without taking the activation from the frame.
    m_pItemWnd->SetWindowPos(&CWnd::wndTop, at.x, at.y, kItemWndWidth, kItemWndHeight,
                             SWP_NOACTIVATE | SWP_SHOWWINDOW);
}
