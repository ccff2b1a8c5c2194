/*
 * Puts a CODListBox into a real parent window, works it with mouse and keyboard input, and checks
 * the selection, the notification codes the parent collects and the colours on screen. Host builds
 * the pair with six entries and turns an entry index into a screen point, so a test clicks an
 * entry, reads the selection back and compares the codes in frame. Those points count on rows of
 * kItemHeight pixels with entry 0 at the top of the box.
 */
#include <gtest/gtest.h>

#include "odctrls/lists/win32/ODListBox.h"
#include "odctrls/win32/ODInit.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/ControlOwner.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

#include <string>
#include <utility>
#include <vector>

using kel::test::ClickAt;
using kel::test::MoveTo;
using kel::test::PressKey;
using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
// MFC expects its application object to exist before windows are made; as a global it is
// constructed before the tests run.
CTestApp g_app;

constexpr UINT kListId = 301;
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kListX = 10;
constexpr int kListY = 10;
constexpr int kItemHeight = 12;


// Reports a measured height for an owner-drawn list.
class CMeasuredList : public CODListBox
{
public:
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override { pMeasure->itemHeight = 20; }
};

struct Host
{
    kel::test::CControlOwner frame{kListId};
    std::unique_ptr<CODListBox> list;

    explicit Host(DWORD style, std::unique_ptr<CODListBox> box = std::make_unique<CODListBox>())
        : list(std::move(box))
    {
        frame.Open(CRect(kLeft, kTop, kLeft + 300, kTop + 200));
        list->Create(WS_CHILD | WS_VISIBLE | style, CRect(kListX, kListY, kListX + 200, kListY + 100), &frame,
                     kListId);
        for (const char* text : {"one", "two", "three", "four", "five", "six"})
            list->AddString(text);
        PumpFor(30);
    }
    ~Host()
    {
        list->DestroyWindow();
        frame.DestroyWindow();
    }

    // The screen point in the middle of an item's row.
    static int ItemY(int index) { return kTop + kListY + index * kItemHeight + kItemHeight / 2; }
    void ClickItem(int index, std::initializer_list<WORD> held = {})
    {
        // Entry 1 gives y = 100 + 10 + 12 + 6 = 128, the middle of the second row; x is 40 pixels
        // into the box.
        ClickAt(kLeft + kListX + 40, ItemY(index), held);
    }
    std::vector<int> Selected() const
    {
        std::vector<int> out(8);
        // For multiple-selection boxes only: a single-selection box answers LB_ERR here, and -1
        // cast to size_t would ask for an enormous vector. The buffer holds up to 8 indexes.
        out.resize(static_cast<std::size_t>(list->GetSelItems(8, out.data())));
        return out;
    }
};

} // namespace

TEST(ODListBox, ExtendedClicksWithShiftAndCtrlReachTheParent)
{
    Host host(LBS_EXTENDEDSEL);
    host.ClickItem(1);
    EXPECT_EQ((std::vector<int>{1}), host.Selected());
    host.ClickItem(3, {VK_SHIFT});
    EXPECT_EQ((std::vector<int>{1, 2, 3}), host.Selected());
    host.ClickItem(5, {VK_CONTROL});
    EXPECT_EQ((std::vector<int>{1, 2, 3, 5}), host.Selected());
    // Every click: the item-click code first, then the selection change.
    const UINT click = CODListBox::kNotifyItemClick;
    EXPECT_EQ((std::vector<UINT>{click, LBN_SELCHANGE, click, LBN_SELCHANGE, click, LBN_SELCHANGE}),
              host.frame.codes);

    // The mouse passing over a list of several selected items leaves them.
    MoveTo(kLeft + kListX + 40, Host::ItemY(0));
    EXPECT_EQ(0, host.list->GetHotItem());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 5}), host.Selected());
}

TEST(ODListBox, HoverSelectsQuietlyAndArrowKeysWrap)
{
    Host host(0);
    MoveTo(kLeft + kListX + 40, Host::ItemY(2));
    EXPECT_EQ(2, host.list->GetCurSel());
    EXPECT_TRUE(host.frame.codes.empty());

    host.list->SetFocus();
    // The hover left the selection on entry 2, so three presses go 1, 0 and then round to 5.
    // Together with the Down that follows they make the four selection changes counted below; the
    // hover adds none.
    PressKey(VK_UP);
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(5, host.list->GetCurSel()); // past the first item to the last
    PressKey(VK_DOWN);
    EXPECT_EQ(0, host.list->GetCurSel());
    EXPECT_EQ(std::vector<UINT>(4, LBN_SELCHANGE), host.frame.codes);

    host.frame.codes.clear();
    host.ClickItem(4);
    EXPECT_EQ(4, host.list->GetCurSel());
    EXPECT_EQ((std::vector<UINT>{CODListBox::kNotifyItemClick, LBN_SELCHANGE}), host.frame.codes);
}

TEST(ODListBox, SelectedAndPlainRowsShowTheirColours)
{
    Host host(LBS_MULTIPLESEL);
    const COLORREF back = RGB(10, 20, 30);
    const COLORREF selBack = RGB(200, 40, 40);
    host.list->SetNormalBkColor(back);
    host.list->SetSelBkColor(selBack);
    host.list->SetSel(1, TRUE);
    host.list->SetSel(4, TRUE);
    host.list->UpdateWindow();
    PumpFor(30);
    const HWND wnd = host.list->GetSafeHwnd();
    // x 190 is right of the short texts and y is one pixel into the row, so the pixel shows the
    // row's background. The six rows end at 72, which leaves y 95 below them.
    auto rowColour = [&](int index) { return kel::test::WindowPixel(wnd, 190, index * kItemHeight + 1); };
    EXPECT_EQ(back, rowColour(0));
    EXPECT_EQ(selBack, rowColour(1));
    EXPECT_EQ(back, rowColour(2));
    EXPECT_EQ(selBack, rowColour(4));
    EXPECT_EQ(back, kel::test::WindowPixel(wnd, 100, 95)); // below the last item

    // A theme change gives the skin's colours back.
    host.list->SendMessage(ODGetChangeThemeMsg());
    host.list->UpdateWindow();
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), rowColour(0));
}

TEST(ODListBox, TheMeasuredHeightOfAnOwnerDrawnListHolds)
{
    Host host(LBS_OWNERDRAWFIXED, std::make_unique<CMeasuredList>());
    EXPECT_EQ(20, host.list->GetItemHeight(0));
    // With 20-pixel rows y 25 falls into the second row; at the usual 12 pixels it would be the
    // third.
    EXPECT_EQ(1, host.list->ItemFromPoint(5, 25));
}

TEST(ODListBox, RemovalAndResetKeepTheAnchorInRange)
{
    Host host(LBS_EXTENDEDSEL);
    // The six entries are 0 to 5, so 6 is the first index out of range.
    EXPECT_EQ(LB_ERR, host.list->DeleteString(6));
    EXPECT_EQ(LB_ERR, host.list->DeleteString(-1));
    // An index of -1 inserts at the front here, where a plain Windows list box would append.
    EXPECT_EQ(0, host.list->InsertString(-1, "zero"));
    EXPECT_EQ(3, host.list->InsertString(3, "mid"));
    CString text;
    host.list->GetText(3, text);
    EXPECT_STREQ("mid", static_cast<const char*>(text));

    host.ClickItem(5);
    host.list->ResetContent();
    for (const char* t : {"a", "b", "c"})
        host.list->AddString(t);
    // The click before the reset was on entry 5, which no longer exists among three. The range has
    // to start at entry 0 instead, giving 0 to 1.
    host.ClickItem(1, {VK_SHIFT});
    EXPECT_EQ((std::vector<int>{0, 1}), host.Selected());
}

TEST(ODListBox, ItsTagsLetTheLibrarysThemeBroadcastReachIt)
{
    Host host(0);
    const HWND wnd = host.list->GetSafeHwnd();
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1000), ::GetPropA(wnd, "ODCtrl"));
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1006), ::GetPropA(wnd, "ODListBox"));

    // Sent to the library's controls under the parent, a theme change gives
    // the list the skin's colours back.
    host.list->SetNormalBkColor(RGB(10, 20, 30));
    host.list->UpdateWindow();
    ASSERT_EQ(RGB(10, 20, 30), kel::test::WindowPixel(wnd, 190, 1));
    ODBroadcastParam param{ODGetChangeThemeMsg(), 0, 0, 1};
    ODBroadcastToCtrls(host.frame.GetSafeHwnd(), reinterpret_cast<LPARAM>(&param));
    host.list->UpdateWindow();
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), kel::test::WindowPixel(wnd, 190, 1));
}

TEST(ODListBox, SortingWithoutAComparerKeepsEachLetterTogether)
{
    Host host(0);
    host.list->ResetContent();
    for (const char* t : {"b", "A", "B", "a"})
        host.list->AddString(t);
    host.list->Sort();
    std::vector<std::string> order;
    for (int i = 0; i < host.list->GetCount(); ++i) {
        CString text;
        host.list->GetText(i, text);
        order.emplace_back(static_cast<const char*>(text));
    }
    // Either case may come first within a letter; byte order would put "B" before "a".
    ASSERT_EQ(4u, order.size());
    EXPECT_TRUE((order[0] == "a" || order[0] == "A") && (order[1] == "a" || order[1] == "A")) << order[1];
    EXPECT_TRUE((order[2] == "b" || order[2] == "B") && (order[3] == "b" || order[3] == "B")) << order[2];
}
