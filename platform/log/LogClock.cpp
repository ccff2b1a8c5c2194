/*
 * Keeps an atomic override for the log's clock; a null one selects the system clock.
 */
#include "platform/log/LogClock.h"

#include <atomic>

namespace {

std::atomic<ILogClock*> g_pClock{nullptr};

}  // namespace

ILogClock& CurrentLogClock()
{
    ILogClock* pClock = g_pClock.load();
    return pClock ? *pClock : SystemLogClock();
}

void SetLogClock(ILogClock* pClock)
{
    g_pClock.store(pClock);
}
