/*
 * Keeps one bitmap per seat behind a single mutex, which Set, ClearAll and Paint all take, so
 * pictures can be replaced on one thread while another draws them.
 */
#include "client/win32/SeatFigures.h"

void CSeatFigures::Set(std::int32_t seat, kel::BitmapHandle picture)
{
    if (seat < 0 || seat >= kSeats)
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Pictures[seat] = std::move(picture);
}

void CSeatFigures::ClearAll()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (kel::BitmapHandle& p : m_Pictures)
        p.Reset();
}

bool CSeatFigures::Paint(std::int32_t seat, HDC dc, const RECT& box)
{
    if (seat < 0 || seat >= kSeats || box.right <= box.left || box.bottom <= box.top)
        return false;
    // Held until the stretch is done, so the bitmap cannot be replaced or released while it is
    // selected and being read.
    std::lock_guard<std::mutex> lock(m_Lock);
    const HBITMAP picture = m_Pictures[seat].Get();
    BITMAP bm{};
    if (picture == nullptr || !GetObject(picture, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    kel::MemoryDC src(dc);
    if (!src)
        return false;
    const kel::SelectGuard selection(src.Get(), picture);
    SetStretchBltMode(dc, HALFTONE);
    // Windows asks for the brush origin to be set after HALFTONE is chosen, or the brush may be
    // misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    return StretchBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, src.Get(), 0, 0,
                      bm.bmWidth, bm.bmHeight, SRCCOPY) != FALSE;
}
