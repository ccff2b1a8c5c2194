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
    m_ShopHost.SetFloraQuery([this](int& value, std::string& name) {
        CMahJongObj* obj = GetGameObject();
        // A spectator of seat s has the seat value s + 4.
        const CMahJongPlayer* player = obj != nullptr ? obj->GetPlayer(QVGetStartParams().m_nSeat % 4) : nullptr;
        if (player == nullptr)
            return false;
        // The player record keeps no flower kind or health yet: the page
        // hears the first kind with no health.
        value = 0;
        name = GetPropName(0);
        return true;
    });
    TheExternalDispatch().SetHandler(&m_ShopHost);
}

void CMainFrame::DestroyShopHost()
{
    if (TheExternalDispatch().GetHandler() == &m_ShopHost)
        TheExternalDispatch().SetHandler(nullptr);
    m_ShopHost.Close();
}
