// Toolbars from toolbar resources, and drag lists.
#include <gtest/gtest.h>

#include <afxext.h>

#include "tests/mfc/TestApp.h"

namespace {

// Exercises toolbars and drag lists on real windows under a popup parent that is never shown. The
// toolbar test loads button tables from resources and reads them back by index and by command id.
// The drag list test sends the parent the notifications of a drag and checks that they reach the
// list's own virtual methods and reorder its items.
TEST(ToolBar, LoadsItsResourceIntoTheButtonTable)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "bar", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&parent, 0x50002800, AFX_IDW_TOOLBAR));
    EXPECT_EQ(bar.GetBarStyle(), CBRS_TOP);
    ASSERT_TRUE(bar.LoadToolBar(201));
    EXPECT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetImageSize(), CSize(16, 15));
    EXPECT_EQ(bar.CommandToIndex(1002), 2);
    // The separator takes up index 1 and is one of the three buttons counted, yet a search by its
    // id finds nothing.
    EXPECT_EQ(bar.CommandToIndex(ID_SEPARATOR), -1);
    EXPECT_EQ(bar.CommandToIndex(9999), -1);
    UINT nID = 0;
    UINT nStyle = 0;
    int iImage = -1;
    bar.GetButtonInfo(2, nID, nStyle, iImage);
    EXPECT_EQ(nID, 1002u);
    // Separators use no image, so the button at index 2 has image 1.
    EXPECT_EQ(iImage, 1);
    bar.GetButtonInfo(1, nID, nStyle, iImage);
    EXPECT_EQ(nStyle, TBBS_SEPARATOR);
    EXPECT_EQ(bar.SendMessage(TB_BUTTONCOUNT), 3);
    EXPECT_FALSE(bar.LoadToolBar(4242));
    // The framework's layout of the same resource.
    ASSERT_TRUE(bar.LoadToolBar(202));
    EXPECT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(bar.CommandToIndex(1004), 1);
    parent.DestroyWindow();
}

// Each override logs its call before handing it to CDragListBox, so the log shows the order while
// the base class still does the work.
class CRecordingDragList : public CDragListBox {
public:
    std::vector<std::string> m_Calls;
    BOOL BeginDrag(CPoint pt) override
    {
        m_Calls.push_back("begin");
        return CDragListBox::BeginDrag(pt);
    }
    void Dropped(int nSrcIndex, CPoint pt) override
    {
        m_Calls.push_back("dropped:" + std::to_string(nSrcIndex));
        CDragListBox::Dropped(nSrcIndex, pt);
    }
};

TEST(DragListBox, ParentReflectsDragNotificationsAndDropsReorder)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "drag", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CRecordingDragList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 150, 150), &parent, 12));
    for (const char* name : {"东", "南", "西", "北"}) list.AddString(name);
    const int height = list.GetItemHeight(0);

    DRAGLISTINFO info{};
    info.hWnd = list.m_hWnd;
    info.uNotification = DL_BEGINDRAG;
    info.ptCursor = CPoint(5, height / 2);
    // ptCursor is in screen coordinates in a DRAGLISTINFO, so the client point is converted before
    // sending.
    list.ClientToScreen(&info.ptCursor);
    EXPECT_EQ(parent.SendMessage(CDragListBox::DragListMessage(), 12, reinterpret_cast<LPARAM>(&info)), TRUE);

    // Drop item 0 onto item 3: it goes before it.
    list.SetCurSel(0);
    info.uNotification = DL_DROPPED;
    // Half a row below the top of row 3 puts the point in the middle of that item.
    info.ptCursor = CPoint(5, height * 3 + height / 2);
    list.ClientToScreen(&info.ptCursor);
    parent.SendMessage(CDragListBox::DragListMessage(), 12, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(list.m_Calls, (std::vector<std::string>{"begin", "dropped:0"}));
    CString text;
    // Taking out item 0 moves the others up by one, so a place before the old item 3 is now index
    // 2: 南, 西, 东, 北.
    list.GetText(2, text);
    EXPECT_STREQ(text, "东");
    list.GetText(0, text);
    EXPECT_STREQ(text, "南");
    parent.DestroyWindow();
}

}  // namespace
