/*
 * Shows a picture from a file in a popup cut to a rounded body with a tail, and takes it away when
 * a timer fires. ShowImage clears the previous picture, loads the new one, lets PlaceImageTip work
 * out the geometry, shapes and shows the window, then starts the animation and the timer. A still
 * picture is painted by OnPaint, an animated one by its own thread. That thread draws into this
 * window, so OnDestroy drops the picture before the window is gone.
 */
#include "windows/win32/ImageTip.h"

#include "windows/ImageTipLayout.h"
#include "graphics/win32/WindowRegion.h"

BEGIN_MESSAGE_MAP(CImageTip, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CImageTip::CImageTip(CWnd* pOwner) : m_pOwner(pOwner)
{
    m_hFill.Reset(::CreateSolidBrush(RGB(0xC0, 0xC0, 0xD0)));
    m_hFrame.Reset(::CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF)));
}

// The window is destroyed here, while the object is still a CImageTip, so that OnDestroy runs with
// its members alive. DropImage then covers a tip that has no window.
CImageTip::~CImageTip()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    DropImage();
}

BOOL CImageTip::Create(CWnd* pOwner)
{
    // A null owner keeps the one given to the constructor.
    if (pOwner != nullptr)
        m_pOwner = pOwner;
    // The class has no background brush, so nothing is erased before OnPaint fills the shape.
    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(0, cls, "ImageTip", WS_POPUP, CRect(0, 0, 0, 0), m_pOwner, 0);
}

void CImageTip::DropImage()
{
    if (m_pImage)
        m_pImage->Destroy();
    m_pImage.reset();
}

bool CImageTip::ShowImage(const char* fileName, POINT anchor)
{
    if (GetSafeHwnd() == nullptr)
        return false;
    Hide();
    DropImage();
    // The picture is held locally until it has loaded, so m_pImage never holds a failed one. After
    // a failure the popup stays hidden and empty, as the old picture is already gone.
    auto image = std::make_unique<CImageEx>(fileName);
    if (!image->IsLoaded())
        return false;
    m_pImage = std::move(image);

    // Without an owner window the anchor is used as a screen point.
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        ::ClientToScreen(m_pOwner->GetSafeHwnd(), &anchor);
    const kel::ImageTipPlace place =
        kel::PlaceImageTip({anchor.x, anchor.y}, int(m_pImage->GetWidth()), int(m_pImage->GetHeight()));
    m_bTailRight = place.tailRight;
    m_bTailTop = place.tailTop;
    m_ptImage = POINT{place.imageAt.x, place.imageAt.y};

    kel::RegionHandle body(::CreateRoundRectRgn(place.body.left, place.body.top, place.body.right + 1,
                                                place.body.bottom + 1, 8, 8));
    const POINT tail[3] = {{place.tail[0].x, place.tail[0].y},
                           {place.tail[1].x, place.tail[1].y},
                           {place.tail[2].x, place.tail[2].y}};
    kel::RegionHandle tailRegion(::CreatePolygonRgn(tail, 3, WINDING));
    // If only the tail region fails, the tip is still shown as a plain rounded body.
    if (body && tailRegion)
        ::CombineRgn(body.Get(), body.Get(), tailRegion.Get(), RGN_OR);
    // CombineRgn needs an existing region as its target, hence the empty one. The copy is made
    // before body is moved away to the window, because OnPaint needs a region of its own to fill
    // and frame.
    m_hRegion.Reset(::CreateRectRgn(0, 0, 0, 0));
    if (body && m_hRegion)
        ::CombineRgn(m_hRegion.Get(), body.Get(), nullptr, RGN_COPY);
    kel::GiveWindowRegion(GetSafeHwnd(), std::move(body), false);

    SetWindowPos(&CWnd::wndTop, place.window.left, place.window.top, place.window.Width(), place.window.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The thread may draw at once, so the window is already shaped, placed and visible.
    m_pImage->InitAnimation(m_hWnd, m_ptImage.x, m_ptImage.y);
    Invalidate(TRUE);
    // Hide has stopped any earlier timer, so each picture gets the full 4000 ms.
    SetTimer(kImageTipHideTimer, kImageTipHideMs, nullptr);
    m_bTimer = true;
    return true;
}

// Only the window and the timer are dealt with here. The picture stays loaded, which is why
// OnTimer and ShowImage call DropImage as well.
void CImageTip::Hide()
{
    m_bTailRight = false;
    m_bTailTop = false;
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_bTimer) {
        KillTimer(kImageTipHideTimer);
        m_bTimer = false;
    }
    ShowWindow(SW_HIDE);
}

void CImageTip::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Without a region copy the whole client rectangle is filled and no frame is drawn.
    if (m_hRegion) {
        ::FillRgn(dc.GetSafeHdc(), m_hRegion.Get(), m_hFill.Get());
        ::FrameRgn(dc.GetSafeHdc(), m_hRegion.Get(), m_hFrame.Get(), 2, 2);
    } else {
        ::FillRect(dc.GetSafeHdc(), &rc, m_hFill.Get());
    }
    // An animated picture draws itself from its thread.
    if (m_pImage && !m_pImage->IsAnimating())
        m_pImage->DrawAt(dc.GetSafeHdc(), m_ptImage.x, m_ptImage.y);
}

void CImageTip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kImageTipHideTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    Hide();
    DropImage();
}

void CImageTip::OnDestroy()
{
    DropImage();
    CWnd::OnDestroy();
}
