/*
 * Runs the shop dialog for the frame and answers its questions about addresses, sign-on and flower
 * health. OpenShop settles the page address, makes the dialog if there is no live one, navigates
 * and shows it. Calls from the shop's pages are passed to the callbacks set by the frame, or back
 * to the dialog.
 */
#include "client/win32/ShopHost.h"

#include "client/win32/KelmoraApp.h"
#include "platform/integration/win32/QVLangRsc.h"
#include "platform/log/LogFile.h"
#include "ui/ShopUrls.h"

namespace kel {

namespace {

// The deployment's shop and sign-on addresses, unless the platform's
// LangRsc.ini names others under [URL].
constexpr const char* kDefaultShopHome = "http://shop.quorvane.com/index.html";
constexpr const char* kDefaultSignOnHost = "passport.quorvane.com";

// An empty setting counts the same as a missing one: both give the fallback.
std::string Configured(const char* key, const char* fallback)
{
    const std::string value = QVGetLangRscIni(key);
    return value.empty() ? fallback : value;
}

// The host in front of the shop's pages ("/gift.html", "/props.html",
// "/brow.html"): LangRsc.ini's [URL] "ShopHost". It has no built-in value,
// since the pages live wherever the deployment puts its shop.
constexpr const char* kShopHostKey = "ShopHost";

} // namespace

ShopHost::ShopHost() = default;

ShopHost::~ShopHost()
{
    // Closing here ends the dialog while the callbacks still exist. As m_pShop is declared before
    // them, member destruction alone would end it after they were gone.
    Close();
}

void ShopHost::OpenShop(const char* url)
{
    std::string address;
    if (url != nullptr && url[0] != '\0') {
        address = PageAddress(url);
        // Refused before the dialog is touched, so an unconfigured host neither creates a window
        // nor brings up one already made.
        if (address.empty()) {
            CLogFile::Log(nullptr, "[ShopHost] no shop host is configured ([URL] %s): page %s not opened",
                          kShopHostKey, url);
            return;
        }
    }
    bool created = false;
    // The object can outlive its window, so the handle is tested too, and a dialog whose window is
    // gone is replaced by a new one.
    if (!m_pShop || m_pShop->GetSafeHwnd() == nullptr) {
        m_pShop = std::make_unique<CDlgShop>(*this);
        if (!m_pShop->Create(kDlgShopTemplate, nullptr)) {
            CLogFile::Log(nullptr, "[ShopHost] the shop dialog could not be made");
            m_pShop.reset();
            return;
        }
        created = true;
    }
    // Without a page, a dialog that already exists is simply shown again with what it held.
    if (!address.empty())
        m_pShop->Navigate(address.c_str());
    // Only a newly made dialog gets its login address built, after any page has been opened; one
    // that is still alive is not put through it again.
    if (created)
        m_pShop->BuildLoginUrl();
    m_pShop->ShowWindow(SW_SHOW);
}

void ShopHost::Close()
{
    if (m_pShop && m_pShop->GetSafeHwnd() != nullptr)
        m_pShop->DestroyWindow();
    m_pShop.reset();
}

std::string ShopHost::PageAddress(const char* url)
{
    return ShopPageUrl(QVGetLangRscIni(kShopHostKey), url);
}

std::string ShopHost::ShopHomeUrl()
{
    return Configured("Shop", kDefaultShopHome);
}

std::string ShopHost::SignOnHost()
{
    return Configured("SignOn", kDefaultSignOnHost);
}

std::string ShopHost::FillLoginUrl(const std::string& url)
{
    auto* app = dynamic_cast<CKelmoraApp*>(AfxGetApp());
    // The cast gives null when there is no application object or it is of another type, and the
    // address then goes back unfilled.
    return app != nullptr ? std::string(app->MakeLoginUrl(url.c_str()).GetString()) : url;
}

bool ShopHost::OwnFloraHealth(int& value, std::string& name)
{
    // With no query set this is false, and value and name are left as they were.
    return m_FloraQuery && m_FloraQuery(value, name);
}

void ShopHost::OnShopItemReport(const char* name, int type, int id, int count, int price)
{
    if (m_ItemReport)
        m_ItemReport(name, type, id, count, price);
    else
        CLogFile::Log(nullptr, "[ShopHost] item report %s (%d, %d, %d, %d) not taken", name, type, id, count, price);
}

void ShopHost::OnFloraHealthRequest()
{
    if (m_pShop && m_pShop->GetSafeHwnd() != nullptr)
        m_pShop->OnPageAsksFloraHealth();
}

} // namespace kel
