/*
 * Shows modal message boxes, and a text-entry dialog laid out in memory, that can press their own
 * default button when a countdown runs out. The Countdown sits on the stack of the function
 * showing the box, and a thread-local pointer leads the hook and timer callbacks to it. A
 * MessageBox gets its timer from a CBT hook at the first activation, the entry dialog from
 * WM_INITDIALOG. Expiry goes through the ordinary button command, so callers get a button id
 * either way.
 */
#include "platform/net/win32/QVMsgBox.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/win32/QVNetHost.h"

namespace {
constexpr std::uint32_t kExtraOption = 0x80000000u;
constexpr UINT_PTR kCountdownTimer = 0x5154;
constexpr int kInputEdit = 1001;
constexpr int kInputText = 1002;

// Names the program by its file: C:\Games\play.v2.exe gives play.v2. The folder goes first, so
// that a dot in a folder name is not taken for the extension's.
std::string Caption()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

// Countdown of the box being shown on this thread.
struct Countdown {
    int remaining = 0;
    int defaultButton = IDOK;
    HHOOK hook = nullptr;
    std::string caption;
};
// Hook and timer procedures have no parameter for user data, so they find the countdown here; per
// thread, because the hook too covers just one thread.
thread_local Countdown* t_countdown = nullptr;

void ShowRemaining(HWND wnd, const Countdown& c)
{
    const std::string text = c.caption + " (" + std::to_string(c.remaining) + ")";
    SetWindowTextA(wnd, text.c_str());
}

VOID CALLBACK CountdownTick(HWND wnd, UINT, UINT_PTR, DWORD)
{
    Countdown* c = t_countdown;
    if (c == nullptr) {
        KillTimer(wnd, kCountdownTimer);
        return;
    }
    // Counts down before testing: a start of 3 shows (3), then (2) and (1), and the third tick
    // reaches 0 and closes the box.
    if (--c->remaining > 0) {
        ShowRemaining(wnd, *c);
        return;
    }
    KillTimer(wnd, kCountdownTimer);
    // Close with the default button, as if it were pressed.
    const int id = c->defaultButton;
    PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(wnd, id)));
}

void StartCountdown(HWND wnd)
{
    Countdown* c = t_countdown;
    if (c == nullptr || c->remaining <= 0)
        return;
    ShowRemaining(wnd, *c);
    SetTimer(wnd, kCountdownTimer, 1000, CountdownTick);
}

LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    Countdown* c = t_countdown;
    HHOOK hook = c ? c->hook : nullptr;
    // The first window activated is taken for the box. Removing the hook before starting the timer
    // keeps later activations from starting the count again.
    if (code == HCBT_ACTIVATE && c != nullptr && c->hook != nullptr) {
        UnhookWindowsHookEx(c->hook);
        c->hook = nullptr;
        StartCountdown(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

// The button that a MessageBox type makes the default one.
int DefaultButton(UINT type)
{
    static const int kButtons[][3] = {
        {IDOK, IDOK, IDOK},                      // MB_OK
        {IDOK, IDCANCEL, IDCANCEL},              // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},            // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},                 // MB_YESNOCANCEL
        {IDYES, IDNO, IDNO},                     // MB_YESNO
        {IDRETRY, IDCANCEL, IDCANCEL},           // MB_RETRYCANCEL
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},      // MB_CANCELTRYCONTINUE
    };
    const UINT kind = type & MB_TYPEMASK;
    // MB_YESNOCANCEL | MB_DEFBUTTON2 is 0x103: row 3, column 1, so IDNO. MB_DEFBUTTON4 would give
    // column 3, past the table, and falls to IDOK.
    const UINT index = (type & MB_DEFMASK) >> 8;
    if (kind >= sizeof kButtons / sizeof kButtons[0] || index > 2)
        return IDOK;
    return kButtons[kind][index];
}

// Runs `show` with a countdown on the window it creates.
template <typename Show>
int WithCountdown(int seconds, UINT type, const std::string& caption, Show show)
{
    // `show` must block until the box is closed, because the callbacks use this local through
    // t_countdown.
    Countdown c;
    c.remaining = seconds;
    c.defaultButton = DefaultButton(type);
    c.caption = caption;
    Countdown* outer = t_countdown;
    if (seconds > 0) {
        t_countdown = &c;
        c.hook = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
    }
    const int result = show();
    if (c.hook != nullptr)
        UnhookWindowsHookEx(c.hook);
    t_countdown = outer;
    return result;
}

// The text-input dialog, built from an in-memory template.
struct InputState {
    const char* prompt;
    std::string entered;
    bool withCountdown;
};

INT_PTR CALLBACK InputDlgProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: {
        // Kept with the window, because WM_COMMAND brings no pointer to the state.
        SetWindowLongPtrA(wnd, DWLP_USER, lParam);
        auto* state = reinterpret_cast<InputState*>(lParam);
        SetDlgItemTextA(wnd, kInputText, state->prompt);
        SetWindowTextA(wnd, Caption().c_str());
        if (state->withCountdown)
            StartCountdown(wnd);
        return TRUE;
    }
    case WM_COMMAND:
        // Esc and the close box arrive as IDCANCEL too. Only OK copies the text, at most 1023
        // bytes, so Cancel leaves `entered` empty.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            auto* state = reinterpret_cast<InputState*>(GetWindowLongPtrA(wnd, DWLP_USER));
            if (LOWORD(wParam) == IDOK && state != nullptr) {
                char text[1024] = {};
                GetDlgItemTextA(wnd, kInputEdit, text, sizeof text);
                state->entered = text;
            }
            KillTimer(wnd, kCountdownTimer);
            EndDialog(wnd, LOWORD(wParam));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

class TemplateWriter {
public:
    void Align4()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
    }
    template <typename T>
    void Put(const T& v)
    {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        m_Bytes.insert(m_Bytes.end(), p, p + sizeof v);
    }
    void PutWord(WORD w) { Put(w); }
    void PutText(const wchar_t* text)
    {
        // Tests after writing, so the terminating zero goes out too; an empty text is one zero
        // word.
        do {
            PutWord(static_cast<WORD>(*text));
        } while (*text++ != 0);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls, const wchar_t* text)
    {
        // Windows expects each item on a 4-byte boundary. In InputBox the header part takes 40
        // bytes and the first item 26, so two zero bytes bring the second to 68.
        Align4();
        DLGITEMTEMPLATE item{};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        item.id = id;
        Put(item);
        // 0xFFFF announces a predefined class number in place of a class name; the closing zero
        // says that no creation data follows.
        PutWord(0xFFFF);
        PutWord(cls);
        PutText(text);
        PutWord(0);
    }
    std::vector<std::uint8_t>& Bytes() { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
};

int InputBox(const char* text, std::uint32_t type, int countdown, std::string& entered)
{
    TemplateWriter w;
    DLGTEMPLATE dlg{};
    dlg.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Must equal the number of Item calls below.
    dlg.cdit = 4;
    dlg.cx = 220;
    dlg.cy = 96;
    w.Put(dlg);
    w.PutWord(0);  // no menu
    w.PutWord(0);  // default class
    w.PutText(L"");
    // Point size and face name, present because the style has DS_SETFONT; flag and fields go
    // together.
    w.PutWord(9);
    w.PutText(L"SimSun");
    w.Item(SS_LEFT, 7, 7, 206, 40, kInputText, 0x0082, L"");
    // Bit 31 asks for a secret (a password): its field never shows the text.
    const DWORD hidden = (type & kExtraOption) != 0 ? ES_PASSWORD : 0;
    w.Item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | hidden, 7, 50, 206, 14, kInputEdit, 0x0081, L"");
    w.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 106, 74, 50, 14, IDOK, 0x0080, L"OK");
    w.Item(BS_PUSHBUTTON | WS_TABSTOP, 163, 74, 50, 14, IDCANCEL, 0x0080, L"Cancel");
    InputState state{text, {}, countdown > 0};
    // defaultButton stays IDOK, so expiry accepts whatever has been typed so far.
    Countdown c;
    c.remaining = countdown;
    c.caption = Caption();
    Countdown* outer = t_countdown;
    t_countdown = &c;
    const INT_PTR r = DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                                              reinterpret_cast<LPCDLGTEMPLATEA>(w.Bytes().data()),
                                              QVNetMainWindow(), InputDlgProc, reinterpret_cast<LPARAM>(&state));
    t_countdown = outer;
    entered = state.entered;
    // 0 and -1 mean that the dialog failed to run; callers see that as Cancel.
    return r <= 0 ? IDCANCEL : static_cast<int>(r);
}
}  // namespace

int QVMsgBoxText(const char* text, std::uint32_t type, int countdown)
{
    const UINT style = static_cast<UINT>(type & ~kExtraOption);
    const std::string caption = Caption();
    return WithCountdown(countdown, style, caption, [&] {
        return MessageBoxA(QVNetMainWindow(), text ? text : "", caption.c_str(), style | MB_SETFOREGROUND);
    });
}

int QVMsgBoxResId(std::uint32_t stringId, std::uint32_t type, int countdown)
{
    std::string text = QVNetResourceString(stringId);
    if (text.empty())
        text = "#" + std::to_string(stringId);
    return QVMsgBoxText(text.c_str(), type, countdown);
}

int QVMsgBoxEx(const char* text, std::uint32_t type, int countdown, char** input)
{
    if (input == nullptr)
        return QVMsgBoxText(text, type, countdown);
    *input = nullptr;
    std::string entered;
    // With a field the buttons are always OK and Cancel; of `type` just bit 31 counts.
    const int result = InputBox(text ? text : "", type, countdown, entered);
    // OK on an empty field also leaves *input null, as does a failed malloc, so the returned
    // button is what tells OK from Cancel.
    if (!entered.empty()) {
        *input = static_cast<char*>(std::malloc(entered.size() + 1));
        if (*input != nullptr)
            std::memcpy(*input, entered.c_str(), entered.size() + 1);
    }
    return result;
}
