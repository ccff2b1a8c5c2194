// The charge notice: its texts from the record, the code input only with a
// picture, and the answer 578 it sends on OK.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "windows/win32/DlgCharge.h"
#include "tests/support/BmpBytes.h"
#include "tests/ui/win32/UiTestSkin.h"

namespace {

using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

// Builds a charge notice body as it arrives: a 16-byte little-endian head, the text with its
// terminator, then the picture's bytes, if any. The tests hand it to the dialog with SetData and
// arrange for a callback to act once the dialog is up, as DoModal blocks until it closes. What the
// dialog sends on OK lands in the run's record.
std::vector<std::uint8_t> Notice(const char* text, const std::vector<std::uint8_t>& picture)
{
    // a 500, b 700, c 3, d 9, e 1, f 1 (so: remaining c - e, needed a)
    std::vector<std::uint8_t> body = {0xF4, 0x01, 0, 0, 0xBC, 0x02, 0, 0, 3, 0, 9, 0, 1, 0, 1, 0};
    const std::size_t head = body.size();
    const std::size_t n = std::strlen(text) + 1;
    body.resize(head + n);
    std::memcpy(body.data() + head, text, n);
    body.insert(body.end(), picture.begin(), picture.end());
    return body;
}

// The reply callback holds this object's address, so the run must stay in place and outlive the
// dialogs made from it.
struct ChargeRun
{
    std::vector<std::vector<std::uint8_t>> sent;
    ChargeDlgHost Host()
    {
        ChargeDlgHost host;
        host.balance = [] { return 1234; };
        host.sendReply = [this](const std::vector<std::uint8_t>& body) { sent.push_back(body); };
        return host;
    }
};

TEST(DlgCharge, WithoutAPictureTheNoticeAnswersEmpty)
{
    TestSkin skin("Charge");
    skin.WriteDefaultLook();
    ChargeRun run;
    CDlgCharge dlg(run.Host());
    const auto body = Notice("charge", {});
    ASSERT_TRUE(dlg.SetData(body.data(), body.size()));
    EXPECT_FALSE(dlg.HasPicture());
    std::string balance, remaining, needed;
    // Starts at the value the test must not end with, so a callback that never ran would fail the
    // check below.
    bool codeShown = true;
    WhenDialogShows([&](HWND h) {
        balance = ItemText(h, kChargeBalance);
        remaining = ItemText(h, kChargeRemaining);
        needed = ItemText(h, kChargeNeeded);
        // Reads the control's own style bit. IsWindowVisible would also depend on the parent
        // windows being visible.
        codeShown = (::GetWindowLongA(::GetDlgItem(h, kChargeCode), GWL_STYLE) & WS_VISIBLE) != 0;
        ::PostMessageA(h, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_NE(std::string::npos, balance.find("1234")) << balance;
    // Remaining is c - e = 3 - 1 = 2; the needed amount is a, 0x01F4 = 500.
    EXPECT_NE(std::string::npos, remaining.find('2')) << remaining;
    EXPECT_NE(std::string::npos, needed.find("500")) << needed;
    EXPECT_FALSE(codeShown);
    // OK still sends one answer, with an empty body, when there is no code to enter.
    ASSERT_EQ(1u, run.sent.size());
    EXPECT_TRUE(run.sent[0].empty());
}

TEST(DlgCharge, APictureAsksForTheCodeAndSendsIt)
{
    TestSkin skin("Charge");
    skin.WriteDefaultLook();
    ChargeRun run;
    CDlgCharge dlg(run.Host());
    const auto body = Notice("charge", kel::test::MakeBmp(16, 8, 24));
    ASSERT_TRUE(dlg.SetData(body.data(), body.size()));
    EXPECT_TRUE(dlg.HasPicture());
    bool codeShown = false;
    WhenDialogShows([&](HWND h) {
        codeShown = (::GetWindowLongA(::GetDlgItem(h, kChargeCode), GWL_STYLE) & WS_VISIBLE) != 0;
        ::SetDlgItemTextA(h, kChargeCode, "AB12");
        ::PostMessageA(h, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(codeShown);
    ASSERT_EQ(1u, run.sent.size());
    // The code goes out with its terminating zero, five bytes for four characters.
    EXPECT_EQ((std::vector<std::uint8_t>{'A', 'B', '1', '2', 0}), run.sent[0]);

    CDlgCharge refused(run.Host());
    // Eight bytes are less than the 16-byte head, so SetData refuses the body.
    const std::uint8_t shortBody[8] = {};
    EXPECT_FALSE(refused.SetData(shortBody, sizeof shortBody));
}

} // namespace
