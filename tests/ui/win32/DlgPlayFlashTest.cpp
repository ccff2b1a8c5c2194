// The animation dialog with our player control: a clip plays for the time
// its file names and the dialog tells its parent and goes; a queue plays to
// its end without the notice; a missing file closes the dialog at once.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "base/WindowMessages.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/InprocServer.h"
#include "tests/support/win32/MessagePump.h"
#include "ui/win32/DlgPlayFlash.h"
#include "ui/win32/FlashControlIds.h"

namespace {

// Stands in for the dialog's owner and counts the WM_KEL_ANIMDONE messages it receives. The tests
// read the count both ways: one must arrive after a clip played once with the notice on, none
// after a loop, a queue or a missing file.
class CEndParent : public CWnd
{
public:
    int m_nEnded = 0;
    LRESULT OnFlashEnded(WPARAM wParam, LPARAM lParam)
    {
        // The notice carries no data; a parent learns that a clip ended but not which tag it had.
        EXPECT_EQ(0u, wParam);
        EXPECT_EQ(0, lParam);
        ++m_nEnded;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEndParent, CWnd)
    ON_MESSAGE(WM_KEL_ANIMDONE, OnFlashEnded)
END_MESSAGE_MAP()

struct DlgPlayFlashTest : ::testing::Test {
    kel::test::InprocServer server{"KelFlash.dll", kel::flash::kClsid};
    kel::test::ScratchFolder folder{"flash"};
    CEndParent parent;

    void SetUp() override
    {
        ASSERT_TRUE(server.Registered());
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "table", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
        // The number in the file is the play time in milliseconds, which the elapsed-time checks
        // below build on.
        ASSERT_TRUE(folder.Write("short.swf", "KELCLIP 300\n"));
        ASSERT_TRUE(folder.Write("other.swf", "KELCLIP 200\n"));
    }
    void TearDown() override { parent.DestroyWindow(); }
};

TEST_F(DlgPlayFlashTest, AClipPlayedOnceTellsTheParentAndCloses)
{
    // TRUE asks for the notice to the parent. The other tests pass FALSE and expect the count to
    // stay 0.
    CDlgPlayFlash dlg(TRUE, &parent);
    ASSERT_TRUE(dlg.Create(kDlgPlayFlashTemplate, &parent));
    ASSERT_TRUE(dlg.IsCtrlOK());
    COLORREF key = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(dlg.m_hWnd, &key, nullptr, &flags));
    EXPECT_EQ(kFlashColorKey, key);
    EXPECT_EQ(static_cast<DWORD>(LWA_COLORKEY), flags);

    dlg.Resize(CRect(10, 10, 110, 90), TRUE);
    CRect player;
    dlg.Player().GetWindowRect(&player);
    // The rectangle is 110 - 10 = 100 wide, and 20 more on the left and right make 140.
    EXPECT_EQ(140, player.Width());  // 20 px past every side

    const DWORD start = ::GetTickCount();
    dlg.Play(folder.File("short.swf").c_str(), 9, 0, FALSE);
    EXPECT_EQ(9, dlg.GetTag());
    EXPECT_TRUE(dlg.Player().IsPlaying());
    // The clip's end is only seen while messages are pumped, so a plain sleep here would never
    // finish the wait.
    ASSERT_TRUE(kel::test::PumpUntil([&] { return parent.m_nEnded > 0; }, 5000));
    EXPECT_GE(::GetTickCount() - start, 300u);
    EXPECT_EQ(nullptr, dlg.GetSafeHwnd());
    EXPECT_EQ(-1, dlg.GetTag());
    // Keeps pumping after the close so that a second notice, if one were sent, would be counted.
    kel::test::PumpFor(300);
    EXPECT_EQ(1, parent.m_nEnded);
}

TEST_F(DlgPlayFlashTest, ALoopingClipKeepsPlaying)
{
    CDlgPlayFlash dlg(FALSE, &parent);
    ASSERT_TRUE(dlg.Create(kDlgPlayFlashTemplate, &parent));
    dlg.Play(folder.File("other.swf").c_str(), 1, 0, TRUE);
    // 700 ms is more than three runs of the 200 ms clip, so a clip that did not loop would have
    // closed the dialog by now.
    kel::test::PumpFor(700);
    EXPECT_NE(nullptr, dlg.GetSafeHwnd());
    EXPECT_EQ(0, parent.m_nEnded);
    dlg.DestroyWindow();
}

TEST_F(DlgPlayFlashTest, TheQueuePlaysToItsEndWithoutANotice)
{
    CDlgPlayFlash dlg(FALSE, &parent);
    ASSERT_TRUE(dlg.Create(kDlgPlayFlashTemplate, &parent));
    dlg.AddItem(folder.File("other.swf").c_str());
    dlg.AddItem(folder.File("short.swf").c_str());
    const DWORD start = ::GetTickCount();
    dlg.Play(folder.File("short.swf").c_str(), 3, 1, FALSE);
    // No notice comes in this mode, so the vanished window is the only sign that the queue is
    // done.
    ASSERT_TRUE(kel::test::PumpUntil([&] { return dlg.GetSafeHwnd() == nullptr; }, 5000));
    EXPECT_GE(::GetTickCount() - start, 800u);  // 300 + 200 + 300
    kel::test::PumpFor(100);
    EXPECT_EQ(0, parent.m_nEnded);
}

TEST_F(DlgPlayFlashTest, AMissingFileClosesAtOnce)
{
    CDlgPlayFlash dlg(FALSE, &parent);
    ASSERT_TRUE(dlg.Create(kDlgPlayFlashTemplate, &parent));
    dlg.Play(folder.File("none.swf").c_str(), 5, 0, FALSE);
    // Nothing is pumped between Play and this check, so the window must already be destroyed when
    // Play returns.
    EXPECT_EQ(nullptr, dlg.GetSafeHwnd());
    kel::test::PumpFor(300);
    EXPECT_EQ(0, parent.m_nEnded);
}

} // namespace
