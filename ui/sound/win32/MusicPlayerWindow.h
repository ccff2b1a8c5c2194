// The music player's window: found by its title, and given commands as
// WM_COPYDATA with a bounded wait.
#pragma once

#include <windows.h>

#include "ui/sound/MusicCommand.h"

constexpr const char* kMusicPlayerTitle = "QVMusic";
constexpr const char* kMusicPlayerExe = "QVMusic.exe";
// How long a command may wait for a player that does not answer.
constexpr UINT kMusicSendTimeoutMs = 1000;

// The running player's window, or null.
HWND FindMusicPlayer();

// Sends the command and waits for the player to take it, at most
// kMusicSendTimeoutMs; false (logged) when it did not.
bool SendMusicCommand(HWND player, const MusicCommand& command);
