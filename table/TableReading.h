// The holds on the socket's reading that the table takes itself: while an
// animation or a deal runs, the next server messages wait.
#pragma once

#include <cstdint>

class ITableReading {
public:
    // A hold lasts until its release; a pause holds for ms milliseconds.
    virtual void HoldReading() = 0;
    virtual void ReleaseReading() = 0;
    virtual void PauseReading(std::uint32_t ms) = 0;

protected:
    ~ITableReading() = default;
};
