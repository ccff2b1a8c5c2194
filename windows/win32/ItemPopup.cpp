/*
 * Base of the item popups: a shaped window painted from a back buffer, with a countdown in
 * seconds. Creation builds the shape, buffer and font and then calls CreateParts of the derived
 * class. ShowAt places the window and starts the timer, Redraw composes background and parts in
 * m_Back, and OnPaint copies the buffer out. When the time is up the window hides and
 * OnCountdownEnd decides what follows.
 */
#include "windows/win32/ItemPopup.h"

#include <string>

#include "graphics/win32/ThemeResource.h"
#include "base/win32/RectConvert.h"
#include "windows/win32/HandEndWindow.h"

using namespace HandEndWindow;

namespace {

constexpr std::int32_t kBorderBand = 20;
constexpr UINT kFontFaceString = 13232;

}  // namespace

const COLORREF CItemPopup::kNumberColor = RGB(0x4F, 0xB6, 0x4F);

CItemPopup::~CItemPopup()
{
    DestroyIfCreated(*this);
}

BOOL CItemPopup::CreateHidden()
{
    return CreateHiddenPopup(*this, m_szName, m_Host.frame);
}

void CItemPopup::HidePopup()
{
    if (GetSafeHwnd() == nullptr)
        return;
    KillTimer(kTimerCountdown);
    ShowWindow(SW_HIDE);
}

CRect CItemPopup::ButtonRect(const kel::QVRect& rc) const
{
    return CRect(kel::ToWinRect(rc));
}

void CItemPopup::ShowAt(const kel::QVRect& rcWnd, std::int32_t seconds)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_nSeconds = seconds;
    PlaceOnOwner(*this, m_Host.frame, POINT{rcWnd.left, rcWnd.top}, rcWnd.Width(), rcWnd.Height());
    ShowWindow(SW_SHOWNA);
    Redraw();
    // Needed when a window that is still counting is shown again with -1, since no new timer would
    // then replace the old one.
    KillTimer(kTimerCountdown);
    if (seconds != -1)
        SetTimer(kTimerCountdown, 1000, nullptr);
}

void CItemPopup::DrawNumber(HDC dc, std::int32_t value, const kel::QVPoint& at, COLORREF colour)
{
    HandEndPaint::DrawTextAt(dc, at.x, at.y, std::to_string(value), colour, m_Font.Get());
}

void CItemPopup::Redraw()
{
    if (GetSafeHwnd() == nullptr || !m_Back.IsReady() || m_Host.theme == nullptr)
        return;
    // The background goes first and covers the numbers of the previous drawing.
    DrawBackground(m_Back.Dc(), *m_Host.theme, m_szBackground);
    DrawParts(m_Back.Dc());
    ShowBuffer(*this);
}

BEGIN_MESSAGE_MAP(CItemPopup, CWnd)
    ON_MESSAGE(WM_CREATE, OnCreateMessage)
    ON_WM_TIMER()
    ON_CONTROL_RANGE(BN_CLICKED, 0, 0xFFFF, OnButton)
    ON_WM_NCHITTEST()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT CItemPopup::OnCreateMessage(WPARAM, LPARAM)
{
    // A result of -1 from this message makes the window's creation fail. CreateParts comes last
    // because parts may call Redraw, which needs the buffer.
    if (!BaseCreated(Default(), m_szCreateLog))
        return -1;
    if (!ShapeAndBuffer(*this, m_Host.theme, m_szBackground, kBorderBand, m_Back, m_szName))
        return -1;
    const std::string face = HandEndPaint::ResText(kFontFaceString, "SimSun");
    m_Font.Reset(::CreateFontA(22, 0, 0, 0, 300, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str()));
    return CreateParts() ? 0 : -1;
}

void CItemPopup::OnTimer(UINT_PTR id)
{
    if (id != kTimerCountdown) {
        CWnd::OnTimer(id);
        return;
    }
    // With 3 seconds the ticks show 2 and 1, and the third one ends the countdown. A start value
    // of 0 is not lowered further and ends at the first tick.
    if (m_nSeconds > 0)
        --m_nSeconds;
    if (m_nSeconds < 1) {
        // Hiding stops the timer before the derived class is told, so OnCountdownEnd runs once per
        // countdown.
        HidePopup();
        OnCountdownEnd();
    } else {
        Redraw();
    }
}

LRESULT CItemPopup::OnNcHitTest(CPoint)
{
    // Reporting the caption lets the user drag the window by its surface; the buttons are windows
    // of their own and still get their clicks.
    return HTCAPTION;
}

void CItemPopup::OnPaint()
{
    // ClipChildren takes the buttons out of the DC, so copying the buffer does not paint over
    // them.
    PaintFromBuffer(GetSafeHwnd(), m_Back, [this](HDC dc) { ClipChildren(dc); });
}

void CItemPopup::OnDestroy()
{
    KillTimer(kTimerCountdown);
    m_Back.Free();
    CWnd::OnDestroy();
}
