// The set-mood dialog shows the player's mood with its icons beside the
// radios, all its controls inside the skin's frame, takes a new choice from
// real clicks, and keeps the default text when the line is left empty.
#include <gtest/gtest.h>

// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

#include <vector>

#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/UiTestSkin.h"
#include "windows/win32/DlgSetMood.h"

namespace {

using kel::test::ItemCentre;
using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

// Neighbouring moods differ by 30 in red and 20 in green, far more than Near() forgives, so a
// wrong cell cannot pass for the right one. Mood 6 is RGB(180, 80, 90).
COLORREF MoodColor(int id)
{
    return RGB(30 * id, 200 - 20 * id, 90);
}

// Eight 20 x 20 cells of one colour each, and a mask that shows the icons
// whole.
struct MoodStrip {
    kel::BitmapHandle strip, mask;
    MoodStrip()
    {
        // The mask is white all over; the icons are filled below row by row, where x / 20 picks
        // the cell, so columns 120 to 139 belong to mood 6.
        std::vector<COLORREF> icons(160 * 20), weights(160 * 20, RGB(255, 255, 255));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 160; ++x)
                icons[std::size_t(y * 160 + x)] = MoodColor(x / 20);
        strip.Reset(kel::test::MakeBitmap(160, 20, icons));
        mask.Reset(kel::test::MakeBitmap(160, 20, weights));
    }
};

// Gives an empty string when the resource is not found, as the buffer starts zeroed.
std::string ResourceText(UINT id)
{
    char text[256] = {};
    ::LoadStringA(::GetModuleHandleA(nullptr), id, text, sizeof text);
    return text;
}

// Allows each channel to be off by 2, for rounding on the way to the screen. The byte values are
// promoted to int, so a negative difference is handled by abs.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

TEST(DlgSetMood, ShowsTheMoodWithItsIconsAndTakesTheClickedOne)
{
    TestSkin skin("SetMood");
    skin.WriteDefaultLook();
    MoodStrip moods;
    // The dialog works on these two variables themselves: OK writes the new mood and text into
    // them, so they have to outlive it.
    std::int32_t id = 3;
    std::string text = "busy";
    bool thirdChecked = false;
    std::string shown;
    COLORREF iconPixel = 0;
    std::vector<int> outside{-1};
    CDlgSetMood mood(id, text, moods.strip.Get(), moods.mask.Get());
    WhenDialogShows([&](HWND dlg) {
        outside = kel::test::ControlsOutsideFrame(dlg, mood.GetBorderWidth(), mood.GetCaptionHeight());
        ::SetForegroundWindow(dlg);
        ::UpdateWindow(dlg);
        // Radio ids follow the mood ids, which count from 0, so mood 3 is the fourth button.
        thirdChecked = ::IsDlgButtonChecked(dlg, kSetMoodFirstRadio + 3) == BST_CHECKED;
        shown = ItemText(dlg, kSetMoodTextId);
        // The rectangle comes in screen coordinates; mapping it as two points turns both corners
        // into the dialog's own.
        RECT radio{};
        ::GetWindowRect(::GetDlgItem(dlg, kSetMoodFirstRadio + 6), &radio);
        ::MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&radio), 2);
        // The icon starts 10 px right of the radio, and 10 more reach the middle of its 20 px
        // cell. Mood 6 is not the chosen one, so this also shows that the other moods get their
        // icons.
        iconPixel = kel::test::WindowPixel(dlg, radio.right + 10 + 10, (radio.top + radio.bottom) / 2);
        // First radio + 5 is mood 5, the id expected after OK.
        const POINT sixth = ItemCentre(dlg, kSetMoodFirstRadio + 5);
        kel::test::ClickAt(sixth.x, sixth.y);
        ::SetDlgItemTextA(dlg, kSetMoodTextId, "glad");
        const POINT ok = ItemCentre(dlg, IDOK);
        kel::test::ClickAt(ok.x, ok.y);
    });
    EXPECT_EQ(IDOK, mood.DoModal());
    EXPECT_TRUE(outside.empty()) << "control " << (outside.empty() ? 0 : outside[0]) << " reaches into the frame";
    EXPECT_TRUE(thirdChecked);
    EXPECT_EQ("busy", shown);
    EXPECT_TRUE(Near(MoodColor(6), iconPixel)) << std::hex << iconPixel;
    EXPECT_EQ(5, id);
    EXPECT_EQ("glad", text);
}

TEST(DlgSetMood, AnEmptyLineKeepsTheDefaultTextAndCancelKeepsTheMood)
{
    TestSkin skin("SetMood");
    skin.WriteDefaultLook();
    std::int32_t id = 2;
    std::string text = "tired";
    WhenDialogShows([](HWND dlg) {
        ::SetDlgItemTextA(dlg, kSetMoodTextId, "");
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    // Without an icon strip or mask the dialog still has to open and take OK.
    CDlgSetMood dlg(id, text, nullptr, nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(2, id);
    // Checked first, because a missing resource would make the comparison below match one empty
    // string with another.
    EXPECT_FALSE(ResourceText(kSetMoodEmptyString).empty());
    EXPECT_EQ(ResourceText(kSetMoodEmptyString), text);

    // Both the mood (to 7, the last) and the line are changed before Cancel, so neither may leak
    // into the variables.
    WhenDialogShows([](HWND dlg) {
        ::CheckRadioButton(dlg, kSetMoodFirstRadio, kSetMoodFirstRadio + 7, kSetMoodFirstRadio + 7);
        ::SetDlgItemTextA(dlg, kSetMoodTextId, "changed");
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    CDlgSetMood cancelled(id, text, nullptr, nullptr);
    EXPECT_EQ(IDCANCEL, cancelled.DoModal());
    EXPECT_EQ(2, id);
    EXPECT_EQ(ResourceText(kSetMoodEmptyString), text);
}

} // namespace
