// The emote and gift pictures as windows: an animated picture plays on
// its own thread and ends promptly paused or not, the picture tip points at
// its anchor and hides on its timer, a paid emote's clip previews in a
// balloon under its button, the hover button tells its page about
// hover, click and leave under real pointer input, the gift window plays
// its clip in the animation player (its picture without the clip) and opens
// the gift shop on a press and release, and an unbought emote asks to be
// bought in the modal buy tip.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/InprocServer.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "ui/win32/BalloonTip.h"
#include "ui/win32/DlgPlayFlash.h"
#include "ui/win32/FlashControlIds.h"
#include "windows/win32/DlgBuyTip.h"
#include "windows/win32/FacePopup.h"
#include "windows/win32/FaceWnd.h"
#include "windows/win32/GiftPropPopup.h"
#include "windows/win32/GiftWnd.h"
#include "windows/win32/HoverButton.h"
#include "windows/win32/ImageEx.h"
#include "windows/win32/ImageTip.h"
#include "windows/win32/ItemHooks.h"

using kel::test::ProgramFolder;
using kel::test::PumpUntil;

namespace {

std::string Art(const std::string& relative)
{
    return ProgramFolder() + "\\" + relative;
}

class ItemWindows : public ::testing::Test {
protected:
    kel::GdiplusSession m_Gdiplus;
};

// A plain top-level window that notes the hover buttons' messages.
class Page : public CWnd {
public:
    BOOL Make(int x, int y)
    {
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
        return CreateEx(WS_EX_TOPMOST, cls, "page", WS_POPUP | WS_VISIBLE, CRect(x, y, x + 200, y + 200), nullptr, 0);
    }
    std::vector<std::pair<UINT, WPARAM>> m_Seen;
    std::vector<std::string> m_Previews;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEL_HOVERPREVIEW) {
            m_Previews.push_back(kel::TakeHoverPreview(wParam).get());
            m_Seen.emplace_back(message, 0);
            return 0;
        }
        if (message == WM_KEL_HOVERLEAVE || message == WM_KEL_HOVERCLICK) {
            m_Seen.emplace_back(message, wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

bool Seen(const Page& page, UINT message, WPARAM id)
{
    for (const auto& m : page.m_Seen)
        if (m.first == message && (message == WM_KEL_HOVERPREVIEW || m.second == id))
            return true;
    return false;
}

// Pumps, giving the window's tree the messages first as the program's loop does.
void PumpThrough(CWnd& wnd, DWORD ms)
{
    const kel::test::ScopedPumpFilter filter([&wnd](MSG* msg) {
        return wnd.GetSafeHwnd() != nullptr && (msg->hwnd == wnd.GetSafeHwnd() || ::IsChild(wnd.GetSafeHwnd(), msg->hwnd)) &&
               wnd.PreTranslateMessage(msg);
    });
    kel::test::PumpFor(ms);
}

// The shop and prompt hooks of the item windows, noted, for one test.
struct ShopHooks {
    std::vector<std::string> shops;
    std::vector<std::string> prompts;
    bool spectator = false;
    ShopHooks()
    {
        kel::ItemHooks& hooks = kel::ItemWindowHooks();
        hooks.openShop = [this](const char* path) { shops.push_back(path); };
        hooks.prompt = [this](const char* text) { prompts.push_back(text); };
        hooks.isSpectator = [this] { return spectator; };
    }
    ~ShopHooks() { kel::ItemWindowHooks() = kel::ItemHooks{}; }
};

} // namespace

TEST_F(ItemWindows, StillPictureStartsNoThreadAndIgnoresPause)
{
    CImageEx still(Art("default\\FaceBk.bmp").c_str());
    ASSERT_TRUE(still.IsLoaded());
    EXPECT_TRUE(still.InitAnimation(nullptr, 0, 0));
    EXPECT_FALSE(still.IsAnimating());
    still.SetPause(true);
    EXPECT_FALSE(still.IsPaused());

    CImageEx missing(Art("face\\small\\no such.gif").c_str());
    EXPECT_FALSE(missing.IsLoaded());
}

TEST_F(ItemWindows, PictureFromTheProgramsResourcesPlaysBothFrames)
{
    CImageEx missing("GIF", "NOSUCHPICTURE");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_TRUE(missing.InitAnimation(nullptr, 0, 0));

    Page page;
    ASSERT_TRUE(page.Make(10, 10));
    CImageEx anim("GIF", "#7101");
    ASSERT_TRUE(anim.IsLoaded());
    EXPECT_EQ(2u, anim.GetWidth());
    EXPECT_EQ(2u, anim.FrameCount());
    EXPECT_EQ((std::vector<std::uint32_t>{3, 7}), anim.Delays());
    EXPECT_FALSE(anim.InitAnimation(page.GetSafeHwnd(), 4, 4));
    // The thread draws the red frame and the blue one in turn at (4, 4).
    const auto shows = [&](COLORREF colour) {
        return PumpUntil([&] {
            CClientDC dc(&page);
            return ::GetPixel(dc.GetSafeHdc(), 5, 5) == colour;
        }, 3000);
    };
    EXPECT_TRUE(shows(RGB(255, 0, 0)));
    EXPECT_TRUE(shows(RGB(0, 0, 255)));
    anim.Destroy();
    page.DestroyWindow();
}

TEST_F(ItemWindows, AnimatedPicturePlaysItsFramesAndEndsPromptly)
{
    Page page;
    ASSERT_TRUE(page.Make(10, 10));
    for (bool pause : {false, true}) {
        CImageEx anim(Art("face\\small\\3.gif").c_str());
        ASSERT_TRUE(anim.IsLoaded());
        EXPECT_EQ(3u, anim.FrameCount());
        EXPECT_EQ((std::vector<std::uint32_t>{20, 15, 20}), anim.Delays());
        EXPECT_FALSE(anim.InitAnimation(page.GetSafeHwnd(), 4, 4));
        EXPECT_TRUE(anim.IsAnimating());
        EXPECT_TRUE(PumpUntil([&] { return anim.CurrentFrame() == 2; }, 3000));
        if (pause) {
            anim.SetPause(true);
            EXPECT_TRUE(anim.IsPaused());
            ::Sleep(50);
        }
        const auto start = std::chrono::steady_clock::now();
        anim.Destroy();
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(500)) << (pause ? "paused" : "running");
        EXPECT_FALSE(anim.IsAnimating());
    }
    page.DestroyWindow();
}

TEST_F(ItemWindows, PictureTipPointsAtItsAnchorAndHidesOnItsTimer)
{
    Page owner;
    ASSERT_TRUE(owner.Make(300, 300));
    CImageTip tip(&owner);
    ASSERT_TRUE(tip.Create(&owner));

    EXPECT_FALSE(tip.ShowImage(Art("face\\big\\99.gif").c_str(), POINT{100, 100}));
    EXPECT_FALSE(tip.IsWindowVisible());

    ASSERT_TRUE(tip.ShowImage(Art("face\\big\\1.gif").c_str(), POINT{100, 100}));
    EXPECT_TRUE(tip.IsWindowVisible());
    CRect rc;
    tip.GetWindowRect(&rc);
    // Left of and above the anchor at screen (400, 400): the corner is on it.
    EXPECT_EQ(400, rc.right);
    EXPECT_EQ(400, rc.bottom);
    EXPECT_EQ(40 + 24, rc.Width());
    EXPECT_EQ(40 + 20, rc.Height());
    EXPECT_EQ(40u, tip.Image()->GetWidth());

    // Near the screen's corner the tip goes right of and below the anchor.
    ASSERT_TRUE(tip.ShowImage(Art("face\\small\\1.gif").c_str(), POINT{-300, -300}));
    tip.GetWindowRect(&rc);
    EXPECT_EQ(0, rc.left);
    EXPECT_EQ(0, rc.top);
    EXPECT_EQ(24u, tip.Image()->GetWidth());  // the new picture replaced the old
    EXPECT_TRUE(tip.IsTimerRunning());

    tip.SendMessage(WM_TIMER, kImageTipHideTimer, 0);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(nullptr, tip.Image());
    tip.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(ItemWindows, HoverButtonReportsHoverClickAndLeaveToItsPage)
{
    Page page;
    ASSERT_TRUE(page.Make(500, 500));
    CImageEx picture(Art("face\\small\\2.gif").c_str());
    CHoverButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 40, 40), &page, 10007));
    button.SetImages(&picture, nullptr);
    button.SetPreview("face\\panda\\7.swf", true);

    kel::test::RealMoveTo(500 + 25, 500 + 25);
    kel::test::PumpFor(50);
    kel::test::RealMoveTo(500 + 26, 500 + 25);
    ASSERT_TRUE(PumpUntil([&] { return Seen(page, WM_KEL_HOVERPREVIEW, 0); }, 3000));
    EXPECT_TRUE(button.IsHovered());
    ASSERT_EQ(1u, page.m_Previews.size());
    EXPECT_EQ("face\\panda\\7.swf", page.m_Previews[0]);

    kel::test::RealClick();
    EXPECT_TRUE(PumpUntil([&] { return Seen(page, WM_KEL_HOVERCLICK, 10007); }, 3000));

    kel::test::RealMoveTo(500 + 150, 500 + 150);
    EXPECT_TRUE(PumpUntil([&] { return Seen(page, WM_KEL_HOVERLEAVE, 10007); }, 3000));
    EXPECT_FALSE(button.IsHovered());
    // One preview per hover, however often the button repaints.
    EXPECT_EQ(1u, page.m_Previews.size());
    page.DestroyWindow();
}

TEST_F(ItemWindows, GiftWindowPlaysItsPictureAndOpensTheShopOnAClick)
{
    Page frame;
    ASSERT_TRUE(frame.Make(700, 100));
    ShopHooks hooks;
    std::vector<std::string>& shops = hooks.shops;
    std::vector<std::string>& prompts = hooks.prompts;
    bool& spectator = hooks.spectator;

    // A gift whose clip is missing, with its picture: the picture plays,
    // whether or not an animation player is registered.
    kel::test::ScratchFolder folder{"gift_picture"};
    ASSERT_TRUE(folder.Write("1.gif", kel::test::ReadBytes(Art("Gift\\1.gif"))));
    CGiftWnd gift;
    ASSERT_TRUE(gift.Create(&frame, CRect(20, 20, 66, 66)));
    EXPECT_FALSE(gift.Play(Art("Gift\\999.swf")));
    EXPECT_FALSE(gift.IsPlaying());
    ASSERT_TRUE(gift.Play(folder.File("1.swf")));
    EXPECT_TRUE(gift.IsPlaying());
    EXPECT_EQ(folder.File("1.gif"), gift.File());

    // A release without a press opens nothing.
    kel::test::RealMoveTo(700 + 40, 100 + 40);
    PumpThrough(gift, 50);
    kel::test::RealMouse(MOUSEEVENTF_LEFTUP);
    PumpThrough(gift, 100);
    EXPECT_TRUE(shops.empty());

    kel::test::RealClick();
    PumpThrough(gift, 150);
    EXPECT_EQ((std::vector<std::string>{"/gift.html"}), shops);
    EXPECT_TRUE(prompts.empty());

    spectator = true;
    kel::test::RealClick();
    PumpThrough(gift, 150);
    EXPECT_EQ(1u, shops.size());
    EXPECT_EQ((std::vector<std::string>{"请在游戏中打开商城！"}), prompts);

    gift.Hide();
    EXPECT_FALSE(gift.IsPlaying());
    gift.DestroyWindow();
    frame.DestroyWindow();
}

TEST_F(ItemWindows, GiftClipPlaysInThePlayerAndAClickOnThePlayerStillOpensTheShop)
{
    kel::test::InprocServer player{"KelFlash.dll", kel::flash::kClsid};
    ASSERT_TRUE(player.Registered());
    kel::test::ScratchFolder folder{"gift_clip"};
    ASSERT_TRUE(folder.Write("5.swf", "KELCLIP 5000\n"));
    Page frame;
    ASSERT_TRUE(frame.Make(700, 100));
    ShopHooks hooks;

    CGiftWnd gift;
    ASSERT_TRUE(gift.Create(&frame, CRect(20, 20, 66, 66)));
    ASSERT_TRUE(gift.Play(folder.File("5.swf")));
    EXPECT_TRUE(gift.IsPlayingClip());
    EXPECT_EQ(folder.File("5.swf"), gift.File());
    HWND control = ::GetWindow(gift.GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(nullptr, control);
    EXPECT_TRUE(::IsWindowVisible(control));
    RECT rc{};
    ::GetClientRect(control, &rc);
    EXPECT_EQ(kGiftWndSize, rc.right);
    EXPECT_EQ(kGiftWndSize, rc.bottom);

    // The press and release land on the player, the gift window's child.
    kel::test::RealMoveTo(700 + 40, 100 + 40);
    PumpThrough(gift, 50);
    kel::test::RealClick();
    PumpThrough(gift, 150);
    EXPECT_EQ((std::vector<std::string>{"/gift.html"}), hooks.shops);

    gift.Hide();
    EXPECT_FALSE(gift.IsPlaying());
    EXPECT_FALSE(gift.IsPlayingClip());
    EXPECT_FALSE(::IsWindowVisible(control));
    gift.DestroyWindow();
    frame.DestroyWindow();
}

// A clip that has played to its end leaves nothing of the player over the
// table: where it stood, the screen shows the gift window's own painting,
// not the player's white background.
TEST_F(ItemWindows, AGiftClipThatHasEndedLeavesNoBoxOfThePlayer)
{
    kel::test::InprocServer player{"KelFlash.dll", kel::flash::kClsid};
    ASSERT_TRUE(player.Registered());
    kel::test::ScratchFolder folder{"gift_clip_end"};
    ASSERT_TRUE(folder.Write("6.swf", "KELCLIP 300\n"));
    Page frame;
    ASSERT_TRUE(frame.Make(700, 100));

    CGiftWnd gift;
    ASSERT_TRUE(gift.Create(&frame, CRect(20, 20, 66, 66)));
    ASSERT_TRUE(gift.Play(folder.File("6.swf")));
    HWND control = ::GetWindow(gift.GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(nullptr, control);
    const auto screenAt = [](int x, int y) {
        HDC screen = ::GetDC(nullptr);
        const COLORREF c = ::GetPixel(screen, x, y);
        ::ReleaseDC(nullptr, screen);
        return c;
    };
    PumpThrough(gift, 100);
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), screenAt(700 + 20 + 2, 100 + 20 + 2)) << "the player shows while it plays";

    PumpThrough(gift, 600);
    EXPECT_TRUE(::IsWindowVisible(control)) << "the host still owns the player's visibility";
    EXPECT_EQ(RGB(0x05, 0x30, 0x43), screenAt(700 + 20 + 2, 100 + 20 + 2));
    EXPECT_EQ(RGB(0x05, 0x30, 0x43), screenAt(700 + 20 + 23, 100 + 20 + 23));

    // Played again, it shows again.
    ASSERT_TRUE(gift.Play(folder.File("6.swf")));
    PumpThrough(gift, 100);
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), screenAt(700 + 20 + 2, 100 + 20 + 2));
    gift.DestroyWindow();
    frame.DestroyWindow();
}

TEST_F(ItemWindows, EmoteWindowSendsBoughtEmotesAndOffersTheRestForSale)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chosen;
    std::vector<std::string> buyTips;
    std::vector<std::string> shops;
    kel::ItemWindowHooks().openShop = [&](const char* page) { shops.push_back(page); };
    // The buy tip is modal: its title is noted and its buy button pressed.
    const auto buyWhenAsked = [&] {
        kel::test::WhenDialogShows([&](HWND dlg) {
            char title[32] = {};
            ::GetWindowTextA(dlg, title, sizeof title);
            buyTips.push_back(title);
            ::PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(kBuyTipOk, BN_CLICKED), 0);
        });
    };
    CFaceWnd face;
    ASSERT_TRUE(face.Create(nullptr, ProgramFolder(),
                            [&](std::uint32_t kind, std::uint32_t index) { chosen.emplace_back(kind, index); }));
    face.ShowWindow(SW_SHOW);
    ASSERT_EQ(3, face.Packages().Count());
    EXPECT_EQ("熊猫", face.Packages().Packages()[2].tabName);

    // The small set: 60 pictures on two pages.
    CFaceGridWnd* small = face.CurrentGrid();
    ASSERT_NE(nullptr, small);
    EXPECT_EQ(2, small->PageCount());
    EXPECT_TRUE(small->Button(0)->IsWindowVisible());
    EXPECT_FALSE(small->Button(36)->IsWindowVisible());
    face.SendMessage(WM_COMMAND, MAKEWPARAM(kFacePageDownId, BN_CLICKED),
                     LPARAM(face.ButtonOf(kFacePageDownId).GetSafeHwnd()));
    EXPECT_EQ(1, small->Page());
    EXPECT_TRUE(small->Button(36)->IsWindowVisible());
    EXPECT_FALSE(small->Button(0)->IsWindowVisible());
    small->TurnPage(1);
    EXPECT_EQ(1, small->Page());
    // Its tab clicked again after another's, the set starts at its first page.
    const auto clickTab = [&face](int tab) {
        const LPARAM at = MAKELPARAM(8 + 53 * tab + 20, 22);
        face.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        face.SendMessage(WM_LBUTTONUP, 0, at);
    };
    clickTab(1);
    EXPECT_EQ(1, face.Packages().Current());
    clickTab(0);
    EXPECT_EQ(0, face.Packages().Current());
    EXPECT_EQ(0, small->Page());
    EXPECT_TRUE(small->Button(0)->IsWindowVisible());
    EXPECT_FALSE(small->Button(36)->IsWindowVisible());

    // The shop's package: not bought, so the buy tip and no emote.
    ASSERT_TRUE(face.SelectPackage(2));
    EXPECT_TRUE(face.ButtonOf(kFaceBuyNowId).IsWindowVisible());
    CFaceGridWnd* panda = face.CurrentGrid();
    ASSERT_NE(nullptr, panda);
    buyWhenAsked();
    panda->SendMessage(WM_KEL_HOVERCLICK, kel::kFaceButtonBase + 3, 0);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ((std::vector<std::string>{"提示"}), buyTips);
    EXPECT_EQ((std::vector<std::string>{kBuyTipShopPage}), shops) << "the buy tip's OK opens the emote shop";

    // A list that names another package changes nothing; once bought the
    // emote goes out with the package's kind and hides the window.
    face.RebuildPackages({999});
    EXPECT_TRUE(face.ButtonOf(kFaceBuyNowId).IsWindowVisible());
    face.RebuildPackages({501});
    EXPECT_FALSE(face.ButtonOf(kFaceBuyNowId).IsWindowVisible());
    panda->SendMessage(WM_KEL_HOVERCLICK, kel::kFaceButtonBase + 3, 0);
    EXPECT_EQ((std::vector<std::pair<std::uint32_t, std::uint32_t>>{{2, 3}}), chosen);
    EXPECT_FALSE(face.IsWindowVisible());
    EXPECT_EQ(1u, buyTips.size());
    kel::ItemWindowHooks() = kel::ItemHooks{};
    face.DestroyWindow();
}

TEST_F(ItemWindows, PaidEmotePreviewPlaysInABalloonUnderTheButtonUntilThePointerLeaves)
{
    kel::test::InprocServer player{"KelFlash.dll", kel::flash::kClsid};
    ASSERT_TRUE(player.Registered());
    kel::test::ScratchFolder folder{"emote_preview"};
    ASSERT_TRUE(folder.Write("3.swf", "KELCLIP 5000\n"));
    CFaceWnd face;
    ASSERT_TRUE(face.Create(nullptr, ProgramFolder(), [](std::uint32_t, std::uint32_t) {}));
    face.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    face.ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(face.SelectPackage(2));
    auto* panda = dynamic_cast<CPaidFaceGridWnd*>(face.CurrentGrid());
    ASSERT_NE(nullptr, panda);
    const CBalloonTip& balloon = panda->Preview();
    ASSERT_NE(nullptr, balloon.GetSafeHwnd()) << "made with the page";
    EXPECT_FALSE(balloon.IsShown());
    // White body, black one-pixel frame, 80 x 80, never hidden by time.
    EXPECT_EQ(0xFFFFFFu, balloon.Model().m_Look.crBack);
    EXPECT_EQ(0u, balloon.Model().m_Look.crBorder);
    EXPECT_EQ(1, balloon.Model().m_Look.nBorderWidth);
    EXPECT_EQ(0, balloon.Model().m_Look.nHideDelay);
    EXPECT_EQ(80, balloon.Model().m_Look.nMinWidth);
    EXPECT_EQ(80, balloon.Model().m_Look.nMinHeight);

    // The button's top-left corner on screen comes with the clip's path.
    const std::string clip = folder.File("3.swf");
    char* text = new char[kHoverPreviewBytes]();
    std::strncpy(text, clip.c_str(), kHoverPreviewBytes - 1);
    const int x = 400, y = 260;
    panda->SendMessage(WM_KEL_HOVERPREVIEW, reinterpret_cast<WPARAM>(text), MAKELONG(x, y));
    ASSERT_TRUE(balloon.IsShown());
    EXPECT_EQ(x - 20, balloon.TipOnScreen().x);
    EXPECT_EQ(y + 45, balloon.TipOnScreen().y);
    CDlgPlayFlash* flash = balloon.Flash();
    ASSERT_NE(nullptr, flash);
    ASSERT_TRUE(flash->IsCtrlOK());
    EXPECT_TRUE(flash->Player().IsPlaying());
    CRect rc;
    flash->GetWindowRect(&rc);
    EXPECT_EQ(CRect(x - 20, y + 45, x + 60, y + 125), rc);

    // Leaving the button hides the balloon and ends the clip; the next
    // hover shows it again.
    panda->SendMessage(WM_KEL_HOVERLEAVE, kel::kFaceButtonBase + 3, 0);
    EXPECT_FALSE(balloon.IsShown());
    EXPECT_EQ(nullptr, balloon.Flash());
    text = new char[kHoverPreviewBytes]();
    std::strncpy(text, clip.c_str(), kHoverPreviewBytes - 1);
    panda->SendMessage(WM_KEL_HOVERPREVIEW, reinterpret_cast<WPARAM>(text), MAKELONG(x + 41, y));
    EXPECT_TRUE(balloon.IsShown());
    EXPECT_EQ(x + 41 - 20, balloon.TipOnScreen().x);

    // Choosing the emote takes the preview down with the window.
    face.RebuildPackages({501});
    panda->SendMessage(WM_KEL_HOVERCLICK, kel::kFaceButtonBase + 4, 0);
    EXPECT_FALSE(face.IsWindowVisible());
    EXPECT_FALSE(balloon.IsShown());
    EXPECT_FALSE(balloon.IsWindowVisible());
    face.DestroyWindow();
}

TEST_F(ItemWindows, GiftPropMenuOpensTheChosenShopOrPromptsASpectator)
{
    Page frame;
    ASSERT_TRUE(frame.Make(100, 700));
    ShopHooks hooks;
    std::vector<std::string>& shops = hooks.shops;
    std::vector<std::string>& prompts = hooks.prompts;
    bool& spectator = hooks.spectator;

    CGiftPropPopup popup;
    ASSERT_TRUE(popup.Create(&frame, 0, 0, 64, 50));
    EXPECT_TRUE(popup.GetExStyle() & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(popup.GetSafeHwnd(), nullptr, &alpha, &flags));
    EXPECT_EQ(178, alpha);
    popup.SetWindowPos(&CWnd::wndTopMost, 300, 300, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);

    struct Case {
        bool spectator;
        int x, y;
        std::vector<std::string> shops, prompts;
    } cases[] = {
        {false, 30, 36, {"/props.html"}, {}},
        {false, 30, 14, {"/props.html", "/gift.html"}, {}},
        {true, 30, 14, {"/props.html", "/gift.html"}, {"请在游戏中打开商城！"}},
    };
    for (const Case& c : cases) {
        spectator = c.spectator;
        popup.ShowWindow(SW_SHOWNOACTIVATE);
        kel::test::RealMoveTo(300 + c.x, 300 + c.y);
        PumpUntil([&] { return popup.IsHovered(c.y > 25 ? 1 : 0); }, 2000);
        EXPECT_TRUE(popup.IsHovered(c.y > 25 ? 1 : 0));
        kel::test::RealClick();
        PumpUntil([&] { return !popup.IsWindowVisible(); }, 2000);
        EXPECT_FALSE(popup.IsWindowVisible());
        EXPECT_EQ(c.shops, shops);
        EXPECT_EQ(c.prompts, prompts);
    }
    popup.DestroyWindow();
    frame.DestroyWindow();
}

TEST_F(ItemWindows, FaceButtonPopupPicksAnEmoteAndTurnsTheSet)
{
    Page parent;
    ASSERT_TRUE(parent.Make(600, 600));
    CFaceButtonWnd face;
    ASSERT_TRUE(face.Create(&parent, POINT{150, 20}, 77, ProgramFolder()));
    EXPECT_EQ(30, face.SetCount());

    kel::test::RealClickAt(POINT{600 + 160, 600 + 30});
    ASSERT_TRUE(PumpUntil([&] { return face.Popup() != nullptr && face.Popup()->IsWindowVisible(); }, 3000));
    CRect rc;
    face.Popup()->GetWindowRect(&rc);
    EXPECT_EQ(600 + 150 - 40, rc.left);
    EXPECT_EQ(600 + 20, rc.top);

    // Emote 12 of the big set: row 1, column 2 of 44-pixel cells.
    CHoverButton* emote = face.Popup()->Emote(12);
    ASSERT_NE(nullptr, emote);
    CRect cell;
    emote->GetWindowRect(&cell);
    kel::test::RealMoveTo(cell.CenterPoint().x, cell.CenterPoint().y);
    kel::test::PumpFor(50);
    kel::test::RealClickAt(cell.CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return face.Selected() == 12; }, 3000));
    EXPECT_FALSE(face.Popup()->IsWindowVisible());

    // The next page is the small set, in a new popup.
    face.OpenPopup();
    ASSERT_NE(nullptr, face.Popup());
    face.Popup()->SendMessage(WM_COMMAND, MAKEWPARAM(kFacePopupNextId, BN_CLICKED), 0);
    EXPECT_TRUE(PumpUntil([&] { return face.Set() == 2; }, 2000));
    ASSERT_NE(nullptr, face.Popup());
    EXPECT_EQ(2, face.Popup()->Set());
    EXPECT_EQ(60, face.SetCount());
    EXPECT_EQ(-1, face.Selected());
    face.SendMessage(WM_KEL_FACEPICKED, 59, 0);
    EXPECT_EQ(59, face.Selected());
    for (WPARAM outside : {WPARAM(60), WPARAM(0x80000000u), ~WPARAM(0)}) {
        face.SendMessage(WM_KEL_FACEPICKED, outside, 0);  // not an emote of the set: kept out
        EXPECT_EQ(59, face.Selected()) << outside;
    }

    // The previous page is the big set again.
    face.Popup()->SendMessage(WM_COMMAND, MAKEWPARAM(kFacePopupPrevId, BN_CLICKED), 0);
    EXPECT_TRUE(PumpUntil([&] { return face.Set() == 1; }, 2000));
    ASSERT_NE(nullptr, face.Popup());
    EXPECT_EQ(1, face.Popup()->Set());
    EXPECT_EQ(30, face.SetCount());

    // Losing the focus hides it.
    parent.SetFocus();
    kel::test::PumpFor(50);
    EXPECT_FALSE(face.Popup()->IsWindowVisible());
    face.DestroyWindow();
    parent.DestroyWindow();
}
