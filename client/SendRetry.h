// The frame's send rule: a spectator sends only the seat-change request
// 0x1AB, once; anyone else retries a failed send while the connection is
// open, after sleeps of 100, 200, ... 1000 ms, each preceded by a log line.
#pragma once

#include <cstdint>
#include <functional>

#include "table/GameMessageList.h"

struct SendRetryServices
{
    std::function<int()> send;         // one try; non-zero on success
    std::function<bool()> isOpen;      // the socket still has its handle
    std::function<void(std::uint32_t ms)> sleep;
    std::function<void(std::uint32_t id)> logFailure;
};

int SendWithRetry(std::uint32_t id, bool watcher, const SendRetryServices& services);
