// The shop's addresses, its page swap and the flower-health report series.
#include <gtest/gtest.h>

#include "ui/FloraReportSchedule.h"
#include "ui/ShopPageSwap.h"
#include "ui/ShopUrls.h"

#include <functional>

namespace {

TEST(ShopUrls, SignOnLeadsToTheRequestedPage)
{
    // The name and ticket placeholders come out unchanged: the call fills in just the host and the
    // return address.
    EXPECT_EQ("https://passport.example/loginfromdt.do?username=%UserName%&tickettemp=%Ticket%"
              "&returnurl=http://shop.example/gift.html?a=1&b=2",
              kel::ShopSignOnUrl("passport.example", "http://shop.example/gift.html?a=1&b=2"));
}

TEST(ShopUrls, ShopPagesJoinTheConfiguredHost)
{
    struct Case {
        const char* host;
        const char* page;
        const char* url;
    };
    const Case cases[] = {
        {"http://shop.example", "/gift.html", "http://shop.example/gift.html"},
        {"http://shop.example/kel/", "/props.html", "http://shop.example/kel/props.html"},
        {"shop.example", "/brow.html", "http://shop.example/brow.html"},
        {"https://shop.example", "gift.html", "https://shop.example/gift.html"},
        // A whole address keeps its own host.
        {"http://shop.example", "http://other.example/a.html", "http://other.example/a.html"},
        {"", "https://other.example/a.html", "https://other.example/a.html"},
        // No host: nothing to open.
        {"", "/gift.html", ""},
        {"/", "/gift.html", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.url, kel::ShopPageUrl(c.host, c.page)) << c.host << " + " << c.page;
}

TEST(ShopUrls, FanHelpAnchors)
{
    EXPECT_EQ("file://C:\\game/help/index.html", kel::FanHelpUrl("C:\\game", -1));
    // Short numbers are padded with zeros to three digits, and -1 above leaves the anchor out.
    EXPECT_EQ("file://C:\\game/help/index.html#fan_007", kel::FanHelpUrl("C:\\game", 7));
    EXPECT_EQ("file://C:\\game/help/index.html#fan_101", kel::FanHelpUrl("C:\\game", 101));
}

TEST(ShopPageSwap, OnlyTheFirstTopFramesDocumentSwaps)
{
    // Just the addresses of these integers matter; they stand for the frames.
    int top = 0, child = 0, other = 0;
    kel::ShopPageSwap swap;
    EXPECT_FALSE(swap.OnDocumentComplete(&top));  // nothing held yet
    swap.OnNavigateComplete(&top);
    // The first frame to navigate stays held until its own document completes, so a child frame
    // navigating later does not replace it.
    swap.OnNavigateComplete(&child);  // a child frame
    EXPECT_FALSE(swap.OnDocumentComplete(&child));
    swap.OnNavigateComplete(&top);  // a redirect of the top frame
    EXPECT_FALSE(swap.OnDocumentComplete(&other));
    EXPECT_TRUE(swap.OnDocumentComplete(&top));
    // The swap let go of the held frame, so a repeated completion of the same document does
    // nothing.
    EXPECT_FALSE(swap.OnDocumentComplete(&top));  // once
    EXPECT_EQ(nullptr, swap.HeldFrame());
}

TEST(FloraReportSchedule, AnAskingPageGetsSevenReports)
{
    kel::FloraReportSchedule schedule;
    int reports = 0;
    auto run = [&](kel::FloraReportSchedule::Step step) {
        // Adds one for each step that reports, including the request's own step and the one that
        // stops the timer, so the seven below is the whole series.
        reports += step.bReport;
        return step;
    };
    const auto first = run(schedule.OnPageRequest());
    EXPECT_TRUE(first.bStartTimer);
    int ticks = 0;
    // The limit makes a series that never stops fail at the twentieth tick instead of hanging the
    // test.
    while (!run(schedule.OnTimer()).bStopTimer)
        ASSERT_LT(++ticks, 20);
    EXPECT_EQ(7, reports);
    EXPECT_FALSE(schedule.IsRunning());
    // A later request starts a new series.
    EXPECT_TRUE(run(schedule.OnPageRequest()).bStartTimer);
}

TEST(FloraReportSchedule, APageAskingFromItsReportDoesNotLoop)
{
    kel::FloraReportSchedule schedule;
    int reports = 0;
    int timerStarts = 0;
    // The page's report handler asks again while it is being reported to.
    std::function<void(kel::FloraReportSchedule::Step)> handle = [&](kel::FloraReportSchedule::Step step) {
        timerStarts += step.bStartTimer;
        if (!step.bReport)
            return;
        ++reports;
        // A request made between BeginReport and EndReport comes from the page's own report
        // handler. Its step must not ask for another report, or handle would call itself without
        // end, and it must not start the timer again, which the count of one start checks.
        schedule.BeginReport();
        handle(schedule.OnPageRequest());
        schedule.EndReport();
    };
    handle(schedule.OnPageRequest());
    for (int i = 0; i < 20 && schedule.IsRunning(); ++i)
        handle(schedule.OnTimer());
    EXPECT_FALSE(schedule.IsRunning());
    EXPECT_EQ(7, reports);
    EXPECT_EQ(1, timerStarts);
}

} // namespace
