// The shop dialog with our browser stand-in: the home page shows, the
// hidden page browser signs on and is redirected to the requested page,
// takes the home page's place once its top document is complete and tells
// the page the flower health; a page asking for it gets seven reports; the
// close button (clicked for real) hides the shop.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <exdisp.h>

#include "standins/KelBrowser/BrowserStandinIds.h"
#include "tests/support/win32/InprocServer.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"
#include "ui/win32/CustomControlSite.h"
#include "ui/win32/DlgShop.h"
#include "ui/win32/ExternalDispatch.h"

#include <string>

namespace {

namespace ids = kel::browser_standin;

// Supplies fixed addresses, user, ticket and flower health, so the tests can compare whole
// navigation and script logs as exact text.
class FakeShopSource : public kel::ShopSource {
public:
    bool m_bHasPlayer = true;
    std::string ShopHomeUrl() override { return "http://shop.example/index.html"; }
    std::string SignOnHost() override { return "passport.example"; }
    std::string FillLoginUrl(const std::string& url) override
    {
        // The lengths 10 and 8 are those of "%UserName%" and "%Ticket%". Both marks must be in the
        // address: a failed find gives npos, and replace then throws std::out_of_range.
        std::string out = url;
        out.replace(out.find("%UserName%"), 10, "alice");
        out.replace(out.find("%Ticket%"), 8, "T1");
        return out;
    }
    bool OwnFloraHealth(int& value, std::string& name) override
    {
        // The outputs are filled even when the result is false, so the test without a player shows
        // that the result alone holds the report back.
        value = 42;
        name = "玫瑰";
        return m_bHasPlayer;
    }
};

// Passes the page's request for flower health back to the dialog, closing the loop from script
// call to report. It keeps only a reference, so the shop must outlive it.
class AskingPage : public kel::ExternalCallHandler {
public:
    explicit AskingPage(CDlgShop& shop) : m_Shop(shop) {}
    void OnShopItemReport(const char*, int, int, int, int) override {}
    void OnFloraHealthRequest() override { m_Shop.OnPageAsksFloraHealth(); }

private:
    CDlgShop& m_Shop;
};

std::string Text(CWebBrowser2& browser, DISPID id)
{
    CString text;
    browser.GetProperty(id, VT_BSTR, &text);
    return text.GetString();
}

// Each search resumes one character past the last hit, so a log with the same line twice gives 2.
int Count(const std::string& text, const std::string& line)
{
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

struct DlgShopTest : ::testing::Test {
    kel::test::InprocServer server{"KelBrowser.dll", CLSID_WebBrowser};
    CCustomOccManager manager;
    FakeShopSource source;

    void SetUp() override
    {
        ASSERT_TRUE(server.Registered());
        // The container manager has to be in place before a dialog creates its browser controls.
        AfxEnableControlContainer(&manager);
    }
    void TearDown() override
    {
        TheExternalDispatch().SetHandler(nullptr);
        AfxEnableControlContainer(nullptr);
    }
};

TEST_F(DlgShopTest, SignsOnSwapsOnceAndReportsFlowerHealth)
{
    CDlgShop shop(source);
    ASSERT_TRUE(shop.Create(kDlgShopTemplate, nullptr));
    CRect window;
    shop.GetWindowRect(&window);
    EXPECT_EQ(650, window.Width());
    EXPECT_EQ(625, window.Height());
    EXPECT_EQ("http://shop.example/index.html\n", Text(shop.ShopBrowser(), ids::kNavigations));
    EXPECT_TRUE(shop.ShopBrowser().IsWindowVisible() || !shop.IsWindowVisible());
    // The style bit is tested because IsWindowVisible is false for every child while the shop
    // itself is hidden.
    EXPECT_EQ(0, shop.PageBrowser().GetStyle() & WS_VISIBLE);

    // Navigate comes first because the sign-on address carries the requested page as its
    // returnurl.
    shop.Navigate("http://shop.example/gift.html");
    shop.BuildLoginUrl();
    shop.ShowWindow(SW_SHOWNA);
    const std::string signOn = "https://passport.example/loginfromdt.do?username=alice&tickettemp=T1"
                               "&returnurl=http://shop.example/gift.html";
    EXPECT_EQ("http://shop.example/gift.html\n" + signOn + "\n", Text(shop.PageBrowser(), ids::kNavigations));
    ASSERT_TRUE(kel::test::PumpUntil([&] { return shop.IsPageShown() != FALSE; }));
    EXPECT_NE(0, shop.PageBrowser().GetStyle() & WS_VISIBLE);
    EXPECT_EQ(0, shop.ShopBrowser().GetStyle() & WS_VISIBLE);
    // Extra pumping gives a repeated report time to show up; the log must still hold exactly one
    // line.
    kel::test::PumpFor(100);
    EXPECT_EQ("SendFloraHealth(42 [玫瑰])\n", Text(shop.PageBrowser(), ids::kScriptCalls));

    // The page asks: one report now, six more 500 ms apart.
    AskingPage page(shop);
    TheExternalDispatch().SetHandler(&page);
    VARIANT name;
    name.vt = VT_BSTR;
    name.bstrVal = ::SysAllocString(L"CB_GetFloraHealth");
    DISPPARAMS params{&name, nullptr, 1, 0};
    VARIANT result;
    ::VariantInit(&result);
    ASSERT_EQ(S_OK, shop.PageBrowser().m_pCtrlSite->m_DispDriver.m_lpDispatch->Invoke(
                        ids::kCallExternal, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr));
    ::VariantClear(&name);
    EXPECT_EQ(2, Count(Text(shop.PageBrowser(), ids::kScriptCalls), "SendFloraHealth(42 [玫瑰])"));
    // Six reports 500 ms apart take 3000 ms. The longer wait allows for slow timers and would also
    // reveal a seventh, so the total must stop at 2 + 6 = 8.
    kel::test::PumpFor(4200);
    EXPECT_EQ(8, Count(Text(shop.PageBrowser(), ids::kScriptCalls), "SendFloraHealth(42 [玫瑰])"));

    // The close button hides the shop.
    shop.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    kel::test::PumpFor(100);
    // These are screen coordinates; they hit the button near the right edge of the 650 px window
    // only because the shop was just moved to (0, 0).
    kel::test::ClickAt(633, 13);
    ASSERT_TRUE(kel::test::PumpUntil([&] { return !shop.IsWindowVisible(); }));
    shop.DestroyWindow();
}

TEST_F(DlgShopTest, NoPlayerRecordNoReport)
{
    source.m_bHasPlayer = false;
    CDlgShop shop(source);
    ASSERT_TRUE(shop.Create(kDlgShopTemplate, nullptr));
    shop.Navigate("http://shop.example/props.html");
    // The page still takes the home page's place without a player record; only the report is left
    // out.
    ASSERT_TRUE(kel::test::PumpUntil([&] { return shop.IsPageShown() != FALSE; }));
    EXPECT_EQ("", Text(shop.PageBrowser(), ids::kScriptCalls));
    shop.DestroyWindow();
}

} // namespace
