/*
 * Drives a live CODEdit inside a recording parent window and checks its text, selection,
 * clipboard, menu, border and scrolling from outside. Host builds the pair, gives the edit the
 * keyboard focus and drops the commands that setup produced. Chord and TypeUnicode then inject
 * real key events, which arrive through the message queue and must be pumped before a result is
 * read. Change notifications land in the parent's list, where Changes checks and counts them.
 * Carets, selections and lengths count bytes, and a Chinese character takes two. The clipboard and
 * focus belong to the whole desktop, so other programs can disturb these tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "odctrls/controls/win32/ODEdit.h"

#include <ole2.h>
#include "tests/odctrls/win32/TaggedWindowTree.h"
#include "tests/support/win32/Clipboard.h"
#include "tests/support/win32/ControlOwner.h"
#include "tests/support/win32/MessagePump.h"

using kel::test::PumpFor;
using kel::test::PumpUntil;

namespace {

class CTestApp : public CWinApp
{
};
// MFC finds the application through one global CWinApp object, so it has to exist before a test
// creates a window.
CTestApp g_app;

constexpr UINT kEditId = 321;
// Each of these characters is two bytes in GBK, so they reveal a caret move, cut or copy that
// would split a character.
const std::string kZhong = "\xD6\xD0"; // 中
const std::string kWen = "\xCE\xC4";   // 文

// A parent that records the WM_COMMANDs it receives.
class CParent : public kel::test::CControlOwner
{
public:
    struct Command
    {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Command> commands;

protected:
    // The command is stored first and the base class still gets the message, so recording does not
    // change how the parent behaves.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(Command{wParam, lParam});
        return CControlOwner::WindowProc(message, wParam, lParam);
    }
};

// The frame opens first because the edit is created as its child. The destructor takes them down
// in the opposite order and shuts OLE down last, after both windows are gone.
struct Host
{
    CParent frame;
    CODEdit edit;

    explicit Host(DWORD style = 0)
    {
        ::OleInitialize(nullptr);
        frame.Open(CRect(100, 100, 400, 200));
        EXPECT_TRUE(edit.Create(style, CRect(10, 10, 210, 40), &frame, kEditId));
        ::SetFocus(edit.GetSafeHwnd());
        // Creation and focus can leave messages in the queue. They are handled here and any
        // commands they caused are dropped, so that Changes counts only what the test itself
        // provokes.
        PumpFor(30);
        frame.commands.clear();
    }
    ~Host()
    {
        edit.DestroyWindow();
        frame.DestroyWindow();
        ::OleUninitialize();
    }

    std::string Text() const { return std::string(static_cast<const char*>(edit.GetText())); }
    // Notifications are posted, so a test pumps before it calls this; otherwise the count could be
    // too low.
    int Changes() const
    {
        int count = 0;
        for (const auto& c : frame.commands) {
            // The low word is the control id and the high word the notification code. Any other
            // command fails the test here instead of being skipped.
            EXPECT_EQ(MAKEWPARAM(kEditId, 0x0300), c.wParam);
            EXPECT_EQ(reinterpret_cast<LPARAM>(edit.GetSafeHwnd()), c.lParam);
            ++count;
        }
        return count;
    }
};

INPUT Key(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// Presses the keys in order and releases them in reverse.
void Chord(std::initializer_list<WORD> keys)
{
    // All events go out in one SendInput call, so no other input can slip between them. {VK_SHIFT,
    // VK_HOME} becomes Shift down, Home down, Home up, Shift up, which keeps the modifier held for
    // the whole stroke.
    std::vector<INPUT> inputs;
    for (WORD vk : keys)
        inputs.push_back(Key(vk, false));
    // Stepping back before reading starts at the last key, and an empty list ends the loop at
    // once.
    for (auto it = keys.end(); it != keys.begin();)
        inputs.push_back(Key(*--it, true));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // The keys go to whichever window has the focus and wait in the queue until this handles them.
    PumpFor(60);
}

// Types a character as the input method would hand it over.
void TypeUnicode(wchar_t ch)
{
    // With KEYEVENTF_UNICODE the virtual key stays 0 and wScan carries one UTF-16 unit, so this
    // types only characters that fit in a single wchar_t.
    INPUT in[2] = {};
    for (int i = 0; i < 2; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wScan = ch;
        in[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    ::SendInput(2, in, sizeof(INPUT));
    PumpFor(60);
}

using kel::test::ClipboardText;

// The width of text in the edit's font.
int TextWidth(const CODEdit& edit, const std::string& text)
{
    const HWND wnd = edit.GetSafeHwnd();
    HDC dc = ::GetDC(wnd);
    // A font made from the edit's own LOGFONT gives the widths that the edit draws with. It has to
    // be deselected before it is deleted, hence the saved old object.
    HFONT font = ::CreateFontIndirectA(&edit.GetLogFont());
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::ReleaseDC(wnd, dc);
    return size.cx;
}

} // namespace

TEST(ODEdit, TypesChineseAndAsciiFromRealKeys)
{
    Host host;
    // Injected keys follow the focus, so without it the rest of the test would type into another
    // window.
    ASSERT_EQ(host.edit.GetSafeHwnd(), ::GetFocus());
    TypeUnicode(L'中');
    Chord({'A'});
    TypeUnicode(L'文');
    EXPECT_EQ(kZhong + "a" + kWen, host.Text());
    // Two bytes, one byte and two bytes put the caret at 5.
    EXPECT_EQ(5, host.edit.Model().Caret());
    // One posted change per whole character, never after half of one.
    PumpFor(30);
    EXPECT_EQ(3, host.Changes());

    // Backspace takes both bytes of the last character, leaving the caret at 3; Left then steps
    // over the "a" to 2.
    Chord({VK_BACK});
    Chord({VK_LEFT});
    EXPECT_EQ(kZhong + "a", host.Text());
    EXPECT_EQ(2, host.edit.Model().Caret());
}

TEST(ODEdit, SelectionAndClipboardRoundTrip)
{
    Host host;
    const std::string text = "ab" + kZhong + "c";
    ::SendMessageA(host.edit.GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // Setting the text leaves the caret at the end, so Shift+Home selects everything.
    Chord({VK_SHIFT, VK_HOME});
    // The odd starting values make an output that GetSel fails to write show up as a mismatch.
    int start = -9;
    int end = -9;
    host.edit.GetSel(&start, &end);
    EXPECT_EQ(0, start);
    // The end is the last selected byte, not the one after it: five selected bytes are 0 to 4.
    EXPECT_EQ(4, end);
    Chord({VK_CONTROL, 'C'});
    EXPECT_EQ(text, ClipboardText());

    // End drops the selection first; otherwise the paste would replace the text instead of
    // doubling it.
    Chord({VK_END});
    Chord({VK_CONTROL, 'V'});
    EXPECT_EQ(text + text, host.Text());
    // Two steps select "c" and then the whole two-byte character, so the cut takes three bytes and
    // leaves "ab" of the second copy.
    Chord({VK_SHIFT, VK_LEFT});
    Chord({VK_SHIFT, VK_LEFT});
    Chord({VK_CONTROL, 'X'});
    EXPECT_EQ(text + "ab", host.Text());
    EXPECT_EQ(kZhong + "c", ClipboardText());
    PumpFor(30);
    EXPECT_EQ(2, host.Changes()); // the paste and the cut

    // Read-only: Ctrl+C copies, Ctrl+Insert and Ctrl+V do not.
    host.edit.SetReadOnly(TRUE);
    // Select all still works in a read-only edit. The clipboard keeps the text cut earlier until
    // Ctrl+C replaces it, which shows that Ctrl+Insert did nothing.
    Chord({VK_CONTROL, 'A'});
    Chord({VK_CONTROL, VK_INSERT});
    EXPECT_EQ(kZhong + "c", ClipboardText());
    Chord({VK_CONTROL, 'V'});
    EXPECT_EQ(text + "ab", host.Text());
    Chord({VK_CONTROL, 'C'});
    EXPECT_EQ(text + "ab", ClipboardText());
    // The menu's Clear still works.
    ::SendMessageA(host.edit.GetSafeHwnd(), WM_COMMAND, kODEditClear, 0);
    EXPECT_EQ("", host.Text());
}

TEST(ODEdit, ClicksAndDragsSelectWholeCharacters)
{
    Host host;
    const std::string text = kZhong + kWen + "ab";
    host.edit.SetText(text.c_str());
    const HWND wnd = host.edit.GetSafeHwnd();
    const int inset = host.edit.GetTextInset() + 1; // inside the 1-pixel frame
    const SIZE zhong{TextWidth(host.edit, kZhong), 0};
    // The click at width minus 2 lies in the right half of the character only if the width is
    // above 4.
    ASSERT_GT(zhong.cx, 4);
    // Within the first character, its right half included: caret 0.
    ::SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inset + zhong.cx - 2, 15));
    ::SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(inset + zhong.cx - 2, 15));
    EXPECT_EQ(0, host.edit.Model().Caret());
    EXPECT_EQ(wnd, ::GetFocus());
    EXPECT_EQ(0, host.edit.CharFromPoint(zhong.cx - 2));
    // 180 lies beyond this short text, so the result is its length in bytes, 6, and not the start
    // of the last character.
    EXPECT_EQ(static_cast<int>(text.size()), host.edit.CharFromPoint(180));

    // A drag from the second character to past the end.
    ::SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inset + zhong.cx + 2, 15));
    ::SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(190, 15));
    ::SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(190, 15));
    CString selected;
    // The drag starts at byte 2 and takes the second character and "ab", which is 2 + 2 = 4 bytes.
    EXPECT_EQ(4, host.edit.GetSelText(selected));
    EXPECT_EQ(kWen + "ab", std::string(static_cast<const char*>(selected)));
    // The edit must not hold the mouse once the button is up, or later clicks elsewhere would
    // still go to it.
    EXPECT_NE(wnd, ::GetCapture());
}

TEST(ODEdit, ClipboardOperationsPlaceAndReadText)
{
    Host host;
    host.edit.CopyToClipboard("abc");
    EXPECT_EQ("abc", ClipboardText());
    host.edit.CopyToClipboard(""); // an empty text leaves the clipboard alone
    EXPECT_EQ("abc", ClipboardText());
    CString out;
    CODEdit::PasteFromClipboard(out);
    EXPECT_EQ("abc", std::string(static_cast<const char*>(out)));

    // The clipboard is emptied directly because copying an empty text would leave "abc" on it. It
    // is closed again so that the paste can open it.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    // The old content shows that a paste without text leaves the output string as it was.
    out = "kept";
    CODEdit::PasteFromClipboard(out);
    EXPECT_EQ("kept", std::string(static_cast<const char*>(out)));
}

TEST(ODEdit, TextMessages)
{
    Host host;
    const HWND wnd = host.edit.GetSafeHwnd();
    const std::string text = "a" + kZhong + kWen;
    EXPECT_EQ(1, ::SendMessageA(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())));
    EXPECT_EQ(5, ::SendMessageA(wnd, WM_GETTEXTLENGTH, 0, 0));
    char buffer[8];
    // The fill marks bytes that WM_GETTEXT must not touch. With a size of 3 it may write indexes 0
    // to 2, so index 3 still holds 'x'.
    std::memset(buffer, 'x', sizeof buffer);
    // Three bytes of room hold "a" and half of 中: only "a" is copied.
    EXPECT_EQ(1, ::SendMessageA(wnd, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_STREQ("a", buffer);
    EXPECT_EQ('x', buffer[3]);
    EXPECT_EQ(5, ::SendMessageA(wnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_EQ(text, buffer);
    // Setting the text tells no one.
    PumpFor(30);
    // Zero proves something only after the pump, since a posted notification would not have
    // arrived before it.
    EXPECT_EQ(0, host.Changes());
    EXPECT_EQ(DLGC_WANTARROWS | DLGC_WANTCHARS, ::SendMessageA(wnd, WM_GETDLGCODE, 0, 0));

    // A password edit refuses WM_SETTEXT and reports no text or length by message, while the
    // program still sets and reads the text through the methods. The model shows a star for each
    // of the three letters.
    Host password(ES_PASSWORD);
    const HWND pwd = password.edit.GetSafeHwnd();
    EXPECT_EQ(0, ::SendMessageA(pwd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc")));
    EXPECT_EQ("", password.Text());
    password.edit.SetText("abc");
    EXPECT_EQ("abc", password.Text());
    EXPECT_EQ(0, ::SendMessageA(pwd, WM_GETTEXTLENGTH, 0, 0));
    EXPECT_EQ(0, ::SendMessageA(pwd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_EQ(std::string(3, '*'), password.edit.Model().ShownText());
}

TEST(ODEdit, TheContextMenuIsTheSkinnedMenuAndClearsEvenReadOnly)
{
    Host host(ES_READONLY);
    const HWND wnd = host.edit.GetSafeHwnd();
    host.edit.SetText("abcd");
    // Both ends are included, so this selects "bc" and clearing it leaves "ad".
    host.edit.SetSel(1, 2);
    // WM_CONTEXTMENU carries screen coordinates, so the point comes from the window rectangle and
    // not the client area.
    CRect window;
    host.edit.GetWindowRect(&window);
    ::SendMessageA(wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(window.left + 5, window.top + 5));
    PumpFor(30);
    CODMenu& menu = host.edit.ContextMenu();
    ASSERT_TRUE(menu.IsWindowVisible());
    // Cut, copy, paste, clear, a separator, select all; the skin's texts.
    const UINT ids[] = {9001, 9002, 9003, 9004, 0, 9005};
    for (int i = 0; i < 6; ++i) {
        const ODMenuRow* row = menu.GetRow(i);
        // The menu hands out no record for a separator.
        if (ids[i] == 0) {
            EXPECT_EQ(nullptr, row);
            continue;
        }
        ASSERT_NE(nullptr, row) << i;
        EXPECT_EQ(ids[i], row->nCommandId);
        EXPECT_EQ(std::string(static_cast<const char*>(host.edit.MenuText(ids[i]))), row->szText);
    }
    // A null here on its own could also mean a separator; with the checked row before it, it shows
    // that the list ends after six rows.
    EXPECT_EQ(nullptr, menu.GetRow(6));

    // The fourth row clears the selection: the menu's key picks it.
    ::SendMessageA(menu.GetSafeHwnd(), WM_KEYDOWN, '4', 0);
    ::SendMessageA(menu.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0);
    PumpFor(50);
    // Choosing a row destroys the menu window, while the menu object lives on and is shown again
    // below.
    EXPECT_EQ(nullptr, menu.GetSafeHwnd());
    EXPECT_EQ("ad", host.Text());

    // Showing it again builds the same rows, not twice as many.
    ::SendMessageA(wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(window.left + 5, window.top + 5));
    PumpFor(30);
    EXPECT_NE(nullptr, menu.GetRow(5));
    EXPECT_EQ(nullptr, menu.GetRow(6));
    ::SendMessageA(menu.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    PumpFor(30);
}

TEST(ODEdit, TheProgramsBorderSurvivesATheme)
{
    Host host;
    host.edit.SetBorder(5, RGB(1, 2, 3));
    EXPECT_EQ(4, host.edit.GetTextInset());
    // Starting from zero makes a side that is left unwritten fail the check.
    int widths[4] = {};
    host.edit.GetBorderWidths(widths);
    for (int w : widths)
        EXPECT_EQ(5, w);
    ::SendMessageA(host.edit.GetSafeHwnd(), ODGetChangeThemeMsg(), 0, 0);
    host.edit.GetBorderWidths(widths);
    EXPECT_EQ(5, widths[0]);
    EXPECT_EQ(RGB(1, 2, 3), host.edit.GetColor(0));
    // 0xFFFFFFFF as the colour keeps the present one, while the width still changes. The inset
    // follows the width: 4 for a border of 5, 2 for a border of 0.
    host.edit.SetBorder(0, 0xFFFFFFFF);
    EXPECT_EQ(2, host.edit.GetTextInset());
    EXPECT_EQ(RGB(1, 2, 3), host.edit.GetColor(0));
}

TEST(ODEdit, TypingScrollsTheCaretIntoView)
{
    Host host;
    // The text has to be wider than the view, or nothing would scroll. WM_CHAR is sent straight to
    // the edit, so neither focus nor pumping matters.
    const std::string typed(60, 'w');
    for (char ch : typed)
        ::SendMessageA(host.edit.GetSafeHwnd(), WM_CHAR, static_cast<WPARAM>(ch), 0);
    const int width = TextWidth(host.edit, typed);
    // The reference reads the model live. As an example, an inset of 2, a text of 420 and a view
    // of 200 give a scroll of 2 + 420 + 2 - 200 = 224.
    const kel::ODEditModel& model = host.edit.Model();
    // The caret (inset, text, pen and one pixel) ends at the right edge.
    EXPECT_EQ(model.Inset() + width + 1 + 1 - model.ViewWidth(), model.Scroll());
    Chord({VK_HOME});
    EXPECT_EQ(0, model.Scroll());
    Chord({VK_END});
    EXPECT_EQ(model.Inset() + width + 1 + 1 - model.ViewWidth(), model.Scroll());
}

TEST(ODEdit, ReplacesADialogItem)
{
    Host host;
    const HWND placeholder = ::CreateWindowExA(0, "STATIC", "old", WS_CHILD | WS_VISIBLE, 20, 50, 100, 20,
                                               host.frame.GetSafeHwnd(), reinterpret_cast<HMENU>(77), nullptr,
                                               nullptr);
    CODEdit edit;
    // The edit takes over the placeholder's control id and size and destroys it, but does not take
    // its text.
    ASSERT_TRUE(edit.ReplaceWindow(placeholder));
    EXPECT_FALSE(::IsWindow(placeholder));
    EXPECT_EQ(edit.GetSafeHwnd(), ::GetDlgItem(host.frame.GetSafeHwnd(), 77));
    EXPECT_EQ("", std::string(static_cast<const char*>(edit.GetText())));
    CRect rect;
    edit.GetWindowRect(&rect);
    EXPECT_EQ(100, rect.Width());
    CODEdit missing;
    // The frame has no child with id 78, so creation fails and reports it.
    EXPECT_FALSE(missing.CreateFromDlgItem(0, 78, &host.frame));
}

TEST(ODEdit, DropsTheSystemBorderHoweverItIsMade)
{
    Host host;
    CODEdit made;
    ASSERT_TRUE(made.Create(WS_BORDER, CRect(10, 50, 110, 70), &host.frame, 79));
    CODEdit other;  // by the window class alone, as a dialog template makes it
    // CreateEx is called directly with WS_BORDER, so dropping the style cannot rest on Create
    // alone.
    ASSERT_TRUE(other.CreateEx(0, "ODEDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(120, 50, 220, 70),
                               &host.frame, 80));
    for (CODEdit* edit : {&made, &other}) {
        EXPECT_EQ(0u, edit->GetStyle() & WS_BORDER);
        CRect client;
        edit->GetClientRect(&client);
        EXPECT_EQ(100, client.Width());  // no border eats into the skin's frame
        EXPECT_EQ(reinterpret_cast<HANDLE>(0x1001), ::GetPropA(edit->GetSafeHwnd(), "ODEdit"));
    }
}

// A broadcast reaches the windows tagged as edits at every depth, sent at
// once or posted, and no window of another tag value or none.
TEST(ODEditBroadcast, ReachesEveryTaggedEditBelowTheWindow)
{
    for (int send : {1, 0}) {
        // A new tree in each pass starts the counts afresh. The sent pass carries 8 and the posted
        // pass 7 as wParam.
        CTaggedWindowTree tree("ODEdit", 0x1001, false);
        ODBroadcastParam p = {CTaggedWindowTree::Message(), WPARAM(7 + send), 0, send};
        EXPECT_EQ(TRUE, CODEdit::BroadcastToEdits(tree.top, reinterpret_cast<LPARAM>(&p)));
        if (!send)
            PumpFor(50);
        EXPECT_EQ(0, tree.Count(tree.top)) << send;
        EXPECT_EQ(1, tree.Count(tree.child)) << send;
        EXPECT_EQ(1, tree.Count(tree.grandchild)) << send;
        EXPECT_EQ(WPARAM(7 + send), tree.LastWParam(tree.grandchild));
        EXPECT_EQ(0, tree.Count(tree.otherValue)) << send;
        EXPECT_EQ(0, tree.Count(tree.plain)) << send;
        // The child callback alone takes no step down.
        EXPECT_EQ(TRUE, CODEdit::BroadcastToEditsChildProc(tree.child, reinterpret_cast<LPARAM>(&p)));
        if (!send)
            PumpFor(50);
        // The second message came from the direct call on the child; the grandchild still has only
        // the one from the broadcast.
        EXPECT_EQ(2, tree.Count(tree.child));
        EXPECT_EQ(1, tree.Count(tree.grandchild));
    }
    // A real edit carries the tag itself.
    Host host;
    // This is sent and not posted because WM_SETTEXT carries a pointer, which Windows does not
    // accept in a posted message.
    ODBroadcastParam text = {WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"), 1};
    CODEdit::BroadcastToEdits(host.frame.GetSafeHwnd(), reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ("abc", host.Text());
}
