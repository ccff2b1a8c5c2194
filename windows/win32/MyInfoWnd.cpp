/*
 * Paints the own player's panel and turns mouse events over it into calls on the host. OnPaint
 * draws into a back buffer and copies it out in one step, with Draw layering colour, panel
 * picture, mood and state icon in that order. The player record is fetched from the host on each
 * draw and not kept, so a repaint picks up a changed record. Mouse points are tested against the
 * fixed areas in client coordinates and converted to screen coordinates for the host.
 */
#include "windows/win32/MyInfoWnd.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "graphics/win32/GdiBlit.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"
#include "rules/MahJongPlayer.h"
#include "windows/MoodChoice.h"

namespace {

constexpr COLORREF kFill = RGB(0x00, 0xC8, 0xC8);
// The theme's pictures are keyed on magenta.
constexpr COLORREF kMyInfoKey = RGB(0xFF, 0x00, 0xFF);
constexpr const char* kPanelFile = "\\default\\MyInfo.bmp";
constexpr const char* kMoodStrip = "Mood.png";
// The state icon: the first of the two the theme has.
constexpr const char* kStateIcons[] = {"state10.bmp", "state1.bmp"};

// A picture part keyed onto the DC, centred in `box` and cut to it.
void KeyedInto(HDC dc, const CRect& box, HBITMAP bitmap, int sx, int sy, int w, int h)
{
    // The size is cut to the box, so a larger picture loses its right and bottom edges instead of
    // being scaled.
    w = std::min<int>(w, box.Width());
    h = std::min<int>(h, box.Height());
    if (bitmap == nullptr || w <= 0 || h <= 0)
        return;
    // For a 20-pixel-wide icon in the 32-pixel mood box at left 96, x is 96 + (32 - 20) / 2 = 102.
    const int x = box.left + (box.Width() - w) / 2, y = box.top + (box.Height() - h) / 2;
    const RECT at{x, y, x + w, y + h};
    const POINT src{sx, sy};
    TransparentBltBitmap(dc, &at, bitmap, &src, &kMyInfoKey);
}

} // namespace

BEGIN_MESSAGE_MAP(CMyInfoWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CMyInfoWnd::CMyInfoWnd(CThemeResource* pTheme, kel::MyInfoHost& host) : m_pTheme(pTheme), m_Host(host)
{
}

void CMyInfoWnd::SetTheme(CThemeResource* pTheme)
{
    m_pTheme = pTheme;
    // The check lets a theme be set before the window exists.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

int CMyInfoWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const std::string path = QVExeFolder() + kPanelFile;
    m_hPanel.Reset(static_cast<HBITMAP>(
        ::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    // Without its picture the panel still shows its colour and icons.
    if (!m_hPanel)
        CLogFile::Log(nullptr, "【CMyInfoWnd::OnCreate】load %s failed", path.c_str());
    return 0;
}

void CMyInfoWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    kel::BitmapDC back;
    // If the buffer cannot be made, the panel is drawn straight to the screen, which may flicker
    // but still shows everything.
    if (!back.Open(dc.GetSafeHdc()) ||
        !back.Hold(kel::BitmapHandle(::CreateCompatibleBitmap(dc.GetSafeHdc(), client.Width(), client.Height())))) {
        Draw(dc.GetSafeHdc(), client);
        return;
    }
    Draw(back.Get(), client);
    ::BitBlt(dc.GetSafeHdc(), 0, 0, client.Width(), client.Height(), back.Get(), 0, 0, SRCCOPY);
}

void CMyInfoWnd::Draw(HDC dc, const CRect& client)
{
    // The fill covers the whole client area first, because a new buffer bitmap has undefined
    // contents and the panel picture may be missing or smaller.
    kel::BrushHandle fill(::CreateSolidBrush(kFill));
    ::FillRect(dc, &client, fill.Get());
    if (m_hPanel) {
        const SIZE size = GetBitmapDimension(m_hPanel.Get());
        const RECT at{0, 0, size.cx, size.cy};
        BltBitmapAtOrigin(dc, &at, m_hPanel.Get(), SRCCOPY);
    }
    const CMahJongPlayer* player = m_Host.OwnPlayer();
    // Both are needed below: the mood and state come from the player, the icons from the theme.
    if (player == nullptr || m_pTheme == nullptr)
        return;
    // The records carry no avatar picture index: the panel's own picture
    // stands in the avatar area.
    DrawMood(dc, player->GetMoodId());
    if (static_cast<std::int32_t>(player->GetState()) < 0)
        DrawState(dc);
}

void CMyInfoWnd::DrawMood(HDC dc, std::int32_t moodId)
{
    HBITMAP strip = m_pTheme->GetBitmap(kMoodStrip);
    const SIZE size = GetBitmapDimension(strip);
    // The strip holds the moods side by side; the cell gives the left edge and width of this
    // mood's part.
    const kel::MoodCell cell = kel::MoodStripCell(size.cx, moodId);
    KeyedInto(dc, m_rcMood, strip, cell.left, 0, cell.width, size.cy);
}

void CMyInfoWnd::DrawState(HDC dc)
{
    for (const char* name : kStateIcons) {
        // The first name the theme can supply wins; with neither, no state icon is drawn.
        if (HBITMAP icon = m_pTheme->GetBitmap(name)) {
            const SIZE size = GetBitmapDimension(icon);
            KeyedInto(dc, m_rcState, icon, 0, 0, size.cx, size.cy);
            return;
        }
    }
}

BOOL CMyInfoWnd::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows the background is done. OnPaint covers the whole client area, so a
    // separate erase would only add flicker.
    return TRUE;
}

void CMyInfoWnd::OnLButtonDown(UINT, CPoint point)
{
    if (m_rcMood.PtInRect(point))
        m_bPressed = TRUE;
}

void CMyInfoWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bPressed || !m_rcMood.PtInRect(point))
        return;
    m_bPressed = FALSE;
    // The mouse message gives client coordinates, while the host expects screen coordinates.
    ClientToScreen(&point);
    m_Host.ClickMoodAtScreen(point.x, point.y);
}

void CMyInfoWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_rcMood.PtInRect(point) && !m_rcAvatar.PtInRect(point))
        return;
    ClientToScreen(&point);
    m_Host.ShowUserTipAtScreen(point.x, point.y);
}
