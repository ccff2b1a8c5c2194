// The not-bought prompt: drawn from the program's pictures at their size,
// its buy button opens the shop's buy page and its cancel button does not.
#include <gtest/gtest.h>

// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

#include <string>
#include <vector>

#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "windows/win32/DlgBuyTip.h"

namespace {

using kel::test::ItemCentre;
using kel::test::WhenDialogShows;

struct BuyTipRun {
    INT_PTR result = 0;
    std::vector<std::string> pages;
    SIZE size{};
    std::string title;
};

BuyTipRun Click(int button)
{
    BuyTipRun run;
    WhenDialogShows([&run, button](HWND dlg) {
        RECT rc{};
        ::GetWindowRect(dlg, &rc);
        run.size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
        char title[32] = {};
        ::GetWindowTextA(dlg, title, sizeof title);
        run.title = title;
        ::SetForegroundWindow(dlg);
        const POINT at = ItemCentre(dlg, button);
        kel::test::ClickAt(at.x, at.y);
    });
    CDlgBuyTip dlg([&run](const char* page) { run.pages.push_back(page); });
    dlg.SetText("亲，您还没有购买哦~是否立即拥有？");
    run.result = dlg.DoModal();
    return run;
}

TEST(DlgBuyTip, BuyOpensTheShopPageAndCancelDoesNot)
{
    const BuyTipRun buy = Click(kBuyTipOk);
    EXPECT_EQ(IDOK, buy.result);
    EXPECT_EQ(std::vector<std::string>{kBuyTipShopPage}, buy.pages);
    EXPECT_EQ(260, buy.size.cx) << "the dialog takes its picture's size";
    EXPECT_EQ(76, buy.size.cy);
    EXPECT_EQ("提示", buy.title);

    const BuyTipRun later = Click(kBuyTipCancel);
    EXPECT_EQ(IDCANCEL, later.result);
    EXPECT_TRUE(later.pages.empty());
}

} // namespace
