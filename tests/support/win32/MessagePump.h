// The tests' message loop: windows, timers and socket notices of the test's
// own thread are handled while a test waits for them.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

namespace kel::test {

// Handles every message waiting for this thread.
// Every pump first offers each message to this filter (as an application's
// PreTranslateMessage would); a message it takes is not dispatched.
void SetPumpFilter(std::function<bool(MSG*)> filter);

// A pump filter for the length of a scope.
class ScopedPumpFilter {
public:
    explicit ScopedPumpFilter(std::function<bool(MSG*)> filter) { SetPumpFilter(std::move(filter)); }
    ~ScopedPumpFilter() { SetPumpFilter(nullptr); }
    ScopedPumpFilter(const ScopedPumpFilter&) = delete;
    ScopedPumpFilter& operator=(const ScopedPumpFilter&) = delete;
};

void PumpPending();

// Handles messages as they come for about `ms` milliseconds, at least once.
void PumpFor(DWORD ms);

// Handles messages until `done` holds or some multiple of `ms` milliseconds
// (room for a busy machine) has passed; true when it held.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 3000);

} // namespace kel::test
