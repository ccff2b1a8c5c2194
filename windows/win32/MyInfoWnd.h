// The own player's info panel at the table's lower right: its picture, the
// own mood icon and, for a player whose state value is negative, a state
// icon. A click on the mood icon opens the mood dialog and a rest over the
// mood or the avatar area shows the seat tip, both through the frame.
#pragma once

#include <afxwin.h>

#include "base/win32/GdiHandles.h"

class CMahJongPlayer;
class CThemeResource;

namespace kel {

// The frame's side of the panel.
class MyInfoHost {
public:
    virtual ~MyInfoHost() = default;
    // The own seat's player record; null without a game object or record.
    virtual const CMahJongPlayer* OwnPlayer() = 0;
    virtual void ClickMoodAtScreen(int x, int y) = 0;
    virtual void ShowUserTipAtScreen(int x, int y) = 0;
};

} // namespace kel

class CMyInfoWnd : public CWnd
{
public:
    // Where the frame puts the panel, in its client coordinates.
    static constexpr int kLeft = 793, kTop = 651, kWidth = 144, kHeight = 85;

    CMyInfoWnd(CThemeResource* pTheme, kel::MyInfoHost& host);

    // The theme the icons come from (null: the panel picture only).
    void SetTheme(CThemeResource* pTheme);
    const CRect& AvatarRect() const { return m_rcAvatar; }
    const CRect& MoodRect() const { return m_rcMood; }
    const CRect& StateRect() const { return m_rcState; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(HDC dc, const CRect& client);
    void DrawMood(HDC dc, std::int32_t moodId);
    void DrawState(HDC dc);

    CThemeResource* m_pTheme;
    kel::MyInfoHost& m_Host;
    kel::BitmapHandle m_hPanel;
    const CRect m_rcAvatar{17, 12, 81, 76};
    const CRect m_rcMood{96, 27, 128, 59};
    const CRect m_rcState{144, 12, 196, 64};
    BOOL m_bPressed = FALSE;
};
