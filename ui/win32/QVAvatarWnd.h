// A seat's avatar: a framed child window holding the platform's avatar
// control at its 150 x 190 picture size, cropped into the window, with a
// state badge in its corner. The seat views only call ShowAvatar; the
// frame creates the windows.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "base/win32/GdiHandles.h"
#include "ui/win32/QVAvatar.h"

class CQVAvatarWnd : public CWnd
{
public:
    CQVAvatarWnd();

    // 0 when the parent has no window or the control cannot be created.
    BOOL Create(const char* name, long value, CWnd* pParent, UINT idBase, int border);
    // The name and value steps of Create, for windows that exist.
    void SetName(const char* name, long value);
    // -1: move keeping the size; 0: the size given; 1..12: a preset size.
    void SetSizePreset(int x, int y, int preset, int width, int height);
    void ShowAvatar(long playerId, long a, long b, int figureWidth, int figureHeight);
    void ShowAvatarEx(long id, long a, long b, int figureWidth, int figureHeight);
    void Refresh();
    void Start();
    void SetValue(long value);
    void SetBadgeState(int state);
    int BadgeState() const { return m_nBadgeState; }
    long Invoke38();
    void Invoke39(long a, long b, long c);
    void Invoke40(const char* a, const char* b, const char* c);

    CQVAvatar& Control() { return m_Avatar; }
    // A picture of the control's figure as it paints itself now; none
    // without the control or when it cannot be drawn.
    kel::BitmapHandle RenderFigure();
    static constexpr int kDefaultBorder = 2;
    static int BorderWidth() { return s_nBorder; }

protected:
    // The border, the badge and the control are laid out again after the
    // base sized the window.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Show(DISPID dispid, long id, long a, long b, int figureWidth, int figureHeight);
    void UpdateBadge();

    CWnd m_Inner;
    CQVAvatar m_Avatar;
    int m_nPreset = 0;
    int m_nWidth = 150, m_nHeight = 150;
    int m_nBadgeState = 0;
    int m_nPictureX = 0, m_nPictureY = 0;
    int m_nInnerWidth = 0, m_nInnerHeight = 0;
    int m_bStarted = 0;
    int m_nFigureWidth = 0, m_nFigureHeight = 0;
    int m_nOffsetX = 0, m_nOffsetY = 0;
    kel::BitmapHandle m_Badge;

    static int s_nBorder;
};
