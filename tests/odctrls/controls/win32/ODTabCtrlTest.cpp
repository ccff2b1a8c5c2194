/*
 * Checks how CODTabCtrl paints, through a subclass that records what reaches the drawing
 * operations and through pixels of the real window. The recording overrides draw nothing, so
 * pixels read from that subclass show only what the control paints around them. Recorded values
 * pile up over paints, so a test that compares an exact sequence clears them and forces one fresh
 * paint. The arrow test loads a skin for the whole process, which has to happen before its tab is
 * created.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/win32/ODTabCtrl.h"
#include "odctrls/win32/ODInit.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/ProgramPaths.h"

#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using kel::test::HostPathOnWine;
using kel::test::ProgramFolder;
using kel::test::PumpFor;

namespace {

class CTestApp : public CWinApp
{
};
CTestApp g_app;

// Records what the painting hands to the drawing operations.
class CRecordingTab : public CODTabCtrl
{
public:
    std::vector<std::pair<UINT, UINT>> items; // (index, state)
    int pages = 0;
    int texts = 0;
    RECT page = {};
    // Kept after painting only to ask whether the font still exists. Its properties are copied
    // into textLogFont during the paint, while the handle is valid.
    HFONT textFont = nullptr;
    LOGFONT textLogFont = {};
    UINT textAlign = 0;

protected:
    // Does not pass on to DrawItemText, so the texts counted there come from the control's
    // painting itself.
    void DrawItem(DRAWITEMSTRUCT* pItem) override
    {
        EXPECT_EQ(static_cast<UINT>(ODT_TAB), pItem->CtlType);
        items.emplace_back(pItem->itemID, pItem->itemState);
    }
    // Reads font and alignment from the device context, where the control has selected them by the
    // time it asks for the text.
    void DrawItemText(DRAWITEMSTRUCT* pItem) override
    {
        ++texts;
        textFont = static_cast<HFONT>(::GetCurrentObject(pItem->hDC, OBJ_FONT));
        ::GetObjectA(textFont, sizeof(textLogFont), &textLogFont);
        textAlign = ::GetTextAlign(pItem->hDC);
    }
    void DrawPage(DRAWITEMSTRUCT* pItem) override
    {
        ++pages;
        page = pItem->rcItem;
    }
};

constexpr int kLeft = 100;
constexpr int kTop = 100;

struct Host
{
    CWnd frame;
    Host()
    {
        frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr),
                       "owner", WS_POPUP, CRect(kLeft, kTop, kLeft + 300, kTop + 200), nullptr, 0);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
    }
    ~Host() { frame.DestroyWindow(); }
};

COLORREF Pixel(CWnd& wnd, int x, int y)
{
    ::UpdateWindow(wnd.GetSafeHwnd());
    return kel::test::WindowPixel(wnd.GetSafeHwnd(), x, y);
}

// The skin of the build's resource module with the tab's arrow pictures.
class SkinScope
{
public:
    SkinScope() : m_Dir("odtab")
    {
        const std::string ini = HostPathOnWine(m_Dir.File("Kelmora_skn.ini"));
        // The stream is a temporary that ends with this statement, which flushes and closes the
        // file before ODInit reads it.
        std::ofstream(ini, std::ios::binary)
            << "[Resource]\r\nResFile=" << ProgramFolder() << "\\ODCtrlRes.dll\r\n[ODTabCtrl]\r\n"
            << "ColorBackTab=#0#128#0\r\nFlipLeftOutImage=114\r\nFlipLeftInImage=115\r\n"
            << "FlipRightOutImage=116\r\nFlipRightInImage=117\r\n";
        m_Ok = ODInit(ini.c_str(), 1) == 1; // runs the tab's skin loader
    }
    // Runs before the members are destroyed, so the skin is shut down while its scratch folder
    // still exists.
    ~SkinScope() { ODExit(); }
    bool Ok() const { return m_Ok; }

private:
    kel::test::ScratchFolder m_Dir;
    bool m_Ok = false;
};

} // namespace

TEST(ODTabCtrl, PaintsTheBackTabColorAndHandsTabsOverWithTheCurrentLast)
{
    Host host;
    CRecordingTab tab;
    tab.SetBackTabColor(RGB(0, 0, 160));
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 110), &host.frame, 400));
    EXPECT_EQ(reinterpret_cast<HANDLE>(0x100B), ::GetPropA(tab.GetSafeHwnd(), "ODTabCtrl"));

    // Without tabs: the back-tab colour and the page alone.
    EXPECT_EQ(RGB(0, 0, 160), Pixel(tab, 5, 5));
    EXPECT_EQ(RGB(0, 0, 160), Pixel(tab, 200, 80));
    EXPECT_TRUE(tab.items.empty());
    // A lower bound, since the number of paints up to here is not fixed.
    EXPECT_GE(tab.pages, 1);

    for (int i = 0; i < 4; ++i)
        tab.InsertItem(i, "tab");
    tab.SetCurSel(1);
    // Drops what earlier paints recorded, so the comparison sees just the one forced below.
    tab.items.clear();
    tab.texts = 0;
    tab.Invalidate();
    ::UpdateWindow(tab.GetSafeHwnd());
    // Tabs come from last to first without the current one, which follows at the end so that it
    // lies over its neighbours: with four tabs and tab 1 current that gives 3, 2, 0, 1.
    const std::vector<std::pair<UINT, UINT>> order{{3, 0}, {2, 0}, {0, 0}, {1, ODS_SELECTED}};
    EXPECT_EQ(order, tab.items);
    EXPECT_EQ(4, tab.texts);
    // The tab's own size, 280 by 100. TCM_ADJUSTRECT with FALSE turns it into the display area,
    // and the page starts two pixels above that.
    CRect display(0, 0, 280, 100);
    tab.SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(static_cast<LPRECT>(display)));
    EXPECT_EQ(display.top - 2, tab.page.top);
}

TEST(ODTabCtrl, TabsAreDrawnInTheControlsFontTurnedUprightForVerticalTabs)
{
    Host host;
    LOGFONT wanted = {};
    wanted.lfHeight = -15;
    std::strcpy(wanted.lfFaceName, "Tahoma");
    struct Case
    {
        DWORD style;
        LONG escapement;
        UINT align;
    };
    // Escapement counts tenths of a degree, so 900 is a quarter turn. TCS_VERTICAL is combined
    // with TCS_MULTILINE because vertical tabs need multiple lines.
    for (const Case& c : {Case{0, 0, TA_LEFT}, Case{TCS_VERTICAL | TCS_MULTILINE, 900, TA_RIGHT}}) {
        CRecordingTab tab;
        tab.SetFont(&wanted);
        ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(10, 10, 290, 150), &host.frame, 403));
        tab.InsertItem(0, "tab");
        tab.Invalidate();
        ::UpdateWindow(tab.GetSafeHwnd());
        // Still null if DrawItemText was never reached, in which case the checks below would
        // compare empty records.
        ASSERT_NE(nullptr, tab.textFont);
        EXPECT_EQ(-15, tab.textLogFont.lfHeight);
        EXPECT_EQ(c.escapement, tab.textLogFont.lfEscapement);
        // The mask drops the vertical alignment bits; TA_LEFT is 0, so it cannot be tested as a
        // bit.
        EXPECT_EQ(c.align, tab.textAlign & (TA_LEFT | TA_RIGHT | TA_CENTER));
        // The painting's own font is deselected and gone once painting ends.
        EXPECT_EQ(0u, ::GetObjectType(tab.textFont));
        // Both cases share one Host, so the first tab has to go before the next is created in the
        // same place.
        tab.DestroyWindow();
    }
}

TEST(ODTabCtrl, TabModeGivesOwnerDrawnTabsAndRefusesOtherValues)
{
    Host host;
    // The mode is given before a window exists and shows up as a style once Create has run.
    CODTabCtrl tab(1);
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 110), &host.frame, 401));
    EXPECT_TRUE(tab.GetStyle() & TCS_OWNERDRAWFIXED);
    // A refused value returns FALSE and leaves the earlier mode in force.
    EXPECT_FALSE(tab.SetTabMode(3));
    EXPECT_EQ(1, tab.GetTabMode());
    EXPECT_TRUE(tab.SetTabMode(0));
    EXPECT_FALSE(tab.GetStyle() & TCS_OWNERDRAWFIXED);
}

TEST(ODTabCtrl, ArrowsThatAppearLaterAreCoveredWithTheSkinsFlipImages)
{
    // Declared first, so the skin is loaded before the tab is created and is released only after
    // tab and host are gone.
    SkinScope skin;
    ASSERT_TRUE(skin.Ok());
    Host host;
    CODTabCtrl tab;
    // At 120 pixels wide the tab control has room for one short tab but not for eight, which is
    // what brings up the arrows.
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 130, 110), &host.frame, 402));
    EXPECT_EQ(RGB(0, 128, 0), Pixel(tab, 5, 5)); // the skin's back-tab colour
    tab.InsertItem(0, "first");
    EXPECT_FALSE(tab.IsSpinSubclassed()); // no arrows yet: tried again later
    for (int i = 1; i < 8; ++i)
        tab.InsertItem(i, "another tab");
    // The arrows are covered in response to messages, so the queue has to run before the check.
    PumpFor(30);
    ASSERT_TRUE(tab.IsSpinSubclassed());
    CODButton* next = tab.Spin().GetButton(1);
    ASSERT_NE(nullptr, next);
    CString caption;
    next->GetWindowText(caption);
    // The button shows a picture alone, without a caption over it.
    EXPECT_TRUE(caption.IsEmpty());
    // The out picture (white arrow on blue), not the in picture.
    ::SetCursorPos(700, 700);
    // Gives the button time to notice that the pointer is elsewhere before its picture is read.
    PumpFor(30);
    CRect area;
    next->GetClientRect(&area);
    EXPECT_EQ(RGB(255, 255, 255), Pixel(*next, area.Width() / 2 + 1, area.Height() / 2));
    EXPECT_EQ(RGB(70, 110, 170), Pixel(*next, 2, 2));
}
