// The score and upgrade windows toggled over the result window, with real
// top-level windows: the result steps aside only when the titled window is
// there, and comes back only when the same toggle had hidden it.
#include <gtest/gtest.h>

#include <windows.h>

#include "client/win32/PopupOverResult.h"

namespace {

// Every check here runs on real window handles: a Windows object makes three hidden popups, Toggle
// packs them into a kel::PopupOverResult, and kel::TogglePopupOverResult gets that with a bool
// owned by the test. The bool carries the memory from one toggle to the next, so both calls of a
// pair must get the same one. Results are read back from Win32 visibility and from a counter in
// the show callback.
struct Windows {
    HWND popup = Make("popup");
    HWND result = Make("result");
    HWND titled = Make("titled");
    ~Windows()
    {
        for (HWND w : {popup, result, titled})
            ::DestroyWindow(w);
    }
    static HWND Make(const char* name)
    {
        return ::CreateWindowExA(0, "STATIC", name, WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    }
    // The callback keeps this and a reference to shows, so the Windows object and the counter must
    // both outlive the returned struct.
    kel::PopupOverResult Toggle(bool withTitled, int& shows)
    {
        kel::PopupOverResult p;
        p.popup = popup;
        p.result = result;
        p.titled = withTitled ? titled : nullptr;
        p.show = [this, &shows] {
            ++shows;
            ::ShowWindow(popup, SW_SHOWNOACTIVATE);
        };
        return p;
    }
};

bool Shown(HWND w)
{
    return ::IsWindowVisible(w) != FALSE;
}

} // namespace

TEST(PopupOverResult, ResultStepsAsideAndReturnsOnlyForTheToggleThatHidIt)
{
    struct Case {
        const char* name;
        bool resultShown;
        bool titled;
        bool resultAfterShow;  // the result window while the popup shows
        // True only where the toggle itself hid the result; a result that was hidden beforehand
        // leaves it false.
        bool flagAfterShow;
    };
    const Case cases[] = {
        {"shown result with the titled window steps aside", true, true, false, true},
        {"without the titled window the result stays", true, false, true, false},
        {"a hidden result stays hidden", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Windows w;
        ASSERT_NE(nullptr, w.popup);
        ::ShowWindow(w.result, c.resultShown ? SW_SHOWNOACTIVATE : SW_HIDE);
        bool hidden = false;
        int shows = 0;
        kel::TogglePopupOverResult(w.Toggle(c.titled, shows), hidden);
        EXPECT_EQ(1, shows);
        EXPECT_TRUE(Shown(w.popup));
        EXPECT_EQ(c.resultAfterShow, Shown(w.result));
        EXPECT_EQ(c.flagAfterShow, hidden);

        // The popup is visible now, so this call hides it without the callback: shows stays 1 and
        // the result is back in its starting state.
        kel::TogglePopupOverResult(w.Toggle(c.titled, shows), hidden);
        EXPECT_EQ(1, shows);
        EXPECT_FALSE(Shown(w.popup));
        EXPECT_EQ(c.resultShown, Shown(w.result));
        EXPECT_FALSE(hidden);
    }
}

TEST(PopupOverResult, AResultHiddenByAnotherToggleIsNotShownByThisOne)
{
    Windows w;
    bool hiddenByScore = false, hiddenByUpgrade = false;
    int shows = 0;
    ::ShowWindow(w.result, SW_SHOWNOACTIVATE);
    kel::TogglePopupOverResult(w.Toggle(true, shows), hiddenByScore);
    ASSERT_FALSE(Shown(w.result));
    // A second popup over the hidden result, toggled on and off.
    Windows other;
    kel::PopupOverResult p = other.Toggle(true, shows);
    // Both popups now share one result window, while other still destroys the one it made.
    p.result = w.result;
    kel::TogglePopupOverResult(p, hiddenByUpgrade);
    kel::TogglePopupOverResult(p, hiddenByUpgrade);
    EXPECT_FALSE(Shown(w.result));
    EXPECT_TRUE(hiddenByScore);
}

TEST(PopupOverResult, NoPopupWindowDoesNothing)
{
    Windows w;
    ::ShowWindow(w.result, SW_SHOWNOACTIVATE);
    bool hidden = false;
    int shows = 0;
    // Taken before the popup is destroyed, so p.popup is a stale handle, not null.
    kel::PopupOverResult p = w.Toggle(true, shows);
    ::DestroyWindow(w.popup);
    kel::TogglePopupOverResult(p, hidden);
    EXPECT_EQ(0, shows);
    EXPECT_TRUE(Shown(w.result));
    // Keeps the destructor from passing on a handle value that Windows may have reused.
    w.popup = nullptr;
}
