// The frame's layout pass under Wine, on a frame window of its own with the
// end-of-hand popups of the generated theme: a second layout moves the
// popups that exist to its places, leaves the ones never made unmade, and
// gives the item service's layer its new rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "graphics/win32/ThemeResource.h"
#include "tests/support/win32/PlainPopup.h"
#include "tests/table/win32/ProgramTheme.h"
#include "tests/windows/ItemFakes.h"
#include "windows/Item.h"
#include "windows/win32/DlgAward.h"
#include "windows/win32/DlgMultipleScore.h"
#include "windows/win32/HandEndWindowSet.h"
#include "windows/win32/ScoreWnd.h"

namespace {

CKelmoraApp g_app;

// The item service's layer as the frame sets it up.
class LayerService : public kel::test::FakeService {
public:
    LayerService(kel::test::Calls& calls, std::vector<RECT>& layers) : FakeService(calls), m_layers(layers) {}
    bool SetUp(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
               std::int32_t mode) override
    {
        m_layers.push_back(RECT{left, top, left + width, top + height});
        return FakeService::SetUp(left, top, width, height, mode);
    }

private:
    std::vector<RECT>& m_layers;
};

kel::QVRect Shifted(const kel::QVRect& r, int dx, int dy)
{
    return kel::QVRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

class FrameLayout : public ::testing::Test {
protected:
    static constexpr POINT kOrigin{60, 40};

    void SetUp() override
    {
        ASSERT_TRUE(kel::test::LoadProgramTheme(m_Theme, m_OldDir)) << "the theme beside the test";
        HWND hwnd = kel::test::CreatePlainPopup("KelLayoutTestFrame", "frame", kOrigin.x, kOrigin.y, 1024, 740);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(m_Frame.Attach(hwnd));
        m_Host.frame = hwnd;
        m_Host.theme = &m_Theme;
        m_Set = std::make_unique<CHandEndWindowSet>(m_Host);
        m_Frame.EndOfHand().SetWindows(m_Set.get());
    }
    void TearDown() override
    {
        m_Frame.EndOfHand().SetWindows(nullptr);
        m_Set.reset();
        if (HWND hwnd = m_Frame.Detach())
            ::DestroyWindow(hwnd);
        ::SetCurrentDirectoryA(m_OldDir);
    }

    // A window's place relative to the frame's client corner.
    static RECT OnFrame(CWnd* wnd)
    {
        RECT r{};
        if (wnd != nullptr)
            ::GetWindowRect(wnd->GetSafeHwnd(), &r);
        ::OffsetRect(&r, -kOrigin.x, -kOrigin.y);
        return r;
    }

    static void ExpectAt(const RECT& r, const kel::QVRect& want, const char* what)
    {
        EXPECT_EQ(r.left, want.left) << what;
        EXPECT_EQ(r.top, want.top) << what;
        EXPECT_EQ(r.right, want.right) << what;
        EXPECT_EQ(r.bottom, want.bottom) << what;
    }

    char m_OldDir[MAX_PATH] = {};
    CThemeResource m_Theme;
    HandEndHost m_Host;
    std::unique_ptr<CHandEndWindowSet> m_Set;
    CMainFrame m_Frame;
};

}  // namespace

TEST_F(FrameLayout, ASecondLayoutMovesThePopupsThatExistAndMakesNoOther)
{
    using Popup = CHandEndWindowSet::Popup;
    ASSERT_NE(m_Set->Award(), nullptr);
    ASSERT_NE(m_Set->MultipleScore(), nullptr);
    ASSERT_NE(m_Set->Score(), nullptr);
    m_Frame.ApplyLayout(m_Theme.Layout());
    ExpectAt(OnFrame(m_Set->Award()), m_Theme.Layout().award.rcWnd, "award at the first layout");

    kel::ThemeLayout second = m_Theme.Layout();
    second.award.rcWnd = Shifted(second.award.rcWnd, -150, 30);
    second.multipleScore.rcWnd = Shifted(second.multipleScore.rcWnd, 120, -40);
    second.scoreWnd.rcWnd = Shifted(second.scoreWnd.rcWnd, 25, 15);
    second.resultWnd.ptResultWnd = kel::QVPoint{5, 5};
    m_Frame.ApplyLayout(second);

    ExpectAt(OnFrame(m_Set->Award()), second.award.rcWnd, "award");
    ExpectAt(OnFrame(m_Set->MultipleScore()), second.multipleScore.rcWnd, "multiple score");
    // The score sheet that did not step in for the result window keeps its
    // own rectangle.
    ExpectAt(OnFrame(m_Set->Score()), second.scoreWnd.rcWnd, "score");
    // The hand's result and the win/fail popup were never asked for: a
    // layout does not make them.
    EXPECT_EQ(m_Set->Made(Popup::Result), nullptr);
    EXPECT_EQ(m_Set->Made(Popup::WinFail), nullptr);
}

TEST_F(FrameLayout, TheItemLayerTakesTheNewLayoutsRectangle)
{
    // Without a service there is no layer to place.
    m_Frame.ApplyLayout(m_Theme.Layout());
    kel::test::Calls calls;
    std::vector<RECT> layers;
    m_Frame.CreateItemLink();
    ASSERT_NE(m_Frame.ItemLink(), nullptr);
    m_Frame.ItemLink()->Attach(std::make_unique<LayerService>(calls, layers), 0);
    ASSERT_TRUE(layers.empty());

    kel::ThemeLayout second = m_Theme.Layout();
    second.rcItemWnd = kel::QVRect{300, 200, 420, 260};
    g_app.m_bWatcher = 0;
    m_Frame.ApplyLayout(second);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].left, 300);
    EXPECT_EQ(layers[0].top, 200);
    EXPECT_EQ(layers[0].right, 420);
    EXPECT_EQ(layers[0].bottom, 260);
    EXPECT_EQ(calls.back(), "SetUp 2");
    // A spectator's layer is the watching one.
    g_app.m_bWatcher = 1;
    m_Frame.ApplyLayout(second);
    EXPECT_EQ(calls.back(), "SetUp 3");
    g_app.m_bWatcher = 0;
}
