/*
 * Builds the end-of-hand windows of a frame on first request and keeps them for later ones. A
 * request is answered with null until the table has a theme; after that it finds the frame's
 * record and returns its set, or makes a renderer, a host and a set in that order. The host holds
 * plain values copied when it is filled, and functions that look up the game object each time they
 * run, with a fallback answer when there is none. Those functions and the set keep raw pointers,
 * so frame and renderer must outlive them.
 */
#include "client/win32/FrameHandEndWindows.h"
// The application's header first: its sockets want winsock2.h before windows.h.
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameSeatTips.h"
#include "table/GameSounds.h"
#include "client/ScreenRecording.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "table/GameMessages.h"
#include "table/MahjongClientObj.h"
#include "table/win32/ThemeTileRenderer.h"
#include "client/win32/FrameGameObject.h"
#include "client/win32/TableWindow.h"
#include "rules/MahJongPlayer.h"
#include "rules/TileCode.h"
#include "ui/win32/HelpWnd.h"
#include "windows/win32/HandEndWindowSet.h"

namespace {

// Builds a tile's readable name from its code. Ranks count from 0, so rank 4 of a numbered suit
// gives 五 followed by the suit's name. Tiles outside the numbered suits get their name alone, and
// a code without a name gives an empty string.
std::string TileText(std::uint32_t code)
{
    static const char* const kFaces[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    const std::uint32_t suit = TileCode::SuitOf(code);
    const std::uint32_t rank = TileCode::RankOf(code);
    const char* name = TileSuitName(suit, rank);
    // Tested before any string is built, as constructing a std::string from a null pointer is
    // undefined.
    if (name == nullptr)
        return std::string();
    // The rank test keeps the index inside the nine numerals; a higher rank falls through to the
    // bare name.
    if (suit <= TileCode::kSuitDots && rank < 9)
        return std::string(kFaces[rank]) + name;
    return name;
}

struct Bound {
    HWND window = nullptr;            // the frame window and table it was made for
    CTableWindow* table = nullptr;
    // Declared before the windows on purpose: members are destroyed in reverse order, so the
    // windows go first while the renderer they point to still exists.
    std::unique_ptr<CThemeTileRenderer> renderer;
    std::unique_ptr<CHandEndWindowSet> windows;
};

} // namespace

// The table must not be null, since it is dereferenced at once. The renderer stays the caller's
// and has to live as long as the host is used.
HandEndHost FrameWindowHost(CMainFrame& frame, CTableWindow* table, ITileRenderer* renderer)
{
    HandEndHost host;
    CKelmoraApp* app = KelmoraApp();
    host.frame = frame.GetSafeHwnd();
    host.theme = table->Theme();
    host.tiles = &table->Layout();
    host.renderer = renderer;
    // This and the next three fields are copies taken now; a later change in the application does
    // not reach them.
    host.ownSeat = std::int32_t(app->m_nOwnSeat);
    host.players = app->m_nPlayerCount;
    host.spectator = app->m_bWatcher != 0;
    host.noPlayRole = app->m_bNoPlayRole != 0;
    // The functions below run long after this call has ended, so each captures this pointer by
    // value and none refers to a local variable.
    CMainFrame* f = &frame;
    host.doubleWinMode = [f] {
        return WithGameObject(*f, false, [](CMahjongClientObj& o) {
            return (o.GetOptionFlags() & GameMsg::kOptDoubleWin) != 0;
        });
    };
    host.recordFanHits = [f](const FanResult& fan, std::vector<FanHit>& hits) {
        // The 0 is there only because the lookup helper returns a value. Capturing by reference is
        // fine for the inner function, which finishes before the outer one returns. Without a game
        // object the hits stay as they were.
        WithGameObject(*f, 0, [&](CMahjongClientObj& o) { o.RecordFanHits(fan, hits); return 0; });
    };
    host.shownName = [f](std::int32_t seat) {
        return WithGameObject(*f, std::string(), [seat](CMahjongClientObj& o) {
            const CMahJongPlayer* p = o.GetPlayer(seat);
            // Returns a string of its own, so the name does not depend on the player object
            // afterwards. An empty seat gives an empty name.
            return p != nullptr ? std::string(p->GetNickName()) : std::string();
        });
    };
    host.accountName = [f](std::int32_t seat) {
        return WithGameObject(*f, std::string(), [seat](CMahjongClientObj& o) {
            const CMahJongPlayer* p = o.GetPlayer(seat);
            return p != nullptr ? std::string(p->GetUserName()) : std::string();
        });
    };
    // Whether the sound was queued: with sound off, in the background or
    // offline the result window starts its score roll without waiting on it.
    host.playSound = [f](std::int32_t id) { return f->PlayGameSound(kel::GameSound::kTypeFrame, id, -1) != 0; };
    host.ownWinResult = [f](FanResult& out) {
        return WithGameObject(*f, false, [&out](CMahjongClientObj& o) {
            // Starts as null so that a call which sets nothing reads as no result. The function
            // then returns false and leaves the caller's copy untouched.
            const FanResult* r = nullptr;
            o.GetWinResult(&r);
            if (r != nullptr)
                out = *r;
            return r != nullptr;
        });
    };
    host.send = [f](std::uint32_t id, const std::vector<std::uint8_t>& body) {
        QVMsgFramePtr msg = QVMsgFrame::Make(id, 0, body.data(), body.size());
        // If no message could be made, nothing is sent and the caller is not told.
        if (msg)
            f->SendGameMsg(msg.get());
    };
    host.currentWild = [f] {
        return WithGameObject(*f, 0u, [](CMahjongClientObj& o) { return o.GetHunValue(); });
    };
    host.wildMode = [f] {
        return WithGameObject(*f, std::int32_t(0), [](CMahjongClientObj& o) { return o.GetHunMode(); });
    };
    host.tileText = &TileText;
    host.toolTip = &app->ToolTip();
    host.showFanHelp = [f](std::int32_t fanId) {
        CHelpWnd* help = f->HelpWindow();
        // The help window may not have been created yet; the request is then dropped.
        if (help != nullptr && help->GetSafeHwnd() != nullptr)
            help->ShowFanHelp(fanId);
    };
    // The own player's second information word, which the multiple-score
    // offer compares with 10.
    host.ownLevel = [f] {
        const std::uint32_t seat = KelmoraApp()->m_nOwnSeat;
        return WithGameObject(*f, std::int32_t(0), [seat](CMahjongClientObj& o) {
            // The mask keeps the seat within 0 to 3, so 5 would become 1. A missing player counts
            // as level 0, which is below the 10 of the offer.
            const CMahJongPlayer* p = o.GetPlayer(std::int32_t(seat & 3));
            return p != nullptr ? p->GetInfoWord(2) : std::int32_t(0);
        });
    };
    host.sendPlatform174 = [](std::uint32_t flag, std::uint32_t value) {
        KelmoraApp()->Socket().SendMsg174(flag, value);
    };
    host.afterMultipleChoice = [f] { f->SeatTips().ShowSeatBubble(nullptr, 0, 0, 1); };
    return host;
}

CHandEndWindows* FrameHandEndWindows(CMainFrame& frame)
{
    CTableWindow* table = frame.Table();
    // Checked before the map is touched, so an early request leaves no record behind and a later
    // one, with a theme in place, builds the set normally.
    if (table == nullptr || table->Theme() == nullptr)
        return nullptr;
    // One set per frame window and table for the life of the program: the
    // windows are owned popups of the frame and go with it. A frame made
    // later at the same address gets a set of its own.
    static std::map<CMainFrame*, Bound> bound;
    // The first request for a frame creates an empty record here; its null set makes the test
    // below fail and leads on to the building.
    Bound& b = bound[&frame];
    if (b.windows && b.window == frame.GetSafeHwnd() && b.table == table)
        return b.windows.get();
    // The old windows must go before their renderer is replaced further down, because their host
    // still points to it.
    b.windows.reset();
    b.window = frame.GetSafeHwnd();
    b.table = table;
    b.renderer.reset(new CThemeTileRenderer(*table->Theme(), table->Layout()));
    HandEndHost host = FrameWindowHost(frame, table, b.renderer.get());
    // Added here and not in FrameWindowHost, so other users of that host get it unset. It has to
    // be filled in before the host is handed to the set.
    host.stopRecord = [f = &frame] { f->StopRecord(kel::kRecordStopNormal); };
    b.windows.reset(new CHandEndWindowSet(host));
    return b.windows.get();
}
