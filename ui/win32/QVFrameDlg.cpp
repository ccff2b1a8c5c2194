/*
 * Replaces a dialog's system frame with one composed from skin pictures. The loaders all end in
 * TakeFrameImages, which swaps in a complete set and makes Windows recompute the frame. While a
 * set is held, the non-client handlers use its sizes for the client area, the hit test and
 * DrawFrame; without one they fall back to CDialog. The hit test also keeps the close box's hover
 * state, and the button handlers its pressed state, which DrawFrame shows.
 */
#include "ui/win32/QVFrameDlg.h"

#include "ui/win32/QVRoundButton.h"

#include "base/win32/GdiHandles.h"
#include "base/win32/RectConvert.h"
#include "graphics/BlitPlan.h"
#include "graphics/win32/GdiBlit.h"
#include "graphics/win32/GifDecoder.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/WindowRegion.h"
#include "ui/win32/QVBitmap.h"
#include "ui/win32/SkinButton.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CQVFrameDlg, CDialog)
    ON_WM_NCCALCSIZE()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_SIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVFrameDlg::CQVFrameDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

// The window is destroyed here, while the members and this class's message map still exist, so
// that OnDestroy can run.
CQVFrameDlg::~CQVFrameDlg()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CQVFrameDlg::SetFrameImages(const HBITMAP images[kel::kFrameParts])
{
    // All handles are checked before any is taken, so on FALSE the caller still owns every one of
    // them.
    for (int i = 0; i < kel::kFrameParts; ++i)
        if (images[i] == nullptr)
            return FALSE;
    FrameBitmaps taken;
    for (int i = 0; i < kel::kFrameParts; ++i)
        taken[i].Reset(images[i]);
    return TakeFrameImages(taken);
}

// A missing picture is found before the old set is freed, so a failed load leaves the current
// frame in place. The loaders rely on this check and do not test each picture themselves; those
// they did load go with their local array.
BOOL CQVFrameDlg::TakeFrameImages(FrameBitmaps& images)
{
    for (const kel::BitmapHandle& b : images)
        if (!b)
            return FALSE;
    FreeFrameBitmaps();
    for (int i = 0; i < kel::kFrameParts; ++i) {
        m_Images[i] = std::move(images[i]);
        GetBitmapSize(m_Images[i].Get(), &m_Sizes.w[static_cast<std::size_t>(i)],
                      &m_Sizes.h[static_cast<std::size_t>(i)]);
    }
    // SWP_FRAMECHANGED sends WM_NCCALCSIZE, without which the client area would keep the margins
    // of the old pictures.
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL CQVFrameDlg::LoadFrameImages(HMODULE module, UINT baseId, const char* typeName)
{
    FrameBitmaps images;
    for (int i = 0; i < kel::kFrameParts; ++i)
        images[i].Reset(LoadGifData(module, MAKEINTRESOURCEA(baseId + static_cast<UINT>(i)), typeName, 0));
    return TakeFrameImages(images);
}

BOOL CQVFrameDlg::LoadFrameBitmaps(HMODULE module, UINT firstId)
{
    FrameBitmaps images;
    for (int i = 0; i < kel::kFrameParts; ++i)
        images[i].Reset(::LoadBitmapA(module, MAKEINTRESOURCEA(firstId + static_cast<UINT>(i))));
    return TakeFrameImages(images);
}

void CQVFrameDlg::FreeFrameBitmaps()
{
    for (kel::BitmapHandle& b : m_Images)
        b.Reset();
    // The sizes go together with the pictures, so no layout is computed from pictures that are
    // gone.
    m_Sizes = kel::FrameSizes();
}

void CQVFrameDlg::SetRoundCorners(int cx, int cy)
{
    // Either value below 1 turns rounding off, and the window becomes a plain rectangle again.
    // Before the window exists the values are only stored, for OnSize to apply.
    m_bRound = cx >= 1 && cy >= 1;
    m_nRoundW = cx;
    m_nRoundH = cy;
    if (GetSafeHwnd() == nullptr)
        return;
    if (!m_bRound) {
        SetWindowRgn(nullptr, TRUE);
        return;
    }
    CRect r;
    GetWindowRect(&r);
    // The region leaves out its right and bottom edges, hence the + 1: a window 200 wide passes
    // 201.
    kel::GiveWindowRegion(GetSafeHwnd(), kel::RegionHandle(::CreateRoundRectRgn(0, 0, r.Width() + 1, r.Height() + 1, cx, cy)),
                          true);
}

void CQVFrameDlg::SetCaptionFont(CFont* font, COLORREF colour)
{
    m_pCaptionFont = font;
    m_crCaption = colour;
}

BOOL CQVFrameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The system's border and menu would compete with the painted frame. SWP_FRAMECHANGED makes
    // the new style take effect at once.
    ModifyStyle(WS_SYSMENU | WS_BORDER, 0, SWP_FRAMECHANGED);
    return TRUE;
}

void CQVFrameDlg::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!HasImages()) {
        CDialog::OnNcCalcSize(bCalcValidRects, lpncsp);
        return;
    }
    RECT& r = lpncsp->rgrc[0];
    const kel::QVRect inner = kel::FrameClientRect(m_Sizes, r.right - r.left, r.bottom - r.top);
    // rgrc[0] comes in as the window rectangle and must go out as the client rectangle, both in
    // the same coordinates, while inner counts from the window's corner. With a window at 100 and
    // inner.left 4, the client area starts at 104.
    r = RECT{r.left + inner.left, r.top + inner.top, r.left + inner.right, r.top + inner.bottom};
}

BOOL CQVFrameDlg::OnEraseBkgnd(CDC* pDC)
{
    if (!HasImages())
        return CDialog::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    ::DrawBitmapToRect(pDC->GetSafeHdc(), &client, m_Images[kel::kFrameBackground].Get(), kel::kRectTile, nullptr,
                          CLR_INVALID);
    // TRUE tells Windows the background is done, so it is not erased again over the tiles.
    return TRUE;
}

void CQVFrameDlg::DrawFrame()
{
    if (!HasImages() || GetSafeHwnd() == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width();
    const int h = window.Height();
    // This DC covers the whole window with its origin at the window's corner, so all positions
    // below count from there and not from the client area.
    const kel::WindowDC frame = kel::WindowDC::WholeWindow(GetSafeHwnd());
    HDC dc = frame.Get();
    if (dc == nullptr)
        return;
    for (const kel::FrameStep& step : kel::PlanFrame(m_Sizes, w, h)) {
        HBITMAP image = m_Images[step.part].Get();
        // Keyed pieces are drawn once at their own size with the key colour left out; the others
        // are tiled over their rectangle.
        if (step.keyed) {
            TransparentDraw(dc, step.dst.left, step.dst.top, m_Sizes.w[static_cast<std::size_t>(step.part)],
                            m_Sizes.h[static_cast<std::size_t>(step.part)], image, 0, 0, kSkinKeyColor);
            continue;
        }
        const RECT dst = kel::ToWinRect(step.dst);
        ::DrawBitmapToRect(dc, &dst, image, kel::kRectTile, nullptr, CLR_INVALID);
    }

    // The caption text.
    char text[256] = {};
    ::GetWindowTextA(GetSafeHwnd(), text, sizeof text);
    // Declared outside the block below so that the font outlives its selection into the DC.
    kel::FontHandle ownFont;
    HFONT font = m_pCaptionFont != nullptr ? static_cast<HFONT>(m_pCaptionFont->GetSafeHandle()) : nullptr;
    if (font == nullptr) {
        // Nine points as a pixel height: at 96 dpi this is 9 * 96 / 72 = 12, negated to ask for
        // character height.
        const int height = -::MulDiv(9, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
        ownFont.Reset(::CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体"));
        font = ownFont.Get();
    }
    {
        kel::SelectGuard selFont(dc, font);
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, m_crCaption);
        ::TextOutA(dc, m_Sizes.w[kel::kFrameCaptionLeft] + 6,
                   (m_Sizes.h[kel::kFrameCaptionMiddle] - size.cy) / 2 + 2, text, static_cast<int>(std::strlen(text)));
    }

    // The close box in its state.
    const kel::QVRect box = kel::FrameCloseBox(m_Sizes, w);
    // Pressed wins over hover. The states lie side by side in the picture, so with a box 20 wide
    // the pressed one is copied from x = 40.
    const int state = m_bClosePressed ? 2 : m_bCloseHover ? 1 : 0;
    QVBlitSection(dc, box.left, box.top, box.Width(), box.Height(), m_Images[kel::kFrameCloseBox].Get(),
                  state * box.Width(), 0);
}

void CQVFrameDlg::OnNcPaint()
{
    if (!HasImages()) {
        CDialog::OnNcPaint();
        return;
    }
    // CDialog is not called here, as it would paint the system frame over the pictures.
    DrawFrame();
}

void CQVFrameDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A window region does not follow the window's size, so it is built anew for each size.
    if (m_bRound)
        SetRoundCorners(m_nRoundW, m_nRoundH);
    DrawFrame();
}

CPoint CQVFrameDlg::ToWindow(CPoint screen) const
{
    CRect window;
    ::GetWindowRect(GetSafeHwnd(), &window);
    return CPoint(screen.x - window.left, screen.y - window.top);
}

LRESULT CQVFrameDlg::OnNcHitTest(CPoint point)
{
    if (!HasImages())
        return CDialog::OnNcHitTest(point);
    // A button released outside the window sends no message here, so the pressed state is dropped
    // once the key is seen to be up.
    if (m_bClosePressed && (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0)
        m_bClosePressed = 0;
    CRect window;
    GetWindowRect(&window);
    const CPoint pt = ToWindow(point);
    const kel::FrameHit hit = kel::FrameHitTest(m_Sizes, window.Width(), window.Height(), pt.x, pt.y);
    const int wasLit = m_bCloseHover;
    m_bCloseHover = hit == kel::FrameHit::Close;
    // Hit tests come with each mouse move, so the frame is redrawn only when the hover state
    // changes.
    if (wasLit != m_bCloseHover)
        DrawFrame();
    switch (hit) {
    case kel::FrameHit::Client:
        return HTCLIENT;
    case kel::FrameHit::Close:
        // The two button handlers recognise the close box by this code; both must change with it.
        return HTSYSMENU;
    case kel::FrameHit::Caption:
        return HTCAPTION;
    case kel::FrameHit::Nowhere:
        break;
    }
    return HTNOWHERE;
}

void CQVFrameDlg::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    CDialog::OnNcMouseMove(nHitTest, point);
    DrawFrame();
}

void CQVFrameDlg::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    const int pressed = nHitTest == HTSYSMENU ? 1 : 0;
    if (pressed != m_bClosePressed) {
        m_bClosePressed = pressed;
        DrawFrame();
    }
    // The close box has no system menu behind it.
    if (nHitTest != HTSYSMENU)
        CDialog::OnNcLButtonDown(nHitTest, point);
}

void CQVFrameDlg::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    m_bClosePressed = 0;
    DrawFrame();
    if (nHitTest == HTSYSMENU) {
        // The pressed state is cleared and drawn first because OnCancel may end the dialog, and
        // nothing is touched after it.
        OnCancel();
        return;
    }
    CDialog::OnNcLButtonUp(nHitTest, point);
}

void CQVFrameDlg::OnDestroy()
{
    // With the pictures gone HasImages is false, so later messages get the standard handling, and
    // a window created again needs its pictures loaded again.
    FreeFrameBitmaps();
    CDialog::OnDestroy();
}
