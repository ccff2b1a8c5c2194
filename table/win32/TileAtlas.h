// Composed tile sprites kept for the table's frames: each in a cell of one
// screen-compatible bitmap beside its mask, so that a tile drawn again is
// two blits from a DC that always holds the bitmap.
#pragma once

#include <windows.h>

#include <cstdint>
#include <unordered_map>

#include "base/win32/GdiHandles.h"

class CTileAtlas {
public:
    // A cell: the sprite at (x, y), its mask at (x + CellWidth(), y).
    struct Cell {
        int x;
        int y;
    };

    // Cells for sprites of up to width x height; every kept sprite is
    // dropped. False when the bitmap cannot be made.
    bool Reset(int width, int height);
    // Drops every kept sprite; the bitmap stays.
    void Clear() { m_Cells.clear(); }
    // The cell kept under key, or null.
    const Cell* Find(std::uint64_t key) const
    {
        const auto it = m_Cells.find(key);
        return it == m_Cells.end() ? nullptr : &it->second;
    }
    // A cell for key, to be drawn into before it is used; a full atlas
    // drops every kept sprite first. Forget() gives the cell back when the
    // drawing fails.
    Cell Add(std::uint64_t key);
    void Forget(std::uint64_t key) { m_Cells.erase(key); }

    bool Ready() const { return static_cast<bool>(m_Dc.Bitmap()); }
    HDC Dc() const { return m_Dc.Get(); }
    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }

    static constexpr int kColumns = 16;
    static constexpr int kRows = 16;

private:
    kel::BitmapDC m_Dc;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    std::unordered_map<std::uint64_t, Cell> m_Cells;
    int m_nNext = 0;  // cells handed out since the atlas was last emptied
};
