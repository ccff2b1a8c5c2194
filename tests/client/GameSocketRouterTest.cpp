// The game socket's routing order and its table of ids.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "client/GameSocketRouter.h"
#include "tests/client/MessageFrames.h"

namespace {

using kel::test::Frame;

TEST(GameSocketRouter, RoutingOrder)
{
    CGameSocketRouter r;
    std::vector<std::string> trace;
    CGameSocketRouter::Socket s;
    // The platform takes 0x160 alone, so the other ids in this test go on to the router's own
    // handlers.
    s.platformOnMessage = [&](QVMsgFrame* f) { return f->Id() == 0x160 ? 1 : 0; };
    s.disableNotify = [&] { trace.push_back("disable"); };
    s.enableNotify = [&] { trace.push_back("enable"); };

    // Nobody: not taken.
    auto plain = Frame(0x35101, {1, 2, 3});
    EXPECT_EQ(0, r.Route(plain.get(), s));
    auto platform = Frame(0x160);
    EXPECT_EQ(1, r.Route(platform.get(), s));

    QVMsgFrame* defaultGot = nullptr;
    r.m_OnDefault = [&](QVMsgFrame* f) {
        defaultGot = f;
        trace.push_back("default");
    };
    EXPECT_EQ(1, r.Route(plain.get(), s));
    // The default handler gets the caller's frame itself, unlike the per-id handlers below, which
    // get a copy.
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
    // The copy has the whole frame: 12 bytes of header and the 4 of the body.
    EXPECT_EQ(12u + 4u, copiedSize);
    // The default handler is still set but leaves no trace, so an id with an entry does not reach
    // it.
    EXPECT_EQ((std::vector<std::string>{"disable", "first", "enable"}), trace);

    trace.clear();
    // An id without an entry goes to the default handler, with no disable and enable around the
    // call.
    EXPECT_EQ(1, r.Route(plain.get(), s));
    EXPECT_EQ((std::vector<std::string>{"default"}), trace);
}

TEST(GameSocketRouter, TableHoldsAtMostAHundredIds)
{
    CGameSocketRouter r;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(r.AddHandler(std::uint32_t(i), [](QVMsgFrame*) {}));
    // 1000 is not among the ids 0 to 99 above, so the refusal comes from the full table and not
    // from a repeated id.
    EXPECT_FALSE(r.AddHandler(1000, [](QVMsgFrame*) {}));
    EXPECT_EQ(100, r.HandlerCount());
    EXPECT_FALSE(CGameSocketRouter().AddHandler(1, nullptr));
}

} // namespace
