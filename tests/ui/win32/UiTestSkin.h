// A skin folder of the widget tests: pictures written as .bmp files and a
// skin ini, installed as the program's skin while the object lives.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/BmpBytes.h"
#include "tests/support/ScratchFolder.h"

namespace kel::test {

class TestSkin
{
public:
    // An empty folder under the temporary folder, set as the skin.
    explicit TestSkin(const char* name);
    ~TestSkin();
    TestSkin(const TestSkin&) = delete;
    TestSkin& operator=(const TestSkin&) = delete;

    const std::string& Folder() const { return m_Folder; }
    std::string Ini() const { return m_Folder + "skin.thm"; }
    void Set(const char* section, const char* key, const char* value) const;
    // The default look: a 60 x 60 background (dialogBK.bmp) with a magenta
    // top-left corner, an inactive one, the close and maximise strips and a
    // button strip "btn.bmp" of 4 x 60 x 24.
    void WriteDefaultLook() const;

    static constexpr COLORREF kBackground = RGB(0, 128, 0);
    static constexpr COLORREF kInactive = RGB(0, 64, 128);
    static constexpr COLORREF kCentre = RGB(0, 160, 0);

private:
    ScratchFolder m_Scratch;
    std::string m_Folder;
};

// Runs `action` once on this thread as soon as a dialog of this thread is
// shown (inside the dialog's own modal loop). A dialog still open 20 s
// later fails the test and is ended.
void WhenDialogShows(std::function<void(HWND)> action);
// The visible dialog of this thread, or null.
HWND ThreadDialog();
// Presses a key in a dialog: at its focused control, or the dialog itself.
void PressKey(HWND dlg, UINT key);
// The text of a dialog's control.
std::string ItemText(HWND dlg, int id);
// The centre of a dialog's control, in screen coordinates.
POINT ItemCentre(HWND dlg, int id);
// The ids of a skinned dialog's visible controls that reach into its
// caption (the top `caption` rows) or its borders.
std::vector<int> ControlsOutsideFrame(HWND dlg, int border, int caption);

} // namespace kel::test
