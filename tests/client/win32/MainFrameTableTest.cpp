#include <gtest/gtest.h>

#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "table/CommandButtons.h"
#include "table/GameMessageList.h"
#include "table/GameMessages.h"

#include <set>

namespace {
CKelmoraApp g_app;
}

// The game's message list routes every handled id to the frame, the table
// or a collaborator of the frame, to one and only one: the dispatcher holds
// a handler for each route, and an id the client only sends is not the
// dispatcher's.
TEST(MainFrameTable, EveryHandledIdHasExactlyOneHandler)
{
#define KEL_TEST_ID(name, id, handler) id,
#define KEL_TEST_FRAME(name, id, route, handler) KEL_GAME_ROUTE(Frame, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_TABLE(name, id, route, handler) KEL_GAME_ROUTE(Table, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_HANDEND(name, id, route, handler) KEL_GAME_ROUTE(HandEnd, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_ITEMS(name, id, route, handler) KEL_GAME_ROUTE(Items, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_CHAT(name, id, route, handler) KEL_GAME_ROUTE(Chat, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_GIFTS(name, id, route, handler) KEL_GAME_ROUTE(Gifts, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_SEATS(name, id, route, handler) KEL_GAME_ROUTE(Seats, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_SEAT_TIPS(name, id, route, handler) KEL_GAME_ROUTE(SeatTips, route, KEL_TEST_ID, name, id, handler)
    const std::set<std::uint32_t> routes[] = {
        {KEL_GAME_MESSAGES(KEL_TEST_FRAME)},    {KEL_GAME_MESSAGES(KEL_TEST_TABLE)},
        {KEL_GAME_MESSAGES(KEL_TEST_HANDEND)},  {KEL_GAME_MESSAGES(KEL_TEST_ITEMS)},
        {KEL_GAME_MESSAGES(KEL_TEST_CHAT)},     {KEL_GAME_MESSAGES(KEL_TEST_GIFTS)},
        {KEL_GAME_MESSAGES(KEL_TEST_SEATS)},    {KEL_GAME_MESSAGES(KEL_TEST_SEAT_TIPS)},
    };
#undef KEL_TEST_SEAT_TIPS
#undef KEL_TEST_SEATS
#undef KEL_TEST_GIFTS
#undef KEL_TEST_CHAT
#undef KEL_TEST_ITEMS
#undef KEL_TEST_HANDEND
#undef KEL_TEST_TABLE
#undef KEL_TEST_FRAME
#define KEL_TEST_ROW(name, id, route, handler) id,
    const std::uint32_t rows[] = {KEL_GAME_MESSAGES(KEL_TEST_ROW)};
#undef KEL_TEST_ROW
#undef KEL_TEST_ID
    std::set<std::uint32_t> handled;
    for (std::uint32_t id : rows) {
        const GameDispatchEntry* e = FindGameDispatch(id);
        if (e != nullptr && e->kind == GameDispatchKind::Handler)
            handled.insert(id);
    }
    std::set<std::uint32_t> routed;
    for (const std::set<std::uint32_t>& route : routes) {
        EXPECT_FALSE(route.empty());
        for (std::uint32_t id : route)
            EXPECT_TRUE(routed.insert(id).second) << std::hex << id << " is routed twice";
    }
    EXPECT_EQ(handled, routed);
    for (std::uint32_t sent : {GameMsg::kReady, GameMsg::kWin, GameMsg::kDealAck, GameMsg::kResultAck})
        EXPECT_EQ(nullptr, FindGameDispatch(sent)) << std::hex << sent;
}

// The frame's send rule over a socket that is not connected.
TEST(MainFrameTable, SendMsgForAWatcherPassesOnlyTheSeatChange)
{
    CMainFrame* frame = new CMainFrame;
    g_app.m_bWatcher = 1;
    auto discard = QVMsgFrame::Make(0x35116, 0, "abcd", 4);
    EXPECT_EQ(0, frame->SendMsg(discard.get(), 0));
    // The seat change is tried once; with no connection it fails at once.
    auto seat = QVMsgFrame::Make(0x1AB, 0, "abcd", 4);
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(0, frame->SendMsg(seat.get(), 0));
    EXPECT_LT(::GetTickCount() - start, 100u);
    g_app.m_bWatcher = 0;
    // A player's failed send on a closed socket is not retried.
    const DWORD start2 = ::GetTickCount();
    EXPECT_EQ(0, frame->SendMsg(discard.get(), 0));
    EXPECT_LT(::GetTickCount() - start2, 100u);
    delete frame;
}

// Every command button the frame makes reaches a handler of the frame
// itself, but for button 186, whose command no path gives a meaning.
TEST(MainFrameTable, EveryCommandButtonHasAFrameHandler)
{
    CMainFrame frame;
    for (std::int32_t i = 0; i < kel::kCommandButtonCount; ++i) {
        const std::uint32_t id = kel::CommandButtonAt(i).id;
        if (id == 186)
            continue;
        AFX_CMDHANDLERINFO info{};
        EXPECT_TRUE(frame.OnCmdMsg(id, CN_COMMAND, nullptr, &info)) << id;
        EXPECT_EQ(static_cast<CCmdTarget*>(&frame), info.pTarget) << id;
    }
}
