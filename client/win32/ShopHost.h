// The frame's shop: the shop dialog made on first use and shown again on
// later requests, the deployment's shop addresses, and window.external's
// calls from the shop's pages.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/win32/DlgShop.h"
#include "ui/win32/ExternalDispatch.h"

namespace kel {

class ShopHost : public ShopSource, public ExternalCallHandler {
public:
    // The own seat's flower health, or false without a player record.
    using FloraQuery = std::function<bool(int& value, std::string& name)>;
    using ItemReport = std::function<void(const char* name, int type, int id, int count, int price)>;

    ShopHost();
    ~ShopHost() override;
    ShopHost(const ShopHost&) = delete;
    ShopHost& operator=(const ShopHost&) = delete;

    void SetFloraQuery(FloraQuery query) { m_FloraQuery = std::move(query); }
    void SetItemReport(ItemReport report) { m_ItemReport = std::move(report); }

    // Makes the shop on first use (signing on), opens `url` when it is not
    // empty, and shows the shop. A path ("/gift.html") opens on the
    // configured shop host; without one the page is refused and logged.
    void OpenShop(const char* url);
    // The whole address `OpenShop` opens for `url`; empty when it is a path
    // and no shop host is configured.
    static std::string PageAddress(const char* url);
    void Close();
    CDlgShop* Shop() const { return m_pShop.get(); }

    // ShopSource
    std::string ShopHomeUrl() override;
    std::string SignOnHost() override;
    std::string FillLoginUrl(const std::string& url) override;
    bool OwnFloraHealth(int& value, std::string& name) override;

    // ExternalCallHandler
    void OnShopItemReport(const char* name, int type, int id, int count, int price) override;
    void OnFloraHealthRequest() override;

private:
    std::unique_ptr<CDlgShop> m_pShop;
    FloraQuery m_FloraQuery;
    ItemReport m_ItemReport;
};

} // namespace kel
