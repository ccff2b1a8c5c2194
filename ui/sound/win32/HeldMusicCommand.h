// A command for a music player that was started but did not show its
// window in time: a thread of its own sends it once the window is there.
#pragma once

#include <windows.h>

#include "base/win32/KernelHandles.h"
#include "ui/sound/MusicCommand.h"

class CHeldMusicCommand
{
public:
    // How often the thread looks for the player's window.
    static constexpr DWORD kLookMs = 50;

    CHeldMusicCommand() = default;
    ~CHeldMusicCommand() { Cancel(); }
    CHeldMusicCommand(const CHeldMusicCommand&) = delete;
    CHeldMusicCommand& operator=(const CHeldMusicCommand&) = delete;

    // Holds the command for the started player process for at most waitMs;
    // a command held before is given up. False when it cannot be held.
    bool Hold(HANDLE process, MusicCommand command, DWORD waitMs);
    // Gives the held command up; returns once its thread has ended (a send
    // under way finishes first).
    void Cancel();

private:
    static DWORD WINAPI ThreadProc(LPVOID param);
    void Run();

    MusicCommand m_Command;
    DWORD m_WaitMs = 0;
    kel::KernelHandle m_hProcess;
    kel::KernelHandle m_hStop;
    kel::KernelHandle m_hThread;
};
