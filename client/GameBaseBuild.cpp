/*
 * Builds the game's windows through callbacks supplied by the caller and packs the mood message.
 * CreateGameBaseWindows walks the enum from 0 to Count, which fixes the creation order, and stops
 * at the first failure. Windows made before that stay, so a later call passes over them through
 * exists and resumes at the gap.
 */
#include "client/GameBaseBuild.h"

#include "base/GbkText.h"
#include "base/LittleEndian.h"

const char* GameBaseWindowName(GameBaseWindow window)
{
    // Indexed by the enum value, so the names must keep the enum's order; Count or a value outside
    // the range gives "".
    static const char* const names[] = {"ResultWnd",    "ScoreWnd",     "UpgradeWnd",   "PlayFlashWnd",
                                        "ItemFindInfo", "ItemDlgYesno", "ItemDlgMopai", "FanHelper"};
    const int i = static_cast<int>(window);
    return i >= 0 && i < static_cast<int>(GameBaseWindow::Count) ? names[i] : "";
}

bool CreateGameBaseWindows(const GameBaseSteps& steps)
{
    for (int i = 0; i < static_cast<int>(GameBaseWindow::Count); ++i) {
        const auto window = static_cast<GameBaseWindow>(i);
        if (steps.exists && steps.exists(window))
            continue;
        // An empty create callback counts as a failure, while an empty exists means nothing is
        // there yet.
        if (steps.create && steps.create(window))
            continue;
        if (steps.log) {
            switch (window) {
            case GameBaseWindow::Result:
                steps.log("【CMainFrame::CreatForGameBase】create result wnd failed!");
                break;
            case GameBaseWindow::Score:
                steps.log("【CMainFrame::CreatForGameBase】create score wnd failed!");
                break;
            case GameBaseWindow::Upgrade:
                steps.log("【CMainFrame::CreatForGameBase】create CUpgradeWnd wnd failed!");
                break;
            default:
                break;
            }
        }
        if (window == GameBaseWindow::Result && steps.quit)
            steps.quit();
        return false;
    }
    return true;
}

std::vector<std::uint8_t> BuildMoodBody(std::uint32_t ownSeat, std::uint32_t moodId, const char* text)
{
    // 76 bytes are three 4-byte words and 64 of text, which starts at 12.
    std::vector<std::uint8_t> body(kMoodBodySize, 0);
    kel::WriteU32LE(body.data(), ownSeat);
    kel::WriteU32LE(body.data() + 4, 0);
    kel::WriteU32LE(body.data() + 8, moodId);
    kel::CopyGbkField(reinterpret_cast<char*>(body.data() + 12), 64, text);
    return body;
}
