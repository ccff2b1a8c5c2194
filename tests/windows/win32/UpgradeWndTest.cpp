// The level-and-records window under Wine, drawn from the generated theme:
// its page buttons ask the server with real clicks, the list it is given
// fills the table and scrolls when longer than it, and its close button
// hides it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"
#include "tests/windows/win32/ThemedFrame.h"
#include "windows/win32/UpgradeWnd.h"

namespace {

// Only kind, value and time tell the rows apart, since their text is the same: the first row is
// kind 1 and the rest kind 2, values run 80, 81, 82 and times step by 86400 seconds.
UpgradeList ListOf(std::uint16_t mode, int rows)
{
    UpgradeList list;
    list.nMode = mode;
    for (int i = 0; i < rows; ++i) {
        UpgradeRow row;
        row.nKind = i == 0 ? 1 : 2;
        row.nValue = std::uint16_t(80 + i);
        row.nTime = 1230854400u + std::uint32_t(i) * 86400u;
        row.szText = "row";
        list.rows.push_back(row);
    }
    return list;
}

// How many pixels of a box of the window's buffer differ between two
// copies of it.
int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    int n = 0;
    // Stops at the end of the shorter copy, so a size mismatch adds nothing to the count. Both
    // copies must come from the same box.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

// Reads row by row with the right and bottom edges left out, so two copies of one box match index
// by index.
std::vector<COLORREF> Box(HDC dc, const RECT& r)
{
    std::vector<COLORREF> px;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            px.push_back(::GetPixel(dc, x, y));
    return px;
}

// Stands in for the game around the window: the host points at the test frame and theme, and its
// send hook records requests instead of passing them on. m_Sent keeps every id in order,
// m_SentBody just the latest body.
class UpgradeWnd : public kel::test::ThemedFrameTest {
protected:
    void SetUp() override
    {
        ThemedFrameTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so it has to be
        // checked again before the frame and theme are used.
        if (HasFatalFailure())
            return;
        m_Host.frame = m_Frame.GetSafeHwnd();
        m_Host.theme = &m_Theme;
        m_Host.ownSeat = 2;
        m_Host.send = [this](std::uint32_t id, const std::vector<std::uint8_t>& body) {
            m_Sent.push_back(id);
            m_SentBody = body;
        };
    }

    HandEndHost m_Host;
    std::vector<std::uint32_t> m_Sent;
    std::vector<std::uint8_t> m_SentBody;
};

TEST_F(UpgradeWnd, PageButtonsAskTheServerAndCloseHides)
{
    CUpgradeWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    wnd.ShowAt();
    ASSERT_TRUE(wnd.IsWindowVisible());
    RECT rc{};
    wnd.GetWindowRect(&rc);
    const kel::QVRect& at = m_Theme.Layout().upgradeWnd_rcWnd;
    EXPECT_EQ(at.left, rc.left);
    EXPECT_EQ(at.top, rc.top);

    ::SetForegroundWindow(m_Frame.GetSafeHwnd());
    const POINT records = kel::test::ControlCentre(wnd, kCmdUpgradeRecords);
    kel::test::ClickAt(records.x, records.y);
    // Comparing the whole vector also fails on a second request from the same click.
    ASSERT_EQ(std::vector<std::uint32_t>{GameMsg::kUpgradeRequest}, m_Sent);
    EXPECT_EQ((std::vector<std::uint8_t>{2, 0, 0, 0, 2, 0, 0, 0}), m_SentBody);
    // No list has been set at this point, so the page changes on the click itself.
    EXPECT_EQ(UpgradeTable::kRecordsPage, wnd.Mode());

    const POINT levels = kel::test::ControlCentre(wnd, kCmdUpgradeLevels);
    kel::test::ClickAt(levels.x, levels.y);
    // The body still held the records request, so the first byte turning from 2 to 1 shows that
    // this click sent one too. The last four bytes keep the value of ownSeat.
    EXPECT_EQ((std::vector<std::uint8_t>{1, 0, 0, 0, 2, 0, 0, 0}), m_SentBody);

    const POINT close = kel::test::ControlCentre(wnd, kCmdUpgradeClose);
    kel::test::ClickAt(close.x, close.y);
    EXPECT_FALSE(wnd.IsWindowVisible());
}

TEST_F(UpgradeWnd, TheListFillsTheTableAndALongOneScrolls)
{
    CUpgradeWnd wnd(m_Host);
    ASSERT_TRUE(wnd.CreateHidden());
    wnd.ShowAt();
    // The second table row, where the first stored row shows.
    const RECT firstRow{UpgradeTable::kLeft + 2, UpgradeTable::kTop + UpgradeTable::kRowHeight + 2, 200,
                        UpgradeTable::kTop + 2 * UpgradeTable::kRowHeight - 2};
    // Taken before any list is set, as the baseline for the drawing check below.
    const std::vector<COLORREF> empty = Box(wnd.BackDC(), firstRow);

    wnd.SetList(ListOf(UpgradeTable::kRecordsPage, 3));
    wnd.Refresh();
    EXPECT_GT(Differing(empty, Box(wnd.BackDC(), firstRow)), 20) << "the first row's date and text are drawn";
    EXPECT_FALSE(wnd.ScrollBar().IsWindowVisible());
    EXPECT_EQ(UpgradeTable::kColumnWidth, wnd.ColumnWidth());

    wnd.SetList(ListOf(UpgradeTable::kRecordsPage, 7));
    wnd.Refresh();
    // Seven rows and the line above them make eight.
    EXPECT_EQ(8, wnd.Lines());
    EXPECT_TRUE(wnd.ScrollBar().IsWindowVisible());
    EXPECT_EQ(UpgradeTable::kNarrowColumnWidth, wnd.ColumnWidth());
    // Copied again after the refill, because the narrower columns alone already change the
    // picture.
    const std::vector<COLORREF> top = Box(wnd.BackDC(), firstRow);

    // The bar tells the window its new first line.
    wnd.ScrollBar().ScrollBy(2, true);
    kel::test::PumpPending();
    EXPECT_EQ(2, wnd.FirstLine());
    EXPECT_GT(Differing(top, Box(wnd.BackDC(), firstRow)), 0) << "the rows moved up";
    wnd.ScrollBar().ScrollBy(5, true);
    kel::test::PumpPending();
    // From 2, five more would be 7, but the first line stays at 2, which leaves six of the eight
    // lines for the last page.
    EXPECT_EQ(2, wnd.FirstLine()) << "the bar stops at the last page";
}

} // namespace
