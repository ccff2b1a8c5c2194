// Hyperlink texts: links laid out line by line in the link colour, hover
// by hit test, and a new text lists its own links.
#include <gtest/gtest.h>

#include <string>

#include "ui/win32/QVHyperLink.h"
#include "tests/ui/win32/UiTestWindows.h"

namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 255);

struct LinkFixture : ::testing::Test {
    kel::test::CTestParent parent;
    CQVHyperLink link;

    void SetUp() override
    {
        ::SetCursorPos(700, 500);
        ASSERT_TRUE(parent.CreateShown(300, 120));
        ASSERT_TRUE(link.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 120), &parent, 900));
    }
    void TearDown() override
    {
        link.DestroyWindow();
        parent.DestroyWindow();
    }
    void Show(const char* text)
    {
        link.SetWindowText(text);
        link.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    RECT LinkRect(int i, std::string* target)
    {
        RECT rc = {};
        EXPECT_TRUE(link.GetLink(i, &rc, target));
        return rc;
    }
};

} // namespace

TEST_F(LinkFixture, LinksAreListedLineByLineAndUnderlinedInTheLinkColour)
{
    Show("go <A href=\"http://a.example/x\">here</a>\\nwww.b.example, ok");
    ASSERT_EQ(2, link.GetLinkCount());
    std::string target;
    const RECT first = LinkRect(0, &target);
    EXPECT_EQ("http://a.example/x", target);
    EXPECT_GT(first.left, 0); // after "go "
    EXPECT_EQ(0, first.top);
    const RECT second = LinkRect(1, &target);
    EXPECT_EQ("www.b.example", target);
    EXPECT_EQ(0, second.left);
    EXPECT_EQ(first.bottom, second.top); // the next line: one line height and 2 below
    // The underline runs along the bottom of the text.
    EXPECT_EQ(kLinkColour, kel::test::WindowPixel(link.GetSafeHwnd(), first.left + 1, first.bottom - 2));
}

TEST_F(LinkFixture, LongTextWrapsAndStopsAtTheBottom)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "www.x" + std::to_string(i) + ".example ";
    Show(text.c_str());
    ASSERT_GT(link.GetLinkCount(), 2);
    std::string target;
    RECT last = LinkRect(link.GetLinkCount() - 1, &target);
    EXPECT_LE(last.bottom, 120);
    EXPECT_LT(link.GetLinkCount(), 40); // the rest lies below the control
    RECT first = LinkRect(0, &target);
    RECT wrapped = {};
    for (int i = 1; i < link.GetLinkCount(); ++i) {
        wrapped = LinkRect(i, &target);
        if (wrapped.top > first.top)
            break;
    }
    EXPECT_EQ(0, wrapped.left);
    EXPECT_LE(wrapped.right, 300);
}

TEST_F(LinkFixture, HoverFollowsTheLinkAndANewTextListsItsOwnLinks)
{
    Show("www.old.example");
    std::string target;
    const RECT rc = LinkRect(0, &target);
    POINT inside = {rc.left + 2, rc.top + 2};
    link.ClientToScreen(&inside);
    link.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(link.GetSafeHwnd(), ::GetCapture());
    link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.right + 40, rc.bottom + 40));
    EXPECT_EQ(nullptr, ::GetCapture());

    Show("see http://new.example");
    ASSERT_EQ(1, link.GetLinkCount());
    LinkRect(0, &target);
    EXPECT_EQ("http://new.example", target);
}

// A scrollable text taller than the control: the scroll bar shows, and the
// end of a text far longer than 1024 bytes is drawn and reached.
TEST_F(LinkFixture, AScrollableTextIsDrawnWholeAndScrollsToItsEnd)
{
    link.SetScrollable(true);
    Show((std::string(1500, 'x') + " www.end.example").c_str());
    ASSERT_NE(0, link.GetStyle() & WS_VSCROLL);
    ASSERT_EQ(1, link.GetLinkCount());
    std::string target;
    RECT rc = LinkRect(0, &target);
    EXPECT_EQ("www.end.example", target);
    EXPECT_GT(rc.top, 120); // below the control until scrolled to
    link.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    link.UpdateWindow();
    rc = LinkRect(0, &target);
    EXPECT_GT(link.GetTopLine(), 0);
    EXPECT_GE(rc.top, 0);
    EXPECT_LE(rc.bottom, 120);
    EXPECT_EQ(kLinkColour, kel::test::WindowPixel(link.GetSafeHwnd(), rc.left + 1, rc.bottom - 2));

    // A short text needs no bar.
    Show("short");
    EXPECT_EQ(0, link.GetStyle() & WS_VSCROLL);
    EXPECT_EQ(0, link.GetTopLine());
}
