// The scroll view builds its container and control at its first update.
// (The program's application object is in ODScrollCtrlTest.cpp.)
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODScrollView.h"
#include "odctrls/controls/win32/SBContainerWnd.h"
#include "tests/support/win32/MessagePump.h"

namespace {

using kel::test::PumpFor;

TEST(ODScrollView, InitialUpdateBuildsContainerAndControl)
{
    CWnd top;
    top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_POPUP | WS_VISIBLE, CRect(30, 30, 430, 330), nullptr, 0);
    auto* view = new CODScrollView; // deleted with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 300, 200), &top, 5));
    view->SendMessage(WM_INITIALUPDATE);
    view->SendMessage(WM_INITIALUPDATE); // a second update builds nothing more
    CODScrollCtrl* ctrl = view->GetScrollCtrl();
    ASSERT_NE(nullptr, ctrl->GetSafeHwnd());
    EXPECT_EQ(view->GetContainer()->GetSafeHwnd(), ::GetParent(ctrl->GetSafeHwnd()));
    EXPECT_EQ(ctrl, view->GetContainer()->m_pChild);
    EXPECT_TRUE(ctrl->GetStyle() & WS_TABSTOP);

    view->SetScrollSizes(MM_TEXT, SIZE{100, 1000});
    EXPECT_EQ(CSize(100, 1000), view->GetTotalSize());
    view->SendMessage(WM_SETFOCUS);
    EXPECT_EQ(ctrl->GetSafeHwnd(), ::GetFocus());
    view->ScrollToPosition(POINT{0, 5000});
    EXPECT_EQ(view->GetScrollLimit(SB_VERT), view->GetScrollPos(SB_VERT));
    EXPECT_GT(view->GetScrollPos(SB_VERT), 0);

    view->MoveWindow(0, 0, 250, 150);
    CRect rect;
    view->GetContainer()->GetClientRect(&rect);
    CRect viewClient;
    view->GetClientRect(&viewClient);
    EXPECT_EQ(viewClient.Size(), rect.Size());
    top.DestroyWindow();
}

// A view that hands out a control of its own kind: that control is the one
// built into the container, focused and scrolled.
class COwnCtrl : public CODScrollCtrl
{
};

class COwnCtrlView : public CODScrollView
{
public:
    COwnCtrl own;
    CODScrollCtrl* GetScrollCtrl() override { return &own; }
};

TEST(ODScrollView, ADerivedViewsOwnControlIsTheOneBuilt)
{
    CWnd top;
    top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_POPUP | WS_VISIBLE, CRect(30, 30, 430, 330), nullptr, 0);
    auto* view = new COwnCtrlView; // deleted with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &top, 5));
    view->SendMessage(WM_INITIALUPDATE);
    ASSERT_NE(nullptr, view->own.GetSafeHwnd());
    EXPECT_EQ(view->GetContainer()->GetSafeHwnd(), ::GetParent(view->own.GetSafeHwnd()));
    EXPECT_EQ(&view->own, view->GetContainer()->m_pChild);
    view->SetScrollSizes(MM_TEXT, SIZE{100, 1000});
    view->ScrollToPosition(POINT{0, 40});
    EXPECT_EQ(40, view->own.GetScrollPos(SB_VERT));
    view->SendMessage(WM_SETFOCUS);
    EXPECT_EQ(view->own.GetSafeHwnd(), ::GetFocus());
    top.DestroyWindow();
}

} // namespace
