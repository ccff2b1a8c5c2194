// The game socket asks the platform socket first and hands the rest to the
// frame's default handler.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "client/win32/GameSocket.h"
#include "base/LittleEndian.h"

namespace {

QVMsgFramePtr Named(std::uint32_t id, std::uint32_t code, std::size_t at, const char* name)
{
    std::vector<std::uint8_t> body(at + 21, 0);
    std::memcpy(body.data() + at, name, std::strlen(name));
    return QVMsgFrame::Make(id, code, body.data(), body.size());
}

// The platform's ids never reach the default handler: its notices go to
// their hooks, its boxes to the box hooks; the game's ids go to the default
// handler, and with none nothing takes them.
TEST(GameSocket, ThePlatformFirstThenTheDefault)
{
    CGameSocket socket;
    int boxes = 0;
    socket.SetMsgBoxHooks([&](const char*, std::uint32_t, int) { return ++boxes, IDOK; },
                          [&](std::uint32_t, std::uint32_t, int) { return ++boxes, IDOK; });
    auto game = QVMsgFrame::Make(0x35101, 0, "abcd", 4);
    EXPECT_EQ(0, socket.OnMessage(game.get()));

    std::vector<std::uint32_t> defaults, notices;
    socket.m_OnDefault = [&](QVMsgFrame* f) { defaults.push_back(f->Id()); };
    const auto notice = [&](QVMsgFrame* f) { notices.push_back(f->Id()); };
    socket.m_OnUserOffline = notice;
    socket.m_OnUserBack = notice;
    socket.m_OnTrustee = notice;
    socket.m_OnTrusteeQuit = notice;

    EXPECT_EQ(1, socket.OnMessage(game.get()));
    for (auto& f : {Named(0x229, 0, 0, "east"), Named(0x22A, 0, 0, "east"), Named(0x8000021A, 0, 0, "east"),
                    Named(0x8000021B, 1, 4, "east")})
        EXPECT_EQ(1, socket.OnMessage(f.get())) << std::hex << f->Id();
    // A server box by text, and a pushed address with neither box nor page.
    auto box = Named(0x234, 0, 12, "hello");
    EXPECT_EQ(1, socket.OnMessage(box.get()));
    std::vector<std::uint8_t> url(32, 0);
    kel::WriteU32LE(url.data(), 0xFFFFFFFFu);
    kel::WriteU32LE(url.data() + 12, 0xFFFFFFFFu);
    auto push = QVMsgFrame::Make(0x225, 0, url.data(), url.size());
    EXPECT_EQ(1, socket.OnMessage(push.get()));

    EXPECT_EQ((std::vector<std::uint32_t>{0x35101}), defaults);
    EXPECT_EQ((std::vector<std::uint32_t>{0x229, 0x22A, 0x8000021A, 0x8000021B}), notices);
    EXPECT_EQ(1, boxes);
}

} // namespace
