// The main frame's own parts of painting and layout: the visible children
// clipped out of the table's painting, the window's outline from the
// theme's frame bitmap, and the caption band that drags the window.
#include "client/win32/MainFrame.h"

#include "table/FrameRules.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/ThemeResource.h"

namespace {

constexpr int kRegionBand = 20;
constexpr COLORREF kRegionKey = RGB(255, 0, 255);
constexpr std::int32_t kDefaultCaptionHeight = 24;

}  // namespace

void CMainFrame::ExcludeChildren(HDC hDC)
{
    // Every visible child paints itself: the table must not paint over it.
    for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        RECT r;
        ::GetWindowRect(child, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ::MapWindowPoints(nullptr, GetSafeHwnd(), corners, 2);
        ::ExcludeClipRect(hDC, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
}

void CMainFrame::ApplyWindowRegion()
{
    CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr;
    HBITMAP frame = theme != nullptr ? theme->GetBitmap("mainback.bmp") : nullptr;
    if (frame == nullptr)
        return;
    int width = CKelmoraApp::kFrameWidth;
    int height = CKelmoraApp::kFrameHeight;
    KelmoraApp()->GetFrameSize(width, height);
    if (width == m_SizeRegion.cx && height == m_SizeRegion.cy)
        return;
    if (!theme->SetWindowRgnFromBitmap(GetSafeHwnd(), frame, kRegionBand, kRegionKey))
        return;
    m_SizeRegion = SIZE{width, height};
    if (m_pTable != nullptr)
        m_pTable->View().MarkDirty(0x80000000u);
    Invalidate(FALSE);
}

LRESULT CMainFrame::OnNcHitTest(CPoint point)
{
    POINT p{point.x, point.y};
    ::ScreenToClient(GetSafeHwnd(), &p);
    std::int32_t caption = kDefaultCaptionHeight;
    if (CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr) {
        const std::int32_t bottom = theme->Layout().rcCaption.bottom;
        if (bottom > 0)
            caption = bottom;
    }
    const std::int32_t hit = CaptionHitTest(p.x, p.y, caption);
    if (hit == HTCLIENT)
        return static_cast<LRESULT>(::DefWindowProc(GetSafeHwnd(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)));
    return hit;
}
