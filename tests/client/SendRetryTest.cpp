// The send retry rule, and a socket closing during the retries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/SendRetry.h"

namespace {

struct FakeSocket
{
    std::vector<int> results; // per try; tries beyond the list fail
    int tries = 0;
    bool open = true;
    std::vector<std::uint32_t> sleeps;
    int logs = 0;

    SendRetryServices Services()
    {
        SendRetryServices s;
        s.send = [this] {
            // With results {0, 0, 1} the third try returns 1; an empty list makes each try return
            // 0.
            const int r = std::size_t(tries) < results.size() ? results[std::size_t(tries)] : 0;
            ++tries;
            return r;
        };
        s.isOpen = [this] { return open; };
        s.sleep = [this](std::uint32_t ms) { sleeps.push_back(ms); };
        s.logFailure = [this](std::uint32_t) { ++logs; };
        return s;
    }
};

TEST(SendMsg, RetryRule)
{
    struct Case
    {
        const char* what;
        bool watcher;
        std::uint32_t id;
        std::vector<int> results;
        bool open;
        int expectResult;
        int expectTries;
        std::vector<std::uint32_t> expectSleeps;
    };
    // Each wait is 100 ms longer than the last. Ten waits lie between eleven tries, which is why
    // "always failing" expects 11.
    const std::vector<std::uint32_t> all = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    const Case cases[] = {
        {"watcher seat change", true, 0x1AB, {0}, true, 0, 1, {}},
        {"watcher seat change ok", true, 0x1AB, {1}, true, 1, 1, {}},
        {"watcher discard", true, 0x35116, {1}, true, 0, 0, {}},
        {"player ok", false, 0x35116, {1}, true, 1, 1, {}},
        {"third try", false, 0x35116, {0, 0, 1}, true, 1, 3, {100, 200}},
        {"always failing", false, 0x35116, {}, true, 0, 11, all},
        {"closed socket", false, 0x35116, {}, false, 0, 1, {}},
    };
    for (const Case& c : cases) {
        FakeSocket sock;
        sock.results = c.results;
        sock.open = c.open;
        EXPECT_EQ(c.expectResult, SendWithRetry(c.id, c.watcher, sock.Services())) << c.what;
        EXPECT_EQ(c.expectTries, sock.tries) << c.what;
        EXPECT_EQ(c.expectSleeps, sock.sleeps) << c.what;
        // One failure is logged per wait, so a try that ends the sending without a wait, as on a
        // closed socket, adds no log.
        EXPECT_EQ(int(c.expectSleeps.size()), sock.logs) << c.what;
    }
}

TEST(SendMsg, SocketClosingDuringRetriesStopsThem)
{
    FakeSocket sock;
    auto s = sock.Services();
    s.sleep = [&](std::uint32_t ms) {
        sock.sleeps.push_back(ms);
        // The first sleep leaves the socket open and the second closes it. The third try still
        // goes out after that sleep, and its failure then finds the socket closed, which gives
        // three tries and no third sleep.
        sock.open = sock.sleeps.size() < 2;
    };
    EXPECT_EQ(0, SendWithRetry(0x35116, false, s));
    EXPECT_EQ(3, sock.tries);
}

} // namespace
