/*
 * Delivers one command to a player whose window is not there yet, from a background thread. The
 * thread looks for the window at short intervals until it sends the command, is cancelled, runs
 * out of time or sees the player process end. Holding a new command first cancels the old one, so
 * at most one thread runs per object. The members need no lock, because they are changed only
 * while no thread is running.
 */
#include "ui/sound/win32/HeldMusicCommand.h"

#include <utility>

#include "platform/log/LogFile.h"
#include "ui/sound/win32/MusicPlayerWindow.h"

bool CHeldMusicCommand::Hold(HANDLE process, MusicCommand command, DWORD waitMs)
{
    Cancel();
    HANDLE own = nullptr;
    // The thread waits on its own duplicate, so the caller may close its handle; SYNCHRONIZE is
    // all a wait needs.
    if (!DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &own, SYNCHRONIZE, FALSE, 0))
        return false;
    m_hProcess.Reset(own);
    m_hStop.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!m_hStop)
        return false;
    m_Command = std::move(command);
    m_WaitMs = waitMs;
    m_hThread.Reset(CreateThread(nullptr, 0, &CHeldMusicCommand::ThreadProc, this, 0, nullptr));
    return static_cast<bool>(m_hThread);
}

void CHeldMusicCommand::Cancel()
{
    if (m_hThread) {
        SetEvent(m_hStop.Get());
        // Every wait of the thread is bounded.
        WaitForSingleObject(m_hThread.Get(), INFINITE);
        m_hThread.Reset();
    }
    // Closed only after the thread has ended, since Run waits on both handles.
    m_hStop.Reset();
    m_hProcess.Reset();
}

DWORD WINAPI CHeldMusicCommand::ThreadProc(LPVOID param)
{
    static_cast<CHeldMusicCommand*>(param)->Run();
    return 0;
}

void CHeldMusicCommand::Run()
{
    // The stop event stands first because the wait reports the lowest signalled index: a cancel
    // wins over a player that ended at the same time.
    const HANDLE waits[2] = {m_hStop.Get(), m_hProcess.Get()};
    const DWORD start = GetTickCount();
    for (;;) {
        if (const HWND player = FindMusicPlayer()) {
            SendMusicCommand(player, m_Command);
            return;
        }
        // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is
        // 0x20, or 32 ms.
        const DWORD spent = GetTickCount() - start;
        if (spent >= m_WaitMs)
            break;
        const DWORD left = m_WaitMs - spent;
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, left < kLookMs ? left : kLookMs);
        if (woke == WAIT_OBJECT_0)
            return;
        if (woke == WAIT_OBJECT_0 + 1) {
            // The started player ended; it may have left the work to one
            // that was already running.
            if (const HWND player = FindMusicPlayer()) {
                SendMusicCommand(player, m_Command);
                return;
            }
            break;
        }
        if (woke == WAIT_FAILED)
            break;
    }
    CLogFile::Log(nullptr, "【CHeldMusicCommand】the music player never showed its window: command 0x%08X dropped",
                  static_cast<unsigned>(m_Command.data));
}
