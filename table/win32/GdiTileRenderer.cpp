/*
 * Draws tiles, seat marks and dice from GDI shapes and text. The fonts, the pen and the body
 * brushes are created once and reused by every call, while mark brushes are made as needed.
 * DrawTile builds a tile in layers: body, face text, mark bar and finally the grey frame, so later
 * layers stay visible over earlier ones.
 */
#include "table/win32/GdiTileRenderer.h"

#include <cstdio>
#include <cstring>

#include "table/win32/GbkText.h"
#include "rules/TileCode.h"
#include "table/TileSprite.h"
#include "base/win32/RectConvert.h"

namespace {

const char* const kRankDigits[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

HFONT MakeFont(int height)
{
    return CreateTableFont(height, FW_BOLD);
}

}  // namespace

CGdiTileRenderer::CGdiTileRenderer()
    : m_hSmall(MakeFont(11)),
      m_hLarge(MakeFont(17)),
      m_hFace(CreateSolidBrush(RGB(250, 246, 232))),
      m_hBack(CreateSolidBrush(RGB(40, 120, 90))),
      m_hWild(CreateSolidBrush(RGB(255, 226, 150))),
      m_hEdge(CreatePen(PS_SOLID, 1, RGB(60, 60, 60)))
{
}

CGdiTileRenderer::~CGdiTileRenderer() = default;

// A tile 50 pixels high or more gets the large font.
HFONT CGdiTileRenderer::FontFor(std::int32_t height)
{
    return height >= 50 ? m_hLarge.Get() : m_hSmall.Get();
}

void CGdiTileRenderer::FaceText(std::uint32_t code, char* out, std::size_t size)
{
    if (!out || size == 0)
        return;
    // Emptied first, so a code without a name yields an empty text.
    out[0] = 0;
    const std::uint32_t suit = TileCode::SuitOf(code);
    const std::uint32_t rank = TileCode::RankOf(code);
    const char* name = TileSuitName(suit, rank);
    if (!name)
        return;
    // Ranks count from zero: rank 2 in a number suit gives 三, a line break and the suit name.
    // Other kinds have a name that stands alone.
    if (suit < 3 && rank < 9)
        std::snprintf(out, size, "%s\n%s", kRankDigits[rank], name);
    else
        std::snprintf(out, size, "%s", name);
}

bool CGdiTileRenderer::ShowsFace(const CTileSprite& tile)
{
    const std::int32_t image = tile.GetImageIndex();
    // Images 8 to 15 show a back whatever the code; code 0 shows a back with any image.
    return tile.GetCode() != 0 && !(image >= 8 && image < 16);
}

void CGdiTileRenderer::DrawTile(HDC dc, const CTileSprite& tile)
{
    const std::int32_t w = tile.Width();
    const std::int32_t h = tile.Height();
    // A sprite has no size until its first image index is set, so it draws nothing before then.
    if (!dc || w <= 0 || h <= 0)
        return;
    const RECT r{tile.X(), tile.Y(), tile.X() + w, tile.Y() + h};
    const bool face = ShowsFace(tile);
    {
        const kel::SelectGuard pen(dc, m_hEdge.Get());
        // The wild colour applies only to a visible face, so a back does not give a wild tile
        // away.
        const kel::SelectGuard brush(dc, face ? (tile.IsHun() ? m_hWild.Get() : m_hFace.Get()) : m_hBack.Get());
        RoundRect(dc, r.left, r.top, r.right, r.bottom, 6, 6);
    }
    if (face) {
        char text[32];
        FaceText(tile.GetCode(), text, sizeof(text));
        const kel::SelectGuard font(dc, FontFor(h));
        SetBkMode(dc, TRANSPARENT);
        const std::uint32_t suit = TileCode::SuitOf(tile.GetCode());
        SetTextColor(dc, suit == 0 ? RGB(170, 20, 20) : suit == 1 ? RGB(20, 110, 40)
                                                                  : suit == 2 ? RGB(20, 50, 150) : RGB(30, 30, 30));
        RECT tr = r;
        // The inset keeps the text off the outline.
        InflateRect(&tr, -2, -2);
        DrawGbkText(dc, text, &tr, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    if (tile.GetMark() != 0) {
        // Mark 1 is orange and every other nonzero mark red.
        const kel::BrushHandle mark(CreateSolidBrush(tile.GetMark() == 1 ? RGB(240, 160, 0) : RGB(220, 40, 40)));
        const RECT bar{r.left + 3, r.bottom - 5, r.right - 3, r.bottom - 2};
        FillRect(dc, &bar, mark.Get());
    }
    // Drawn last, so the grey frame covers the edge of a tile that cannot be chosen.
    if (!tile.IsSelectable()) {
        const kel::BrushHandle grey(CreateSolidBrush(RGB(128, 128, 128)));
        FrameRect(dc, &r, grey.Get());
    }
}

void CGdiTileRenderer::DrawSeatMarks(HDC dc, std::int32_t orientation, std::int32_t iconCell,
                                     std::int32_t winKind)
{
    // The places come from the built-in layout, and the mask keeps the orientation within its four
    // seats.
    const kel::QVRect& s = DefaultTableLayout().stateRect[orientation & 3];
    if (iconCell >= 0) {
        static const char* const kIcons[5] = {"托", "离", "断", "胡", "听"};
        const kel::SelectGuard font(dc, m_hSmall.Get());
        SetTextColor(dc, RGB(255, 220, 60));
        RECT r = kel::ToWinRect(s);
        // The remainder keeps the index inside the five icons: cell 6 shows the same one as cell
        // 1.
        DrawGbkText(dc, kIcons[iconCell % 5], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // All positive win kinds give the same bar, 4 pixels high, starting 2 pixels below the seat's
    // box.
    if (winKind > 0) {
        const kel::BrushHandle gold(CreateSolidBrush(RGB(255, 200, 0)));
        const RECT r{s.left - 4, s.bottom + 2, s.right + 4, s.bottom + 6};
        FillRect(dc, &r, gold.Get());
    }
}

void CGdiTileRenderer::DrawDie(HDC dc, std::int32_t x, std::int32_t y, std::int32_t cell)
{
    {
        const kel::SelectGuard pen(dc, m_hEdge.Get());
        const kel::SelectGuard brush(dc, GetStockObject(WHITE_BRUSH));
        RoundRect(dc, x, y, x + 33, y + 33, 8, 8);
    }
    char text[4];
    // Cells count from zero, so cell 0 shows 1 and cell 5 shows 6; cell 7 wraps round to 2.
    std::snprintf(text, sizeof(text), "%d", cell % 6 + 1);
    const kel::SelectGuard font(dc, m_hLarge.Get());
    // Faces 1 and 4 are red, the others black.
    SetTextColor(dc, cell % 6 == 0 || cell % 6 == 3 ? RGB(200, 0, 0) : RGB(0, 0, 0));
    RECT r{x, y, x + 33, y + 33};
    DrawGbkText(dc, text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
