// The moving text apart from any device: its table of rows and cells, its
// five colours, the cell under the pointer, the layout of the rows, and
// the offsets that move the whole block up or down and single rows
// sideways, each wrapping round without a seam. A surface measures and
// draws the cells; painting walks the rows where they show in a rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "odctrls/controls/ODThemedValue.h"
#include "odctrls/controls/ODTxtMarkup.h"
#include "odctrls/paint/ODSize.h"
#include "odctrls/paint/ODTileLayout.h"
#include "base/QVRect.h"

class ODTxtSurface
{
public:
    virtual ~ODTxtSurface() = default;
    // The size of a cell's text in its font (the owner's when it has none).
    virtual ODSize MeasureCell(const ODTxtCell& cell, bool underline) = 0;
    virtual void DrawCell(const ODTxtCell& cell, const kel::QVRect& rect, std::uint32_t color, bool underline) = 0;
};

class ODTxtInvalidator
{
public:
    virtual ~ODTxtInvalidator() = default;
    virtual void InvalidateRow(const kel::QVRect& rect) = 0;
};

class ODTxtMovModel
{
public:
    // Colours: text, text under the pointer, link, link under the pointer,
    // visited link.
    enum ColorIndex : int { kNormal = 0, kFocus, kLink, kLinkFocus, kVisited, kColorCount };
    // What GetHotCellText gives.
    enum HotText : int { kHotText = 0, kHotHref = 1, kHotToolTip = 2 };

    explicit ODTxtMovModel(const std::uint32_t colors[kColorCount]);

    // The previous colour; kODNoColor (nothing stored) for a bad index.
    std::uint32_t SetColor(int index, std::uint32_t color);
    std::uint32_t GetColor(int index) const;
    // Colours the program did not set take the skin's.
    void FollowColors(const std::uint32_t colors[kColorCount]);

    void Reset();
    void AppendText(const std::string& text);
    void SetMarkup(const char* markup);
    std::string GetText() const { return ODJoinTxtRows(m_Rows); }
    std::string DumpMarkup() const { return ODDumpTxtMarkup(m_Rows); }
    const std::vector<ODTxtRow>& Rows() const { return m_Rows; }

    // Position, step, maximum offset and alignment; false for a bad index.
    bool SetRowAttrs(int row, const ODTxtRow& attrs);
    bool GetRowAttrs(int row, ODTxtRow* attrs) const;
    // Texts, colours, font and position; the state follows the link target.
    bool SetCell(int row, int cell, const ODTxtCell& value);
    bool GetCell(int row, int cell, ODTxtCell* value) const;

    // The default alignment and that of every row.
    void SetAlign(std::int32_t align);
    std::int32_t GetAlign() const { return m_nDefaultAlign; }
    // The horizontal step of every row, and of the rows plain text adds
    // later (marked-up rows keep their own); returns the previous one.
    float SetDefaultStep(float step);
    float GetDefaultStep() const { return m_fDefaultStep; }
    std::int32_t SetDefaultRowPos(std::int32_t pos);
    std::int32_t GetDefaultRowPos() const { return m_nDefaultPos; }
    std::int32_t SetVerticalAlign(std::int32_t align);
    std::int32_t GetVerticalAlign() const { return m_nVerticalAlign; }
    std::int32_t SetVerticalGap(std::int32_t gap);
    std::int32_t GetVerticalGap() const { return m_nVerticalGap; }
    float SetVerticalStep(float step);
    float GetVerticalStep() const { return m_fVerticalStep; }

    // The next paint looks for the cell under the point (when on); the hot
    // cell is cleared until then.
    void SetHitTest(bool on, ODPoint point);
    bool IsHitTesting() const { return m_bHitTest; }
    int HotRow() const { return m_nHotRow; }
    int HotCell() const { return m_nHotCell; }
    // False when hit testing is off or there is no hot cell.
    bool GetHotCellText(std::string* out, int kind) const;
    // A hot link becomes visited.
    void MarkHotCellVisited();

    // Measures every row; returns the widest row and the content height.
    ODSize Layout(ODTxtSurface& surface);
    ODSize Extent() const;
    // One tick: every row moves by its step, the block by the vertical step.
    void Advance();
    void ResetOffsets();
    float GetVerticalOffset() const { return m_fVerticalOffset; }
    float GetRowOffset(int row) const;

    // Lays out on the surface and draws the rows showing in the rectangle,
    // which becomes the draw rectangle.
    void Paint(ODTxtSurface& surface, const kel::QVRect& rect);
    // Hands over the rectangle of every row showing in the rectangle, where
    // the last paint left it.
    void InvalidateRows(ODTxtInvalidator& target, const kel::QVRect& rect);
    const kel::QVRect& DrawRect() const { return m_rcDraw; }

    static bool IsUnderlined(const ODTxtCell& cell) { return (cell.state & kODCellPlain) == 0; }
    // The colour a cell is drawn in for its state.
    std::uint32_t CellColor(const ODTxtCell& cell) const;

private:
    struct Walker
    {
        ODTxtSurface* surface = nullptr;
        ODTxtInvalidator* invalidator = nullptr;
    };
    void Walk(const kel::QVRect& rect, Walker& walker);
    void WalkBlock(const kel::QVRect& rect, std::int32_t top, Walker& walker);
    void WalkRow(const kel::QVRect& rect, std::size_t row, std::int32_t top, Walker& walker);
    void WalkCells(const kel::QVRect& rect, std::size_t row, std::int32_t x, std::int32_t top, Walker& walker);
    std::int32_t RowWidth(std::size_t row) const;
    std::int32_t RowHeight(std::size_t row) const;
    bool ValidCell(int row, int cell) const;

    ODThemed<std::uint32_t> m_Colors[kColorCount];
    std::vector<ODTxtRow> m_Rows;
    std::vector<float> m_RowOffsets;
    std::vector<std::int32_t> m_RowWidths;
    std::vector<std::int32_t> m_RowHeights;
    std::int32_t m_nContentHeight = 0;
    std::int32_t m_nDefaultPos = 0;
    std::int32_t m_nDefaultAlign = kODAlignLeft;
    float m_fDefaultStep = 0.0f;
    std::int32_t m_nVerticalAlign = 0;
    std::int32_t m_nVerticalGap = 0;
    float m_fVerticalStep = 0.0f;
    float m_fVerticalOffset = 0.0f;
    int m_nHotRow = -1;
    int m_nHotCell = -1;
    bool m_bHitTest = false;
    ODPoint m_ptHit;
    kel::QVRect m_rcDraw;
};
