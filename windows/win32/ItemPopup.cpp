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
    DrawBackground(m_Back.Dc(), *m_Host.theme, m_szBackground);
    DrawParts(m_Back.Dc());
    ShowBuffer(*this);
}

LRESULT CItemPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        if (!BaseCreated(CWnd::WindowProc(message, wParam, lParam), m_szCreateLog))
            return -1;
        if (!ShapeAndBuffer(*this, m_Host.theme, m_szBackground, kBorderBand, m_Back, m_szName))
            return -1;
        const std::string face = HandEndPaint::ResText(kFontFaceString, "SimSun");
        m_Font.Reset(::CreateFontA(22, 0, 0, 0, 300, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str()));
        return CreateParts() ? 0 : -1;
    }
    case WM_TIMER:
        if (wParam != kTimerCountdown)
            break;
        if (m_nSeconds > 0)
            --m_nSeconds;
        if (m_nSeconds < 1) {
            HidePopup();
            OnCountdownEnd();
        } else {
            Redraw();
        }
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            OnButton(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_NCHITTEST:
        // Dragged by any point that is not a button.
        return HTCAPTION;
    case WM_PAINT:
        PaintFromBuffer(GetSafeHwnd(), m_Back, [this](HDC dc) { ClipChildren(dc); });
        return 0;
    case WM_DESTROY:
        KillTimer(kTimerCountdown);
        m_Back.Free();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
