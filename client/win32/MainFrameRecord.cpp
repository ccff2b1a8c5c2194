// Screen recording (commands 180 and 181): the platform's recorder, loaded
// from the program's folder in OnCreate, records the frame into the
// program's Video folder while the frame stays top-most; the end of the
// hand's result and the frame's close stop it.
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"

#include "table/GameMessages.h"
#include "client/ScreenRecording.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"
#include "platform/util/win32/QVFiles.h"
#include "ui/win32/ToolTipObj.h"

#include <shellapi.h>
#include <shlwapi.h>

namespace {

// The recorder's entries, bound by name on each use.
using RecordDoneProc = void (*)(void* context, int code);
using StartRecordProc = int (*)(int left, int top, int right, int bottom, int mode, int flags, const char* file,
                                RecordDoneProc done, void* context);
using StopRecordProc = void (*)(int mode);

constexpr COLORREF kRecordLineColor = 0xFF0000;
constexpr int kRecordLineSize = 10;
constexpr DWORD kShutdownStopWaitMs = 500;

// Called by the recorder, possibly on its own thread: the frame hears of
// it through its message queue.
void RecordDone(void* context, int code)
{
    // The start hook passes the frame itself as the recorder's context, so the pointer that comes
    // back here is a CMainFrame.
    auto* frame = static_cast<CMainFrame*>(context);
    if (frame == nullptr)
        return;
    HWND wnd = frame->GetSafeHwnd();
    // PostMessageA returns without waiting for the frame, so the recorder's thread is not held up.
    // The code travels in the WPARAM, and OnRecordDoneMsg casts it back to int, which keeps a
    // negative code intact.
    if (wnd != nullptr && ::IsWindow(wnd))
        ::PostMessageA(wnd, WM_KEL_RECORDDONE, static_cast<WPARAM>(code), 0);
}

} // namespace

// Built on first use by OnRecordCommand or OnRecordDone. StopRecord, IsRecording and the folder
// command test m_pRecording themselves, so asking or stopping before any recording builds nothing.
// The hooks capture this, so the object must not outlive the frame.
kel::ScreenRecording& CMainFrame::Recording()
{
    if (m_pRecording)
        return *m_pRecording;
    kel::RecordHooks h;
    // The hooks look at m_hRecordDll when they are called, not when they are built, so they follow
    // whatever the handle holds at that moment.
    h.recorderLoaded = [this] { return m_hRecordDll.Get() != nullptr; };
    h.hasStartEntry = [this] { return ::GetProcAddress(m_hRecordDll.Get(), "StartRecord") != nullptr; };
    h.makeFileName = [this] { return MakeRecordFileName(); };
    h.start = [this](const std::string& file) {
        // The cast goes through void (*)() because compilers accept that as a neutral function
        // pointer type. StartRecordProc must match the library's real signature, as nothing checks
        // it.
        auto start = reinterpret_cast<StartRecordProc>(reinterpret_cast<void (*)()>(::GetProcAddress(m_hRecordDll.Get(), "StartRecord")));
        RECT rc{};
        // Without the entry or the window's rectangle the start counts as failed before the
        // recorder is called.
        if (start == nullptr || !::GetWindowRect(GetSafeHwnd(), &rc))
            return false;
        // The rectangle is in screen coordinates, title bar and borders included, and is read
        // once: the recorder is not told here of a later move. A result other than 0 means it
        // started.
        return start(rc.left, rc.top, rc.right, rc.bottom, 1, 0, file.c_str(), &RecordDone, this) != 0;
    };
    h.stop = [this](int mode) {
        if (auto stop = reinterpret_cast<StopRecordProc>(reinterpret_cast<void (*)()>(::GetProcAddress(m_hRecordDll.Get(), "StopRecord"))))
            stop(mode);
        // At shutdown the recorder gets a moment to close its file before
        // the process goes.
        if (mode == kel::kRecordStopShutdown)
            ::Sleep(kShutdownStopWaitMs);
    };
    h.setTopMost = [this](bool on) {
        if (GetSafeHwnd() != nullptr)
            ::SetWindowPos(GetSafeHwnd(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    };
    h.sendStarted = [this] {
        // The mask keeps the seat in 0 to 3, so a value of 6 goes out as 2.
        const std::uint32_t seat = KelmoraApp()->m_nOwnSeat & 3u;
        if (QVMsgFramePtr frame = GameMsg::Words(GameMsg::kGameUiCommand, 0, {kel::kRecordStartedWord, seat}))
            SendGameMsg(frame.get());
    };
    h.chat = [this](const std::string& line) { AppendChatText(line.c_str(), kRecordLineColor, kRecordLineSize); };
    h.setTip = [this](const char* text) {
        CSkinButton* button = CommandButton(kCmdRecord);
        CToolTipObj& tip = KelmoraApp()->ToolTip();
        // The tip needs both the button's window and the tip control; if either is missing the
        // text is dropped and nothing is kept for later.
        if (button != nullptr && button->GetSafeHwnd() != nullptr && tip.GetSafeHwnd() != nullptr)
            tip.AddTool(button->GetSafeHwnd(), text);
    };
    m_pRecording = std::make_unique<kel::ScreenRecording>(std::move(h));
    return *m_pRecording;
}

// Gives the full path for a new recording, creating the folder first if needed. An empty result
// means no name was found; the user has then already been told in the chat.
std::string CMainFrame::MakeRecordFileName()
{
    const std::string folder = QVExeFolder() + "\\Video";
    if (!QVDirExists(folder.c_str()))
        QVMakeDirs(folder.c_str());
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    // The date supplies the name's parts, and the predicate lets the portable code test a
    // candidate against the disk.
    std::string name = kel::NextRecordFileName(folder, now.wYear, now.wMonth, now.wDay,
                                               [](const std::string& f) { return ::PathFileExistsA(f.c_str()) != 0; });
    if (name.empty())
        AppendChatText(kel::FormatRecordLine(kel::kRecordFolderFullLine, folder).c_str(), kRecordLineColor,
                       kRecordLineSize);
    return name;
}

void CMainFrame::OnRecordCommand()
{
    Recording().OnRecord();
}

void CMainFrame::StopRecord(int mode)
{
    if (m_pRecording)
        m_pRecording->StopRecord(mode);
}

LRESULT CMainFrame::OnRecordDoneMsg(WPARAM wParam, LPARAM)
{
    OnRecordDone(static_cast<int>(wParam));
    return 0;
}

void CMainFrame::OnRecordDone(int code)
{
    Recording().OnRecordDone(code);
}

bool CMainFrame::IsRecording() const
{
    return m_pRecording && m_pRecording->IsRecording();
}

void CMainFrame::OnOpenRecordFolderCommand()
{
    // A last file of one character or less counts as none, so the command does nothing before a
    // first recording.
    if (!m_pRecording || m_pRecording->LastFile().size() <= 1)
        return;
    ::ShellExecuteA(GetSafeHwnd(), "open", "explorer", m_pRecording->LastFile().c_str(), "", SW_SHOW);
}
