// What the socket layer needs of the application around it, gathered in one
// replaceable record: the main window, the UI thread's message filter, the
// resource strings, the language file, the relay port table and the code
// page converter. The defaults work without an application object; the
// application installs the framework's at start-up:
//     QVSetNetHost(QVNetFrameworkHost());   (library kel_net_host)
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// The login's wait dialog shows without a text when progress texts are off.
constexpr std::uint32_t kQVLoginWaitNoText = 0xFFFFFFFFu;

struct QVNetHost {
    // The application's main window, or null.
    std::function<HWND()> mainWindow;
    // The UI thread's PreTranslateMessage: true when it took the message.
    std::function<bool(MSG*)> preTranslate;
    // The text of a string resource of the game's resource library.
    std::function<std::string(std::uint32_t id)> resourceString;
    // A text of the shared language file by id, or empty.
    std::function<std::string(std::uint32_t id)> langString;
    // The relay port table: the port to use for a server port, 0 for none.
    std::function<int(int port)> p80Port;
    // The local code page (936 until set).
    std::function<std::uint32_t()> localCodePage;
    // Progress of the login for the wait dialog: the text id to show
    // (29908 connecting, 29913 logging in), kQVLoginWaitNoText for the
    // dialog without a text, 0 when the login is over.
    std::function<void(std::uint32_t textId)> loginProgress;
    // The application's wait cursor: true counts one more wait, false one
    // less; the cursor shows while any wait lasts.
    std::function<void(bool on)> waitCursor;
    // The code page converter, when loaded; converts src into dst (capacity
    // dstSize) from one page to another.
    std::function<bool(const char* src, char* dst, std::size_t dstSize, std::uint32_t fromCp, std::uint32_t toCp)>
        convertCodePage;
    // The application's modal message box with an optional input field
    // (type bit 31: the hidden-text field); returns the button and leaves
    // what was typed in *input.
    std::function<int(const char* text, std::uint32_t type, int countdown, bool wantsInput, std::string* input)>
        askBox;
    // The application's modal message box by text and by string id, for the
    // socket's boxes that no hook takes; returns the button. The caller has
    // already cancelled the main window's modes.
    std::function<int(const char* text, std::uint32_t type, int countdown)> textBox;
    std::function<int(std::uint32_t stringId, std::uint32_t type, int countdown)> idBox;
};

// The record in use. Members left empty use the defaults.
const QVNetHost& QVGetNetHost();
void QVSetNetHost(const QVNetHost& host);
// A record whose main window, message filter and resource strings are those
// of the framework's application object.
QVNetHost QVNetFrameworkHost();

// Convenience calls through the record, with their defaults.
HWND QVNetMainWindow();
bool QVNetPreTranslate(MSG* pMsg);
std::string QVNetResourceString(std::uint32_t id);
std::string QVNetLangString(std::uint32_t id);
int QVNetP80Port(int port);
void QVNetLoginProgress(std::uint32_t textId);
// The host's wait cursor; nothing without one.
void QVNetWaitCursor(bool on);
std::uint32_t QVNetLocalCodePage();
// The host's message box by text or by string id, else the plain one.
int QVNetTextBox(const char* text, std::uint32_t type, int countdown);
int QVNetIdBox(std::uint32_t stringId, std::uint32_t type, int countdown);
// The host's message box with an input field, else the plain one.
int QVNetAskBox(const char* text, std::uint32_t type, int countdown, bool wantsInput, std::string* input);
