// The game dispatch: every table id reaches its handler, unknown ids go to
// the item service, missing handlers are reported.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/GameDispatch.h"
#include "platform/net/QVPlatformMsg.h"
#include "table/GameMessageList.h"
#include "tests/client/MessageFrames.h"

namespace {

using kel::test::Frame;

TEST(GameDispatch, EveryTableIdReachesExactlyItsHandler)
{
    // The received rows of the game's list; an id only the client sends is
    // not the dispatcher's.
#define KEL_TEST_ROW(name, id, route, handler) {id, std::string(#route) == "Sent"},
    const std::pair<std::uint32_t, bool> rows[] = {KEL_GAME_MESSAGES(KEL_TEST_ROW)};
#undef KEL_TEST_ROW
    std::vector<GameDispatchEntry> table;
    for (const auto& [id, onlySent] : rows) {
        const GameDispatchEntry* e = FindGameDispatch(id);
        EXPECT_EQ(onlySent, e == nullptr) << std::hex << id;
        if (e != nullptr)
            table.push_back(*e);
    }
    CGameDispatcher d;
    std::map<std::uint32_t, int> calls;
    int forwarded = 0, sound = 0;
    d.m_Forward = [&](QVMsgFrame*) { ++forwarded; return true; };
    d.m_SoundObject = [&](QVMsgFrame*) { ++sound; };
    for (const GameDispatchEntry& e : table) {
        if (e.kind == GameDispatchKind::Handler) {
            ASSERT_TRUE(d.SetHandler(e.id, [&calls, id = e.id](QVMsgFrame* f) {
                EXPECT_EQ(id, f->Id());
                ++calls[id];
            }));
        }
    }
    for (const GameDispatchEntry& e : table) {
        auto f = Frame(e.id);
        d.Dispatch(f.get());
    }
    int handlers = 0;
    for (const GameDispatchEntry& e : table) {
        if (e.kind == GameDispatchKind::Handler) {
            ++handlers;
            EXPECT_EQ(1, calls[e.id]) << std::hex << e.id;
        } else {
            EXPECT_EQ(0u, calls.count(e.id)) << std::hex << e.id;
        }
    }
    EXPECT_EQ(std::size_t(handlers), calls.size());
    EXPECT_EQ(0, forwarded);
    EXPECT_EQ(1, sound);
    // No id of the list appears twice.
    std::map<std::uint32_t, int> seen;
    for (const auto& row : rows)
        EXPECT_EQ(1, ++seen[row.first]) << std::hex << row.first;
}

// The game's list against the platform socket's: an id the frame or the
// table handles is one the platform leaves to the game (with tips allowed
// or not), and an id routed to the platform is one it takes. A frame
// handler bound to an id the platform answers first is never reached.
TEST(GameDispatch, TheListAgreesWithThePlatformSocket)
{
    enum class Route { Frame, Table, HandEnd, Items, Chat, Gifts, Seats, SeatTips, Ignored, Sound, Sent, Platform, PlatformNotice };
    struct Row {
        const char* name;
        std::uint32_t id;
        Route route;
    };
#define KEL_TEST_ROW(name, id, route, handler) {#name, id, Route::route},
    const Row rows[] = {KEL_GAME_MESSAGES(KEL_TEST_ROW)};
#undef KEL_TEST_ROW
    int platform = 0;
    for (const Row& r : rows) {
        const bool platformRoute = r.route == Route::Platform || r.route == Route::PlatformNotice;
        platform += platformRoute ? 1 : 0;
        for (bool tips : {true, false}) {
            const bool taken = QVClassifyPlatformId(r.id, tips) != QVPlatformDisposition::Game;
            EXPECT_EQ(platformRoute, taken) << r.name << " 0x" << std::hex << r.id << (tips ? " with" : " without")
                                            << " tips";
        }
    }
    // The seven ids the platform answers before the game: 0x225, 0x229,
    // 0x22A, 0x234, 0x80000202, 0x8000021A and 0x8000021B.
    EXPECT_EQ(7, platform);
    // What reaches the dispatcher of them: the notices go to their frame
    // handlers, the rest is dropped and not forwarded.
    CGameDispatcher d;
    std::vector<std::uint32_t> handled, forwarded;
    d.m_Forward = [&](QVMsgFrame* m) {
        forwarded.push_back(m->Id());
        return true;
    };
    for (const Row& r : rows) {
        if (r.route == Route::PlatformNotice) {
            ASSERT_TRUE(d.SetHandler(r.id, [&handled](QVMsgFrame* f) { handled.push_back(f->Id()); }));
        }
    }
    for (const Row& r : rows) {
        if (r.route == Route::Platform || r.route == Route::PlatformNotice) {
            auto f = Frame(r.id);
            d.Dispatch(f.get());
        }
    }
    EXPECT_EQ((std::vector<std::uint32_t>{0x229u, 0x22Au, 0x8000021Au, 0x8000021Bu}), handled);
    EXPECT_TRUE(forwarded.empty());
}

TEST(GameDispatch, UnknownIdsGoToTheItemServiceOnly)
{
    CGameDispatcher d;
    std::vector<std::uint32_t> forwarded;
    int replies = 0;
    d.m_ItemStateReply = [&](QVMsgFrame*) { ++replies; };
    // Without an item link the message is dropped.
    auto f = Frame(0x35103);
    d.Dispatch(f.get());
    EXPECT_EQ(0, replies);

    d.m_Forward = [&](QVMsgFrame* m) {
        forwarded.push_back(m->Id());
        return true;
    };
    for (std::uint32_t id : {0x35103u, 0x3511Cu, 0x35107u, 0x80002110u}) {
        auto m = Frame(id);
        d.Dispatch(m.get());
    }
    EXPECT_EQ((std::vector<std::uint32_t>{0x35103u, 0x3511Cu, 0x35107u, 0x80002110u}), forwarded);
    EXPECT_EQ(1, replies);
    // A state answer the service refused does not set the frame's state.
    d.m_Forward = [&](QVMsgFrame*) { return false; };
    auto refused = Frame(0x80002110);
    d.Dispatch(refused.get());
    EXPECT_EQ(1, replies);
    EXPECT_FALSE(d.SetHandler(0x35103, [](QVMsgFrame*) {}));
    EXPECT_FALSE(d.SetHandler(0x35122, [](QVMsgFrame*) {}));
}

TEST(GameDispatch, MissingHandlersAreReportedAndEveryMessageResetsSilence)
{
    CGameDispatcher d;
    std::vector<std::string> unhandled;
    d.m_Unhandled = [&](const GameDispatchEntry& e) { unhandled.push_back(e.name); };
    d.m_nSilence = 4;
    auto f = Frame(0x35112);
    d.Dispatch(f.get());
    EXPECT_EQ(0, d.m_nSilence);
    EXPECT_EQ((std::vector<std::string>{"OnDeal"}), unhandled);
    d.m_nSilence = 6;
    auto ignored = Frame(0x80035188);
    d.Dispatch(ignored.get());
    EXPECT_EQ(0, d.m_nSilence);
    d.m_nSilence = 6;
    auto unknown = Frame(0x12345);
    d.Dispatch(unknown.get());
    EXPECT_EQ(0, d.m_nSilence);
    EXPECT_EQ(1u, unhandled.size());
}

} // namespace
