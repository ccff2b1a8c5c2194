/*
 * Runs a two-entry menu drawn by hand. Mouse moves set hover flags and invalidate the changed
 * entry, which OnPaint then draws underlined and in white; a press and release on one entry
 * reaches Choose, which goes through the shared item hooks and hides the window. Create comes
 * first, since it makes the region and fonts that OnPaint uses. One entry index links the label,
 * both flags, the rectangle and the shop path.
 */
#include "windows/win32/GiftPropPopup.h"

#include "windows/GiftPropMenu.h"
#include "windows/win32/ItemHooks.h"
#include "base/win32/RectConvert.h"
#include "ui/win32/LayeredWindow.h"
#include "graphics/win32/WindowRegion.h"

namespace {

constexpr COLORREF kFrameColor = RGB(0x1D, 0x51, 0x69);
constexpr COLORREF kFillColor = RGB(0x05, 0x30, 0x43);
constexpr COLORREF kGiftPropTextColor = RGB(0x08, 0xDD, 0xFF);
constexpr COLORREF kHoverColor = RGB(0xFF, 0xFF, 0xFF);
// Indexed by entry in a loop up to kel::kGiftPropEntries, so this array and the hover and pressed
// flags must hold at least that many elements.
const char* const kEntryTexts[2] = {"赠送礼物", "整蛊道具"};

HFONT SongFont(bool underline)
{
    return ::CreateFontA(12, 0, 0, 0, 400, FALSE, underline ? TRUE : FALSE, FALSE, GB2312_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                         "宋体");
}

RECT EntryRect(int entry)
{
    return kel::ToWinRect(kel::GiftPropEntry(entry));
}

} // namespace

BEGIN_MESSAGE_MAP(CGiftPropPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CGiftPropPopup::~CGiftPropPopup()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// The window starts without WS_VISIBLE, so the opacity, region and fonts are in place before it is
// first shown.
BOOL CGiftPropPopup::Create(CWnd* pOwner, int x, int y, int width, int height)
{
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    // No system menu, as the seat bubbles: a managed popup's hide would hold
    // the thread on a display without a window manager.
    if (!CreateEx(0, cls, "", WS_POPUP, CRect(x, y, x + width, y + height), pOwner, 0))
        return FALSE;
    SetTransparency(70);
    m_hRegion.Reset(::CreateRoundRectRgn(x, y, width, height, 3, 3));
    // A second region of the same shape: this one is moved away to the window, while OnPaint still
    // needs a handle of its own to fill and frame.
    kel::RegionHandle shape(::CreateRoundRectRgn(x, y, width, height, 3, 3));
    kel::GiveWindowRegion(m_hWnd, std::move(shape), false);
    m_Font.Reset(SongFont(false));
    m_UnderlineFont.Reset(SongFont(true));
    return TRUE;
}

void CGiftPropPopup::SetTransparency(int percent)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Windows accepts layered attributes only on a window with WS_EX_LAYERED, so the style is
    // added first.
    ModifyStyleEx(0, WS_EX_LAYERED);
    kel::SetLayeredAttributes(m_hWnd, 0, kel::AlphaOfPercent(percent), LWA_ALPHA);
}

BOOL CGiftPropPopup::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, because OnPaint fills the region itself and a separate
    // erase would flicker.
    return TRUE;
}

void CGiftPropPopup::OnPaint()
{
    CPaintDC paint(this);
    HDC dc = paint.GetSafeHdc();
    kel::BrushHandle fill(::CreateSolidBrush(kFillColor));
    kel::BrushHandle frame(::CreateSolidBrush(kFrameColor));
    if (m_hRegion) {
        ::FillRgn(dc, m_hRegion.Get(), fill.Get());
        ::FrameRgn(dc, m_hRegion.Get(), frame.Get(), 1, 1);
    }
    ::SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < kel::kGiftPropEntries; ++i) {
        kel::SelectGuard font(dc, m_bHover[i] ? m_UnderlineFont.Get() : m_Font.Get());
        ::SetTextColor(dc, m_bHover[i] ? kHoverColor : kGiftPropTextColor);
        RECT rc = EntryRect(i);
        ::DrawTextA(dc, kEntryTexts[i], -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void CGiftPropPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    const int under = kel::GiftPropEntryAt(point.x, point.y);
    // One change per message: the entry now under the pointer, else one
    // that the pointer left.
    for (int i = 0; i < kel::kGiftPropEntries; ++i) {
        // Moving from entry 0 to 1 clears flag 0 in this message and sets flag 1 in the next;
        // moving from 1 to 0 sets flag 0 first and clears flag 1 afterwards.
        if (i == under && !m_bHover[i]) {
            m_bHover[i] = true;
            RECT rc = EntryRect(i);
            InvalidateRect(&rc, TRUE);
            break;
        }
        if (i != under && m_bHover[i]) {
            m_bHover[i] = false;
            RECT rc = EntryRect(i);
            InvalidateRect(&rc, TRUE);
            break;
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CGiftPropPopup::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int entry = kel::GiftPropEntryAt(point.x, point.y);
    if (entry >= 0)
        m_bPressed[entry] = true;
    CWnd::OnLButtonDown(nFlags, point);
}

void CGiftPropPopup::OnLButtonUp(UINT nFlags, CPoint point)
{
    const int entry = kel::GiftPropEntryAt(point.x, point.y);
    if (entry >= 0 && m_bPressed[entry]) {
        m_bPressed[entry] = false;
        Choose(entry);
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CGiftPropPopup::Choose(int entry)
{
    kel::ItemHooks& hooks = kel::ItemWindowHooks();
    // A true result from the prompt keeps the shop closed; the menu is hidden either way.
    if (!kel::PromptSpectatorShopInGame(hooks) && hooks.openShop)
        hooks.openShop(kel::GiftPropShopPath(entry));
    ShowWindow(SW_HIDE);
}
