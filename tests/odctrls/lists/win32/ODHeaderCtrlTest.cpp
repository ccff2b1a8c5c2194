/*
 * Drives a header control with mouse input and messages, and checks column order, widths, notices,
 * layout, tips and painted pixels. Host puts a header 400 pixels wide into a parent that records
 * its notices; by default three columns of 100 pixels leave 300 to 400 empty. The expected numbers
 * follow from this geometry. Drag tests press, move and release, and must look at the drag state
 * and the helper windows while the button is still down.
 */
#include <gtest/gtest.h>

#include "odctrls/lists/win32/ODHeaderCtrl.h"
#include "odctrls/paint/win32/ODBitmapDraw.h"
#include "odctrls/paint/win32/ODResourceNames.h"
#include "tests/support/BmpBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/ControlOwner.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/RealInput.h"

#include <cstdlib>
#include <functional>
#include <vector>

using kel::test::ClickAt;
using kel::test::MoveTo;
using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
// MFC needs its CWinApp object before windows are made, so it is a global built ahead of the
// tests.
CTestApp g_app;

constexpr UINT kHeaderId = 302;
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kHeaderY = 30; // the header's top in its parent
constexpr int kHeight = 24;

// A parent that records the header's notices and may veto a drop.
class CParent : public kel::test::CControlOwner
{
public:
    std::vector<UINT> codes;
    std::vector<int> items;
    LRESULT endDragAnswer = 0;

protected:
    // What is written to pResult goes back to the header as the answer to its notice; anything but
    // 0 for HDN_ENDDRAG refuses the drop. Only hdr, which all notices share, is read until the id
    // shows that the notice comes from this header. Others go to the base class.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* header = reinterpret_cast<const NMHEADERA*>(lParam);
        if (header->hdr.idFrom == kHeaderId) {
            codes.push_back(header->hdr.code);
            items.push_back(header->iItem);
            *pResult = header->hdr.code == HDN_ENDDRAG ? endDragAnswer : 0;
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

struct Host
{
    CParent frame;
    CODHeaderCtrl header;

    explicit Host(std::initializer_list<int> widths = {100, 100, 100})
    {
        frame.Open(CRect(kLeft, kTop, kLeft + 400, kTop + 120));
        header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_DRAGDROP | HDS_FULLDRAG,
                      CRect(0, kHeaderY, 400, kHeaderY + kHeight), &frame, kHeaderId);
        int index = 0;
        for (int width : widths) {
            char text[8] = "col0";
            // The digit in the text is replaced by the index, giving "col0", "col1" and so on. One
            // character holds the index, so the widths must not number more than ten.
            text[3] = static_cast<char>('0' + index);
            HDITEMA item{};
            item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
            item.cxy = width;
            item.pszText = text;
            item.fmt = HDF_STRING | HDF_LEFT;
            header.InsertItem(index++, &item);
        }
        PumpFor(30);
    }
    ~Host()
    {
        header.DestroyWindow();
        frame.DestroyWindow();
    }

    // Element i is the index of the column shown at position i: {1, 2, 0} means that column 0 is
    // shown last.
    std::vector<int> Order()
    {
        std::vector<int> order(static_cast<std::size_t>(header.GetItemCount()));
        header.SendMessage(HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
        return order;
    }
    int Width(int index)
    {
        RECT rect{};
        header.GetItemRect(index, &rect);
        return rect.right - rect.left;
    }
    // Header and screen x differ only by kLeft, because the header starts at x 0 in its parent.
    // ScreenY gives the middle of the header, 100 + 30 + 12 = 142.
    static int ScreenX(int x) { return kLeft + x; }
    static int ScreenY() { return kTop + kHeaderY + kHeight / 2; }
};


} // namespace

TEST(ODHeaderCtrl, AColumnDraggedPastTheLastOneLandsLastWithArrowsAroundTheHeader)
{
    Host host;
    MoveTo(Host::ScreenX(50), Host::ScreenY());
    kel::test::PressButton();
    // The steps end at 280, so 290 needs a move of its own. It lies in the right half of the last
    // column, 200 to 300, and the drop position is therefore behind that column.
    for (int x = 60; x <= 290; x += 20)
        MoveTo(Host::ScreenX(x), Host::ScreenY());
    MoveTo(Host::ScreenX(290), Host::ScreenY());
    EXPECT_TRUE(host.header.IsDragging());
    // The arrows mark the right end of the last column and stand 10 pixels
    // out above and below the header.
    HWND drop = ::FindWindowA("MFCODFHDropWnd", nullptr);
    ASSERT_NE(nullptr, drop);
    RECT arrows{};
    ::GetWindowRect(drop, &arrows);
    // With a height of 24 the arrow window is 44 high and starts at screen y 120. Its left edge
    // lies 6 pixels before the marked line at header x 300.
    EXPECT_EQ(kHeight + 20, arrows.bottom - arrows.top);
    EXPECT_EQ(kTop + kHeaderY - 10, arrows.top);
    EXPECT_EQ(Host::ScreenX(300) - 6, arrows.left);
    EXPECT_NE(nullptr, ::FindWindowA("MFCODFHDragWnd", nullptr));
    kel::test::ReleaseButton();

    EXPECT_EQ((std::vector<int>{1, 2, 0}), host.Order());
    EXPECT_EQ((std::vector<UINT>{HDN_BEGINDRAG, HDN_ENDDRAG}), host.frame.codes);
    // Both notices name the dragged column, 0, and not the place where it lands.
    EXPECT_EQ((std::vector<int>{0, 0}), host.frame.items);
    EXPECT_EQ(nullptr, ::FindWindowA("MFCODFHDropWnd", nullptr));
    EXPECT_EQ(nullptr, ::FindWindowA("MFCODFHDragWnd", nullptr));
    EXPECT_FALSE(host.header.IsDragging());
}

TEST(ODHeaderCtrl, ADropOntoItselfOrAVetoedDropKeepsTheOrder)
{
    Host host;
    // The pointer ends in the left half of column 2, which spans 200 to 300. That position is just
    // right of the dragged column 1, so nothing moves.
    kel::test::DragTo(Host::ScreenX(150), Host::ScreenY(), Host::ScreenX(215), Host::ScreenY());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), host.Order());

    host.frame.endDragAnswer = 1;
    kel::test::DragTo(Host::ScreenX(150), Host::ScreenY(), Host::ScreenX(20), Host::ScreenY());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), host.Order());
    host.frame.endDragAnswer = 0;
    // This is the same drag as the refused one, so the answer of the parent alone makes the
    // difference. x 20 is in the left half of column 0, and column 1 lands before it.
    kel::test::DragTo(Host::ScreenX(150), Host::ScreenY(), Host::ScreenX(20), Host::ScreenY());
    EXPECT_EQ((std::vector<int>{1, 0, 2}), host.Order());
}

TEST(ODHeaderCtrl, DividersResizeWithinTheColumnLimits)
{
    Host host;
    ODHDCOLUMN limits;
    limits.cxMin = 60;
    limits.cxMax = 130;
    host.header.SetColumnRecord(0, &limits);
    // Pressing on the last pixel of column 0 takes hold of its divider. The drag asks for a width
    // of about 200 and the maximum of 130 stops it; the checks leave some pixels of room.
    kel::test::DragTo(Host::ScreenX(99), Host::ScreenY(), Host::ScreenX(200), Host::ScreenY());
    EXPECT_LE(host.Width(0), 131);
    EXPECT_GE(host.Width(0), 120);
    // The divider has moved with the first drag, so the press point is worked out from the present
    // width. Going to x 5 is stopped by the minimum of 60.
    kel::test::DragTo(Host::ScreenX(host.Width(0) - 1), Host::ScreenY(), Host::ScreenX(5), Host::ScreenY());
    EXPECT_GE(host.Width(0), 60);
    EXPECT_LE(host.Width(0), 62);

    // This record replaces the one with the limits, so only the fixed flag can hold the width now.
    ODHDCOLUMN fixed;
    fixed.dwFlags = ODHDCOLUMN::kFixedWidth;
    host.header.SetColumnRecord(0, &fixed);
    const int before = host.Width(0);
    kel::test::DragTo(Host::ScreenX(before - 1), Host::ScreenY(), Host::ScreenX(before + 60), Host::ScreenY());
    EXPECT_EQ(before, host.Width(0));
    // The press on the fixed divider must not end as a column drag either.
    EXPECT_TRUE(host.frame.codes.empty() || host.frame.codes.back() != HDN_ENDDRAG);
}

TEST(ODHeaderCtrl, AClickWithoutADragIsAnItemClick)
{
    Host host;
    ClickAt(Host::ScreenX(250), Host::ScreenY());
    // The whole list is compared, so a drag notice beside the click would fail the test. x 250
    // lies in column 2.
    EXPECT_EQ((std::vector<UINT>{HDN_ITEMCLICKA}), host.frame.codes);
    EXPECT_EQ((std::vector<int>{2}), host.frame.items);
}

// The layout with the border option covers the border round the given
// rectangle; a fixed height replaces the computed one.
TEST(ODHeaderCtrl, TheBorderOptionGrowsTheLaidOutRectangle)
{
    Host host;
    auto layout = [&](int fixed) {
        // The rectangle is made anew for each call, since HDM_LAYOUT also writes to it. The result
        // wanted here is the window position, and a fixed height of -1 asks for the computed one.
        RECT rc{10, 20, 310, 220};
        WINDOWPOS pos{};
        HDLAYOUT hd{&rc, &pos};
        host.header.SetFixedHeight(fixed);
        host.header.SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&hd));
        return pos;
    };
    const WINDOWPOS plain = layout(-1);
    EXPECT_EQ(10, plain.x);
    EXPECT_EQ(20, plain.y);
    EXPECT_EQ(300, plain.cx);
    host.header.SetOption(3, 1);
    const int b = ::GetSystemMetrics(SM_CXBORDER);
    const WINDOWPOS bordered = layout(-1);
    // With a border one pixel wide the result starts at 9, 19 and is 302 wide: the position moves
    // out by one border and the width grows by two. The height stays the same.
    EXPECT_EQ(10 - b, bordered.x);
    EXPECT_EQ(20 - b, bordered.y);
    EXPECT_EQ(300 + 2 * b, bordered.cx);
    EXPECT_EQ(plain.cy, bordered.cy);
    EXPECT_EQ(31, layout(31).cy);
}

TEST(ODHeaderCtrl, FitModeFillsTheParentAndInsertionsKeepRecordsInStep)
{
    Host host({50, 150, 100});
    ODHDCOLUMN wide;
    // The value 7 marks the record of column 2, so that it can be recognised after its index
    // changes.
    wide.nData1 = 7;
    host.header.SetColumnRecord(2, &wide);
    host.header.SetOption(7, 1);
    // The shares of 400 are 66, 200 and 133, together 399; the first column gets the missing
    // pixel, so the sum is exact.
    EXPECT_EQ(400, host.Width(0) + host.Width(1) + host.Width(2));
    EXPECT_EQ(67, host.Width(0)); // 50 * 400 / 300, rounded down, plus the spare pixel

    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = 40;
    EXPECT_EQ(0, host.header.InsertItem(0, &item));
    // Inserting before the marked column moves its record from 2 to 3, and deleting the new column
    // brings it back to 2.
    EXPECT_EQ(7, host.header.GetColumnData(3));
    host.header.DeleteItem(0);
    EXPECT_EQ(7, host.header.GetColumnData(2));
}

TEST(ODHeaderCtrl, DividersAndBackgroundArePaintedInTheirColours)
{
    Host host;
    host.header.SetDividerColors(RGB(1, 2, 3), RGB(250, 0, 0), TRUE);
    host.header.UpdateWindow();
    PumpFor(30);
    const HWND wnd = host.header.GetSafeHwnd();
    // The divider straddles the boundary at 100: the first colour is on the last pixel of column
    // 0, the second on the first pixel of column 1. x 390 is past all columns and shows the plain
    // background.
    EXPECT_EQ(RGB(1, 2, 3), kel::test::WindowPixel(wnd, 99, kHeight / 2));
    EXPECT_EQ(RGB(250, 0, 0), kel::test::WindowPixel(wnd, 100, kHeight / 2));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), kel::test::WindowPixel(wnd, 390, 2));
}

TEST(ODHeaderCtrl, TipsNameTheColumnUnderThePointer)
{
    Host host;
    ODHDCOLUMN tipped;
    tipped.strTip = "Sort by: col1";
    host.header.SetColumnRecord(1, &tipped);
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    EXPECT_EQ(-1, host.header.OnToolHitTest(CPoint(150, kHeight / 2), &ti)); // tips are off
    host.header.SetOption(6, 1);
    // The result is the index of the column hit, and the rectangle covers that column, 100 to 200.
    EXPECT_EQ(1, host.header.OnToolHitTest(CPoint(150, kHeight / 2), &ti));
    EXPECT_EQ(host.header.GetSafeHwnd(), ti.hwnd);
    EXPECT_EQ(100, ti.rect.left);
    EXPECT_EQ(200, ti.rect.right);

    // The tip asks for the text of the column under the cursor.
    auto ask = [&](int x, UINT code) {
        ::SetCursorPos(Host::ScreenX(x), Host::ScreenY());
        // The wide structure serves both codes. For TTN_NEEDTEXTA the pointer that comes back
        // leads to narrow characters, hence the cast where that answer is compared.
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = nullptr;
        info.hdr.idFrom = ti.uId;
        info.hdr.code = code;
        host.header.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return info.lpszText;
    };
    EXPECT_STREQ("Sort by: col1", reinterpret_cast<const char*>(ask(150, TTN_NEEDTEXTA)));
    EXPECT_STREQ(L"Sort by: col1", ask(150, TTN_NEEDTEXTW));
    // Column 0 has no record with a tip, so the text pointer keeps the null it started with.
    EXPECT_EQ(nullptr, ask(50, TTN_NEEDTEXTA)); // no tip text: no tip
}

TEST(ODHeaderCtrl, EveryWayOfMakingTheWindowTagsIt)
{
    Host host;
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1000), ::GetPropA(host.header.GetSafeHwnd(), "ODCtrl"));
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x100C), ::GetPropA(host.header.GetSafeHwnd(), "ODHeaderCtrl"));

    // Host makes its header through Create, this one through CreateEx, and both must carry the
    // same two window properties.
    CODHeaderCtrl made;
    ASSERT_TRUE(made.CreateEx(0, WC_HEADERA, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 60, 400, 84), &host.frame,
                              kHeaderId + 1));
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x1000), ::GetPropA(made.GetSafeHwnd(), "ODCtrl"));
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x100C), ::GetPropA(made.GetSafeHwnd(), "ODHeaderCtrl"));
    made.DestroyWindow();
}

TEST(ODHeaderCtrl, OverTheEmptyEndADraggedColumnHasNoPlaceAndShowsNoArrows)
{
    // The drag ends at x 350, right of the last column (200..300).
    const struct {
        DWORD flags;     // the dragged column's record flags
        bool target;     // a drop target window lies under the end
        // The drop kind expected at the end. The drag-off flag decides even when a target lies
        // there; the target counts only without the flag.
        int kind;
    } kCases[] = {
        {0, false, CODHeaderCtrl::kDropNowhere},
        {ODHDCOLUMN::kDragOff, false, CODHeaderCtrl::kDropOff},
        {ODHDCOLUMN::kDragOff, true, CODHeaderCtrl::kDropOff},
        {0, true, CODHeaderCtrl::kDropOnTarget},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "flags " << c.flags << " target " << c.target);
        Host host;
        CWnd target;
        if (c.target) {
            // The target spans x 320 to 400 over the parent's full height, so the end at 350 is
            // inside it. It counts as a target although it is not made visible.
            target.CreateEx(0, AfxRegisterWndClass(0), "target", WS_CHILD, CRect(320, 0, 400, 120), &host.frame, 0);
            host.header.SetOption(5, reinterpret_cast<DWORD_PTR>(target.GetSafeHwnd()));
        }
        ODHDCOLUMN record;
        record.dwFlags = c.flags;
        host.header.SetColumnRecord(0, &record);
        MoveTo(Host::ScreenX(50), Host::ScreenY());
        kel::test::PressButton();
        for (int x = 70; x <= 350; x += 20)
            MoveTo(Host::ScreenX(x), Host::ScreenY());
        EXPECT_TRUE(host.header.IsDragging());
        // The kind is read before the release, while the drag is still going on.
        EXPECT_EQ(c.kind, host.header.GetDropKind());
        EXPECT_EQ(nullptr, ::FindWindowA("MFCODFHDropWnd", nullptr));
        kel::test::ReleaseButton();
        EXPECT_EQ((std::vector<int>{0, 1, 2}), host.Order());
        if (c.target)
            target.DestroyWindow();
    }
}

namespace {

constexpr COLORREF kBitmapGreen = RGB(0, 200, 0);

// Compares channel by channel. The channel values become int before the subtraction, so a
// difference may be negative and abs is needed.
bool NearColor(COLORREF a, COLORREF b, int tolerance = 8)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace

TEST(ODHeaderCtrl, APlainBitmapFollowsTheTextAndGoesRightOnlyWhenAskedTo)
{
    Host host;
    const HBITMAP green = kel::test::MakeDeviceBitmap(10, 10, [](int, int) { return kBitmapGreen; });
    // Column 0 spans 0..100; its parts lie within the margins, 6..94.
    const auto greenColumns = [&](int fmt) {
        HDITEMA item{};
        // The mask names only format and bitmap, so the column keeps its text and width from one
        // call to the next.
        item.mask = HDI_FORMAT | HDI_BITMAP;
        item.fmt = HDF_STRING | HDF_BITMAP | fmt;
        item.hbm = green;
        host.header.SetItem(0, &item);
        host.header.Invalidate(FALSE);
        host.header.UpdateWindow();
        std::vector<int> columns;
        // Scans the middle row for the exact green. Ten hits mean that the bitmap is shown in full
        // width, and the first and last tell where it stands.
        for (int x = 0; x < 100; ++x)
            if (kel::test::WindowPixel(host.header.GetSafeHwnd(), x, kHeight / 2) == kBitmapGreen)
                columns.push_back(x);
        return columns;
    };
    // Left-aligned: text first ("col0"), then the bitmap.
    std::vector<int> seen = greenColumns(HDF_LEFT);
    ASSERT_EQ(10u, seen.size());
    // A start beyond 16 rules out the place at the left margin, and an end before 84 the place at
    // the right one, so the bitmap follows the text.
    EXPECT_GT(seen.front(), 6 + 10);
    EXPECT_LT(seen.back(), 94 - 10);
    // On the right: at the right end.
    seen = greenColumns(HDF_LEFT | HDF_BITMAP_ON_RIGHT);
    ASSERT_EQ(10u, seen.size());
    // The right margin ends at 94, and 94 - 10 gives 84.
    EXPECT_EQ(84, seen.front());
    // Right-aligned without the flag: at the left, the text at the right.
    seen = greenColumns(HDF_RIGHT);
    ASSERT_EQ(10u, seen.size());
    EXPECT_EQ(6, seen.front());
    ::DeleteObject(green);
}

TEST(ODHeaderCtrl, TheHeaderImageComesFromAnIdAResourceOrAFile)
{
    const HMODULE skin = ::LoadLibraryA((kel::test::ProgramFolder() + "\\ODCtrlRes.dll").c_str());
    ASSERT_NE(nullptr, skin);
    // The call returns the handle used before, which is kept so that it can be put back at the
    // end.
    const HINSTANCE previous = SetODResourceHandle(skin);
    kel::test::ScratchFolder folder{"headerimage"};
    const std::string file = folder.File("face.bmp");
    ASSERT_TRUE(kel::test::WriteBmp(file, 8, 8, [](int, int) { return 0x0020C0F0u; })); // RGB(240, 192, 32)

    // The skin's pictures: a blue button strip (a bitmap resource) and a
    // blue header strip (a picture of the skin's own type), both tiled.
    const struct {
        const char* form;
        std::function<BOOL(CODHeaderCtrl&)> set;
        // The button face colour also marks the cases whose call must fail.
        COLORREF color;
    } kCases[] = {
        {"id", [](CODHeaderCtrl& h) { return h.SetHeaderImageId(100, kODBitmapTile, TRUE); }, RGB(70, 110, 170)},
        {"resource",
         [](CODHeaderCtrl& h) { return h.SetHeaderImageFromResource(106, "QVImage", 0, 0, kODBitmapTile, TRUE); },
         RGB(70, 110, 170)},
        {"file", [&](CODHeaderCtrl& h) { return h.SetHeaderImageFromFile(file.c_str(), kODBitmapTile, TRUE); },
         RGB(240, 192, 32)},
        {"missing id", [](CODHeaderCtrl& h) { return h.SetHeaderImageId(9999, kODBitmapTile, TRUE); },
         ::GetSysColor(COLOR_BTNFACE)},
        {"missing file",
         [](CODHeaderCtrl& h) { return h.SetHeaderImageFromFile("Z:\\no\\such.bmp", kODBitmapTile, TRUE); },
         ::GetSysColor(COLOR_BTNFACE)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.form);
        Host host;
        // Each case starts with no bitmap set, so a failed call has to leave the plain button
        // face.
        host.header.SetHeaderImage(TRUE, nullptr, kODBitmapTile, FALSE);
        // The expected result comes from the colour, so a new case with a picture must not use the
        // button face colour.
        const bool expectImage = c.color != ::GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(expectImage, c.set(host.header) != FALSE);
        host.header.UpdateWindow();
        // In the empty end of the header, inside a tile's face.
        const COLORREF seen = kel::test::WindowPixel(host.header.GetSafeHwnd(), 330, 12);
        EXPECT_TRUE(NearColor(seen, c.color)) << std::hex << seen;
    }
    // The previous handle goes back before the library is freed; otherwise later resource lookups
    // would use a module that is no longer loaded.
    SetODResourceHandle(previous);
    ::FreeLibrary(skin);
}
