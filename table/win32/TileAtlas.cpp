#include "table/win32/TileAtlas.h"

bool CTileAtlas::Reset(int width, int height)
{
    m_Cells.clear();
    m_nNext = 0;
    m_nCellWidth = 0;
    m_nCellHeight = 0;
    m_Dc.DropBitmap();
    if (width <= 0 || height <= 0)
        return false;
    kel::WindowDC screen;
    if (!m_Dc.Open(screen.Get()))
        return false;
    if (!m_Dc.Hold(kel::BitmapHandle(CreateCompatibleBitmap(screen.Get(), 2 * width * kColumns, height * kRows))))
        return false;
    m_nCellWidth = width;
    m_nCellHeight = height;
    return true;
}

CTileAtlas::Cell CTileAtlas::Add(std::uint64_t key)
{
    if (m_nNext >= kColumns * kRows) {
        m_Cells.clear();
        m_nNext = 0;
    }
    const int index = m_nNext++;
    const Cell cell{index % kColumns * 2 * m_nCellWidth, index / kColumns * m_nCellHeight};
    m_Cells[key] = cell;
    return cell;
}
