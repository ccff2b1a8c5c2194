#include <gtest/gtest.h>

#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "table/GameMessageList.h"
#include "table/GameMessages.h"

#include <set>

namespace {
CKelmoraApp g_app;
}

// The game's message list routes every handled id to the frame, the table
// or a collaborator of the frame, to one and only one: the frame binds
// exactly its own entries, the dispatcher holds a handler for each route, and
// an id the client only sends is not the dispatcher's.
TEST(MainFrameTable, EveryHandledIdHasExactlyOneHandler)
{
#define KEL_TEST_ID(name, id, handler) id,
#define KEL_TEST_FRAME(name, id, route, handler) KEL_GAME_ROUTE(Frame, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_TABLE(name, id, route, handler) KEL_GAME_ROUTE(Table, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_HANDEND(name, id, route, handler) KEL_GAME_ROUTE(HandEnd, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_ITEMS(name, id, route, handler) KEL_GAME_ROUTE(Items, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_CHAT(name, id, route, handler) KEL_GAME_ROUTE(Chat, route, KEL_TEST_ID, name, id, handler)
#define KEL_TEST_SEATS(name, id, route, handler) KEL_GAME_ROUTE(Seats, route, KEL_TEST_ID, name, id, handler)
    const std::set<std::uint32_t> frameRoute = {KEL_GAME_MESSAGES(KEL_TEST_FRAME)};
    const std::set<std::uint32_t> tableRoute = {KEL_GAME_MESSAGES(KEL_TEST_TABLE)};
#define KEL_TEST_GIFTS(name, id, route, handler) KEL_GAME_ROUTE(Gifts, route, KEL_TEST_ID, name, id, handler)
    const std::set<std::uint32_t> handEndRoute = {KEL_GAME_MESSAGES(KEL_TEST_HANDEND)};
    const std::set<std::uint32_t> itemsRoute = {KEL_GAME_MESSAGES(KEL_TEST_ITEMS)};
    const std::set<std::uint32_t> chatRoute = {KEL_GAME_MESSAGES(KEL_TEST_CHAT)};
#undef KEL_TEST_CHAT
    const std::set<std::uint32_t> giftsRoute = {KEL_GAME_MESSAGES(KEL_TEST_GIFTS)};
#undef KEL_TEST_GIFTS
    const std::set<std::uint32_t> seatsRoute = {KEL_GAME_MESSAGES(KEL_TEST_SEATS)};
#undef KEL_TEST_SEATS
#undef KEL_TEST_ITEMS
#undef KEL_TEST_HANDEND
#undef KEL_TEST_TABLE
#undef KEL_TEST_FRAME
#undef KEL_TEST_ID
    std::size_t frameCount = 0;
    const CMainFrame::HandlerEntry* frame = CMainFrame::HandlerTable(&frameCount);
    std::set<std::uint32_t> frameIds;
    for (std::size_t i = 0; i < frameCount; ++i) {
        EXPECT_TRUE(frameIds.insert(frame[i].id).second) << std::hex << frame[i].id;
        EXPECT_NE(nullptr, frame[i].handler);
    }
    EXPECT_EQ(frameIds, frameRoute);
    std::size_t seatsCount = 0;
    const kel::FrameSeats::HandlerEntry* seats = kel::FrameSeats::HandlerTable(&seatsCount);
    std::set<std::uint32_t> seatsIds;
    for (std::size_t i = 0; i < seatsCount; ++i) {
        EXPECT_TRUE(seatsIds.insert(seats[i].id).second) << std::hex << seats[i].id;
        EXPECT_NE(nullptr, seats[i].handler);
    }
    EXPECT_EQ(seatsIds, seatsRoute);
    std::size_t tableCount = 0;
    const GameDispatchEntry* table = GameDispatchTable(&tableCount);
    std::set<std::uint32_t> handled;
    for (std::size_t i = 0; i < tableCount; ++i) {
        if (table[i].kind == GameDispatchKind::Handler)
            handled.insert(table[i].id);
    }
    std::set<std::uint32_t> routed = frameRoute;
    for (const std::set<std::uint32_t>* other : {&tableRoute, &handEndRoute, &itemsRoute, &chatRoute, &giftsRoute, &seatsRoute}) {
        for (std::uint32_t id : *other)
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
