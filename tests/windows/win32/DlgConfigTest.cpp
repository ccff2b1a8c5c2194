// The settings dialog shows the choices it is given and hands back what
// the player set on OK, and nothing on Cancel; its controls lie inside the
// skin's frame, below the caption.
#include <gtest/gtest.h>

#include "windows/win32/DlgConfig.h"
#include "tests/ui/win32/UiTestSkin.h"

#include <vector>

namespace {

using kel::test::ItemText;
using kel::test::TestSkin;
using kel::test::WhenDialogShows;

// DoModal blocks until the dialog closes, so the callback is registered first, copies what it sees
// into locals, and the checks follow once the dialog has gone.
TEST(DlgConfig, ShowsTheChoicesAndTakesThemBackOnOk)
{
    TestSkin skin("Config");
    skin.WriteDefaultLook();
    // The first two values are the animation and sound settings: 1 leaves the animation's "off"
    // box clear, 0 checks the sound's.
    ConfigChoices choices = ConfigChoices::FromSettings(1, 0, "C:\\shots", "C:\\records");
    // Both flags start as the opposite of what is expected, so a callback that never ran would
    // fail the test.
    bool animationShownOff = true, soundShownOff = false;
    std::string shots;
    LRESULT defaultButton = 0;
    bool okFocused = false;
    std::vector<int> outside{-1};
    CDlgConfig dlg(choices);
    WhenDialogShows([&](HWND hwnd) {
        outside = kel::test::ControlsOutsideFrame(hwnd, dlg.GetBorderWidth(), dlg.GetCaptionHeight());
        // The reply packs the default button's id in the low word and DC_HASDEFID in the high
        // word, hence the MAKELPARAM-style comparison below.
        defaultButton = ::SendMessageA(hwnd, DM_GETDEFID, 0, 0);
        okFocused = ::GetFocus() == ::GetDlgItem(hwnd, IDOK);
        animationShownOff = ::IsDlgButtonChecked(hwnd, kConfigAnimationOff) == BST_CHECKED;
        soundShownOff = ::IsDlgButtonChecked(hwnd, kConfigSoundOff) == BST_CHECKED;
        shots = ItemText(hwnd, kConfigSnapshotPath);
        ::CheckDlgButton(hwnd, kConfigAnimationOff, BST_CHECKED);
        ::SetDlgItemTextA(hwnd, kConfigRecordPath, "C:\\elsewhere");
        ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(outside.empty()) << "control " << (outside.empty() ? 0 : outside[0]) << " reaches into the frame";
    EXPECT_FALSE(animationShownOff);
    EXPECT_TRUE(soundShownOff);
    EXPECT_EQ("C:\\shots", shots);
    EXPECT_EQ(MAKELRESULT(IDOK, DC_HASDEFID), defaultButton);
    EXPECT_TRUE(okFocused);
    EXPECT_TRUE(choices.bAnimationOff);
    // The sound box was not touched, so OK must hand its old state back along with the edited
    // fields.
    EXPECT_TRUE(choices.bSoundOff);
    EXPECT_EQ("C:\\elsewhere", choices.szRecordPath);

    // This run starts from the choices the first one left, with sound off; clearing the box and
    // cancelling must not reach them.
    WhenDialogShows([&](HWND dlg2) {
        ::CheckDlgButton(dlg2, kConfigSoundOff, BST_UNCHECKED);
        ::PostMessageA(dlg2, WM_COMMAND, IDCANCEL, 0);
    });
    CDlgConfig cancelled(choices);
    EXPECT_EQ(IDCANCEL, cancelled.DoModal());
    EXPECT_TRUE(choices.bSoundOff) << "Cancel keeps the choices";
}

} // namespace
