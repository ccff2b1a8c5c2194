/*
 * Draws a seat's pending score and multiple, turned to face that seat. Draw decides which of the
 * two apply, the two helpers build the text and its origin, and DrawTurned creates the font and
 * puts the text out. Captions and font names both come from the m_Texts lookup.
 */
#include "table/win32/SeatScoreTexts.h"

#include <utility>

#include "base/win32/GdiHandles.h"
#include "table/FrameRules.h"
#include "table/MahjongClientPlayer.h"
#include "table/SeatScoreText.h"
#include "table/win32/GbkText.h"

namespace {

// Ids for m_Texts; the face ids yield font names, not text to show.
constexpr std::uint32_t kScoreCaption = 13228;
constexpr std::uint32_t kScoreFace = 13229;
constexpr std::uint32_t kMultipleText = 13230;
constexpr std::uint32_t kMultipleFace = 13231;
constexpr std::uint32_t kMultipleFaceOther = 13232;

}  // namespace

CSeatScoreTexts::CSeatScoreTexts(std::function<std::string(std::uint32_t)> texts, std::int32_t language)
    : m_Texts(std::move(texts)), m_nLanguage(language)
{
}

void CSeatScoreTexts::Draw(HDC dc, const CMahjongClientPlayer& player, const TableLayout& layout) const
{
    // Calling an empty std::function would throw, so a missing lookup draws nothing.
    if (!dc || !m_Texts)
        return;
    const std::int32_t o = player.GetOrientation() & 3;
    if (player.GetPendingScore() != 0)
        DrawPendingScore(dc, o, player.GetPendingScore(), layout.scorePoint[o]);
    // A multiple of 0 is drawn and a negative one is not, whereas a pending score is left out only
    // at 0.
    if (player.IsMultipleScoreMode() && player.GetMultiple() >= 0)
        DrawMultiple(dc, o, player.GetMultiple(), layout.labelRect[o]);
}

void CSeatScoreTexts::DrawPendingScore(HDC dc, std::int32_t orientation, std::int32_t value,
                                       const TablePoint& at) const
{
    // A negative score carries its own minus sign; a positive one gets no plus.
    const std::string text = m_Texts(kScoreCaption) + std::to_string(value);
    DrawTurned(dc, text, kScoreFace, 12, FW_NORMAL, orientation, PendingScoreOrigin(at, orientation, value));
}

void CSeatScoreTexts::DrawMultiple(HDC dc, std::int32_t orientation, std::int32_t multiple,
                                   const kel::QVRect& box) const
{
    const std::string text = FillResString(m_Texts(kMultipleText), {std::to_string(multiple)});
    DrawTurned(dc, text, m_nLanguage == 0 ? kMultipleFace : kMultipleFaceOther, 22, FW_LIGHT, orientation,
               TurnedTextOrigin(box, orientation));
}

void CSeatScoreTexts::DrawTurned(HDC dc, const std::string& text, std::uint32_t faceId, int height, int weight,
                                 std::int32_t orientation, const TablePoint& origin) const
{
    // Declared before the selection, so it is destroyed after it: a font should not be deleted
    // while a DC still has it selected.
    const kel::FontHandle font(
        CreateTurnedFont(dc, m_Texts(faceId).c_str(), height, weight, SeatTextEscapement(orientation)));
    const kel::SelectGuard selection(dc, font.Get());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, kColor);
    // The origin is the text's top left corner, and the DC's current position is neither used nor
    // moved. The old alignment, colour and mode are put back below for whoever draws next.
    const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const std::wstring wide = GbkToWide(text.c_str());
    TextOutW(dc, origin.x, origin.y, wide.c_str(), static_cast<int>(wide.size()));
    SetTextAlign(dc, oldAlign);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}
