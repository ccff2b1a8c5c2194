/*
 * Points the shared theme path record at a scratch folder while a TestSkin lives, and drives modal
 * dialogs from thread timers. A test writes its pictures and ini keys, hands an action to
 * WhenDialogShows and then opens the dialog. The dialog's own message loop delivers the timers, so
 * the action runs while the opening call is still blocked. The pending action, the watched dialog
 * and the watchdog's timer id are globals without a lock, so all of this belongs to one thread.
 */
#include "tests/ui/win32/UiTestSkin.h"

#include "platform/integration/win32/QVThemePaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace kel::test {

// m_Folder is built from m_Scratch, so the class must keep declaring them in this order. File
// names are appended to m_Folder directly, which is why it carries its separator.
TestSkin::TestSkin(const char* name)
    : m_Scratch(std::string("ui_") + name), m_Folder(m_Scratch.WithSeparator())
{
    QVThemePathRecord& record = QVGetThemePaths();
    std::snprintf(record.themeFolder, sizeof record.themeFolder, "%s", m_Folder.c_str());
    std::snprintf(record.themeFile, sizeof record.themeFile, "%s", Ini().c_str());
    record.skinFlag = 1;
    record.themeDllMode = 0;
    record.themeDll = nullptr;
}

// Empties the paths instead of restoring earlier ones, so two skins must not overlap: the first to
// go would clear the other's. This body runs before m_Scratch is destroyed, so the record stops
// naming the folder first.
TestSkin::~TestSkin()
{
    QVThemePathRecord& record = QVGetThemePaths();
    record.themeFolder[0] = '\0';
    record.themeFile[0] = '\0';
    record.skinFlag = 0;
}

void TestSkin::Set(const char* section, const char* key, const char* value) const
{
    ::WritePrivateProfileStringA(section, key, value, Ini().c_str());
}

void TestSkin::WriteDefaultLook() const
{
    // Makes a pixel function for one body colour. The inner lambda copies the colour because it
    // outlives the call that made it.
    auto back = [](COLORREF body) {
        return [body](int x, int y) {
            if (x < 3 && y < 3)
                return RGB(255, 0, 255);
            if (x >= 20 && x < 40 && y >= 20 && y < 40)
                return kCentre;
            return body;
        };
    };
    WriteBmp(m_Folder + "dialogBK.bmp", 60, 60, back(kBackground));
    WriteBmp(m_Folder + "dialogBKNA.bmp", 60, 60, back(kInactive));
    const COLORREF states[4] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(200, 200, 0), RGB(90, 90, 90)};
    WriteBmp(m_Folder + "close.bmp", 64, 16, [&](int x, int) { return states[x / 16]; });
    WriteBmp(m_Folder + "max.bmp", 64, 16, [&](int x, int) { return states[x / 16]; });
    // Shifted by one state so that restore and max can be told apart: x = 0 gives the second
    // colour, and x = 48 wraps round to the first.
    WriteBmp(m_Folder + "restore.bmp", 64, 16, [&](int x, int) { return states[(x / 16 + 1) % 4]; });
    WriteBmp(m_Folder + "btn.bmp", 240, 24, [&](int x, int) { return states[x / 60]; });
    Set("QVDLG", "backgrdbmp", "dialogBK.bmp");
    Set("QVDLG", "backgrdbmpNA", "dialogBKNA.bmp");
    Set("QVDLG", "titleclose", "close.bmp");
    Set("QVDLG", "IDOK", "btn.bmp");
    Set("QVDLG", "IDCANCEL", "btn.bmp");
    Set("QVDLG", "IDYES", "btn.bmp");
    Set("QVDLG", "IDNO", "btn.bmp");
    Set("QVDLG", "IDRETRY", "btn.bmp");
    Set("QVDLG", "IDABORT", "btn.bmp");
    Set("QVDLG", "IDIGNORE", "btn.bmp");
}

namespace {

std::function<void(HWND)> g_action;

BOOL CALLBACK FindDialog(HWND wnd, LPARAM out)
{
    // "#32770" is the system's dialog class. A longer class name is cut to 15 characters and still
    // cannot match.
    char cls[16] = {};
    ::GetClassNameA(wnd, cls, sizeof cls);
    if (std::strcmp(cls, "#32770") == 0 && ::IsWindowVisible(wnd)) {
        *reinterpret_cast<HWND*>(out) = wnd;
        // Ends the enumeration, so the first visible dialog wins.
        return FALSE;
    }
    return TRUE;
}

HWND g_watched = nullptr;
UINT_PTR g_watchdog = 0;

// A dialog the action should have closed and that is still up 20 s later
// fails the test and is ended here, so a lost key or click costs one test
// rather than hanging the whole program.
void CALLBACK WatchdogTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    g_watchdog = 0;
    HWND dlg = g_watched;
    g_watched = nullptr;
    // A dialog that closed in time is no failure; the watchdog is not stopped when that happens.
    if (dlg == nullptr || !::IsWindow(dlg) || !::IsWindowVisible(dlg))
        return;
    ADD_FAILURE() << "the dialog was still open 20 s after the test acted on it";
    ::EndDialog(dlg, -2);
    ::PostMessageA(dlg, WM_CLOSE, 0, 0);
}

void CALLBACK ActionTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = ThreadDialog();
    // The timer is left running here, so it polls every 30 ms until a dialog is visible.
    if (dlg == nullptr || !g_action)
        return;
    ::KillTimer(nullptr, id);
    // The action leaves the global before it runs, so it can itself call WhenDialogShows for a
    // following dialog without that one being cleared afterwards.
    auto action = std::move(g_action);
    g_action = nullptr;
    // One watchdog at a time: it watches the latest dialog only.
    if (g_watchdog != 0)
        ::KillTimer(nullptr, g_watchdog);
    g_watched = dlg;
    // Armed before the action, which may run a nested message loop of its own.
    g_watchdog = ::SetTimer(nullptr, 0, 20000, WatchdogTimer);
    action(dlg);
}

} // namespace

HWND ThreadDialog()
{
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Call this before opening the dialog, as a modal call returns only after it closes. A later call
// replaces an action that has not run yet.
void WhenDialogShows(std::function<void(HWND)> action)
{
    g_action = std::move(action);
    ::SetTimer(nullptr, 0, 30, ActionTimer);
}

// The keys are posted, so this returns before the dialog has handled them, and they pass through
// its message loop, where Enter, Esc and Tab get their dialog meaning.
void PressKey(HWND dlg, UINT key)
{
    // The focus may not have reached the dialog yet on a loaded X server;
    // the dialog itself then takes the key (Enter and Esc work there too).
    HWND target = ::GetFocus();
    if (target == nullptr || (target != dlg && !::IsChild(dlg, target)))
        target = dlg;
    ::PostMessageA(target, WM_KEYDOWN, key, 0);
    ::PostMessageA(target, WM_KEYUP, key, 0xC0000000);
}

std::string ItemText(HWND dlg, int id)
{
    // Zeroed, so a missing control gives an empty string.
    char text[1024] = {};
    ::GetDlgItemTextA(dlg, id, text, sizeof text);
    return text;
}

POINT ItemCentre(HWND dlg, int id)
{
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(dlg, id), &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

std::vector<int> ControlsOutsideFrame(HWND dlg, int border, int caption)
{
    std::vector<int> outside;
    RECT window{};
    ::GetWindowRect(dlg, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    for (HWND child = ::GetWindow(dlg, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        RECT r{};
        ::GetWindowRect(child, &r);
        ::OffsetRect(&r, -window.left, -window.top);
        // Edges are relative to the window's outer corner. With a width of 200 and a border of 4,
        // a right edge of 196 still fits and 197 is reported.
        if (r.top < caption || r.left < border || r.right > width - border || r.bottom > height - border)
            outside.push_back(::GetDlgCtrlID(child));
    }
    return outside;
}

} // namespace kel::test
