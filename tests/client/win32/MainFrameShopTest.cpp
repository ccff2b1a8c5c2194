// The frame's shop with the browser stand-in: the shown shop page hears the
// own seat's flora notices, and no other seat's; an item window's shop page
// opens on the configured shop host, and not at all without one.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <exdisp.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/win32/KelmoraApp.h"
#include "client/win32/FrameGifts.h"
#include "client/win32/FrameSeatTips.h"
#include "client/win32/MainFrame.h"
#include "client/win32/ShopHost.h"
#include "platform/util/QVStartParams.h"
#include "rules/MahJongObj.h"
#include "rules/RuleRecords.h"
#include "standins/KelBrowser/BrowserStandinIds.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/InprocServer.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/ShareValueScope.h"
#include "ui/win32/CustomControlSite.h"
#include "windows/win32/ItemHooks.h"

namespace {

CKelmoraApp g_app;
namespace ids = kel::browser_standin;

std::string ScriptCalls(CDlgShop& shop)
{
    CString text;
    shop.PageBrowser().GetProperty(ids::kScriptCalls, VT_BSTR, &text);
    return text.GetString();
}

// 0x35167: seat, level, health, maximum, the shop page's text, animate.
void DeliverFlora(CMainFrame& frame, std::uint32_t seat, std::uint32_t health, const char* text)
{
    // Zero-filled, so the animate flag at byte 36 stays 0 and the text keeps its terminator. The
    // copy below checks no length: a text has to stay under the 20 bytes between offsets 16 and
    // 36.
    std::vector<std::uint8_t> body(40, 0);
    const std::uint32_t words[] = {seat, 6, health, 100};
    std::memcpy(body.data(), words, sizeof words);
    std::memcpy(body.data() + 16, text, std::strlen(text));
    QVMsgFramePtr f = QVMsgFrame::Make(0x35167, 0, body.data(), body.size());
    ASSERT_TRUE(f);
    frame.SeatTips().OnFloraInfo(f.get());
}

TEST(MainFrameShop, TheShownPageHearsTheOwnSeatsFloraNotices)
{
    kel::test::InprocServer server("KelBrowser.dll", CLSID_WebBrowser);
    ASSERT_TRUE(server.Registered());
    CCustomOccManager manager;
    // The manager lives on this stack, so the inner block ends the frame and its shop before
    // container support is switched off at the end of the test.
    AfxEnableControlContainer(&manager);
    {
        CMainFrame frame;
        auto* obj = new CMahJongObj();
        MahJongInitParam param{};
        param.playerCount = 4;
        obj->InitInstance(&param);
        frame.SetGameObject(obj);
        // The start parameters, not the application object, make seat 2 the own seat here.
        QVGetStartParams().m_nSeat = 2;

        // Before the shop exists a notice goes nowhere.
        DeliverFlora(frame, 2, 11, "early");
        frame.OpenShop("http://shop.example/gift.html");
        CDlgShop* shop = frame.Gifts().Shop().Shop();
        ASSERT_NE(nullptr, shop);
        // The page comes up through window messages, so they are pumped until it is shown; a
        // notice sent sooner would not test a shown page.
        ASSERT_TRUE(kel::test::PumpUntil([&] { return shop->IsPageShown() != FALSE; }));
        const std::string before = ScriptCalls(*shop);
        EXPECT_EQ(std::string::npos, before.find("early")) << before;

        DeliverFlora(frame, 1, 5, "other");
        DeliverFlora(frame, 2, 42, "花朵2级");
        // One comparison covers both notices: seat 1's must add nothing and seat 2's exactly one
        // line, with health 42 and its text.
        EXPECT_EQ(before + "SendFloraHealth(42 [花朵2级])\n", ScriptCalls(*shop));
        frame.Gifts().Shop().Close();
        frame.SetGameObject(nullptr);
    }
    AfxEnableControlContainer(nullptr);
}

TEST(MainFrameShop, AnItemWindowsPageOpensOnTheConfiguredShopHost)
{
    kel::test::InprocServer server("KelBrowser.dll", CLSID_WebBrowser);
    ASSERT_TRUE(server.Registered());
    CCustomOccManager manager;
    AfxEnableControlContainer(&manager);
    const kel::test::ScratchFolder bare("shop_host_none");
    const kel::test::ScratchFolder share("shop_host");
    // This file has a Shop entry but no ShopHost, so the refusal below also shows that Shop is no
    // substitute.
    ASSERT_TRUE(bare.Write("LangRsc.ini", "[URL]\r\nShop=http://shop.example/\r\n"));
    ASSERT_TRUE(share.Write("LangRsc.ini", "[URL]\r\nShopHost=http://shop.example/kel/\r\n"));
    {
        CMainFrame frame;
        frame.Gifts().State();  // hands the item windows their hooks
        const auto& openShop = kel::ItemWindowHooks().openShop;
        ASSERT_TRUE(openShop);
        {
            // No shop host configured: the page is refused, no shop is made.
            const kel::test::CShareValueScope sharePath("Path", bare.Path());
            openShop("/gift.html");
            EXPECT_EQ(nullptr, frame.Gifts().Shop().Shop());
        }
        // The first Path scope has ended with its block, so the two settings never overlap.
        const kel::test::CShareValueScope sharePath("Path", share.Path());
        openShop("/gift.html");
        CDlgShop* shop = frame.Gifts().Shop().Shop();
        ASSERT_NE(nullptr, shop);
        CString navigations;
        shop->PageBrowser().GetProperty(ids::kNavigations, VT_BSTR, &navigations);
        // Position 0 demands that this is the first navigation; a missing one gives npos and fails
        // too. The host's closing slash and the page's leading one become a single slash: "kel/"
        // with "/gift.html" gives "kel/gift.html".
        EXPECT_EQ(0u, std::string(navigations.GetString()).find("http://shop.example/kel/gift.html\n"))
            << navigations.GetString();
        frame.Gifts().Shop().Close();
    }
    AfxEnableControlContainer(nullptr);
}

} // namespace
