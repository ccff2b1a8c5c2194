// The main frame's own parts of painting and layout: the visible children
// clipped out of the table's painting, the window's outline from the
// theme's frame bitmap, the places of the frame's windows, and the caption
// band that drags the window.
#include "client/win32/MainFrame.h"

#include "table/FrameRules.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/TableWindow.h"
#include "base/win32/RectConvert.h"
#include "graphics/win32/QVSoundObject.h"
#include "graphics/win32/ThemeResource.h"
#include "ui/win32/HelpWnd.h"
#include "windows/win32/HandEndWindow.h"
#include "windows/win32/ItemDlgMopai.h"
#include "windows/win32/ItemDlgYesno.h"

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
    CRect now;
    GetWindowRect(&now);
    if (now.Width() != width || now.Height() != height) {
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        CenterWindow();
    }
    if (!theme->SetWindowRgnFromBitmap(GetSafeHwnd(), frame, kRegionBand, kRegionKey))
        return;
    // A first layout, or a change between the narrow and the wide frame,
    // gives the popups the look of the new width.
    const bool wideChanged = m_SizeRegion.cx == 0 || CThemeResource::IsWide(width) != CThemeResource::IsWide(m_SizeRegion.cx);
    m_SizeRegion = SIZE{width, height};
    if (wideChanged)
        LayoutPopups();
    ApplyLayout(theme->Layout());
    if (m_pTable != nullptr)
        m_pTable->View().MarkDirty(0x80000000u);
    Invalidate(FALSE);
    UpdateWindow();
}

namespace {

// A window of the frame that exists goes to its theme place (client
// coordinates of the frame), keeping its size.
void MoveKeepingSize(CWnd* wnd, HWND frame, const kel::QVPoint& at)
{
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr)
        return;
    CRect r;
    wnd->GetWindowRect(&r);
    HandEndWindow::PlaceOnOwner(*wnd, frame, POINT{at.x, at.y}, r.Width(), r.Height());
}

kel::QVPoint Corner(const kel::QVRect& r)
{
    return kel::QVPoint{r.left, r.top};
}

}  // namespace

void CMainFrame::ApplyLayout(const kel::ThemeLayout& layout)
{
    const HWND frame = GetSafeHwnd();
    if (m_chat.GetSafeHwnd() != nullptr) {
        const RECT chat = kel::ToWinRect(layout.rcChatDlg);
        m_chat.MoveWindow(&chat, FALSE);
    }
    for (std::int32_t i = 0; i < kel::kCommandButtonCount; ++i) {
        if (m_Buttons[i].GetSafeHwnd() != nullptr)
            m_Buttons[i].SetWindowPos(nullptr, layout.rcMainButton[i].left, layout.rcMainButton[i].top, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    MoveKeepingSize(GetGameBaseWindow(GameBaseWindow::Result), frame, layout.resultWnd.ptResultWnd);
    MoveKeepingSize(m_pHelpWnd.get(), frame, layout.helpWnd.ptWnd);
    MoveKeepingSize(m_pThemeSoundWnd.get(), frame, layout.themeSoundWnd.ptWnd);
    MoveKeepingSize(GetGameBaseWindow(GameBaseWindow::Score), frame, Corner(layout.scoreWnd.rcWnd));
    MoveKeepingSize(GetGameBaseWindow(GameBaseWindow::FanHelper), frame, Corner(layout.m_SFanHelperPosInfo.rcWnd));
    MoveKeepingSize(m_pItemYesno.get(), frame, Corner(layout.m_SItemDlgYesnoPosInfo.rcWnd));
    MoveKeepingSize(m_pItemMopai.get(), frame, Corner(layout.m_SItemDlgMopaiPosInfo.rcWnd));
}

void CMainFrame::LayoutPopups()
{
    CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr;
    if (theme == nullptr)
        return;
    // The command buttons take their strips again, with their states.
    for (std::int32_t i = 0; i < kel::kCommandButtonCount; ++i) {
        if (m_Buttons[i].GetSafeHwnd() != nullptr)
            SkinCommandButton(i, *theme);
    }
    if (m_pHandEndWindows != nullptr)
        RefreshHandEndLook();
    if (m_pHelpWnd && m_pHelpWnd->GetSafeHwnd() != nullptr)
        m_pHelpWnd->Refresh(*theme);
    UpdateWindow();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // The table's canvas has the frame's fixed size: a new size only needs
    // it drawn again.
    if (m_pTable != nullptr)
        m_pTable->View().MarkDirty(0x80000000u);
    if (cx <= 0 || cy <= 0)
        return;
    IQVSoundObject* sound = KelmoraApp()->SoundObject();
    CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr;
    if (sound == nullptr || theme == nullptr || theme->Layout().ptSoundCtrl.x < 0)
        return;
    POINT at{theme->Layout().ptSoundCtrl.x, theme->Layout().ptSoundCtrl.y};
    ::ClientToScreen(GetSafeHwnd(), &at);
    sound->MoveTo(1, at, 0);
}

int CMainFrame::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    ApplyWindowRegion();
    return CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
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
