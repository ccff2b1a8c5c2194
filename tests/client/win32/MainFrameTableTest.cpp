#include <gtest/gtest.h>

#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"

#include <set>

namespace {
CKelmoraApp g_app;
}

// Every id that the message table gives a handler has exactly one frame
// handler, and the frame has none for ids outside it.
TEST(MainFrameTable, EveryHandledIdHasItsFrameHandler)
{
    std::size_t tableCount = 0;
    const GameDispatchEntry* table = GameDispatchTable(&tableCount);
    std::size_t frameCount = 0;
    const CMainFrame::HandlerEntry* frame = CMainFrame::HandlerTable(&frameCount);
    std::set<std::uint32_t> frameIds;
    for (std::size_t i = 0; i < frameCount; ++i) {
        EXPECT_TRUE(frameIds.insert(frame[i].id).second) << std::hex << frame[i].id;
        const GameDispatchEntry* e = FindGameDispatch(frame[i].id);
        ASSERT_NE(nullptr, e) << std::hex << frame[i].id;
        EXPECT_EQ(GameDispatchKind::Handler, e->kind) << std::hex << frame[i].id;
        EXPECT_NE(nullptr, frame[i].handler);
    }
    for (std::size_t i = 0; i < tableCount; ++i) {
        if (table[i].kind == GameDispatchKind::Handler) {
            EXPECT_EQ(1u, frameIds.count(table[i].id)) << std::hex << table[i].id;
        }
    }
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
// itself, but for the claim and web-address buttons (186, 187), which have
// none yet.
TEST(MainFrameTable, EveryCommandButtonHasAFrameHandler)
{
    CMainFrame frame;
    for (std::int32_t i = 0; i < kel::kCommandButtonCount; ++i) {
        const std::uint32_t id = kel::CommandButtonAt(i).id;
        if (id == 186 || id == 187)
            continue;
        AFX_CMDHANDLERINFO info{};
        EXPECT_TRUE(frame.OnCmdMsg(id, CN_COMMAND, nullptr, &info)) << id;
        EXPECT_EQ(static_cast<CCmdTarget*>(&frame), info.pTarget) << id;
    }
}
