// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

#include "ui/sound/win32/MusicClient.h"


#include <cstdio>

#include "platform/log/LogFile.h"
#include "ui/sound/MusicCommand.h"
#include "ui/sound/win32/UserRegValue.h"

bool GetSharedSoundDir(bool platformSound, std::string* folder)
{
    if (folder == nullptr)
        return false;
    char path[MAX_PATH] = {};
    if (!platformSound) {
        const DWORD n = GetCurrentDirectoryA(sizeof path, path);
        if (n == 0 || n >= sizeof path)
            return false;
        *folder = path;
        return true;
    }
    if (!ReadUserRegValue("Game\\Share", "path", path, sizeof path, ""))
        return false;
    *folder = std::string(path) + "\\QVSound";
    return true;
}

CMusicClient::~CMusicClient() = default;

bool CMusicClient::Play(const char* path, bool repeat, bool keepPlaying, HWND reply)
{
    if (path == nullptr)
        return false;
    return Send(reply, path, MusicPlayFlags(repeat, keepPlaying));
}

bool CMusicClient::SendText2(const char* text, HWND reply)
{
    return text != nullptr && Send(reply, text, kMusicCommandText2);
}

bool CMusicClient::SendBare(HWND reply)
{
    return Send(reply, nullptr, kMusicCommandBare);
}

bool CMusicClient::SendText6(const char* text, HWND reply)
{
    return text != nullptr && Send(reply, text, kMusicCommandText6);
}

bool CMusicClient::Send(HWND reply, const char* text, std::uint32_t flags)
{
    if (reply == nullptr) {
        if (m_hReply == nullptr) {
            CWinThread* thread = AfxGetThread();
            CWnd* main = thread != nullptr ? thread->GetMainWnd() : nullptr;
            m_hReply = main != nullptr ? main->GetSafeHwnd() : nullptr;
        }
        reply = m_hReply;
    }
    MusicCommand command;
    // Window handles are 32-bit values across processes.
    const auto replyValue = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(reply));
    if (!BuildMusicCommand(replyValue, text, flags, &command)) {
        CLogFile::Log(nullptr, "【CMusicClient::Send】text too long for the music player, command dropped");
        return false;
    }
    bool launched = false;
    if (!FindPlayer(&launched)) {
        // A player just started needs a while under load; the command that
        // started it (the table's opening sound) waits for its window.
        if (launched && !m_Held.Hold(m_hLaunched.Get(), std::move(command), kLaunchGraceMs))
            CLogFile::Log(nullptr, "【CMusicClient::Send】the started music player's command could not be held");
        return false;
    }
    return SendMusicCommand(m_hPlayer, command);
}

bool CMusicClient::FindPlayer(bool* launched)
{
    *launched = false;
    if (m_hPlayer != nullptr && IsWindow(m_hPlayer))
        return true;
    m_hPlayer = FindMusicPlayer();
    // Sounds come in bursts: a player that is slow to start must not be
    // started again by every sound until its window is there.
    if (m_hPlayer == nullptr && !StillStarting() && Launch()) {
        *launched = true;
        m_hPlayer = FindMusicPlayer();
    }
    return m_hPlayer != nullptr;
}

bool CMusicClient::Launch()
{
    const bool platformSound = m_PlatformSound ? m_PlatformSound() : false;
    std::string folder;
    if (!GetSharedSoundDir(platformSound, &folder))
        return false;
    const std::string exe = folder + "\\" + kMusicPlayerExe;
    if (exe.size() >= MAX_PATH)
        return false;
    // The program is named on its own as well, so that a folder with spaces
    // cannot start another program.
    char command[MAX_PATH + 4];
    std::snprintf(command, sizeof command, "\"%s\"", exe.c_str());
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(exe.c_str(), command, nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
        // Said once: without a player every sound would say it again.
        if (!m_LaunchFailureLogged)
            CLogFile::Log(nullptr, "【CMusicClient::Launch】%s could not be started (%lu): no sounds",
                          exe.c_str(), static_cast<unsigned long>(GetLastError()));
        m_LaunchFailureLogged = true;
        return false;
    }
    kel::KernelHandle process(pi.hProcess);
    const kel::KernelHandle thread(pi.hThread);
    // Whether it became idle in time or not, the window is looked for.
    WaitForInputIdle(process.Get(), kLaunchIdleMs);
    m_hLaunched = std::move(process);
    m_LaunchTick = GetTickCount();
    return true;
}

bool CMusicClient::StillStarting()
{
    if (!m_hLaunched)
        return false;
    const bool running = WaitForSingleObject(m_hLaunched.Get(), 0) == WAIT_TIMEOUT;
    if (running && GetTickCount() - m_LaunchTick < kLaunchGraceMs)
        return true;
    m_hLaunched.Reset();
    return false;
}
