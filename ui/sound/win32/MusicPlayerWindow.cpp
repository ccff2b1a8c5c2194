#include "ui/sound/win32/MusicPlayerWindow.h"

#include "platform/log/LogFile.h"

HWND FindMusicPlayer()
{
    return FindWindowA(nullptr, kMusicPlayerTitle);
}

bool SendMusicCommand(HWND player, const MusicCommand& command)
{
    COPYDATASTRUCT copy = {};
    copy.dwData = command.data;
    copy.cbData = static_cast<DWORD>(command.block.size());
    copy.lpData = const_cast<std::uint8_t*>(command.block.data());
    // A player that hangs must not stop the table: the wait is bounded.
    // Messages the player sends back meanwhile are handled, as with a plain
    // send.
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(player, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             kMusicSendTimeoutMs, &result)) {
        CLogFile::Log(nullptr, "【SendMusicCommand】the music player did not take command 0x%08X",
                      static_cast<unsigned>(command.data));
        return false;
    }
    return true;
}
