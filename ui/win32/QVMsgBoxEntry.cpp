/*
 * Runs message boxes modally and hands back their result. Each entry point gives RunBox a callable
 * that builds and runs one dialog; RunBox tries the skinned one if the theme asks for it and falls
 * back to the plain one. QVInstallMsgBoxes must run before the platform's boxes can reach these
 * functions.
 */
#include <afxwin.h>

#include "ui/win32/QVMsgBoxEntry.h"

#include "platform/integration/win32/QVMessageBoxes.h"
#include "ui/win32/QVMsgBoxDlg.h"
#include "platform/integration/win32/QVThemePaths.h"

namespace {

bool Skinned()
{
    return QVGetThemePaths().skinFlag == 1;
}

// Runs the skinned box, or the plain one when the skin cannot make it, so
// a broken skin never swallows a message.
template <class Run>
int RunBox(Run run)
{
    if (Skinned()) {
        int result = 0;
        if (run(true, &result))
            return result;
    }
    int result = 0;
    run(false, &result);
    return result;
}

} // namespace

namespace kel {

// `text` must stay valid throughout, since a failed skinned try builds a second dialog from the
// same pointer.
int QVMsgBoxText(const char* text, UINT type, int seconds)
{
    return RunBox([&](bool skinned, int* result) {
        if (skinned) {
            CQVSkinMsgBoxDlg dlg(text, type, seconds);
            const INT_PTR r = dlg.DoModal();
            *result = static_cast<int>(r);
            // DoModal gives -1 when the dialog could not be made, which sends RunBox on to the
            // plain box.
            return r != -1;
        }
        CQVMsgBoxDlg dlg(text, type, seconds);
        *result = static_cast<int>(dlg.DoModal());
        return true;
    });
}

int QVMsgBoxResId(UINT stringId, UINT type, int seconds)
{
    const CString text = QVLoadResString(stringId);
    return QVMsgBoxText(text, type, seconds);
}

int QVMsgBoxEx(const char* text, UINT type, int seconds, char** input)
{
    QVPostToChildWindows();
    const int withInput = input != nullptr ? 1 : 0;
    // Cleared up front, so the caller reads null even if no box can be made.
    if (input != nullptr)
        *input = nullptr;
    return RunBox([&](bool skinned, int* result) {
        if (skinned) {
            CQVSkinMsgBoxDlg dlg(withInput, text, type, seconds);
            // The return value serves only to detect failure; an input box ends through OnOK, so
            // the button comes from GetResult.
            if (dlg.DoModal() == -1)
                return false;
            *result = dlg.GetResult();
            if (input != nullptr)
                *input = dlg.Box().TakeInputCopy();
            return true;
        }
        CQVMsgBoxDlg dlg(withInput, text, type, seconds);
        dlg.DoModal();
        *result = dlg.GetResult();
        if (input != nullptr)
            *input = dlg.Box().TakeInputCopy();
        return true;
    });
}

void QVInstallMsgBoxes()
{
    QVMsgBoxDialogs dialogs;
    dialogs.text = &QVMsgBoxText;
    dialogs.resId = &QVMsgBoxResId;
    dialogs.ex = &QVMsgBoxEx;
    QVSetMsgBoxDialogs(dialogs);
}

} // namespace kel
