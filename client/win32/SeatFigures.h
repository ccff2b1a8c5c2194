// The seats' figures as the table's name plates show them: a picture of
// each seat's avatar control, taken on the UI thread when the seat's
// player or badge changes and drawn by the table from any thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <mutex>

#include "base/win32/GdiHandles.h"

class CSeatFigures {
public:
    static constexpr std::int32_t kSeats = 4;

    // The seat's picture, in place of the one kept; a seat outside 0..3 is
    // ignored.
    void Set(std::int32_t seat, kel::BitmapHandle picture);
    void ClearAll();
    // Stretches the seat's picture into the box; false when it has none.
    bool Paint(std::int32_t seat, HDC dc, const RECT& box);

private:
    std::mutex m_Lock;
    kel::BitmapHandle m_Pictures[kSeats];
};
