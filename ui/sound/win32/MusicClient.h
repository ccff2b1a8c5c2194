// The link to the platform's music player process "QVMusic.exe": finds its
// window by the title "QVMusic", starts the player when it is not running,
// and sends it commands as WM_COPYDATA.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "base/win32/KernelHandles.h"
#include "ui/sound/win32/HeldMusicCommand.h"
#include "ui/sound/win32/MusicPlayerWindow.h"

// The folder the player is started from: the current folder when the
// program has no platform sound object, else the platform's shared folder
// (HKCU "Software\Quorvane\Game\Share", value "path") + "\QVSound". False
// when that registry value cannot be read.
bool GetSharedSoundDir(bool platformSound, std::string* folder);

class CMusicClient
{
public:
    // How long a started player has to become idle.
    static constexpr DWORD kLaunchIdleMs = 200;
    // A player started this recently and still running is not started
    // again while its window is not there yet; the command that started it
    // is held for it this long.
    static constexpr DWORD kLaunchGraceMs = 10000;

    CMusicClient() = default;
    ~CMusicClient();
    CMusicClient(const CMusicClient&) = delete;
    CMusicClient& operator=(const CMusicClient&) = delete;

    // Each command is sent at once; true when the player took it. A command
    // that had to start the player is held until the player's window is
    // there, and false is returned.

    // Plays a file; the others stop unless keepPlaying is set.
    bool Play(const char* path, bool repeat, bool keepPlaying, HWND reply);
    bool SendText2(const char* text, HWND reply);
    bool SendBare(HWND reply);
    bool SendText6(const char* text, HWND reply);

    // Whether the program has the platform's sound object (chooses the
    // player's folder). Without it the current folder is used.
    void SetPlatformSoundQuery(std::function<bool()> query) { m_PlatformSound = std::move(query); }

    HWND PlayerWindow() const { return m_hPlayer; }

private:
    bool Send(HWND reply, const char* text, std::uint32_t flags);
    // The player's window; false when there is none. *launched is set
    // when the player was started for this call.
    bool FindPlayer(bool* launched);
    // Starts the player and gives it kLaunchIdleMs to become idle; whether
    // a process was started (its window may come later).
    bool Launch();
    bool StillStarting();

    kel::KernelHandle m_hLaunched;  // the player this client started last
    DWORD m_LaunchTick = 0;
    bool m_LaunchFailureLogged = false;

    HWND m_hReply = nullptr;
    HWND m_hPlayer = nullptr;
    std::function<bool()> m_PlatformSound;
    // Last: its thread ends before the rest goes.
    CHeldMusicCommand m_Held;
};
