/*
 * Keeps the score sheet as a vector of rows that ends with the running total. The constructor
 * calls Rebuild, so a total row exists before the first Add, which adds a hand's changes to it and
 * inserts the hand just above. The first shown row links the list to the screen: Add and
 * SetFirstShown move it, and RowAt uses it to turn a point into a row index.
 */
#include "windows/ScoreSheet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/GbkText.h"

std::string CutGbk(const std::string& text, std::size_t bytes)
{
    // The length stops at an embedded zero byte, so nothing after one reaches the result.
    return text.substr(0, kel::GbkPrefix(text.c_str(), strnlen(text.c_str(), text.size()), bytes));
}

void CopyLabel(const std::string& text, char (&label)[16])
{
    // One byte is held back for the terminating zero that the memset leaves.
    const std::string cut = CutGbk(text, sizeof label - 1);
    std::memset(label, 0, sizeof label);
    std::memcpy(label, cut.data(), cut.size());
}

std::string ShortName(const std::string& name)
{
    const std::string whole = CutGbk(name, name.size());
    // Nine bytes plus the dots make at most 12, the same width as the longest name kept whole.
    return whole.size() >= 13 ? CutGbk(whole, 9) + "..." : whole;
}

void ScoreSheet::Rebuild(const std::string& totalLabel)
{
    m_Rows.assign(1, ScoreRow{});
    CopyLabel(totalLabel, m_Rows.back().label);
    m_nFirst = 0;
    m_nSelected = -1;
}

bool ScoreSheet::Add(const std::string& label, const std::int32_t* changes, std::int32_t players,
                     const FanResult* fan, std::uint32_t wild, std::int32_t maxRows)
{
    ScoreRow row;
    CopyLabel(label, row.label);
    if (fan != nullptr) {
        row.fan = *fan;
        row.wild = wild;
    }
    ScoreRow& total = m_Rows.back();
    for (std::int32_t s = 0; s < std::clamp(players, 0, 4); ++s) {
        row.change[s] = changes != nullptr ? changes[s] : 0;
        // Summed in 64 bits and held at the 32-bit limits, so a total at the maximum stays there
        // instead of wrapping.
        const std::int64_t sum = std::int64_t(total.change[s]) + row.change[s];
        total.change[s] = std::int32_t(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }
    // The total must be updated before this insert, which may move the rows and leave the `total`
    // reference dangling.
    m_Rows.insert(m_Rows.end() - 1, row);
    if (maxRows <= 0 || Count() <= maxRows)
        return false;
    // Count includes the total row. With 9 visible rows, the tenth row moves the first shown from
    // 0 to 1, which keeps the total in view.
    if (Count() - m_nFirst > maxRows)
        m_nFirst = Count() - maxRows;
    return true;
}

void ScoreSheet::SetFirstShown(std::int32_t first)
{
    m_nFirst = std::clamp(first, 0, std::max(Count() - 1, 0));
}

std::int32_t ScoreSheet::RowAt(const ScoreListGeometry& g, std::int32_t x, std::int32_t y) const
{
    const std::int32_t rx = x - g.listX;
    const std::int32_t ry = y - g.listY;
    // Negative offsets are refused before the division, which rounds toward zero and would place a
    // point just above the list in its first line.
    if (rx < 0 || ry < 0 || x > g.barLeft || g.rowHeight <= 0)
        return -1;
    const std::int32_t line = ry / g.rowHeight;
    if (line >= g.maxRows)
        return -1;
    const std::int32_t row = line + m_nFirst;
    return row < Count() ? row : -1;
}
