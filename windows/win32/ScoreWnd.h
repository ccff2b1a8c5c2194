// The table's score sheet: one row per hand with every seat's change, the
// running total last, the seats' names as column heads and the selected
// row's winning hand drawn as tiles.
#pragma once

#include <afxwin.h>

#include <array>
#include <cstdint>
#include <memory>

#include "windows/win32/HandEndPopup.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/ScoreSheet.h"
#include "ui/win32/SkinButton.h"
#include "windows/win32/SkinScrollBar.h"

class CTileSprite;
struct TOOLOBJINFO;

constexpr UINT kCmdScoreOk = 137;

class CScoreWnd : public CHandEndPopup {
public:
    static constexpr std::int32_t kSprites = 26;

    explicit CScoreWnd(const HandEndHost& host);
    ~CScoreWnd() override;

    // A row for hand n before the total row.
    void AddHandScore(std::uint32_t n, const std::int32_t* changes, const FanResult* fan);
    // Only the empty total row left.
    void RebuildList();
    // Shows the sheet over the table with the last hand selected.
    void ShowAt();
    void SetLayout();

    const ScoreSheet& Sheet() const { return m_Sheet; }
    CSkinScrollBar& ScrollBar() { return m_ScrollBar; }
    std::int32_t SpriteCount() const { return m_nSprites; }
    const CTileSprite& Sprite(std::int32_t i) const { return *m_pSprites[std::size_t(i)]; }

protected:
    // The OK button hides the sheet.
    afx_msg void OnOk();
    afx_msg LRESULT OnSetFirstLine(WPARAM wParam, LPARAM lParam);
    // The tooltip asks for a name cell's text.
    afx_msg LRESULT OnTipAskContent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    // A click selects the row under it.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // Dragged by any point outside the list.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate() override;
    ScoreListGeometry Geometry() const;
    void PlaceDetail();
    // One tooltip tool per seat over its name cell; the text is asked for
    // when it shows: the seat's whole name and its total.
    void AddNameTools();
    void AnswerNameTip(TOOLOBJINFO* tool) const;
    void Paint() override;
    void ClipChildren(HDC dc) override;

    CSkinButton m_OkButton;
    CSkinScrollBar m_ScrollBar;
    ScoreSheet m_Sheet;
    kel::BrushHandle m_SelectBrush;
    kel::BrushHandle m_ColumnBrush;
    std::array<std::unique_ptr<CTileSprite>, kSprites> m_pSprites;
    std::int32_t m_nSprites = 0;
};
