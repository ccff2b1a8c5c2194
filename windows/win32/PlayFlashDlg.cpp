/*
 * Shows a themed window that plays a Flash movie and can be hidden or dragged. OnCreate takes the
 * window's size and shape from the theme picture, copies the picture into a memory bitmap and
 * creates the buttons and the player. PlayStudy then loads the movie, centres the window and shows
 * it, so the window must be created first. Painting copies from the memory bitmap until OnDestroy
 * releases it.
 */
#include "windows/win32/PlayFlashDlg.h"

#include "graphics/win32/GdiBlit.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"

namespace {

constexpr const char* kPlayFlashBackground = "StudyBk.bmp";
constexpr const char* kHideStrip = "Exit.bmp";
constexpr const char* kStudyStrip = "UpgradeBtn0.bmp";
constexpr COLORREF kPlayFlashKey = RGB(0xFF, 0x00, 0xFF);
constexpr int kPlayFlashRegionBand = 20;
const CRect kPlayerRect(16, 35, 820, 638);

} // namespace

BEGIN_MESSAGE_MAP(CPlayFlashDlg, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
    ON_BN_CLICKED(kPlayFlashHideButtonId, OnHideButton)
    ON_BN_CLICKED(kPlayFlashStudyButtonId, OnStudyButton)
END_MESSAGE_MAP()

CPlayFlashDlg::CPlayFlashDlg(CThemeResource& theme) : m_pTheme(&theme)
{
}

int CPlayFlashDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        CLogFile::Log(nullptr, "CPlayFlashDlg::OnCreate】call CWnd::OnCreate() failed");
        return -1;
    }
    HBITMAP background = m_pTheme->GetBitmap(kPlayFlashBackground);
    const SIZE size = GetBitmapDimension(background);
    // At least 1 by 1, since a zero size would not give a usable colour bitmap for the buffer
    // below.
    m_Size = CSize(std::max<LONG>(1, size.cx), std::max<LONG>(1, size.cy));
    if (background != nullptr)
        m_pTheme->SetWindowRgnFromBitmap(m_hWnd, background, kPlayFlashRegionBand, kPlayFlashKey);

    const kel::WindowDC screen;
    // The bitmap is made compatible with the screen, because a fresh memory DC holds a monochrome
    // bitmap and would yield a monochrome buffer. Returning -1 makes the window creation fail.
    if (!m_MemDC.Open(screen.Get()) ||
        !m_MemDC.Hold(kel::BitmapHandle(::CreateCompatibleBitmap(screen.Get(), m_Size.cx, m_Size.cy))))
        return -1;
    if (background != nullptr) {
        kel::MemoryDC src(m_MemDC.Get());
        kel::SelectGuard sel(src.Get(), background);
        ::BitBlt(m_MemDC.Get(), 0, 0, m_Size.cx, m_Size.cy, src.Get(), 0, 0, SRCCOPY);
    }

    // The 1 by 1 rectangles are placeholders; UpdateSkin gives the buttons their pictures and
    // places.
    m_BtnHide.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 1, 1), this, kPlayFlashHideButtonId);
    m_BtnStudy.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 1, 1), this, kPlayFlashStudyButtonId);
    // This has to follow both Create calls, because UpdateSkin skips a button without a window.
    UpdateSkin();
    // The player stays hidden until a lesson plays; without it the window
    // still shows its picture.
    if (!m_ctrlFlash.Create("", WS_CHILD, kPlayerRect, this, kPlayFlashCtrlId))
        CLogFile::Log(nullptr, "[CPlayFlashDlg] the animation player control could not be created");
    return 0;
}

void CPlayFlashDlg::UpdateSkin()
{
    if (m_BtnHide.GetSafeHwnd() != nullptr)
        m_BtnHide.SetSkin(m_pTheme->GetBitmap(kHideStrip), 4, -1, 0);
    if (m_BtnStudy.GetSafeHwnd() != nullptr)
        m_BtnStudy.SetSkin(m_pTheme->GetBitmap(kStudyStrip), 4, -1, 0);
    // Both sit at the top right of the picture, the hide button outermost.
    CRect hide, study;
    if (m_BtnHide.GetSafeHwnd() != nullptr && m_BtnStudy.GetSafeHwnd() != nullptr) {
        // The widths are read after SetSkin, since the positions below depend on the size each
        // button has by then.
        m_BtnHide.GetClientRect(&hide);
        m_BtnStudy.GetClientRect(&study);
        // With a picture 800 wide, a hide button of 30 and a study button of 60, hide starts at
        // 800 - 30 - 12 = 758 and study at 800 - 30 - 60 - 20 = 690, which leaves 8 pixels between
        // them.
        m_BtnHide.SetWindowPos(nullptr, m_Size.cx - hide.Width() - 12, 4, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_BtnStudy.SetWindowPos(nullptr, m_Size.cx - hide.Width() - study.Width() - 20, 4, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CPlayFlashDlg::PlayStudy()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const std::string movie = QVExeFolder() + "\\default\\study.swf";
    m_ctrlFlash.SetMovie(movie.c_str());
    m_ctrlFlash.Play();
    // The size is set before centring, because CenterWindow works from the current size.
    SetWindowPos(nullptr, 0, 0, m_Size.cx, m_Size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    ShowWindow(SW_SHOW);
    if (m_ctrlFlash.GetSafeHwnd() != nullptr)
        m_ctrlFlash.ShowWindow(SW_SHOW);
}

void CPlayFlashDlg::OnPaint()
{
    CPaintDC dc(this);
    // The buttons and the player paint themselves.
    CRect rc;
    for (CWnd* child : {static_cast<CWnd*>(&m_BtnHide), static_cast<CWnd*>(&m_BtnStudy)}) {
        // A hidden button is not cut out, so the picture is painted where it would be.
        if (child->GetSafeHwnd() == nullptr || !child->IsWindowVisible())
            continue;
        child->GetWindowRect(&rc);
        // GetWindowRect gives screen coordinates, while the clip region of the paint DC is in
        // client coordinates.
        ScreenToClient(&rc);
        ::ExcludeClipRect(dc.GetSafeHdc(), rc.left, rc.top, rc.right, rc.bottom);
    }
    ::BitBlt(dc.GetSafeHdc(), 0, 0, m_Size.cx, m_Size.cy, m_MemDC.Get(), 0, 0, SRCCOPY);
}

BOOL CPlayFlashDlg::OnEraseBkgnd(CDC*)
{
    // OnPaint copies the whole picture, so erasing first would only cause flicker.
    return TRUE;
}

void CPlayFlashDlg::OnLButtonDown(UINT, CPoint point)
{
    // Reporting the press as one on the caption makes Windows run its own move loop, which gives
    // this captionless window its dragging.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CPlayFlashDlg::OnHideButton()
{
    // The window is hidden, not destroyed, so PlayStudy can show it again.
    ShowWindow(SW_HIDE);
}

void CPlayFlashDlg::OnStudyButton()
{
}

void CPlayFlashDlg::OnDestroy()
{
    m_MemDC.Close();
    CWnd::OnDestroy();
}
