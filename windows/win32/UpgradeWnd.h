// The level-and-records window: two pages (flora levels, high-fan
// records) asked of the server with 0x3516B and drawn as a ruled table of
// dates and values, scrolled when the list is longer than the table.
#pragma once

#include <afxwin.h>

#include <array>
#include <cstdint>

#include "ui/win32/SkinButton.h"
#include "windows/UpgradeTable.h"
#include "windows/win32/HandEndPopup.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/win32/SkinScrollBar.h"
#include "table/GameMessageList.h"

constexpr UINT kCmdUpgradeLevels = 196;
constexpr UINT kCmdUpgradeRecords = 197;
constexpr UINT kCmdUpgradeClose = 198;

class CUpgradeWnd : public CHandEndPopup {
public:
    // Uses the host's owner window, theme, own seat and send.
    explicit CUpgradeWnd(const HandEndHost& host);
    ~CUpgradeWnd() override;

    // The page shown (1 levels, 2 records).
    void SetMode(std::uint16_t page);
    // The list the server sent: its page and rows (the header is the first
    // line of the table).
    void SetList(const UpgradeList& list);
    void Refresh();
    // Shows the window at its theme place when the owner is shown and it
    // is not yet.
    void ShowAt();
    void UpdateButtons();
    void SetSeat(std::uint32_t seat) { m_nSeat = seat; }

    std::uint16_t Mode() const { return m_nPage; }
    std::int32_t FirstLine() const { return m_nFirstLine; }
    std::int32_t ColumnWidth() const { return m_nColumnWidth; }
    std::int32_t Lines() const { return std::int32_t(m_Rows.size()) + 1; }
    CSkinScrollBar& ScrollBar() { return m_ScrollBar; }

protected:
    // The page buttons ask for their page, the close button hides the window
    // (a double click, which the owner-drawn buttons report, counts too).
    afx_msg void OnPageButton(UINT id);
    afx_msg void OnCloseButton(UINT id);
    afx_msg LRESULT OnSetFirstLine(WPARAM wParam, LPARAM lParam);
    // The window drags by any free point.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate() override;
    void Ask(std::uint16_t page);
    void Paint() override;
    void ClipChildren(HDC dc) override;

    std::array<CSkinButton, 3> m_Buttons;
    CSkinScrollBar m_ScrollBar;
    std::vector<UpgradeRow> m_Rows;
    std::uint16_t m_nPage = UpgradeTable::kLevelPage;
    std::uint32_t m_nSeat = 0;
    std::int32_t m_nFirstLine = 0;
    std::int32_t m_nColumnWidth = UpgradeTable::kColumnWidth;
};
