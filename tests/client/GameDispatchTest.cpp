#include <gtest/gtest.h>

#include "client/GameDispatch.h"
#include "client/GameSocketRouter.h"
#include "client/ServerBox.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

QVMsgFramePtr Frame(std::uint32_t id, std::vector<std::uint8_t> body = {})
{
    return QVMsgFrame::Make(id, 7, body.data(), body.size());
}

} // namespace

TEST(GameDispatch, EveryTableIdReachesExactlyItsHandler)
{
    std::size_t count = 0;
    const GameDispatchEntry* table = GameDispatchTable(&count);
    CGameDispatcher d;
    std::map<std::uint32_t, int> calls;
    int forwarded = 0, sound = 0;
    d.m_forward = [&](QVMsgFrame*) { ++forwarded; return true; };
    d.m_soundObject = [&](QVMsgFrame*) { ++sound; };
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].kind == GameDispatchKind::Handler) {
            ASSERT_TRUE(d.SetHandler(table[i].id, [&calls, id = table[i].id](QVMsgFrame* f) {
                EXPECT_EQ(id, f->Id());
                ++calls[id];
            }));
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto f = Frame(table[i].id);
        d.Dispatch(f.get());
    }
    int handlers = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].kind == GameDispatchKind::Handler) {
            ++handlers;
            EXPECT_EQ(1, calls[table[i].id]) << std::hex << table[i].id;
        } else {
            EXPECT_EQ(0u, calls.count(table[i].id)) << std::hex << table[i].id;
        }
    }
    EXPECT_EQ(std::size_t(handlers), calls.size());
    EXPECT_EQ(0, forwarded);
    EXPECT_EQ(1, sound);
    // No table id appears twice.
    std::map<std::uint32_t, int> seen;
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(1, ++seen[table[i].id]) << std::hex << table[i].id;
}

TEST(GameDispatch, UnknownIdsGoToTheItemServiceOnly)
{
    CGameDispatcher d;
    std::vector<std::uint32_t> forwarded;
    int replies = 0;
    d.m_itemStateReply = [&](QVMsgFrame*) { ++replies; };
    // Without an item link the message is dropped.
    auto f = Frame(0x35103);
    d.Dispatch(f.get());
    EXPECT_EQ(0, replies);

    d.m_forward = [&](QVMsgFrame* m) {
        forwarded.push_back(m->Id());
        return true;
    };
    for (std::uint32_t id : {0x35103u, 0x3511Cu, 0x35107u, 0x80002110u}) {
        auto m = Frame(id);
        d.Dispatch(m.get());
    }
    EXPECT_EQ((std::vector<std::uint32_t>{0x35103u, 0x3511Cu, 0x35107u, 0x80002110u}), forwarded);
    EXPECT_EQ(1, replies);
    EXPECT_FALSE(d.SetHandler(0x35103, [](QVMsgFrame*) {}));
    EXPECT_FALSE(d.SetHandler(0x35122, [](QVMsgFrame*) {}));
}

TEST(GameDispatch, MissingHandlersAreReportedAndEveryMessageResetsSilence)
{
    CGameDispatcher d;
    std::vector<std::string> unhandled;
    d.m_unhandled = [&](const GameDispatchEntry& e) { unhandled.push_back(e.name); };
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

TEST(GameSocketRouter, RoutingOrder)
{
    CGameSocketRouter r;
    std::vector<std::string> trace;
    CGameSocketRouter::Socket s;
    s.platformOnMessage = [&](QVMsgFrame* f) { return f->Id() == 0x160 ? 1 : 0; };
    s.disableNotify = [&] { trace.push_back("disable"); };
    s.enableNotify = [&] { trace.push_back("enable"); };

    // Nobody: not taken.
    auto plain = Frame(0x35101, {1, 2, 3});
    EXPECT_EQ(0, r.Route(plain.get(), s));
    auto platform = Frame(0x160);
    EXPECT_EQ(1, r.Route(platform.get(), s));

    QVMsgFrame* defaultGot = nullptr;
    r.m_onDefault = [&](QVMsgFrame* f) {
        defaultGot = f;
        trace.push_back("default");
    };
    EXPECT_EQ(1, r.Route(plain.get(), s));
    EXPECT_EQ(plain.get(), defaultGot);

    // Per-id: a copy, with reading held around the call; the first of two
    // entries of one id wins.
    std::size_t copiedSize = 0;
    ASSERT_TRUE(r.AddHandler(0x80035112, [&](QVMsgFrame* f) {
        copiedSize = f->Size();
        trace.push_back("first");
    }));
    ASSERT_TRUE(r.AddHandler(0x80035112, [&](QVMsgFrame*) { trace.push_back("second"); }));
    trace.clear();
    auto coded = Frame(0x80035112, {9, 9, 9, 9});
    EXPECT_EQ(1, r.Route(coded.get(), s));
    EXPECT_EQ(12u + 4u, copiedSize);
    EXPECT_EQ((std::vector<std::string>{"disable", "first", "enable"}), trace);

    trace.clear();
    EXPECT_EQ(1, r.Route(plain.get(), s));
    EXPECT_EQ((std::vector<std::string>{"default"}), trace);
}

TEST(GameSocketRouter, TableHoldsAtMostAHundredIds)
{
    CGameSocketRouter r;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(r.AddHandler(std::uint32_t(i), [](QVMsgFrame*) {}));
    EXPECT_FALSE(r.AddHandler(1000, [](QVMsgFrame*) {}));
    EXPECT_EQ(100, r.HandlerCount());
    EXPECT_FALSE(CGameSocketRouter().AddHandler(1, nullptr));
}

TEST(ServerBox, BodiesByIdAndByText)
{
    std::vector<std::uint8_t> body(12, 0);
    body[0] = 5;
    body[4] = 0x10;
    const char text[] = "hello";
    body.insert(body.end(), text, text + 5); // no terminator
    ServerBoxRequest r;
    ASSERT_TRUE(ParseServerBox(body.data(), body.size(), r));
    EXPECT_EQ(5u, r.promptId);
    EXPECT_EQ(0x10u, r.type);
    EXPECT_EQ("hello", r.text);
    EXPECT_FALSE(ParseServerBox(body.data(), 11, r));
    EXPECT_FALSE(ParseServerBox(nullptr, 20, r));
    ASSERT_TRUE(ParseServerBox(body.data(), 12, r));
    EXPECT_EQ("", r.text);
}
