/*
 * Draws one tile at a stored position, through the table's tile renderer when there is one and the
 * sprite has a size, otherwise as text in a framed cell. The code and position are held both here
 * and in the sprite, because the text path reads the copies kept here.
 */
#include "windows/win32/ItemTile.h"

#include <cstdio>
#include <string>

#include "table/TileRenderer.h"
#include "table/TileSprite.h"
#include "windows/win32/HandEndPaint.h"

namespace kel {

namespace {

constexpr int kFaceWidth = 36;
constexpr int kFaceHeight = 48;

}  // namespace

ItemTile::ItemTile(const HandEndHost& host)
    : m_Host(host), m_pSprite(std::make_unique<CTileSprite>(nullptr, nullptr, host.tiles))
{
    m_pSprite->SetImageIndex(kImage);
}

ItemTile::~ItemTile() = default;

void ItemTile::SetCode(std::uint32_t code)
{
    m_nCode = code;
    // Code 0 is not passed on, so the sprite keeps its former tile; Draw tests m_nCode first and
    // never shows it.
    if (code != 0)
        m_pSprite->SetCode(code);
}

void ItemTile::MoveTo(const QVPoint& at)
{
    m_At = at;
    m_pSprite->SetPos(at.x, at.y);
}

void ItemTile::Draw(HDC dc) const
{
    if (m_nCode == 0)
        return;
    if (m_Host.renderer != nullptr && m_pSprite->Width() > 0 && m_pSprite->Height() > 0)
        m_Host.renderer->DrawTile(dc, *m_pSprite);
    else
        DrawFace(dc);
}

void ItemTile::DrawFace(HDC dc) const
{
    std::string text;
    if (m_Host.tileText)
        text = m_Host.tileText(m_nCode);
    if (text.empty()) {
        char hex[16];
        // With no face text the low 12 bits stand in as hex: 0x1023 is shown as "023".
        std::snprintf(hex, sizeof hex, "%03X", m_nCode & 0xFFFu);
        text = hex;
    }
    RECT cell{m_At.x, m_At.y, m_At.x + kFaceWidth, m_At.y + kFaceHeight};
    ::FillRect(dc, &cell, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::FrameRect(dc, &cell, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    HandEndPaint::DrawTextIn(dc, cell, text, RGB(0, 0, 0), DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                             HandEndPaint::TextFont());
}

}  // namespace kel
