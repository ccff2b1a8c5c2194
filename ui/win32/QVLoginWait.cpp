// The socket host first: it brings WinSock 2 before windows.h.
#include "platform/net/win32/QVNetHost.h"
#include "ui/win32/QVLoginWait.h"

#include <memory>

#include "platform/integration/win32/QVThemePaths.h"
#include "platform/log/LogFile.h"
#include "ui/win32/QVWaitDlg.h"

namespace kel {

namespace {

// One of the two dialogs at a time, for as long as the login lasts.
struct LoginWait {
    std::unique_ptr<CQVSkinWaitDlg> skinned;
    std::unique_ptr<CQVWaitDlg> plain;

    CWnd* Window() const
    {
        if (skinned)
            return skinned.get();
        return plain.get();
    }
};

// Both dialogs take a text or a string id the same way.
template <class Dialog>
void ShowIn(std::unique_ptr<Dialog>& dialog, std::uint32_t textId)
{
    if (!dialog)
        dialog = std::make_unique<Dialog>(0u);
    if (textId == kQVLoginWaitNoText)
        dialog->Show("", FALSE);
    else
        dialog->Show(static_cast<UINT>(textId), FALSE);
    dialog->MakeTopMost();
}

LoginWait& TheLoginWait()
{
    static LoginWait wait;
    return wait;
}

}  // namespace

void QVLoginProgress(std::uint32_t textId)
{
    LoginWait& wait = TheLoginWait();
    if (textId == 0) {
        if (wait.Window() != nullptr)
            CLogFile::Log(nullptr, "[login] the wait dialog closes");
        wait.skinned.reset();
        wait.plain.reset();
        return;
    }
    const bool made = wait.Window() == nullptr;
    if (QVGetThemePaths().skinFlag == 1)
        ShowIn(wait.skinned, textId);
    else
        ShowIn(wait.plain, textId);
    if (made)
        CLogFile::Log(nullptr, "[login] the wait dialog shows (text %u)", static_cast<unsigned>(textId));
}

HWND QVLoginWaitWindow()
{
    CWnd* wnd = TheLoginWait().Window();
    return wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
}

}  // namespace kel
