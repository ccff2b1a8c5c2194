/*
 * Holds the one host record of the process and passes the socket layer's calls through it. Each
 * wrapper tests its member first and, when that is empty, uses a built-in default or does nothing.
 * No lock guards the record, so it has to be set before other threads use it.
 */
#include "platform/net/win32/QVNetHost.h"

#include <cstdlib>

#include "platform/net/win32/QVMsgBox.h"

namespace {
// Built on first use, so even another file's static initialiser can call in.
QVNetHost& Host()
{
    static QVNetHost host;
    return host;
}
}  // namespace

const QVNetHost& QVGetNetHost()
{
    return Host();
}

void QVSetNetHost(const QVNetHost& host)
{
    // Replaces the whole record: a member left empty goes back to its default, even if the
    // previous record had set it.
    Host() = host;
}

HWND QVNetMainWindow()
{
    return Host().mainWindow ? Host().mainWindow() : nullptr;
}

bool QVNetPreTranslate(MSG* pMsg)
{
    return Host().preTranslate ? Host().preTranslate(pMsg) : false;
}

std::string QVNetResourceString(std::uint32_t id)
{
    if (Host().resourceString)
        return Host().resourceString(id);
    // Strings over 1023 bytes are cut; an unknown id gives an empty text, which QVMsgBoxResId
    // turns into # and the number.
    char text[1024] = {};
    const int n = LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
    return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
}

std::string QVNetLangString(std::uint32_t id)
{
    return Host().langString ? Host().langString(id) : std::string();
}

int QVNetP80Port(int port)
{
    return Host().p80Port ? Host().p80Port(port) : 0;
}

std::uint32_t QVNetLocalCodePage()
{
    return Host().localCodePage ? Host().localCodePage() : 936;
}

void QVNetLoginProgress(std::uint32_t textId)
{
    if (Host().loginProgress)
        Host().loginProgress(textId);
}

void QVNetWaitCursor(bool on)
{
    if (Host().waitCursor)
        Host().waitCursor(on);
}

int QVNetTextBox(const char* text, std::uint32_t type, int countdown)
{
    if (Host().textBox)
        return Host().textBox(text, type, countdown);
    return QVMsgBoxText(text, type, countdown);
}

int QVNetIdBox(std::uint32_t stringId, std::uint32_t type, int countdown)
{
    if (Host().idBox)
        return Host().idBox(stringId, type, countdown);
    return QVMsgBoxResId(stringId, type, countdown);
}

int QVNetAskBox(const char* text, std::uint32_t type, int countdown, bool wantsInput, std::string* input)
{
    if (Host().askBox)
        return Host().askBox(text, type, countdown, wantsInput, input);
    char* entered = nullptr;
    const int button = QVMsgBoxEx(text, type, countdown, wantsInput ? &entered : nullptr);
    if (entered != nullptr) {
        // When nothing was typed this is skipped, and *input stays as the caller had it.
        if (input != nullptr)
            *input = entered;
        std::free(entered);
    }
    return button;
}
