#pragma once
// Load-once state of a library bound by name: the first caller loads it
// under a lock; a failed load is latched for the life of the process and
// never tried again. Callers that find it loaded take no lock.

#include <atomic>
#include <functional>
#include <mutex>

namespace kel {

class LibraryLatch {
public:
    enum State { kUnloaded = 0, kLoaded = 1, kFailed = 2 };

    // True when loaded; `load` runs at most once per process.
    bool Ensure(const std::function<bool()>& load)
    {
        const int s = m_State.load(std::memory_order_acquire);
        if (s != kUnloaded) return s == kLoaded;
        std::lock_guard<std::mutex> lock(m_Lock);
        const int again = m_State.load(std::memory_order_acquire);
        if (again != kUnloaded) return again == kLoaded;
        const bool ok = load();
        m_State.store(ok ? kLoaded : kFailed, std::memory_order_release);
        return ok;
    }
    State GetState() const { return static_cast<State>(m_State.load(std::memory_order_acquire)); }

private:
    std::atomic<int> m_State{kUnloaded};
    std::mutex m_Lock;
};

} // namespace kel
