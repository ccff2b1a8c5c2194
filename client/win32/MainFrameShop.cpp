// The frame's shop: window.external's calls from the shop pages reach the
// frame's shop host while the frame exists.
#include "client/win32/MainFrame.h"

#include "client/SeatTips.h"
#include "platform/util/QVStartParams.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "ui/win32/ExternalDispatch.h"

void CMainFrame::OpenShop(const char* url)
{
    m_ShopHost.OpenShop(url);
}

void CMainFrame::CreateShopHost()
{
    m_ShopHost.SetFloraQuery([this](int& value, std::string& name) { return OwnFloraHealth(value, name); });
    // The shop page's report of a gift, prop or emote package used.
    m_ShopHost.SetItemReport([this](const char* name, int type, int id, int count, int price) {
        OnShopItemReport(name, std::uint32_t(type), std::uint32_t(id), std::uint32_t(count), std::uint32_t(price));
    });
    TheExternalDispatch().SetHandler(&m_ShopHost);
}

bool CMainFrame::OwnFloraHealth(int& value, std::string& name) const
{
    const CMahJongPlayer* player = ShopPlayer();
    if (player == nullptr)
        return false;
    value = player->GetFlowerHealth();
    name = GetPropName(player->GetFlowerKind());
    return true;
}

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

void CMainFrame::TellShopOfOwnFlora()
{
    int value = 0;
    std::string name;
    if (OwnFloraHealth(value, name))
        TellShopOfFlora(value, name.c_str());
}

void CMainFrame::DestroyShopHost()
{
    if (TheExternalDispatch().GetHandler() == &m_ShopHost)
        TheExternalDispatch().SetHandler(nullptr);
    m_ShopHost.Close();
}
