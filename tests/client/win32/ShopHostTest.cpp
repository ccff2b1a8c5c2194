// The frame's shop host with our browser stand-in: the first opening makes
// the shop and signs on to the requested page, a second one with an empty
// address only shows it again, and a page asking window.external for the
// flower health gets its report.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <exdisp.h>

#include "client/win32/ShopHost.h"
#include "standins/KelBrowser/BrowserStandinIds.h"
#include "tests/support/win32/InprocServer.h"
#include "tests/support/win32/MessagePump.h"
#include "ui/win32/CustomControlSite.h"

#include <string>

namespace {

// The test hosts the browser control in an MFC container and judges the shop by what the control
// recorded, read back as text properties. The container manager is enabled before the host exists
// and disabled after the inner block has destroyed it. MFC expects the module to have one CWinApp
// object, which this is.
CWinApp g_app;
namespace ids = kel::browser_standin;

std::string Text(CWebBrowser2& browser, DISPID id)
{
    CString text;
    browser.GetProperty(id, VT_BSTR, &text);
    return text.GetString();
}

TEST(ShopHost, OpensOnceSignsOnAndAnswersThePage)
{
    kel::test::InprocServer server("KelBrowser.dll", CLSID_WebBrowser);
    ASSERT_TRUE(server.Registered());
    CCustomOccManager manager;
    AfxEnableControlContainer(&manager);
    {
        kel::ShopHost host;
        // These two values come back in the report as "3 [兰花]".
        host.SetFloraQuery([](int& value, std::string& name) {
            value = 3;
            name = "兰花";
            return true;
        });
        TheExternalDispatch().SetHandler(&host);
        host.OpenShop("http://shop.example/gift.html");
        CDlgShop* shop = host.Shop();
        ASSERT_NE(nullptr, shop);
        EXPECT_TRUE(shop->IsWindowVisible());
        const std::string navigations = Text(shop->PageBrowser(), ids::kNavigations);
        // Position 0 means the log begins with the requested page, followed at once by the sign-on
        // address.
        EXPECT_EQ(0u, navigations.find("http://shop.example/gift.html\nhttps://passport.quorvane.com/loginfromdt.do?"))
            << navigations;
        // The page is shown only as messages are handled, so the test has to pump them while it
        // waits.
        ASSERT_TRUE(kel::test::PumpUntil([&] { return shop->IsPageShown() != FALSE; }));

        shop->ShowWindow(SW_HIDE);
        host.OpenShop("");
        EXPECT_EQ(shop, host.Shop());
        EXPECT_TRUE(shop->IsWindowVisible());
        // An unchanged log proves that the empty address caused no further navigation.
        EXPECT_EQ(navigations, Text(shop->PageBrowser(), ids::kNavigations));

        VARIANT name;
        name.vt = VT_BSTR;
        name.bstrVal = ::SysAllocString(L"CB_GetFloraHealth");
        // One positional argument and no named ones.
        DISPPARAMS params{&name, nullptr, 1, 0};
        VARIANT result;
        ::VariantInit(&result);
        shop->PageBrowser().m_pCtrlSite->m_DispDriver.m_lpDispatch->Invoke(ids::kCallExternal, IID_NULL, 0,
                                                                         DISPATCH_METHOD, &params, &result, nullptr,
                                                                         nullptr);
        ::VariantClear(&name);
        EXPECT_EQ("SendFloraHealth(3 [兰花])\nSendFloraHealth(3 [兰花])\n", Text(shop->PageBrowser(), ids::kScriptCalls));
        // The dispatch object outlives this block, so its pointer to host is cleared before host
        // is destroyed.
        TheExternalDispatch().SetHandler(nullptr);
    }
    AfxEnableControlContainer(nullptr);
}

} // namespace
