// The fan calculator: a popup beside the table in which the player composes
// a hand (tiles from the modal picker, melds from the context menu, win
// conditions from check boxes) and has the game's judge list its fans, two
// a row, with the total. Created hidden once by the frame; shown on request.
#pragma once

#include <afxwin.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "rules/RuleRecords.h"
#include "ui/win32/SkinButton.h"
#include "windows/FanComposition.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/win32/SkinScrollBar.h"

class CMahJongJudge;
class CThemeResource;

constexpr UINT kCmdFanCompute = 151;
constexpr UINT kCmdFanReload = 152;
constexpr UINT kCmdFanHide = 153;
constexpr UINT kCmdFanFirstCondition = 154;  // 154-158: the check boxes
constexpr UINT kCmdFanHint = 164;
constexpr UINT kFanMeldMenu = 131;

// What the calculator needs of the table: every callback may be empty.
struct FanHelperHost {
    HWND frame = nullptr;
    CThemeResource* theme = nullptr;
    // The game object's judge at the time of asking (null without a game).
    std::function<CMahJongJudge*()> judge;
    // The hits of a fan result, highest points first.
    std::function<void(const FanResult&, std::vector<FanHit>&)> recordFanHits;
    // The own seat has declared a ready hand (listen state 1 or 2).
    std::function<bool()> listenDeclared;
    // The own seat's melds and hand, into a cleared composition.
    std::function<void(kel::FanComposition&)> ownHand;
    // Command 153 hid the window: the frame resets the button that opened it.
    std::function<void()> hidden;
};

class CFanHelperWnd : public CWnd {
public:
    static constexpr std::int32_t kConditionBoxes = 5;
    static constexpr std::int32_t kFansShown = kel::kFanCellsShown;

    explicit CFanHelperWnd(const FanHelperHost& host);
    ~CFanHelperWnd() override;

    // Makes the hidden popup "FanHelper" owned by the host's frame.
    BOOL CreateHidden();
    // Shows the window at the theme's place beside the frame (only when the
    // frame is visible and this window is not); SW_SHOW reloads the hand.
    void ShowAt(int show);
    // The own seat's melds and hand become the composition.
    void LoadOwnHand();
    void Enable(bool on);
    // Re-reads the hand from the game and draws again.
    void Update();
    // Re-skins and re-lays the window out after a theme change.
    void Refresh();

    // What the window shows, for its owner and tests.
    kel::FanComposition& Composition() { return m_Composition; }
    const std::vector<FanHit>& FanHits() const { return m_FanHits; }
    const FanResult& Result() const { return m_Result; }
    std::int32_t WinCode() const { return m_nWinCode; }
    bool HasResult() const { return m_bComputed; }
    std::int32_t FirstRow() const { return m_nFirstRow; }
    CSkinButton& Button(UINT id);
    CSkinScrollBar& ScrollBar() { return m_ScrollBar; }
    HDC BackDC() const { return m_Back.Dc(); }
    // The client point over the middle of a hand slot, and of a meld.
    POINT SlotPoint(std::int32_t slot) const;
    POINT MeldPoint(std::int32_t meld) const;

protected:
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    // A button's or a menu's command.
    afx_msg void RunCommand(UINT id);
    afx_msg LRESULT OnSetFirstLine(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT, CPoint point) { OnLeftClick(point); }
    afx_msg void OnRButtonDown(UINT, CPoint point) { OnRightClick(point); }
    // Dragged by any point outside the composition.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    // The frame closes in place of the window.
    afx_msg void OnClose();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate();
    void OnLeftClick(POINT pt);
    void OnRightClick(POINT pt);
    void OnCompute();
    void Evaluate(const HandRecord& hand);
    void ClearResult();
    void Redraw();
    void DrawResult(HDC dc);
    void DrawHint(HDC dc);
    void DrawComposition(HDC dc);
    void DrawTile(HDC dc, std::int32_t x, std::int32_t y, const TileRecord& tile, bool faceDown);
    void DrawFace(HDC dc, std::int32_t x, std::int32_t y, const TileRecord& tile);
    void SkinControls();
    void SetConditionBox(std::int32_t box, bool ticked);
    bool IsWild(const TileRecord& tile) const;
    CMahJongJudge* Judge() const { return m_Host.judge ? m_Host.judge() : nullptr; }
    POINT Origin() const;
    RECT CompositionRect() const;
    HBITMAP Bitmap(const char* name) const;

    FanHelperHost m_Host;
    HandEndPaint::BackBuffer m_Back;
    std::array<CSkinButton, 4> m_Buttons;  // 151, 152, 153, 164
    std::array<CSkinButton, kConditionBoxes> m_Boxes;
    CSkinScrollBar m_ScrollBar;
    kel::FanComposition m_Composition;
    FanResult m_Result{};
    std::vector<FanHit> m_FanHits;
    std::int32_t m_nWinCode = -1;
    std::int32_t m_nFirstRow = 0;
    std::int32_t m_nSelected = -1;
    bool m_bComputed = false;
    bool m_bNotEvaluated = false;  // a flower or season in the hand
};
