// Run-time class information, framework exceptions and worker threads.
#include <gtest/gtest.h>

#include "tests/mfc/TestApp.h"
#include "tests/support/win32/MessagePump.h"

namespace {

// DECLARE_DYNCREATE adds a factory to the class information, which lets CreateObject build the
// class without naming it.
class CSkinPiece : public CWnd {
    DECLARE_DYNCREATE(CSkinPiece)
};
IMPLEMENT_DYNCREATE(CSkinPiece, CWnd)

class CSkinEdge : public CSkinPiece {
    // DECLARE_DYNAMIC gives a name and a base link but no factory, so IsKindOf works while
    // CreateObject returns null.
    DECLARE_DYNAMIC(CSkinEdge)
};
IMPLEMENT_DYNAMIC(CSkinEdge, CSkinPiece)

TEST(RuntimeClass, NamesKindsAndDynamicCreation)
{
    CSkinEdge edge;
    EXPECT_STREQ(edge.GetRuntimeClass()->m_lpszClassName, "CSkinEdge");
    EXPECT_TRUE(edge.IsKindOf(RUNTIME_CLASS(CSkinPiece)));
    EXPECT_TRUE(edge.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(edge.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(edge.IsKindOf(RUNTIME_CLASS(CFrameWnd)));

    // CreateObject returns a heap object that the caller owns, hence the delete after the checks.
    CObject* created = RUNTIME_CLASS(CSkinPiece)->CreateObject();
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->GetRuntimeClass()->m_lpszClassName, "CSkinPiece");
    delete created;
    EXPECT_EQ(RUNTIME_CLASS(CSkinEdge)->CreateObject(), nullptr);  // not dynamically creatable
}

TEST(FrameworkExceptions, ThrownAsPointersAndDeleted)
{
    // Without this flag the test would also pass if nothing were thrown, because the check inside
    // the handler would not run.
    bool caught = false;
    TRY { AfxThrowResourceException(); }
    CATCH(CException, e)
    {
        caught = e->IsKindOf(RUNTIME_CLASS(CResourceException));
        e->Delete();
    }
    END_CATCH
    EXPECT_TRUE(caught);
}

TEST(WinMain, RunsTheApplicationUntilItsMainWindowCloses)
{
    CTestApp& app = TestApp();
    app.m_bInitSucceeds = TRUE;
    // The application object is shared by the tests, so the count starts from 0 here.
    app.m_ExitCalls = 0;
    EXPECT_EQ(AfxWinMain(::GetModuleHandle(nullptr), nullptr, const_cast<LPSTR>("-x"), SW_HIDE), 0);
    EXPECT_EQ(app.m_ExitCalls, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_STREQ(app.m_lpCmdLine, "-x");
    EXPECT_EQ(app.m_nCmdShow, SW_HIDE);
}

TEST(WinMain, AFailedStartDestroysTheMainWindowAndExits)
{
    CTestApp& app = TestApp();
    app.m_bInitSucceeds = FALSE;
    app.m_ExitCalls = 0;
    // InitInstance has created the frame by the time it reports failure, so this path has a window
    // to destroy as well.
    EXPECT_EQ(AfxWinMain(::GetModuleHandle(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW), 0);
    EXPECT_EQ(app.m_ExitCalls, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // The quit that the main window's end posted is still queued; take it.
    kel::test::PumpPending();
    // Later tests share this object and expect a start that succeeds.
    app.m_bInitSucceeds = TRUE;
}

}  // namespace
