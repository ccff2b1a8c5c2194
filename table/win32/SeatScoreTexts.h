// A seat's score texts beside its name plate: the banker's pending score and,
// in multiple-score mode, the seat's multiple. Both are written in gold,
// turned to read from the seat's side of the table.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "table/TableLayout.h"

class CMahjongClientPlayer;

class CSeatScoreTexts {
public:
    static constexpr COLORREF kColor = 0xF9D903;

    // texts gives the resource DLL's strings by id; language 0 picks the
    // multiple's first face.
    CSeatScoreTexts(std::function<std::string(std::uint32_t)> texts, std::int32_t language);

    void Draw(HDC dc, const CMahjongClientPlayer& player, const TableLayout& layout) const;

private:
    void DrawPendingScore(HDC dc, std::int32_t orientation, std::int32_t value, const TablePoint& at) const;
    void DrawMultiple(HDC dc, std::int32_t orientation, std::int32_t multiple, const kel::QVRect& box) const;
    void DrawTurned(HDC dc, const std::string& text, std::uint32_t faceId, int height, int weight,
                    std::int32_t orientation, const TablePoint& origin) const;

    std::function<std::string(std::uint32_t)> m_Texts;
    std::int32_t m_nLanguage;
};
