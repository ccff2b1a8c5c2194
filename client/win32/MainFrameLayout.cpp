// The main frame's own parts of painting and layout: the visible children
// clipped out of the table's painting, the window's outline from the
// theme's frame bitmap, the places of the frame's windows and the caption
// band that drags the window.
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/FrameButtons.h"
#include "client/win32/FrameItems.h"

#include "base/win32/RectConvert.h"
#include "client/win32/FrameChat.h"
#include "client/win32/FrameUpgrade.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/QVSoundObject.h"
#include "graphics/win32/ThemeResource.h"
#include "graphics/win32/WindowRegion.h"
#include "platform/log/LogFile.h"
#include "table/CommandButtons.h"
#include "table/FrameRules.h"
#include "table/TablePlay.h"
#include "ui/win32/HelpWnd.h"
#include "ui/win32/ToolTipObj.h"
#include "windows/win32/FanHelperWnd.h"
#include "windows/win32/HandEndWindow.h"
#include "windows/win32/HandEndWindowSet.h"
#include "windows/win32/ItemDlgMopai.h"
#include "windows/win32/ItemDlgYesno.h"
#include "windows/win32/PlayFlashDlg.h"
#include "windows/win32/ThemeSoundWnd.h"

#include <cstdio>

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
    // A frame picture taller than the window: its outline also covers the
    // window's top, where the picture's lower part would leave it open.
    BITMAP picture{};
    if (::GetObject(frame, sizeof picture, &picture) != 0 && picture.bmHeight > height)
        kel::RaiseWindowRegionCopy(GetSafeHwnd(), picture.bmHeight - height);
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

// A window of the frame that exists takes its theme rectangle (client
// coordinates of the frame).
void MoveToRect(CWnd* wnd, HWND frame, const kel::QVRect& r)
{
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr || r.Width() <= 0 || r.Height() <= 0)
        return;
    HandEndWindow::PlaceOnOwner(*wnd, frame, POINT{r.left, r.top}, r.Width(), r.Height());
}

kel::QVPoint Corner(const kel::QVRect& r)
{
    return kel::QVPoint{r.left, r.top};
}

}  // namespace

void CMainFrame::ApplyLayout(const kel::ThemeLayout& layout)
{
    const HWND frame = GetSafeHwnd();
    auto* handEnd = dynamic_cast<CHandEndWindowSet*>(m_pHandEnd->ShownWindows());
    auto made = [handEnd](CHandEndWindowSet::Popup which) {
        return handEnd != nullptr ? handEnd->Made(which) : nullptr;
    };
    m_pChat->Place(layout);
    m_pButtons->Place(layout);
    MoveToRect(made(CHandEndWindowSet::Popup::Award), frame, layout.award.rcWnd);
    MoveToRect(made(CHandEndWindowSet::Popup::MultipleScore), frame, layout.multipleScore.rcWnd);
    if (m_pTable != nullptr) {
        TablePoint points[kShowGroupPoints];
        for (std::int32_t i = 0; i < kShowGroupPoints; ++i)
            points[i] = TablePoint{layout.ptShowGroup[i].x, layout.ptShowGroup[i].y};
        m_pTable->Play().PlaceClaimGroups(points);
    }
    MoveKeepingSize(made(CHandEndWindowSet::Popup::Result), frame, layout.resultWnd.ptResultWnd);
    MoveKeepingSize(m_pHelpWnd.get(), frame, layout.helpWnd.ptWnd);
    MoveKeepingSize(m_pThemeSoundWnd.get(), frame, layout.themeSoundWnd.ptWnd);
    // A score sheet that stepped in for the result window stands in the
    // result window's place; otherwise in its own.
    const kel::QVRect& score = layout.scoreWnd.rcWnd;
    const kel::QVPoint scoreAt = m_bResultHiddenByScore ? layout.resultWnd.ptResultWnd : Corner(score);
    MoveToRect(made(CHandEndWindowSet::Popup::Score), frame,
               kel::QVRect{scoreAt.x, scoreAt.y, scoreAt.x + score.Width(), scoreAt.y + score.Height()});
    MoveToRect(GetGameBaseWindow(GameBaseWindow::FanHelper), frame, layout.m_SFanHelperPosInfo.rcWnd);
    MoveToRect(m_pItems->Yesno(), frame, layout.m_SItemDlgYesnoPosInfo.rcWnd);
    MoveToRect(m_pItems->Mopai(), frame, layout.m_SItemDlgMopaiPosInfo.rcWnd);
    m_pItems->SetUpLayer(layout.rcItemWnd);
}

void CMainFrame::LayoutPopups()
{
    CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr;
    if (theme == nullptr)
        return;
    // The command buttons take their strips again, with their states.
    m_pButtons->Reskin(*theme);
    if (CHandEndWindows* handEnd = m_pHandEnd->ShownWindows())
        handEnd->RefreshLook();
    if (m_pHelpWnd && m_pHelpWnd->GetSafeHwnd() != nullptr)
        m_pHelpWnd->Refresh(*theme);
    if (auto* fan = dynamic_cast<CFanHelperWnd*>(GetGameBaseWindow(GameBaseWindow::FanHelper)))
        fan->Refresh();
    auto* flash = dynamic_cast<CPlayFlashDlg*>(GetGameBaseWindow(GameBaseWindow::PlayFlash));
    if (flash != nullptr && flash->GetSafeHwnd() != nullptr)
        flash->UpdateSkin();
    auto* sound = dynamic_cast<CThemeSoundWnd*>(m_pThemeSoundWnd.get());
    if (sound != nullptr && sound->GetSafeHwnd() != nullptr)
        sound->UpdateSkin();
    ReskinFrameUpgrade(GetGameBaseWindow(GameBaseWindow::Upgrade));
    m_pItems->RefreshDialogs();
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

const kel::ThemeLayout* CMainFrame::TipLayout() const
{
    return m_pTable != nullptr && m_pTable->Theme() != nullptr ? &m_pTable->Theme()->Layout() : nullptr;
}
