/*
 * Hosts the avatar control in nested windows: this frame draws the edge, m_Inner sits inside the
 * border and clips, and m_Avatar holds the control. Create builds them from the outside in and
 * then sends the name. Layout is centred on OnSize, which moves the inner window, works out the
 * picture's offset and places the badge again, so SetSizePreset needs only to resize the frame.
 * The remaining methods pass requests to the control by dispatch id.
 */
#include "ui/win32/QVAvatarWnd.h"

#include <cstdlib>
#include <cstring>

#include "platform/log/LogFile.h"
#include "ui/AvatarGeometry.h"

// One value for all hosts: whichever constructor or Create wrote last sets the border the others
// use at their next OnSize or OnPaint.
int CQVAvatarWnd::s_nBorder = CQVAvatarWnd::kDefaultBorder;

namespace {

constexpr UINT kAvatarWndId = 27000;
constexpr UINT kInnerWndId = 27010;
constexpr UINT kControlId = 27020;
constexpr long kNameBufferSize = 116;

} // namespace

// Every new host starts the shared border over at its default.
CQVAvatarWnd::CQVAvatarWnd()
{
    s_nBorder = kDefaultBorder;
}

BOOL CQVAvatarWnd::Create(const char* name, long value, CWnd* pParent, UINT idBase, int border)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return FALSE;
    // Any preset but 0 stops OnSize from overwriting the recorded size. With a border of 2 that
    // size is 64 x 88, although the window itself is first created at 150 x 150.
    m_nPreset = 3;
    s_nBorder = border;
    m_nWidth = 2 * border + 60;
    m_nHeight = 2 * border + 84;
    const int b = border;
    LPCTSTR wndClass = AfxRegisterWndClass(0);
    if (!CWnd::CreateEx(0, wndClass, "", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 150, 150), pParent,
                        idBase + kAvatarWndId))
        return FALSE;
    if (!m_Inner.CreateEx(0, wndClass, "", WS_CHILD | WS_CLIPCHILDREN, CRect(b, b, 150 - b, 150 - b), this,
                          idBase + kInnerWndId))
        return FALSE;
    // Equals the width of the inner window: with a border of 2 that runs from 2 to 148, and (75 -
    // 2) * 2 is also 146.
    const int side = (75 - b) * 2;
    if (!m_Avatar.Create(nullptr, WS_VISIBLE, CRect(0, 0, side, side), &m_Inner, idBase + kControlId)) {
        CLogFile::Log(nullptr, "【CQVAvatarWnd::Create】the avatar control could not be created");
        return FALSE;
    }
    SetName(name, value);
    ShowWindow(SW_SHOW);
    m_Inner.ShowWindow(SW_SHOW);
    m_Avatar.ShowWindow(SW_SHOW);
    return TRUE;
}

// Sends the name, then a fixed series of settings ending with value. The zeroed buffer takes at
// most 115 characters, so it stays terminated, and a null name is sent as an empty one.
void CQVAvatarWnd::SetName(const char* name, long value)
{
    char buffer[kNameBufferSize] = {};
    if (name != nullptr)
        std::strncpy(buffer, name, kNameBufferSize - 1);
    m_Avatar.Invoke8(buffer, kNameBufferSize);
    m_Avatar.InvokeLong(20, 1);
    m_Avatar.InvokeLong(12, 1);
    m_Avatar.Invoke1(nullptr);
    m_Avatar.InvokeLong(14, value);
}

// Has the control's window print itself into an off-screen bitmap that the caller then owns. A
// missing control, an empty client area or a failed allocation gives an empty handle.
kel::BitmapHandle CQVAvatarWnd::RenderFigure()
{
    if (!m_Avatar.HasControl())
        return {};
    // The control draws in its own window inside the site's.
    HWND control = ::GetWindow(m_Avatar.GetSafeHwnd(), GW_CHILD);
    if (control == nullptr)
        control = m_Avatar.GetSafeHwnd();
    RECT rc{};
    if (!::GetClientRect(control, &rc) || rc.right <= 0 || rc.bottom <= 0)
        return {};
    const kel::WindowDC screen;
    kel::MemoryDC memory(screen.Get());
    // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and would give
    // a monochrome picture.
    kel::BitmapHandle picture(CreateCompatibleBitmap(screen.Get(), rc.right, rc.bottom));
    if (!memory || !picture)
        return {};
    {
        // The inner scope ends the selection before the bitmap is handed out, since a bitmap can
        // be selected into only one DC at a time.
        const kel::SelectGuard selection(memory.Get(), picture.Get());
        ::SendMessage(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT | PRF_ERASEBKGND);
    }
    return picture;
}

// Preset -1 only moves the window, and 1 to 12 replace the given width and height with the
// preset's size plus a border on each side. Other values use the size as given, and 0 also lets
// OnSize record later sizes.
void CQVAvatarWnd::SetSizePreset(int x, int y, int preset, int width, int height)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_nPreset = preset;
    if (preset == -1) {
        SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (preset >= 1 && preset <= 12) {
        const kel::AvatarSize size = kel::AvatarPresetSize(preset, s_nBorder);
        width = size.cx + 2 * s_nBorder;
        height = size.cy + 2 * s_nBorder;
    }
    m_nWidth = width;
    m_nHeight = height;
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A width or height of 0 stands for the default figure size. The offsets are stored with their
// sign but sent as magnitudes, and two zeros fill the list up to nine. The fields are updated even
// when there is no control to call.
void CQVAvatarWnd::Show(DISPID dispid, long id, long a, long b, int figureWidth, int figureHeight)
{
    m_nFigureWidth = figureWidth;
    m_nFigureHeight = figureHeight;
    const int w = figureWidth != 0 ? figureWidth : kel::kAvatarFigureWidth;
    const int h = figureHeight != 0 ? figureHeight : kel::kAvatarFigureHeight;
    const kel::AvatarOffset offset = kel::AvatarPictureOffset(w, h);
    m_nOffsetX = offset.x;
    m_nOffsetY = offset.y;
    if (!m_Avatar.HasControl())
        return;
    const long values[9] = {id, a, b, std::abs(offset.x), std::abs(offset.y), w, h, 0, 0};
    m_Avatar.InvokeNine(dispid, values);
}

void CQVAvatarWnd::ShowAvatar(long playerId, long a, long b, int figureWidth, int figureHeight)
{
    Show(23, playerId, a, b, figureWidth, figureHeight);
}

void CQVAvatarWnd::ShowAvatarEx(long id, long a, long b, int figureWidth, int figureHeight)
{
    Show(24, id, a, b, figureWidth, figureHeight);
}

void CQVAvatarWnd::Refresh()
{
    // Uses the picture offset from the last OnSize and the size recorded by Create, SetSizePreset
    // or OnSize.
    if (m_Avatar.HasControl())
        m_Avatar.Invoke18(std::abs(m_nPictureX), std::abs(m_nPictureY), m_nWidth, m_nHeight);
}

void CQVAvatarWnd::Start()
{
    // The flag is set only when a control exists, so a call made too early can be repeated, while
    // later calls do nothing.
    if (m_Avatar.HasControl() && !m_bStarted) {
        m_bStarted = 1;
        m_Avatar.Invoke19();
    }
}

void CQVAvatarWnd::SetValue(long value)
{
    m_Avatar.InvokeLong(14, value);
}

void CQVAvatarWnd::SetBadgeState(int state)
{
    // Kept so that OnSize can place the same badge again after the layout changes.
    m_nBadgeState = state;
    UpdateBadge();
}

long CQVAvatarWnd::Invoke38() { return m_Avatar.Invoke38(); }
void CQVAvatarWnd::Invoke39(long a, long b, long c) { m_Avatar.Invoke39(a, b, c); }
void CQVAvatarWnd::Invoke40(const char* a, const char* b, const char* c) { m_Avatar.Invoke40(a, b, c); }

// Loads the bitmap for the current state and gives it to the control at a position worked out from
// the inner size, the bitmap's own size and the picture offset. State ids without a bitmap clear
// the badge quietly; a bitmap that fails to load clears it with a log entry.
void CQVAvatarWnd::UpdateBadge()
{
    if (!m_Avatar.HasControl())
        return;
    const std::uint32_t id = kel::AvatarBadgeBitmap(static_cast<std::uint32_t>(m_nBadgeState));
    kel::BitmapHandle badge;
    if (id != 0)
        badge.Reset(static_cast<HBITMAP>(
            ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    if (!badge) {
        if (id != 0)
            CLogFile::Log(nullptr, "【CQVAvatarWnd】badge bitmap %u is missing", unsigned(id));
        // The control is told to drop the badge before the old bitmap is released.
        m_Avatar.Invoke10(0, 0, 14, 14, nullptr);
        m_Badge.Reset();
        return;
    }
    BITMAP info{};
    ::GetObject(badge.Get(), sizeof info, &info);
    const kel::AvatarOffset at =
        kel::AvatarBadgePosition(m_nInnerWidth, m_nInnerHeight, info.bmWidth, info.bmHeight, m_nPictureX, m_nPictureY);
    // The member keeps the bitmap alive after this method returns, as the control was given its
    // handle and not a copy made here.
    m_Badge = std::move(badge);
    HBITMAP handle = m_Badge.Get();
    m_Avatar.Invoke10(short(at.x), short(at.y), short(info.bmWidth), short(info.bmHeight), &handle);
}

void CQVAvatarWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Sizes that arrive while Create is still building the windows stop here.
    if (m_Inner.GetSafeHwnd() == nullptr)
        return;
    if (m_nPreset == 0) {
        m_nWidth = cx;
        m_nHeight = cy;
    }
    const int b = s_nBorder;
    // A 64 x 88 frame with a border of 2 gives a 60 x 84 inner window at (2, 2). The picture keeps
    // its fixed size and is shifted behind that opening.
    m_nInnerWidth = cx - 2 * b;
    m_nInnerHeight = cy - 2 * b;
    m_Inner.MoveWindow(b, b, m_nInnerWidth, m_nInnerHeight);
    if (!m_Avatar.HasControl())
        return;
    const kel::AvatarOffset offset = kel::AvatarPictureOffset(m_nInnerWidth, m_nInnerHeight);
    m_nPictureX = offset.x;
    m_nPictureY = offset.y;
    m_Avatar.MoveWindow(offset.x, offset.y, kel::kAvatarPictureWidth, kel::kAvatarPictureHeight);
    UpdateBadge();
}

void CQVAvatarWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // Without a border the rectangle grows by 3 on each side, which puts the two-pixel edge
    // outside the client area, where it is clipped.
    if (s_nBorder < 1)
        ::InflateRect(&rc, 3, 3);
    ::DrawEdge(dc, &rc, EDGE_BUMP, BF_RECT);
    ::EndPaint(m_hWnd, &ps);
}

BEGIN_MESSAGE_MAP(CQVAvatarWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()
