// A static control that floats short notice texts up over its parent, one
// after another, ten at a time at most. The parent draws them (Draw) in
// its painting; the control steps them on its timer.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"
#include "ui/NoticeRing.h"
#include "graphics/win32/QVFloatText.h"

class CQVFloatNotice : public CStatic
{
public:
    static constexpr int kItems = 10;
    static constexpr UINT_PTR kStepTimer = 13528;

    CQVFloatNotice() = default;
    ~CQVFloatNotice() override = default;

    // Queues a text (at most 255 bytes kept); FALSE for an empty text or
    // when ten texts wait.
    BOOL AddText(const char* text);
    BOOL AddText(UINT stringId);
    void SetStartParams(int topPercent, int startPercent, int centreX, int durationMs, COLORREF textColor,
                        COLORREF outlineColor);
    void SetNoticeFont(HFONT font) { m_hFont = font; }
    // Draws the moving texts into the parent's paint DC.
    void Draw(HDC parentDC);
    int ActiveCount() const;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void TryStartNext();
    HFONT NoticeFont();

    CQVFloatText m_Items[kItems];
    int m_nNext = 0;
    int m_nLast = -1;
    kel::NoticeRing m_Pending;
    int m_nTop = 0;
    int m_nStart = 0;
    int m_nCentreX = 0;
    int m_nDuration = 7000;
    COLORREF m_crText = RGB(255, 255, 255);
    COLORREF m_crOutline = RGB(0, 0, 0);
    HFONT m_hFont = nullptr;
    kel::FontHandle m_OwnFont;
};
