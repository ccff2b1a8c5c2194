// The score sheet's rows: one per hand with every seat's change, a running
// total row always last, the first shown row and the selected one, and the
// row under a point of the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/RuleRecords.h"

struct ScoreRow {
    char label[16] = {};
    std::int32_t change[4] = {};
    FanResult fan{};          // all zero when the row has none
    std::uint32_t wild = 0;   // the wild tile code in force for that hand
};

struct ScoreListGeometry {
    std::int32_t listX = 0, listY = 0;   // top-left of the first row
    std::int32_t rowHeight = 16;
    std::int32_t maxRows = 9;
    std::int32_t barLeft = 0;            // the scroll bar's left edge
};

class ScoreSheet {
public:
    ScoreSheet() { Rebuild(""); }

    // Every row removed; one empty total row with the label.
    void Rebuild(const std::string& totalLabel);
    // A row before the total row; the total adds the changes of seats
    // below `players`. Returns true when the list now needs a scroll bar.
    bool Add(const std::string& label, const std::int32_t* changes, std::int32_t players, const FanResult* fan,
             std::uint32_t wild, std::int32_t maxRows);

    std::int32_t Count() const { return std::int32_t(m_Rows.size()); }
    const ScoreRow& Row(std::int32_t i) const { return m_Rows[std::size_t(i)]; }
    const ScoreRow& Total() const { return m_Rows.back(); }
    std::int32_t FirstShown() const { return m_nFirst; }
    void SetFirstShown(std::int32_t first);
    std::int32_t Selected() const { return m_nSelected; }
    void Select(std::int32_t row) { m_nSelected = row >= 0 && row < Count() ? row : -1; }
    // The row under a point, or -1.
    std::int32_t RowAt(const ScoreListGeometry& g, std::int32_t x, std::int32_t y) const;

private:
    std::vector<ScoreRow> m_Rows;
    std::int32_t m_nFirst = 0;
    std::int32_t m_nSelected = -1;
};

// A label cut to 15 bytes without splitting a double-byte character.
void CopyLabel(const std::string& text, char (&label)[16]);
// A name for the column head: whole up to 12 bytes, else its first 9 bytes
// (not splitting a double-byte character) and "...".
std::string ShortName(const std::string& name);
// A name cut to `bytes` without splitting a double-byte character.
std::string CutGbk(const std::string& text, std::size_t bytes);
