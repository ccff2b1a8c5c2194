/*
 * Sends one message through the caller's callbacks, repeating failures as role and connection
 * allow.
 */
#include "client/SendRetry.h"

int SendWithRetry(std::uint32_t id, bool watcher, const SendRetryServices& s)
{
    if (!s.send)
        return 0;
    if (watcher)
        return id == GameMsg::kSeatChangeRequest ? s.send() : 0;
    int result = s.send();
    if (result)
        return result;
    // At most ten rounds: a send that keeps failing is tried eleven times with 5500 ms of sleep.
    for (std::uint32_t delay = 100; delay - 100 < 1000; delay += 100) {
        if (s.isOpen && !s.isOpen())
            break;
        if (s.logFailure)
            s.logFailure(id);
        if (s.sleep)
            s.sleep(delay);
        result = s.send();
        if (result)
            break;
    }
    return result;
}
