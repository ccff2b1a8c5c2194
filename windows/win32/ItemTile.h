// A tile shown in an item window: a tile sprite of the small upright kind,
// drawn by the table's tile renderer. A window without a renderer (or
// without that kind's image) shows the tile's face text in a framed cell.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <memory>

#include "graphics/ThemeIni.h"
#include "base/QVRect.h"
#include "windows/win32/HandEndHost.h"

class CTileSprite;

namespace kel {

class ItemTile
{
public:
    static constexpr std::int32_t kImage = 19;

    // The host is the window's own and outlives the tile.
    explicit ItemTile(const HandEndHost& host);
    ~ItemTile();
    ItemTile(const ItemTile&) = delete;
    ItemTile& operator=(const ItemTile&) = delete;

    // 0 empties the place.
    void SetCode(std::uint32_t code);
    std::uint32_t Code() const { return m_nCode; }
    void MoveTo(const QVPoint& at);
    // Draws nothing while the place is empty.
    void Draw(HDC dc) const;

private:
    void DrawFace(HDC dc) const;

    const HandEndHost& m_Host;
    std::unique_ptr<CTileSprite> m_pSprite;
    std::uint32_t m_nCode = 0;
    QVPoint m_At{};
};

}  // namespace kel
