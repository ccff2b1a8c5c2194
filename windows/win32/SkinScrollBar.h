// An owner-drawn scroll bar child drawn from the theme's scroll-bar strip.
// It tells its owner of every position change with message 0x466 (wParam =
// the new position).
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "base/WindowMessages.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/SkinScrollModel.h"

class CSkinScrollBar : public CWnd {
public:
    // The strip: three rows (normal, hover, pressed) of square cells, the
    // vertical bar's track, first arrow, thumb and last arrow, then the
    // horizontal bar's four.
    explicit CSkinScrollBar(bool vertical = true) : m_Model(vertical) {}
    ~CSkinScrollBar() override;

    // A shown child of parent at rect; owner gets the position notices.
    BOOL Create(CWnd* parent, const RECT& rect, DWORD style, HWND owner, HBITMAP strip);
    void SetStrip(HBITMAP strip) { m_hStrip = strip; Draw(true); }
    void SetRange(std::int32_t page, std::int32_t range);
    void SetPos(std::int32_t pos, bool redraw);
    void ScrollBy(std::int32_t delta, bool redraw, std::int32_t low = 0, std::int32_t high = 0);
    std::int32_t GetPos() const { return m_Model.Pos(); }
    const SkinScrollModel& Model() const { return m_Model; }

protected:
    // A press or a double click on a part: the thumb drags, an arrow or the
    // track scrolls (and an arrow repeats while held).
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Draw(bool redraw);
    void DrawPart(HDC dc, std::int32_t part, std::int32_t column);
    std::int32_t Along(CPoint point) const;
    void OnRepeat();
    void StopTracking();

    SkinScrollModel m_Model;
    HWND m_hOwner = nullptr;
    HBITMAP m_hStrip = nullptr;
    HandEndPaint::BackBuffer m_Back;
    std::int32_t m_nPressed = 0;
    std::int32_t m_nHover = 0;
    bool m_bTracking = false;
    bool m_bRepeat = false;
};
