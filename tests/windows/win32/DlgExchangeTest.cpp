// The exchange dialog, opened: its texts, the amount's value as it is
// typed, OK's refusals and the request 572, and Cancel for a record.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "tests/ui/win32/UiTestSkin.h"
#include "windows/win32/DlgExchange.h"

namespace {

using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

// Stands in for the dialog's surroundings and records what it asks of them. The callbacks made by
// Host() capture this object's address, so a run has to stay in place and outlive the dialog that
// uses them.
struct ExchangeRun {
    std::vector<std::vector<std::uint8_t>> sent;
    std::vector<std::string> notes;
    int closes = 0;
    ExchangeDlgHost Host()
    {
        ExchangeDlgHost host;
        // The balance fixes the ceiling on an amount: at five to one, 100 allows 5 x 100 = 500.
        host.balance = [] { return 100; };
        host.send = [this](const std::vector<std::uint8_t>& body) { sent.push_back(body); };
        host.closeMain = [this] { ++closes; };
        host.notify = [this](const std::string& text) { notes.push_back(text); };
        return host;
    }
};

TEST(DlgExchange, ShowsTheOfferAndTheValueOfTheAmount)
{
    TestSkin skin("Exchange");
    skin.WriteDefaultLook();
    ExchangeRun run;
    // The offer holds the rate, the smallest amount, which is also the one first shown, and
    // whether the dialog is opened for a record.
    CDlgExchange dlg(run.Host(), kel::ExchangeOffer{500, 20, false});
    std::string balance, rate, start, value, typed;
    LRESULT limit = 0;
    // A placeholder entry keeps the list non-empty until the callback replaces it, so a callback
    // that never ran cannot pass for a clean layout.
    std::vector<int> outside{-1};
    WhenDialogShows([&](HWND h) {
        outside = kel::test::ControlsOutsideFrame(h, dlg.GetBorderWidth(), dlg.GetCaptionHeight());
        balance = ItemText(h, kExchangeBalance);
        rate = ItemText(h, kExchangeRate);
        start = ItemText(h, kExchangeAmount);
        value = ItemText(h, kExchangeValue);
        ::SetDlgItemTextA(h, kExchangeAmount, "1250");
        // No message loop runs between setting the text and this read, so the value has to be
        // refreshed while the amount is being set.
        typed = ItemText(h, kExchangeValue);
        limit = ::SendDlgItemMessageA(h, kExchangeAmount, EM_GETLIMITTEXT, 0, 0);
        ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(outside.empty()) << "control " << (outside.empty() ? 0 : outside[0]) << " reaches into the frame";
    EXPECT_NE(std::string::npos, balance.find("100")) << balance;
    EXPECT_NE(std::string::npos, rate.find("500")) << rate;
    EXPECT_EQ("20", start);
    // Five to one: the opening 20 is worth 4, and 1250 is worth 250. The value follows the typing
    // even above the ceiling of 500, as only OK checks the limits.
    EXPECT_NE(std::string::npos, value.find('4')) << value;
    EXPECT_NE(std::string::npos, typed.find("250")) << typed;
    EXPECT_EQ(7, limit);
    EXPECT_TRUE(run.sent.empty());
    EXPECT_EQ(0, run.closes);  // not opened for a record
}

TEST(DlgExchange, OkRefusesOrLowersBeforeSending)
{
    struct Case {
        const char* amount;
        bool fromRecord;
        const char* note;    // a part of the message, or none
        bool sends;
        std::uint32_t word;  // the request's word when sent
    };
    // The note's number differs in meaning: the minimum in the first row, the ceiling in the
    // second, the lowered amount in the third (23 - 23 % 5 = 20). The last row sits exactly on the
    // ceiling and passes without a note; 500 is 0x1F4, and a record sets the top bit, giving
    // 0x800001F4.
    const Case cases[] = {
        {"10", false, "20", false, 0},        // below the minimum of 20
        {"505", false, "500", false, 0},      // above 5 x 100
        {"23", false, "20", true, 20},        // lowered to a multiple of 5
        {"500", true, nullptr, true, 0x800001F4u},
    };
    for (const Case& c : cases) {
        TestSkin skin("Exchange");
        skin.WriteDefaultLook();
        // A fresh run for each case keeps notes and requests of one from being counted in the
        // next.
        ExchangeRun run;
        CDlgExchange dlg(run.Host(), kel::ExchangeOffer{500, 20, c.fromRecord});
        WhenDialogShows([&](HWND h) {
            ::SetDlgItemTextA(h, kExchangeAmount, c.amount);
            ::SendMessageA(h, WM_COMMAND, IDOK, 0);
            // OK was sent, not posted, so it has been handled by now. A refused dialog needs this
            // Cancel, or DoModal would not return.
            if (!c.sends)  // refused: the dialog stays open
                ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        });
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(c.sends ? IDOK : IDCANCEL, result) << c.amount;
        if (c.note != nullptr) {
            ASSERT_EQ(1u, run.notes.size()) << c.amount;
            EXPECT_NE(std::string::npos, run.notes[0].find(c.note)) << run.notes[0];
        } else {
            EXPECT_TRUE(run.notes.empty()) << c.amount;
        }
        if (!c.sends) {
            EXPECT_TRUE(run.sent.empty()) << c.amount;
            continue;
        }
        ASSERT_EQ(1u, run.sent.size()) << c.amount;
        const auto& body = run.sent[0];
        ASSERT_EQ(4u, body.size());
        // The word travels lowest byte first. The last byte is widened to unsigned before its
        // shift, because 0x80 << 24 does not fit a signed int.
        EXPECT_EQ(c.word, std::uint32_t(body[0] | body[1] << 8 | body[2] << 16 | std::uint32_t(body[3]) << 24));
    }
}

// The counterpart of the first test's Cancel, which left the main window alone: here the offer's
// last field is true, and one close is expected with no request sent.
TEST(DlgExchange, CancelForARecordClosesTheMainWindow)
{
    TestSkin skin("Exchange");
    skin.WriteDefaultLook();
    ExchangeRun run;
    CDlgExchange dlg(run.Host(), kel::ExchangeOffer{500, 0, true});
    WhenDialogShows([&](HWND h) { ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1, run.closes);
    EXPECT_TRUE(run.sent.empty());
}

} // namespace
