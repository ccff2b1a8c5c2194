/*
 * Creates the fan calculator for the frame, feeds it from the running game and obeys the server's
 * switch. The window receives callbacks that enter the game object through WithGameObject, so each
 * one runs with the table's timeline held. It is made hidden, then shown or destroyed through the
 * frame's pointer, and refreshed as hands start and end. Once it has been switched off, switching
 * on does nothing until a new window is put in that pointer.
 */
#include "client/win32/FrameFanHelper.h"
// The application's header first: its sockets want winsock2.h before windows.h.
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"

#include "client/win32/FrameGameObject.h"
#include "platform/log/LogFile.h"
#include "platform/net/QVMsgFrame.h"
#include "rules/MahJongPlayer.h"
#include "rules/MahJongTile.h"
#include "windows/Item.h"
#include "windows/win32/FanHelperWnd.h"

namespace {

// The item service's game event of a calculator taken up.
constexpr std::uint32_t kFanHelperShownEvent = 11000;

// The own seat's melds (three tiles, four for a kong) and hand tiles, its
// winds and its flowers.
void CopyOwnHand(CMahjongClientObj& game, kel::FanComposition& out)
{
    CMahJongPlayer* own = game.GetPlayer(std::int32_t(KelmoraApp()->m_nOwnSeat));
    if (own == nullptr)
        return;
    // The records start zeroed and the counts are cut to the array sizes, so a missing tile leaves
    // a zero record in its place and the tiles after it keep their positions.
    MeldRecord melds[kHandMelds]{};
    const std::int32_t meldCount = std::min(own->GetMeldCount(), kHandMelds);
    for (std::int32_t m = 0; m < meldCount; ++m) {
        melds[m].type = own->GetMeldType(m);
        const std::int32_t tiles = (melds[m].type == kMeldExposedKong || melds[m].type == kMeldConcealedKong) ? 4 : 3;
        for (std::int32_t i = 0; i < tiles; ++i)
            if (const CMahJongTile* t = own->GetMeldTile(m, i))
                t->GetRecord(melds[m].tiles[i]);
    }
    TileRecord hand[kHandTiles]{};
    const std::int32_t handCount = std::min(own->GetHandCount(), kHandTiles);
    for (std::int32_t i = 0; i < handCount; ++i)
        if (const CMahJongTile* t = own->GetHandTile(i))
            t->GetRecord(hand[i]);
    out.Load(melds, meldCount, hand, handCount);
    HandRecord state{};
    game.FillOwnState(state);
    out.TakeSeatState(state);
}

}  // namespace

CWnd* MakeFrameFanHelper(CMainFrame* frame)
{
    CTableWindow* table = frame != nullptr ? frame->Table() : nullptr;
    if (table == nullptr || table->Theme() == nullptr)
        return nullptr;
    FanHelperHost host;
    host.frame = frame->GetSafeHwnd();
    host.theme = table->Theme();
    // The callbacks run long after this function has returned, so they copy the frame pointer; the
    // frame must outlive the calculator.
    host.judge = [frame] {
        // The typed null sets the template's return type. A bare nullptr would make it
        // std::nullptr_t, to which the judge pointer does not convert.
        return WithGameObject(*frame, static_cast<CMahJongJudge*>(nullptr),
                              [](CMahjongClientObj& o) { return o.GetJudge(); });
    };
    host.recordFanHits = [frame](const FanResult& fan, std::vector<FanHit>& hits) {
        // The 0 is a dummy result, because WithGameObject has to return a value of the type of its
        // fallback.
        WithGameObject(*frame, 0, [&](CMahjongClientObj& o) { o.RecordFanHits(fan, hits); return 0; });
    };
    host.listenDeclared = [frame] {
        return WithGameObject(*frame, false, [](CMahjongClientObj& o) {
            const CMahJongPlayer* own = o.GetPlayer(std::int32_t(KelmoraApp()->m_nOwnSeat));
            return own != nullptr && (own->GetListenState() == 1 || own->GetListenState() == 2);
        });
    };
    host.ownHand = [frame](kel::FanComposition& out) {
        WithGameObject(*frame, 0, [&](CMahjongClientObj& o) { CopyOwnHand(o, out); return 0; });
    };
    // The caller owns the returned window. If its creation fails the object is deleted here, so a
    // pointer that is not null has a window behind it.
    auto* wnd = new (std::nothrow) CFanHelperWnd(host);
    if (wnd != nullptr && !wnd->CreateHidden()) {
        delete wnd;
        return nullptr;
    }
    return wnd;
}

void SwitchFrameFanHelper(const QVMsgFrame* msg, CWnd*& slot, CItem* item)
{
    std::uint32_t on = 0;
    if (!QVFrameBody(msg).U32At(0, on)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnFanHelperSwitch】body of %u bytes refused (needs 4)",
                      msg != nullptr ? unsigned(msg->BodyLength()) : 0u);
        return;
    }
    if (KelmoraApp()->m_bWatcher != 0)
        return;
    auto* wnd = dynamic_cast<CFanHelperWnd*>(slot);
    // Switching off works on the slot itself, not on the cast pointer, so a window of another
    // class is destroyed too. The window goes before its object is deleted, and the slot is
    // cleared last.
    if (on == 0) {
        if (slot != nullptr) {
            if (slot->GetSafeHwnd() != nullptr)
                slot->DestroyWindow();
            delete slot;
            slot = nullptr;
        }
        return;
    }
    if (wnd == nullptr)
        return;
    wnd->ShowAt(SW_SHOW);
    // The hand counts as empty when it has no tiles or its first tile has code 0. The count is
    // tested first, so tile 0 is read only if there is one.
    wnd->Enable(wnd->Composition().HandCount() > 0 && wnd->Composition().HandTile(0).code != 0);
    if (item != nullptr)
        item->PostGameEvent(kFanHelperShownEvent);
}

void EnableFrameFanHelper(CWnd* wnd, bool on, bool update)
{
    auto* calculator = dynamic_cast<CFanHelperWnd*>(wnd);
    if (calculator == nullptr || calculator->GetSafeHwnd() == nullptr)
        return;
    // The hand is re-read before the buttons change, so they do not come on over the previous
    // hand's tiles.
    if (update)
        calculator->Update();
    calculator->Enable(on);
}
